// The pictures of the sample's save and load screens: the frame with its
// five plate places and page numbers, the page arrows, the plate highlight,
// the page labels and marks, the page row's grey map, the thumbnail place
// and the two confirmation dialogs with their yes and no.
#pragma once
#include <vector>

#include "tools/qpf/qpf_writer.h"

std::vector<QPFINPUT> SampleSavePictureEntries();
