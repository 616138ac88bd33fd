// The replay menus' thumbnails: one picture of each scene, from the
// gallery's small pictures.
#include "screens/replay_menu.h"

// Each row must pair with the scene its menu unlocks by flag element row + 1, so swapping two rows
// shows the wrong picture for both; the included header's extern declaration gives these const
// tables external linkage.
const char szKaisouThumb[REPLAY_SCENES][64] = {
    "cg\\ev_s\\torel_sh1a.bmp", "cg\\ev_s\\torel_fh1a.bmp", "cg\\ev_s\\pimu_sh1a.bmp",  "cg\\ev_s\\pimu_fh1a.bmp",
    "cg\\ev_s\\sorre_sh1.bmp",  "cg\\ev_s\\sorre_fh1a.bmp", "cg\\ev_s\\dalvi_sh1a.bmp", "cg\\ev_s\\dalvi_fh1a.bmp",
    "cg\\ev_s\\ubeth_sh1a.bmp", "cg\\ev_s\\ubeth_fh1a.bmp", "cg\\ev_s\\fenra_sh1a.bmp", "cg\\ev_s\\fenra_fh1a.bmp",
};

// A path with its terminating zero must fit in 64 chars.
const char szMousouThumb[REPLAY_SCENES][64] = {
    "cg\\ev_s\\torel_lh1a.bmp", "cg\\ev_s\\torel_lh2a.bmp", "cg\\ev_s\\pimu_lh1a.bmp",  "cg\\ev_s\\pimu_lh2a.bmp",
    "cg\\ev_s\\sorre_lh1a.bmp", "cg\\ev_s\\sorre_lh2a.bmp", "cg\\ev_s\\dalvi_lh1a.bmp", "cg\\ev_s\\dalvi_lh2a.bmp",
    "cg\\ev_s\\ubeth_lh1a.bmp", "cg\\ev_s\\ubeth_lh2a.bmp", "cg\\ev_s\\fenra_lh1a.bmp", "cg\\ev_s\\fenra_lh2a.bmp",
};
