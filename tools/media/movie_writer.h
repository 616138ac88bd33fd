// Movie files made on the build machine through libavformat and libavcodec:
// frames drawn by the caller in BGR24, optionally a tone as MP2 sound.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

struct MOVIEPARAMS {
    std::string sFormat = "avi";      // the container: "avi", "mpeg"
    std::string sCodec = "rawvideo";  // the video encoder: rawvideo (BGR24), mjpeg, mpeg4, mpeg1video
    int iWidth = 160;
    int iHeight = 120;
    int iFrames = 1;
    int iFps = 30;
    int iGop = 12;  // a key frame every iGop frames
    int iBitRate = 2000000;
    bool bSound = false;        // a 440 Hz stereo tone as MP2 at 44,100 Hz over the movie's length
    int iSoundLeadMs = 0;       // the sound stream starts this long after the pictures (before: negative)
    int iSoundMonoFromMs = -1;  // from this time of the tone on its MP2 frames are mono; -1: never
    bool bNoVideo = false;      // the sound only
    // Draws frame n: rows top-down, iStride bytes apart, blue, green, red.
    std::function<void(int n, uint8_t* pb, int iStride)> fnDraw;
};

// Writes the movie; false with the reason.
bool WriteMovie(const std::string& sPath, const MOVIEPARAMS& movie, std::string* pErr);

// Fills a frame with one colour (0xRRGGBB).
void MovieFillSolid(uint8_t* pb, int iStride, int iWidth, int iHeight, uint32_t rgb);
