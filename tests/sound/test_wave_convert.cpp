// Compressed WAVs converted to PCM through the compression manager.
#include <cmath>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include "base/sys.h"
#include "sound/sound_fixture.h"
#include "tools/media/wav_writer.h"

namespace {

// FFmpeg's own reading of a WAV file: its demuxer and decoder, samples as
// interleaved 16-bit.
std::vector<int16_t> FfmpegDecode(const std::string& sPath) {
    std::vector<int16_t> as;
    AVFormatContext* fc = nullptr;
    // An unreadable file gives an empty result, which the caller must rule out before it compares
    // anything.
    if (avformat_open_input(&fc, sPath.c_str(), nullptr, nullptr) < 0) return as;
    avformat_find_stream_info(fc, nullptr);
    AVStream* st = fc->streams[0];
    const AVCodec* codec = avcodec_find_decoder(st->codecpar->codec_id);
    AVCodecContext* c = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(c, st->codecpar);
    avcodec_open2(c, codec, nullptr);
    AVPacket* pkt = av_packet_alloc();
    AVFrame* fr = av_frame_alloc();
    // Drains every frame the decoder has ready and stops as soon as it wants more input. One
    // packet may give no frame or several, so this runs after each packet and again after the
    // flush.
    auto Take = [&]() {
        while (avcodec_receive_frame(c, fr) == 0) {
            int ch = fr->ch_layout.nb_channels;
            bool bPlanar = av_sample_fmt_is_planar((AVSampleFormat)fr->format);
            AVSampleFormat f = av_get_packed_sample_fmt((AVSampleFormat)fr->format);
            for (int i = 0; i < fr->nb_samples; i++) {
                for (int k = 0; k < ch; k++) {
                    const uint8_t* p = fr->extended_data[bPlanar ? k : 0];
                    // Planar audio has one plane per channel, packed audio has all channels in
                    // plane 0. For stereo, frame 3 of channel 1 is plane 1, index 3 when planar,
                    // and plane 0, index 3 * 2 + 1 = 7 when packed.
                    size_t j = bPlanar ? (size_t)i : (size_t)i * ch + k;
                    if (f == AV_SAMPLE_FMT_S16) {
                        as.push_back(((const int16_t*)(const void*)p)[j]);
                    } else {
                        // Whatever is not 16-bit is read as float, with 1.0 as full scale. That
                        // would become 32768, one more than int16_t holds, so the value is clamped
                        // before the cast.
                        float v = ((const float*)(const void*)p)[j] * 32768.0f;
                        as.push_back((int16_t)(v >= 32767.0f ? 32767 : v <= -32768.0f ? -32768 : lrintf(v)));
                    }
                }
            }
        }
    };
    while (av_read_frame(fc, pkt) >= 0) {
        avcodec_send_packet(c, pkt);
        av_packet_unref(pkt);
        Take();
    }
    // A null packet puts the decoder into draining. Without it the frames it still holds back
    // would be missing and the sizes would not match.
    avcodec_send_packet(c, nullptr);
    Take();
    av_frame_free(&fr);
    av_packet_free(&pkt);
    avcodec_free_context(&c);
    avformat_close_input(&fc);
    return as;
}

// Copies the slot's PCM out as 16-bit samples; dwDataSize counts bytes, hence the halving. The
// slot must be loaded, as its record is read without a check.
std::vector<int16_t> SlotSamples(int iSlot) {
    std::vector<int16_t> as(apSoundObj[iSlot]->dwDataSize / 2);
    memcpy(as.data(), apSoundObj[iSlot]->pData, as.size() * 2);
    return as;
}

// Root mean square, used both as the loudness of a sound and as the size of a difference between
// two. No samples give 0 instead of a division by zero.
double Rms(const std::vector<int16_t>& as) {
    double d = 0;
    for (int16_t s : as) d += (double)s * s;
    return as.empty() ? 0 : std::sqrt(d / as.size());
}

}  // namespace

// Each round encodes a tone, loads it through DSLoadWave and has FFmpeg decode the very same file.
// The two results are compared sample by sample, then against the tone, so that an error shared by
// both decoders would show as well.
TEST_F(SoundTest, CompressedFormatsEqualFfmpegsOwnDecode) {
    struct CodecCase {
        const char* szName;
        uint16_t wTag;
        uint16_t nChannels;
        uint32_t dwRate;
        double dMaxError;  // of the difference from the sine (RMS); 0: compare loudness only
    } aCases[] = {
        {"MS ADPCM", 2, 1, 22050, 600},     {"MS ADPCM stereo", 2, 2, 44100, 600},
        {"IMA ADPCM", 0x11, 1, 22050, 600}, {"IMA ADPCM stereo", 0x11, 2, 44100, 600},
        {"A-law", 6, 1, 8000, 150},         {"mu-law", 7, 2, 11025, 150},
        {"GSM 6.10", 0x31, 1, 8000, 0},     {"MP3", 0x55, 2, 44100, 0},
    };
    // All rounds load into slot 3, so from the second on a load also replaces the sound before it.
    // bQuitRequest is not reset between rounds: one unwanted request fails the rest too.
    for (const CodecCase& c : aCases) {
        SCOPED_TRACE(c.szName);
        std::vector<int16_t> asSine = ToneSine(c.nChannels, c.dwRate, c.dwRate / 2, 440, 12000);
        std::vector<uint8_t> abWav;
        std::string sErr;
        ASSERT_TRUE(WavEncode(c.wTag, c.nChannels, c.dwRate, asSine, &abWav, &sErr)) << sErr;
        PutFile("c.wav", abWav);
        g_hl.aBoxes.clear();
        ASSERT_EQ(DSLoadWave(3, "c.wav", 1), 0);
        EXPECT_TRUE(g_hl.aBoxes.empty());
        EXPECT_EQ(bQuitRequest, 0);
        EXPECT_EQ(apSoundObj[3]->iCount, 1);
        std::vector<int16_t> asOurs = SlotSamples(3);
        std::vector<int16_t> asRef = FfmpegDecode(dir.Path() + "/c.wav");
        ASSERT_FALSE(asRef.empty());
        ASSERT_EQ(asOurs.size(), asRef.size());
        // The formats have to match bit for bit, except MP3 (0x55), where one step of rounding is
        // allowed.
        for (size_t i = 0; i < asOurs.size(); i++) ASSERT_NEAR(asOurs[i], asRef[i], c.wTag == 0x55 ? 1 : 0) << i;
        if (c.dMaxError > 0) {
            // A block codec may fill up its last block, which makes the decoded sound longer than
            // the tone. Only the part both have is subtracted.
            size_t n = std::min(asOurs.size(), asSine.size());
            std::vector<int16_t> asDiff(n);
            for (size_t i = 0; i < n; i++) asDiff[i] = (int16_t)(asOurs[i] - asSine[i]);
            EXPECT_LT(Rms(asDiff), c.dMaxError);
        } else {
            // MP3 coding delays the wave and GSM models speech instead of keeping the waveform, so
            // a subtraction would say little. The loudness has to lie within a quarter of the
            // tone's.
            EXPECT_NEAR(Rms(asOurs), Rms(asSine), Rms(asSine) * 0.25);
        }
    }
}

TEST_F(SoundTest, ConvertedSoundPlaysAndFindsItsChunksAnywhere) {
    std::vector<uint8_t> abFmt, abData, abWav;
    std::string sErr;
    std::vector<int16_t> asSine = ToneSine(1, 44100, 4410, 440, 10000);
    // The last two arguments receive the bare format and data chunks, from which the files below
    // are put together in other orders and with other contents.
    ASSERT_TRUE(WavEncode(0x11, 1, 44100, asSine, &abWav, &sErr, &abFmt, &abData)) << sErr;
    std::vector<uint8_t> abList = {'I', 'N', 'F', 'O'};
    // A LIST chunk first, the data before the format.
    PutFile("v.wav", WavFile({{"LIST", abList}, {"data", abData}, {"fmt ", abFmt}}));
    ASSERT_EQ(DSLoadWave(1, "v.wav", 1), 0);
    std::vector<int16_t> asPcm = SlotSamples(1);
    // The capture position is taken before the play call, so sample i has to come out at frame f +
    // i. At 44,100 Hz, the mixer's rate, no frames are interpolated, and 200 ms mix 8,820 frames,
    // enough for the whole sound.
    size_t f = CapturedFrames();
    DSPlay(1, 0);
    RunMs(200);
    for (size_t i = 0; i < asPcm.size(); i++) ASSERT_EQ(CapL(f + i), asPcm[i]) << i;

    // A last block too short for a sample is no error.
    std::vector<uint8_t> abCut = abData;
    // A mono IMA block opens with a 4-byte header, so three bytes cannot even fill that. The whole
    // blocks before them must still be converted in full.
    abCut.insert(abCut.end(), {1, 2, 3});
    PutFile("w.wav", WavFile({{"fmt ", abFmt}, {"data", abCut}}));
    EXPECT_EQ(DSLoadWave(1, "w.wav", 1), 0);
    EXPECT_TRUE(g_hl.aBoxes.empty());
    EXPECT_GE(apSoundObj[1]->dwDataSize, asPcm.size() * 2);

    // Extra format bytes: only those the chunk holds, whatever cbSize says.
    std::vector<uint8_t> abFmtLie = abFmt;
    // Byte 16 is the low byte of cbSize, which now claims 200 extra bytes, far more than the chunk
    // has.
    abFmtLie[16] = 200;
    PutFile("x.wav", WavFile({{"fmt ", abFmtLie}, {"data", abData}}));
    EXPECT_EQ(DSLoadWave(1, "x.wav", 1), 0);
}

TEST_F(SoundTest, FormatsTheConverterRefuses) {
    struct RefuseCase {
        const char* szName;
        std::vector<uint8_t> abFmt;
    } aCases[] = {
        {"no channels", WavFmt(6, 0, 8000, 8, 1)},
        {"three channels", WavFmt(6, 3, 8000, 8, 3)},
        {"rate 0", WavFmt(6, 1, 0, 8, 1)},
        {"block alignment 0", WavFmt(2, 1, 22050, 4, 0)},
        {"unknown tag", WavFmt(0x7777, 1, 8000, 8, 1)},
        {"extensible", WavFmt(0xFFFE, 1, 8000, 8, 1)},
    };
    // A refusal by the converter shows a box and returns -1 but does not ask the program to quit,
    // unlike the PCM format errors.
    for (const RefuseCase& c : aCases) {
        SCOPED_TRACE(c.szName);
        g_hl.aBoxes.clear();
        // The data chunk is present and filled, so the format alone can be the cause of the
        // failure.
        PutFile("r.wav", WavFile({{"fmt ", c.abFmt}, {"data", std::vector<uint8_t>(512, 0x55)}}));
        EXPECT_EQ(DSLoadWave(3, "r.wav", 1), -1);
        EXPECT_EQ(Boxes(), std::vector<std::string>{"acmFormatSuggest error."});
        EXPECT_EQ(bQuitRequest, 0);
        EXPECT_FALSE(DSIsValidSlot(3));
    }
}

TEST_F(SoundTest, AStreamThatFailsShowsItsCodeOnceAndLeavesTheSlotEmpty) {
    PutFile("ok.wav", WavDc(100, 10));
    // MS ADPCM blocks whose predictor numbers do not exist.
    std::vector<uint8_t> abFmt = WavFmt(2, 1, 22050, 4, 256);
    abFmt.insert(abFmt.end(), {32, 0,    0xF4, 1,    7, 0, 0, 1,    0, 0,    0,    2,    0, 0xFF, 0,
                               0,  0xC0, 0,    0xF0, 0, 0, 0, 0xCC, 1, 0x30, 0xFF, 0x88, 1, 0x18, 0xFF});
    // Five blocks, each starting with 0xEE, which is 238 as a predictor number. Together they
    // still may show only one box.
    PutFile("bad.wav", WavFile({{"fmt ", abFmt}, {"data", std::vector<uint8_t>(256 * 5, 0xEE)}}));
    // A good sound goes in first, so the empty slot afterwards proves that the failed load removed
    // it.
    ASSERT_EQ(DSLoadWave(3, "ok.wav", 1), 0);
    EXPECT_EQ(DSLoadWave(3, "bad.wav", 1), -1);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"ACMERR_NOTPOSSIBLE"});
    EXPECT_EQ(bQuitRequest, 0);
    EXPECT_FALSE(DSIsValidSlot(3));

    // A stream that does not open: IMA ADPCM of no bit depth.
    g_hl.aBoxes.clear();
    PutFile("bad2.wav", WavFile({{"fmt ", WavFmt(0x11, 1, 22050, 0, 256)}, {"data", std::vector<uint8_t>(512, 1)}}));
    EXPECT_EQ(DSLoadWave(3, "bad2.wav", 1), -1);
    ASSERT_EQ(g_hl.aBoxes.size(), 1u);
    // Either code is accepted here; what is fixed is that there is one box and no request to quit.
    EXPECT_TRUE(g_hl.aBoxes[0].sText == "ACMERR_NOTPOSSIBLE" || g_hl.aBoxes[0].sText == "MMSYSERR_INVALPARAM")
        << g_hl.aBoxes[0].sText;
    EXPECT_EQ(bQuitRequest, 0);
}

TEST_F(SoundTest, ConvertedDataStopsAtTheCap) {
    // A-law: one byte becomes two. 999,999 bytes make 1,999,998; one more
    // reaches the cap.
    std::vector<uint8_t> abFmt = WavFmt(6, 1, 8000, 8, 1);
    PutFile("fits.wav", WavFile({{"fmt ", abFmt}, {"data", std::vector<uint8_t>(999999, 0xD5)}}));
    PutFile("cap.wav", WavFile({{"fmt ", abFmt}, {"data", std::vector<uint8_t>(1000000, 0xD5)}}));
    EXPECT_EQ(DSLoadWave(1, "fits.wav", 1), 0);
    EXPECT_EQ(apSoundObj[1]->dwDataSize, 1999998u);
    EXPECT_TRUE(g_hl.aBoxes.empty());
    // 1,000,000 bytes would make exactly 2,000,000, and reaching the cap is already an error. This
    // one does ask the program to quit, and the sound of fits.wav is gone from the slot.
    EXPECT_EQ(DSLoadWave(1, "cap.wav", 1), -1);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"ボイスバッファエラーです。"});
    EXPECT_EQ(bQuitRequest, 1);
    EXPECT_FALSE(DSIsValidSlot(1));
}

TEST_F(SoundTest, ConvertedLoadFaults) {
    std::vector<uint8_t> abWav;
    std::string sErr;
    ASSERT_TRUE(WavEncode(7, 1, 8000, ToneSine(1, 8000, 800, 300, 8000), &abWav, &sErr)) << sErr;
    PutFile("m.wav", abWav);
    struct FaultCase {
        bool* pbFault;
        int iResult;
        const char* szLast;
    } aCases[] = {
        {&g_hlsnd.bCreateFails, -6, "CreateSoundBuffer エラーです。"},
        {&g_hlsnd.bLockFails, -4, "DSFillBuffer エラーです。"},
    };
    // The conversion itself succeeds here; the fault strikes later, when the buffer is made or
    // filled. Each fault is on for one load only.
    for (const FaultCase& c : aCases) {
        g_hl.aBoxes.clear();
        bQuitRequest = 0;
        *c.pbFault = true;
        EXPECT_EQ(DSLoadWave(1, "m.wav", 1), c.iResult);
        *c.pbFault = false;
        ASSERT_FALSE(g_hl.aBoxes.empty());
        // Only the last box is compared, because a failed lock shows a box of its own before this
        // one.
        EXPECT_EQ(g_hl.aBoxes.back().sText, c.szLast);
        EXPECT_EQ(bQuitRequest, 1);
        EXPECT_FALSE(DSIsValidSlot(1));
    }
    // The record of a converted sound: more copies than a slot may hold.
    g_hl.aBoxes.clear();
    // The same count makes a PCM load fail with -3. A converted sound loads all the same, with a
    // count of 1.
    EXPECT_EQ(DSLoadWave(1, "m.wav", SOUND_MAX_COPIES + 1), 0);
    EXPECT_EQ(apSoundObj[1]->iCount, 1);
}
