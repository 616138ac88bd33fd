// The pictures of the sample's CG gallery and of the replay menus' frames:
// the backgrounds, titles, page arrows, share digits, the slots' click map
// and glow, a thumbnail for every slot and every full-size event picture,
// each showing its own name.
#pragma once
#include <vector>

#include "tools/qpf/qpf_writer.h"

std::vector<QPFINPUT> SampleGalleryPictureEntries();
