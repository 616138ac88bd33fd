// The pictures of the screens the sample's story leads to: the shift
// screen's schedule with its stamp and frame, the side-story menu's
// background and two entries (open, locked, click map, glow).
#pragma once
#include <vector>

#include "tools/qpf/qpf_writer.h"

std::vector<QPFINPUT> SampleStoryPictureEntries();
