// The SDL sound family under SDL's disk driver: the device runs our mixer in
// its callback and the file receives the mixed S16 stereo samples.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/plat_sound.h"
#include "platform/plat_time.h"

TEST(SdlSound, TheDiskDriverReceivesTheMixedSamples) {
    char szDir[] = "/tmp/qorim-sdlsnd-XXXXXX";
    ASSERT_NE(mkdtemp(szDir), nullptr);
    std::string sFile = std::string(szDir) + "/audio.raw";
    // SDL reads these variables when audio starts, so they have to be set before PlatSoundOpen.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", sFile.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "5", 1);
    ASSERT_TRUE(PlatSoundOpen());

    // A ramp of 16-bit stereo frames, left rising and right falling.
    const uint32_t nFrames = 4410;
    // PCM, 2 channels, 44100 frames a second, 44100 * 4 = 176400 bytes a second, 4 bytes a frame,
    // 16 bits a sample. The 4410 frames therefore last 0.1 s.
    PLATWAVEFORMAT f{1, 2, 44100, 176400, 4, 16};
    PLATSOUNDBUF* b = nullptr;
    ASSERT_EQ(PlatSoundCreateBuffer(&f, nFrames * 4, &b), PLATSND_OK);
    void *p1, *p2;
    uint32_t c1, c2;
    ASSERT_EQ(PlatSoundLock(b, 0, nFrames * 4, &p1, &c1, &p2, &c2), PLATSND_OK);
    int16_t* ps = (int16_t*)p1;
    for (uint32_t i = 0; i < nFrames; i++) {
        // Values start at 1, so no sample of the ramp is 0 and leading silence can be told from
        // the sound. The largest, 4410, fits in 16 bits.
        ps[2 * i] = (int16_t)(i + 1);
        ps[2 * i + 1] = (int16_t) - (int)(i + 1);
    }
    PlatSoundUnlock(b, p1, c1, p2, c2);
    ASSERT_EQ(PlatSoundPlay(b, false), PLATSND_OK);
    uint32_t dwStatus = 0;
    // Waits at most 200 * 10 ms, about 2 s, so a buffer that never stops fails the check below
    // instead of hanging the test.
    for (int k = 0; k < 200; k++) {
        PlatSleep(10);
        PlatSoundGetStatus(b, &dwStatus);
        if (!(dwStatus & PLATSND_PLAYING)) break;
    }
    EXPECT_EQ(dwStatus & PLATSND_PLAYING, 0u);
    PlatSoundRelease(b);
    // The device is closed before the file is read, so that buffered samples are written out.
    PlatSoundClose();

    FILE* fp = fopen(sFile.c_str(), "rb");
    ASSERT_NE(fp, nullptr);
    std::vector<int16_t> as;
    int16_t buf[4096];
    size_t n;
    while ((n = fread(buf, 2, 4096, fp)) > 0) as.insert(as.end(), buf, buf + n);
    fclose(fp);
    unlink(sFile.c_str());
    rmdir(szDir);
    size_t at = 0;
    while (at < as.size() && as[at] == 0) at++;
    ASSERT_LE(at + 2 * nFrames, as.size());
    for (uint32_t i = 0; i < nFrames; i++) {
        ASSERT_EQ(as[at + 2 * i], (int16_t)(i + 1)) << i;
        ASSERT_EQ(as[at + 2 * i + 1], (int16_t) - (int)(i + 1)) << i;
    }
}
