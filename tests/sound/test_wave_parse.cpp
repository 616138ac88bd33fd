// Loading PCM WAVs: the chunk walk and the formats the buffers take.
#include <cstring>

#include "base/sys.h"
#include "sound/sound_fixture.h"
#include "support/app_state.h"
#include "tools/qpf/qpf_writer.h"
#include "tools/media/wav_writer.h"

namespace {

// A ramp in steps of 37 from -3000; 100 samples end at 99 * 37 - 3000 = 663. Since no two samples
// are equal, a copy that starts at the wrong place shows up in the comparison.
std::vector<uint8_t> Samples16(size_t n) {
    std::vector<int16_t> as(n);
    for (size_t i = 0; i < n; i++) as[i] = (int16_t)(i * 37 - 3000);
    std::vector<uint8_t> ab(n * 2);
    memcpy(ab.data(), as.data(), ab.size());
    return ab;
}

// The format and the 200 bytes of data that most cases share, so a case differs from a loadable
// file only in what its name says.
const std::vector<uint8_t> kFmt = WavFmt(1, 1, 44100, 16);
const std::vector<uint8_t> kData = Samples16(100);

// One file with the result its load must give. szDebug is compared only when iResult is not 0.
struct ParseCase {
    const char* szName;
    std::vector<uint8_t> abFile;
    int iResult;
    const char* szDebug;  // null: none
};

std::vector<ParseCase> ParseCases() {
    // Three bytes, an odd size: the walk has to step over the pad byte too, or it would read the
    // next chunk's header one byte early.
    std::vector<uint8_t> abOdd(3, 7);
    std::vector<uint8_t> abFmt14(kFmt.begin(), kFmt.begin() + 14);
    std::vector<uint8_t> abList = {'I', 'N', 'F', 'O', 'I', 'N', 'A', 'M', 1, 0, 0, 0, 'x', 0};
    // The junk chunk claims 1000 bytes but has 2, so stepping over it leads past the end of the
    // file and the data chunk behind it is not found.
    std::vector<uint8_t> abPastEnd = WavFile({{"fmt ", kFmt}, {"junk", {1, 2}, 1000}, {"data", kData}});
    std::vector<uint8_t> abShortFile = WavFile({{"fmt ", kFmt}, {"data", kData}});
    // The data chunk still claims 200 bytes while only 190 are left.
    abShortFile.resize(abShortFile.size() - 10);
    // The loadable files come first. A RIFF size 5000 too large does no harm, but one 208 too
    // small (8 bytes of chunk header and 200 of data) ends the walk just before the data chunk. An
    // empty data chunk is passed over in favour of a later one, and is an error only when no other
    // follows. Four bytes are enough to pass the RIFF check, so that file fails at the type
    // instead.
    return {
        {"plain", WavFile({{"fmt ", kFmt}, {"data", kData}}), 0, nullptr},
        {"data before fmt", WavFile({{"data", kData}, {"fmt ", kFmt}}), 0, nullptr},
        {"odd chunk before data", WavFile({{"fmt ", kFmt}, {"odd ", abOdd}, {"data", kData}}), 0, nullptr},
        {"empty data then real data", WavFile({{"fmt ", kFmt}, {"data", {}}, {"data", kData}}), 0, nullptr},
        {"LIST chunk first", WavFile({{"LIST", abList}, {"fmt ", kFmt}, {"data", kData}}), 0, nullptr},
        {"odd data without its pad byte",
         WavFile({{"fmt ", kFmt}, {"data", std::vector<uint8_t>(5, 1)}}, "RIFF", "WAVE", 0, false), 0, nullptr},
        {"RIFF size past the file", WavFile({{"fmt ", kFmt}, {"data", kData}}, "RIFF", "WAVE", 5000), 0, nullptr},
        {"RIFX", WavFile({{"fmt ", kFmt}, {"data", kData}}, "RIFX"), -2, "★DSParseWave : Unmatched RIFF form ID !!\n"},
        {"not WAVE", WavFile({{"fmt ", kFmt}, {"data", kData}}, "RIFF", "AVI "), -2,
         "★DSParseWave : Unmatched SOUND type !!\n"},
        {"fmt of 14", WavFile({{"fmt ", abFmt14}, {"data", kData}}), -2, "★DSParseWave : SOUND format Error !!\n"},
        {"no fmt", WavFile({{"data", kData}}), -2, "★DSParseWave : SOUND format Error !!\n"},
        {"only empty data", WavFile({{"fmt ", kFmt}, {"data", {}}}), -2, "★DSParseWave : SOUND data Error !!\n"},
        {"RIFF size ends before data", WavFile({{"fmt ", kFmt}, {"data", kData}}, "RIFF", "WAVE", -208), -2,
         "★DSParseWave : SOUND data Error !!\n"},
        {"chunk past the end", abPastEnd, -2, "★DSParseWave : SOUND data Error !!\n"},
        {"data cut by the file's end", abShortFile, -2, "★DSParseWave : SOUND data Error !!\n"},
        {"four bytes", {'R', 'I', 'F', 'F'}, -2, "★DSParseWave : Unmatched SOUND type !!\n"},
    };
}

}  // namespace

TEST_F(SoundTest, ChunkWalkCases) {
    for (const ParseCase& c : ParseCases()) {
        SCOPED_TRACE(c.szName);
        g_hl.aBoxes.clear();
        g_hlsnd.aDebugTexts.clear();
        // The failing cases set this, so it has to be cleared for each round.
        bQuitRequest = 0;
        PutFile("t.wav", c.abFile);
        EXPECT_EQ(DSLoadWave(3, "t.wav", 1), c.iResult);
        if (c.iResult == 0) {
            EXPECT_TRUE(g_hl.aBoxes.empty());
            EXPECT_EQ(bQuitRequest, 0);
            ASSERT_TRUE(DSIsValidSlot(3));
            // This case has five bytes of its own instead of kData. The size must be 5: a missing
            // pad byte is neither an error nor counted.
            if (strcmp(c.szName, "odd data without its pad byte") == 0) {
                EXPECT_EQ(apSoundObj[3]->dwDataSize, 5u);
            } else {
                EXPECT_EQ(apSoundObj[3]->dwDataSize, kData.size());
                EXPECT_EQ(0, memcmp(apSoundObj[3]->pData, kData.data(), kData.size()));
            }
        } else {
            // The box is the same for every parse error; only the debug text tells which check
            // failed.
            EXPECT_EQ(Boxes(), std::vector<std::string>{"DSParseWave エラーです。"});
            EXPECT_EQ(bQuitRequest, 1);
            EXPECT_FALSE(DSIsValidSlot(3));
            EXPECT_EQ(g_hlsnd.aDebugTexts, std::vector<std::string>{c.szDebug});
        }
    }
}

// The accepted cases include the limits, 100 and 200,000 Hz, and the refused ones the rates just
// beyond, 99 and 200,001. An iAlign of -1 leaves the block alignment to WavFmt; other values are
// set as given. The last case gives 2 bytes for a frame of two 16-bit channels, which needs 4.
TEST_F(SoundTest, PcmFormatsThatPlayAndThoseRefused) {
    struct FormatCase {
        uint16_t nChannels;
        uint32_t dwRate;
        uint16_t wBits;
        int iAlign;
        int iResult;
    } aCases[] = {
        {1, 44100, 16, -1, 0},   {2, 44100, 16, -1, 0},  {1, 22050, 8, -1, 0},   {2, 11025, 8, -1, 0},
        {1, 48000, 16, -1, 0},   {2, 100, 16, -1, 0},    {1, 200000, 8, -1, 0},  {1, 44100, 24, -1, -6},
        {1, 44100, 16, 0, -6},   {3, 44100, 16, -1, -6}, {0, 44100, 16, -1, -6}, {1, 99, 16, -1, -6},
        {1, 200001, 16, -1, -6}, {2, 44100, 16, 2, -6},
    };
    for (const FormatCase& c : aCases) {
        SCOPED_TRACE(testing::Message() << c.nChannels << " ch " << c.dwRate << " Hz " << c.wBits << " bits");
        g_hl.aBoxes.clear();
        bQuitRequest = 0;
        // 200 bytes are a whole number of frames in each accepted layout, of 1, 2 or 4 bytes.
        PutFile("f.wav", WavFile({{"fmt ", WavFmt(1, c.nChannels, c.dwRate, c.wBits, c.iAlign)}, {"data", kData}}));
        EXPECT_EQ(DSLoadWave(3, "f.wav", 1), c.iResult);
        if (c.iResult == 0) {
            EXPECT_TRUE(g_hl.aBoxes.empty());
            EXPECT_EQ(apSoundObj[3]->iCount, 1);
        } else {
            // A refused format is reported as a failed buffer creation, not as a parse error.
            EXPECT_EQ(Boxes(), std::vector<std::string>{"CreateSoundBuffer エラーです。"});
            EXPECT_EQ(bQuitRequest, 1);
            EXPECT_FALSE(DSIsValidSlot(3));
        }
    }
}

TEST_F(SoundTest, LoadsThatDoNothingOrFailQuietly) {
    PutFile("a.wav", WavDc(1000, 10));
    ASSERT_EQ(DSLoadWave(3, "a.wav", 1), 0);
    // No copies: nothing is loaded and the slot keeps its sound.
    EXPECT_EQ(DSLoadWave(3, "a.wav", 0), 0);
    EXPECT_TRUE(DSIsValidSlot(3));
    // A missing file: -1, no message, the slot keeps its sound.
    EXPECT_EQ(DSLoadWave(3, "missing.wav", 1), -1);
    EXPECT_TRUE(DSIsValidSlot(3));
    // A slot the table does not have.
    EXPECT_EQ(DSLoadWave(5, "a.wav", 1), -1);
    EXPECT_EQ(DSLoadWave(-1, "a.wav", 1), -1);
    EXPECT_TRUE(g_hl.aBoxes.empty());
    EXPECT_EQ(bQuitRequest, 0);
    // Closed device.
    DSReleaseAll();
    EXPECT_EQ(DSLoadWave(3, "a.wav", 1), -1);
    EXPECT_EQ(DSPlay(3, 0), 0);
    // Opens the device again, so that the test does not end with it closed.
    ASSERT_EQ(DSInit(5), 1);
}

TEST_F(SoundTest, ReadsFromTheSoundPack) {
    // Without a loose file the entry of pac\wsd.qpf is read.
    std::vector<uint8_t> abWav = WavDc(500, 5);
    // The entry is stored under the same name, backslashes included, that the load asks for.
    std::vector<uint8_t> abPack;
    std::string sErr;
    ASSERT_TRUE(QpfBuild({{"dat\\se\\se001.wav", abWav, true}}, &abPack, &sErr)) << sErr;
    dir.Write("pac/wsd.qpf", abPack);
    EXPECT_EQ(DSLoadWave(3, "dat\\se\\se001.wav", 1), 0);
    // The 44 bytes are the WAV's headers: 12 for RIFF and WAVE, 8 + 16 for the format chunk and 8
    // for the data chunk's header.
    EXPECT_EQ(apSoundObj[3]->dwDataSize, abWav.size() - 44);
}

// Each fault stops the load at a different step. The record case needs no switch, as its number of
// copies is the fault, and the duplicate case asks for 2 copies because a single one needs no
// duplicate.
TEST_F(SoundTest, BufferFaultsGiveTheirResultsAndEmptyTheSlot) {
    PutFile("a.wav", WavDc(1000, 10));
    struct FaultCase {
        const char* szName;
        bool* pbFault;
        int iCopies;
        int iResult;
        std::vector<std::string> aBoxes;
    } aCases[] = {
        {"record", nullptr, SOUND_MAX_COPIES + 1, -3, {"SOUNDOBJ構造体のメモリ確保エラーです。"}},
        {"fill",
         &g_hlsnd.bLockFails,
         1,
         -4,
         {"[エラー]\n\nDSFillBuffer : バッファのロックに失敗しました。", "DSFillBuffer エラーです。"}},
        {"duplicate", &g_hlsnd.bDuplicateFails, 2, -5, {"DuplicateSoundBuffer エラーです。"}},
        {"create", &g_hlsnd.bCreateFails, 1, -6, {"CreateSoundBuffer エラーです。"}},
    };
    for (const FaultCase& c : aCases) {
        SCOPED_TRACE(c.szName);
        // Fills the slot anew each round, so that the check at the end shows the failed load
        // emptying it. This works only because each fault is switched off again after its load.
        ASSERT_EQ(DSLoadWave(3, "a.wav", 1), 0);
        g_hl.aBoxes.clear();
        bQuitRequest = 0;
        if (c.pbFault) *c.pbFault = true;
        EXPECT_EQ(DSLoadWave(3, "a.wav", c.iCopies), c.iResult);
        if (c.pbFault) *c.pbFault = false;
        EXPECT_EQ(Boxes(), c.aBoxes);
        EXPECT_EQ(bQuitRequest, 1);
        EXPECT_FALSE(DSIsValidSlot(3));
    }
    // Nothing of the failed loads is left behind.
    DSFreeSlot(3);
    // Counts the sound objects still alive: buffers made before the failing step must have been
    // released too.
    EXPECT_EQ(HlSoundLiveCount(), 0);
}

// This test runs without the fixture, so it resets the globals and opens the device itself. A
// failed DSInit must leave things so that a later call can still succeed.
TEST(SoundInit, OpensSlotsOrStaysClosed) {
    AppResetState();
    EXPECT_EQ(DSInit(0), 0);
    EXPECT_FALSE(PlatSoundIsOpen());
    g_hlsnd.bOpenFails = true;
    EXPECT_EQ(DSInit(5), 0);
    g_hlsnd.bOpenFails = false;
    EXPECT_EQ(DSInit(5), 1);
    EXPECT_EQ(iSoundSlots, 5);
    for (int i = 0; i < 5; i++) EXPECT_FALSE(DSIsValidSlot(i));
    // Operations on empty or missing slots do nothing.
    EXPECT_EQ(DSStop(2), 0);
    // Slot 5 is one past the table, while slot 2 above exists but is empty; both are ignored
    // alike.
    EXPECT_EQ(DSStop(5), 0);
    EXPECT_EQ(DSSetVolume(1, 0), 0);
    EXPECT_EQ(DSPlay(1, 0), 0);
    DSReleaseAll();
    EXPECT_FALSE(PlatSoundIsOpen());
}
