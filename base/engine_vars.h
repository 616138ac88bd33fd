// The scenario variables the engine itself reads and writes, by number
// (scripts and saved files depend on the numbers).
#pragma once

#define VAR_SCREEN_RESULT 1000
#define VAR_CLEAR_FLAG 1003
#define VAR_CHOICE_RESULT 1004
#define VAR_GAME_DAY 1005
#define VAR_SKIP_ALLOWED 1006
#define VAR_GLYPH_QUALITY_MIRROR 1007
#define VAR_BGM_VOLUME_MIRROR 1008
#define VAR_BGM_FLAG 1010  // element k is 1 once track k has been heard
#define VAR_MOUSOU_SOURCE 1012
#define VAR_CG_FLAG 1016  // the unlock flags of the gallery's pictures (global save)
#define VAR_SKIP_ACTIVE 1017
#define VAR_KAISOU_FLAG 1018
#define VAR_MOUSOU_FLAG 1019
#define VAR_BGM_SILENCED 1039
#define VAR_CHOICE_ACTIVE 1040
#define VAR_REPLAY_MARKER 1048
