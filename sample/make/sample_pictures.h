// The sample game's pictures, drawn by program: backgrounds, character
// sprites with their masks, rule images for transitions and two full-screen
// pictures for the multiply and screen blends. Integer arithmetic only, so
// that every build makes the same bytes (the golden frames depend on them).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/qpf/qpf_writer.h"

// Game name of the pack the pictures go into.
#define SAMPLE_PICTURE_PACK "pac\\cg.qpf"

// The pictures as BMP files by game name ("cg\bg01.bmp", ...), to be stored
// compressed:
//   cg\bg01.bmp, cg\bg02.bmp     640 x 480, 24 bits: day and evening
//   cg\ch01.bmp, cg\ch02.bmp     320 x 480, 24 bits: two characters
//   cg\ch01m.bmp, cg\ch02m.bmp   320 x 480, 8-bit grey masks (0 shows the
//                                character, 255 the screen; soft edges)
//   cg\rule01.bmp                640 x 480, 8-bit grey: a left-to-right wipe
//   cg\rule02.bmp                640 x 480, 8-bit grey: a wipe from the centre
//   cg\tint.bmp                  640 x 480, 24 bits: a warm vignette to multiply
//   cg\glow.bmp                  640 x 480, 24 bits: a light spot to screen
//   cg\msgwin.bmp                640 x 158, 24 bits: the message window with
//                                its four buttons at rest
//   cg\msgbtn0..2.bmp            56 x 20, 24 bits: buttons under the mouse
//   cg\msgskip.bmp               56 x 20, 24 bits: the lit skip button
//   cg\msgmap.bmp                56 x 20, 24 bits: a button's click map
//   cg\msgglow.bmp               56 x 20, 24 bits: a button's glow
//   cg\fx01.bmp                  320 x 240, 24 bits: colours for the effects
//   cg\fx02.bmp, cg\fx03.bmp     96 x 96, 24 bits: a red square, a blue disc
std::vector<QPFINPUT> SamplePictureEntries();

// The whole "pac\cg.qpf" image of those entries.
bool SampleBuildPicturePack(std::vector<uint8_t>* pPack, std::string* pErr);
