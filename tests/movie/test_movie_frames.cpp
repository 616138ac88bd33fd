// Frames by number from generated movies: exact uncompressed frames, lossy
// ones near their colours in any order, and the files that do not open.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>

#include "movie_fixture.h"
#include "platform/plat_movie.h"
#include "support/game_dir.h"
#include "tools/media/movie_writer.h"

namespace {

// The largest difference of one byte between the frame and frame n's blocks,
// over the centres of the blocks (lossy codecs blur the edges).
int BlockError(const PLATMOVIEFRAME& f, int n) {
    int iWorst = 0;
    for (int b = 0; b < 8; b++) {
        // The centre of each block: in a 160 x 120 frame block 5 is sampled at x = 40 + 20 = 60, y
        // = 60 + 30 = 90.
        int x = (b % 4) * f.iWidth / 4 + f.iWidth / 8, y = (b / 4) * f.iHeight / 2 + f.iHeight / 4;
        uint32_t c = MovieBlockColour(n, b);
        const uint8_t* p = f.pb + ((size_t)y * f.iWidth + x) * 3;
        // Byte k is compared with bits 8k and up of the colour, so the order is blue, green, red.
        for (int k = 0; k < 3; k++) iWorst = std::max(iWorst, std::abs((int)p[k] - (int)((c >> (8 * k)) & 0xFF)));
    }
    return iWorst;
}

// Compares every pixel, block edges included, so it suits only uncompressed movies. Rows are taken
// top first and without padding: at width 160, pixel (0, 1) starts at byte 480.
bool FrameIsExact(const PLATMOVIEFRAME& f, int n) {
    for (int y = 0; y < f.iHeight; y++) {
        for (int x = 0; x < f.iWidth; x++) {
            uint32_t c = MovieFramePixel(n, x, y, f.iWidth, f.iHeight);
            const uint8_t* p = f.pb + ((size_t)y * f.iWidth + x) * 3;
            if (p[0] != (uint8_t)c || p[1] != (uint8_t)(c >> 8) || p[2] != (uint8_t)(c >> 16)) return false;
        }
    }
    return true;
}

TEST(MovieFrames, UncompressedFramesAreExactAndTheSameFrameDecodesOnce) {
    TempGameDir dir;
    WriteBlockMovie(dir.Path() + "/raw.avi", "rawvideo", 6);
    PLATMOVIE* pm = PlatMovieOpen((dir.Path() + "/raw.avi").c_str(), "avi");
    ASSERT_NE(pm, nullptr);
    EXPECT_EQ(PlatMovieLength(pm), 6);
    PLATMOVIEFRAME f;
    // The order mixes single steps, a jump ahead and steps back. It ends on 4 because the decode
    // counts below start from frame 4 being the current one.
    for (int n : {0, 1, 2, 5, 3, 0, 4}) {
        ASSERT_TRUE(PlatMovieFrame(pm, n, &f)) << n;
        EXPECT_EQ(f.iWidth, 160);
        EXPECT_EQ(f.iHeight, 120);
        EXPECT_TRUE(FrameIsExact(f, n)) << "frame " << n;
    }
    int64_t iDecoded = PlatMovieDecodedCount(pm);
    ASSERT_TRUE(PlatMovieFrame(pm, 4, &f));
    EXPECT_EQ(PlatMovieDecodedCount(pm), iDecoded);
    EXPECT_TRUE(FrameIsExact(f, 4));
    // The next frame decodes on: one more decode.
    ASSERT_TRUE(PlatMovieFrame(pm, 5, &f));
    EXPECT_EQ(PlatMovieDecodedCount(pm), iDecoded + 1);
    EXPECT_TRUE(FrameIsExact(f, 5));
    // Both sides of the valid range 0..5, and the extreme negative number.
    for (int n : {-1, 6, INT32_MIN}) EXPECT_FALSE(PlatMovieFrame(pm, n, &f)) << n;
    PlatMovieClose(pm);
}

TEST(MovieFrames, LossyFramesInRandomOrderAreNearTheirColours) {
    TempGameDir dir;
    for (const char* szCodec : {"mjpeg", "mpeg4"}) {
        std::string sPath = dir.Path() + "/" + szCodec + ".avi";
        // Thirty frames with a group length of 12 span more than two groups, so seeks within a
        // group and across its border both occur.
        WriteBlockMovie(sPath, szCodec, 30, 160, 120, 12);
        // In memory too: the fuzz target's road.
        std::vector<uint8_t> ab = ReadBytes(sPath);
        for (bool bMemory : {false, true}) {
            PLATMOVIE* pm =
                bMemory ? PlatMovieOpenMemory(ab.data(), ab.size(), "avi") : PlatMovieOpen(sPath.c_str(), "avi");
            ASSERT_NE(pm, nullptr) << szCodec;
            ASSERT_EQ(PlatMovieLength(pm), 30) << szCodec;
            std::vector<int> an(30);
            for (int i = 0; i < 30; i++) an[i] = i;
            // The fixed seed repeats the same order on every run of a build, so a failure can be
            // reproduced.
            std::mt19937 rng(12);
            std::shuffle(an.begin(), an.end(), rng);
            // The worst case of a group too: its last frame, then the one before.
            an.insert(an.end(), {23, 22, 11, 12, 13});
            PLATMOVIEFRAME f;
            for (int n : an) {
                ASSERT_TRUE(PlatMovieFrame(pm, n, &f));
                // Compression shifts colours slightly, hence a tolerance of 12 out of 255 per byte
                // in place of equality.
                EXPECT_LE(BlockError(f, n), 12) << szCodec << " frame " << n << (bMemory ? " in memory" : "");
            }
            PlatMovieClose(pm);
        }
    }
}

TEST(MovieFrames, AFrameThatDoesNotDecodeShowsTheLastGoodOne) {
    TempGameDir dir;
    WriteBlockMovie(dir.Path() + "/mjpg.avi", "mjpeg", 5);
    std::vector<uint8_t> ab = ReadBytes(dir.Path() + "/mjpg.avi");
    // The third frame's chunk holds zeros in place of its JPEG data.
    const std::string sFile((const char*)ab.data(), ab.size());
    // The search starts at the list that holds the frame data, so the same code in an earlier
    // header is not taken for a chunk.
    size_t iAt = sFile.find("movi");
    ASSERT_NE(iAt, std::string::npos);
    for (int k = 0; k < 3; k++) {
        // Adding 4 steps past the code just found. The first turn skips "movi" itself, and the
        // third lands on the chunk of frame 2.
        iAt = sFile.find("00dc", iAt + 4);
        ASSERT_NE(iAt, std::string::npos);
    }
    // The chunk's size follows its code as four bytes, lowest first: 10 27 00 00 in hex is 10000.
    // The cast keeps a top byte of 128 or more from being shifted into the sign bit of an int.
    uint32_t cbChunk = ab[iAt + 4] | ab[iAt + 5] << 8 | ab[iAt + 6] << 16 | (uint32_t)ab[iAt + 7] << 24;
    ASSERT_LE(iAt + 8 + cbChunk, ab.size());
    // Only the data after the 8-byte chunk header is cleared. Code and size stay, so the chunks
    // behind it are still found where they were.
    memset(ab.data() + iAt + 8, 0, cbChunk);
    // Asking for frame 2 first means frame 1 must be shown though nobody requested it. Asking for
    // frame 0 first checks that the answer is frame 1, the nearest good one before, and not the
    // frame shown last.
    for (int iFirst : {2, 0}) {
        PLATMOVIE* pm = PlatMovieOpenMemory(ab.data(), ab.size(), "avi");
        ASSERT_NE(pm, nullptr);
        PLATMOVIEFRAME f;
        if (iFirst == 0) {
            ASSERT_TRUE(PlatMovieFrame(pm, 0, &f));
        }
        ASSERT_TRUE(PlatMovieFrame(pm, 2, &f));
        EXPECT_LE(BlockError(f, 1), 12) << "asked first " << iFirst;
        // Each MJPEG frame is a complete picture, so the damage must not reach frame 3.
        ASSERT_TRUE(PlatMovieFrame(pm, 3, &f));
        EXPECT_LE(BlockError(f, 3), 12);
        PlatMovieClose(pm);
    }
}

// Patches every occurrence of a four-character code.
void ReplaceCode(std::vector<uint8_t>* pab, const char* szFrom, const char* szTo) {
    // Written as i + 4 <= size because size - 4 would wrap round for a buffer shorter than four
    // bytes.
    for (size_t i = 0; i + 4 <= pab->size(); i++) {
        if (memcmp(pab->data() + i, szFrom, 4) == 0) memcpy(pab->data() + i, szTo, 4);
    }
}

TEST(MovieFrames, FilesThatDoNotPlay) {
    TempGameDir dir;
    // No frames: the stream opens with length 0 and shows nothing.
    WriteBlockMovie(dir.Path() + "/empty.avi", "rawvideo", 0);
    PLATMOVIE* pm = PlatMovieOpen((dir.Path() + "/empty.avi").c_str(), "avi");
    // Refusing to open is accepted as well; a movie that does open must report length 0 and give
    // no frame.
    if (pm) {
        EXPECT_EQ(PlatMovieLength(pm), 0);
        PLATMOVIEFRAME f;
        EXPECT_FALSE(PlatMovieFrame(pm, 0, &f));
        PlatMovieClose(pm);
    }

    MOVIEPARAMS sound;
    // A well-formed file with sound alone has no picture to show, so opening it must fail.
    sound.bNoVideo = true;
    sound.iFrames = 30;
    std::string sErr;
    ASSERT_TRUE(WriteMovie(dir.Path() + "/sound.avi", sound, &sErr)) << sErr;
    EXPECT_EQ(PlatMovieOpen((dir.Path() + "/sound.avi").c_str(), "avi"), nullptr);

    // A codec nothing decodes.
    WriteBlockMovie(dir.Path() + "/mjpg.avi", "mjpeg", 3);
    std::vector<uint8_t> ab = ReadBytes(dir.Path() + "/mjpg.avi");
    // The new code has the same length, so every size and offset in the file still holds and only
    // the codec is unknown.
    ReplaceCode(&ab, "MJPG", "QZQZ");
    EXPECT_EQ(PlatMovieOpenMemory(ab.data(), ab.size(), "avi"), nullptr);

    std::vector<uint8_t> abGarbage(5000);
    std::mt19937 rng(3);
    for (uint8_t& b : abGarbage) b = (uint8_t)rng();
    // Noise is offered with null in place of a format name, so no extension hints at what it might
    // be.
    EXPECT_EQ(PlatMovieOpenMemory(abGarbage.data(), abGarbage.size(), nullptr), nullptr);
    EXPECT_EQ(PlatMovieOpenMemory(nullptr, 0, "avi"), nullptr);
    EXPECT_EQ(PlatMovieOpen((dir.Path() + "/missing.avi").c_str(), "avi"), nullptr);
}

}  // namespace
