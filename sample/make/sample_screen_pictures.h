// The pictures of the sample's built-in screens: the title with its five
// buttons and quit dialog, the system menu, the two confirmation dialogs,
// the choice panels with their bars, and the full-screen black. Labels in a
// small block font; hover looks are lighter with a yellow label, glows a
// bright halo; masks and click maps follow the drawn plates exactly.
#pragma once
#include <vector>

#include "tools/qpf/qpf_writer.h"

std::vector<QPFINPUT> SampleScreenPictureEntries();
