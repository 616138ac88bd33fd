// The pictures of the sample's option screen: the dialog with the rows'
// labels and the sliders' tracks, the knob, the step click maps, the arrows,
// the back button and the eleven choices with their "on" looks.
#pragma once
#include <vector>

#include "tools/qpf/qpf_writer.h"

std::vector<QPFINPUT> SampleOptionPictureEntries();
