// The pictures of the sample's backlog screen: the dialog the kept messages
// show on, with a faint window onto the scene, and the older and newer
// buttons with their hover looks, masks and click maps.
#pragma once
#include <vector>

#include "tools/qpf/qpf_writer.h"

std::vector<QPFINPUT> SampleBacklogPictureEntries();
