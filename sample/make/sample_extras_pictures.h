// The pictures of the sample's extras menu and sound mode, and the title's
// background on the way back from the extras.
#pragma once
#include <vector>

#include "tools/qpf/qpf_writer.h"

std::vector<QPFINPUT> SampleExtrasPictureEntries();
