// WAV files and Ogg tracks for fixtures and the sample game.
#include "tools/media/wav_writer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
}
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

// Builds WAV and Ogg Vorbis data wholly in memory; callers get byte vectors and no file is touched
// here. WAV output passes through two steps: WavFmt makes the 16 format bytes and WavFile lays out
// the chunks, patching the RIFF size in last. The tone functions produce interleaved 16-bit
// samples that WavPcm16, WavEncode and OggEncode take as they are. Each encoder call sets up its
// own library state and releases it before returning, so calls share nothing. OggPages walks a
// finished track by its page headers, and OggHeaderSize relies on that walk.
static void Put16(std::vector<uint8_t>* p, uint32_t v) {
    p->push_back((uint8_t)v);
    p->push_back((uint8_t)(v >> 8));
}
// Low half first, and Put16 puts the low byte first, so 0x12345678 becomes 78 56 34 12 on a host
// of either byte order.
static void Put32(std::vector<uint8_t>* p, uint32_t v) {
    Put16(p, v & 0xFFFF);
    Put16(p, v >> 16);
}

// An alignment of 0 counts as given; only a negative one is computed. For 2 channels of 16 bits at
// 44,100 Hz the alignment is 2 * 16 / 8 = 4 and the byte rate 176,400. WavEncode depends on the
// layout: the byte rate sits at offset 8, the alignment at 12.
std::vector<uint8_t> WavFmt(uint16_t wTag, uint16_t nChannels, uint32_t dwRate, uint16_t wBits, int iBlockAlign) {
    uint16_t wAlign = iBlockAlign >= 0 ? (uint16_t)iBlockAlign : (uint16_t)(nChannels * wBits / 8);
    std::vector<uint8_t> ab;
    Put16(&ab, wTag);
    Put16(&ab, nChannels);
    Put32(&ab, dwRate);
    Put32(&ab, dwRate * wAlign);
    Put16(&ab, wAlign);
    Put16(&ab, wBits);
    return ab;
}

// Exactly four characters are read from szRiff, szForm and each sId, so all of them must have at
// least that many.
std::vector<uint8_t> WavFile(const std::vector<WAVCHUNK>& aChunks, const char* szRiff, const char* szForm,
                             int64_t iRiffDelta, bool bPadLast) {
    std::vector<uint8_t> ab(szRiff, szRiff + 4);
    // A placeholder, since the size is known only once every chunk is in.
    Put32(&ab, 0);
    ab.insert(ab.end(), szForm, szForm + 4);
    for (size_t i = 0; i < aChunks.size(); i++) {
        const WAVCHUNK& c = aChunks[i];
        ab.insert(ab.end(), c.sId.begin(), c.sId.begin() + 4);
        Put32(&ab, (uint32_t)((int64_t)c.abData.size() + c.iSizeDelta));
        ab.insert(ab.end(), c.abData.begin(), c.abData.end());
        // The pad byte is not part of the chunk's own size but does count in the RIFF size. With
        // bPadLast false only the last chunk goes without it.
        if ((c.abData.size() & 1) && (bPadLast || i + 1 < aChunks.size())) ab.push_back(0);
    }
    // The RIFF size leaves out the tag and the size field itself, hence the 8. A 16-byte fmt and a
    // 3-byte data chunk give 12 + 24 + 12 = 48 bytes and a RIFF size of 40.
    uint32_t dwRiff = (uint32_t)((int64_t)ab.size() - 8 + iRiffDelta);
    memcpy(ab.data() + 4, &dwRiff, 4);
    return ab;
}

std::vector<uint8_t> WavPcm16(uint16_t nChannels, uint32_t dwRate, const std::vector<int16_t>& as) {
    std::vector<uint8_t> abData(as.size() * 2);
    // Samples are copied in host byte order, which is the order WAV uses only on a little-endian
    // machine.
    memcpy(abData.data(), as.data(), abData.size());
    return WavFile({{"fmt ", WavFmt(1, nChannels, dwRate, 16)}, {"data", abData}});
}

std::vector<uint8_t> WavPcm8(uint16_t nChannels, uint32_t dwRate, const std::vector<uint8_t>& ab) {
    return WavFile({{"fmt ", WavFmt(1, nChannels, dwRate, 8)}, {"data", ab}});
}

std::vector<int16_t> ToneSine(uint16_t nChannels, uint32_t dwRate, uint32_t nFrames, double dFreq, double dPeak) {
    std::vector<int16_t> as((size_t)nFrames * nChannels);
    for (uint32_t i = 0; i < nFrames; i++) {
        // The phase comes from the frame number, not from a running sum, so rounding does not
        // build up. At 1,000 Hz, rate 8,000 and peak 10,000, frame 2 is a quarter turn and gives
        // 10,000. dPeak has to stay within the 16-bit range for the cast to hold.
        int16_t v = (int16_t)std::lround(dPeak * std::sin(2.0 * M_PI * dFreq * i / dwRate));
        for (int c = 0; c < nChannels; c++) as[(size_t)i * nChannels + c] = v;
    }
    return as;
}

std::vector<int16_t> ToneChirp(uint16_t nChannels, uint32_t dwRate, uint32_t nFrames, double dFrom, double dTo,
                               double dPeak) {
    std::vector<int16_t> as((size_t)nFrames * nChannels);
    double dPhase = 0;
    for (uint32_t i = 0; i < nFrames; i++) {
        // The sweep stops one step short of dTo: 100 to 200 Hz over 4 frames uses 100, 125, 150
        // and 175.
        double f = dFrom + (dTo - dFrom) * i / (nFrames ? nFrames : 1);
        int16_t v = (int16_t)std::lround(dPeak * std::sin(dPhase));
        // The phase is summed step by step because the frequency changes; multiplying the current
        // frequency by the elapsed time would sweep faster than asked.
        dPhase += 2.0 * M_PI * f / dwRate;
        for (int c = 0; c < nChannels; c++) as[(size_t)i * nChannels + c] = v;
    }
    return as;
}

std::vector<uint8_t> Pcm16To8(const std::vector<int16_t>& as) {
    std::vector<uint8_t> ab(as.size());
    // The high byte is kept and moved to the unsigned range: -32768 becomes 0, 0 becomes 128,
    // 32767 becomes 255.
    for (size_t i = 0; i < as.size(); i++) ab[i] = (uint8_t)((as[i] >> 8) + 128);
    return ab;
}

static const char* EncoderFor(uint16_t wTag) {
    switch (wTag) {
    case 2:
        return "adpcm_ms";
    case 0x11:
        return "adpcm_ima_wav";
    case 6:
        return "pcm_alaw";
    case 7:
        return "pcm_mulaw";
    case 0x31:
        return "libgsm_ms";
    case 0x55:
        return "libmp3lame";
    }
    return nullptr;
}

// The samples go to the encoder frame by frame, the packets are joined into one data chunk, and
// the fmt chunk is made afterwards from what the opened encoder reports. The outputs are written
// only on success.
bool WavEncode(uint16_t wTag, uint16_t nChannels, uint32_t dwRate, const std::vector<int16_t>& as,
               std::vector<uint8_t>* pWav, std::string* pErr, std::vector<uint8_t>* pFmt,
               std::vector<uint8_t>* pDataOut) {
    const char* szEnc = EncoderFor(wTag);
    const AVCodec* pCodec = szEnc ? avcodec_find_encoder_by_name(szEnc) : nullptr;
    if (!pCodec) {
        *pErr = std::string("no encoder for the tag: ") + (szEnc ? szEnc : "?");
        return false;
    }
    AVSampleFormat fmt = AV_SAMPLE_FMT_NONE;
    // The list ends with AV_SAMPLE_FMT_NONE. Either 16-bit layout will do, interleaved or planar,
    // and the first one listed is taken.
    for (const AVSampleFormat* p = pCodec->sample_fmts; p && *p != AV_SAMPLE_FMT_NONE; p++) {
        if (*p == AV_SAMPLE_FMT_S16 || *p == AV_SAMPLE_FMT_S16P) {
            fmt = *p;
            break;
        }
    }
    if (fmt == AV_SAMPLE_FMT_NONE) {
        *pErr = "the encoder takes no 16-bit samples";
        return false;
    }
    AVCodecContext* c = avcodec_alloc_context3(pCodec);
    c->sample_rate = (int)dwRate;
    av_channel_layout_default(&c->ch_layout, nChannels);
    c->sample_fmt = fmt;
    if (wTag == 0x55) c->bit_rate = 64000;
    if (wTag == 2 || wTag == 0x11) c->block_align = wTag == 2 ? 256 * nChannels : 256 * nChannels;
    if (avcodec_open2(c, pCodec, nullptr) < 0) {
        avcodec_free_context(&c);
        *pErr = "the encoder does not open";
        return false;
    }
    std::vector<uint8_t> abData;
    AVFrame* fr = av_frame_alloc();
    AVPacket* pkt = av_packet_alloc();
    // A frame size of 0 means the encoder takes any length, so 1024 is just a convenient portion.
    int nFrame = c->frame_size > 0 ? c->frame_size : 1024;
    size_t nTotal = as.size() / nChannels;
    bool bVariable = pCodec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE;
    // One frame may yield no packet or several, so this empties the encoder after each frame and
    // again after the flush.
    auto Drain = [&]() {
        while (avcodec_receive_packet(c, pkt) == 0) {
            abData.insert(abData.end(), pkt->data, pkt->data + pkt->size);
            av_packet_unref(pkt);
        }
    };
    for (size_t at = 0; at < nTotal; at += (size_t)nFrame) {
        size_t n = nTotal - at < (size_t)nFrame ? nTotal - at : (size_t)nFrame;
        // An encoder with a fixed frame size gets a full last frame, filled up with silence. With
        // 1,500 samples and frames of 1,152, the second frame holds 348 samples and 804 zeros.
        fr->nb_samples = bVariable || c->frame_size == 0 ? (int)n : nFrame;
        fr->format = fmt;
        av_channel_layout_copy(&fr->ch_layout, &c->ch_layout);
        fr->sample_rate = c->sample_rate;
        // The format, layout and sample count must be set before the buffer is allocated, and
        // again on each turn because av_frame_unref resets them.
        av_frame_get_buffer(fr, 0);
        av_frame_make_writable(fr);
        for (int i = 0; i < fr->nb_samples; i++) {
            for (int ch = 0; ch < nChannels; ch++) {
                int16_t v = (size_t)i < n ? as[(at + i) * nChannels + ch] : 0;
                // Interleaved samples share plane 0; planar ones have a plane for each channel.
                if (fmt == AV_SAMPLE_FMT_S16)
                    ((int16_t*)(void*)fr->data[0])[i * nChannels + ch] = v;
                else
                    ((int16_t*)(void*)fr->data[ch])[i] = v;
            }
        }
        avcodec_send_frame(c, fr);
        av_frame_unref(fr);
        Drain();
    }
    // A null frame starts the flush; without it, packets the encoder still holds would be missing
    // from the data.
    avcodec_send_frame(c, nullptr);
    Drain();
    std::vector<uint8_t> abFmt =
        WavFmt(wTag, nChannels, dwRate, (uint16_t)c->bits_per_coded_sample, c->block_align > 0 ? c->block_align : 1);
    // This replaces the byte rate from WavFmt, which follows from the alignment and is wrong for
    // compressed sound. MP3 at 64,000 bits per second gives 8,000.
    uint32_t dwAvg = (uint32_t)(c->bit_rate > 0 ? c->bit_rate / 8 : (int64_t)dwRate * abFmt[12]);
    memcpy(abFmt.data() + 8, &dwAvg, 4);
    // The extra data's size follows the 16 basic bytes even when it is 0. The extra data belongs
    // to the context, so it is copied before the context is freed.
    Put16(&abFmt, (uint32_t)c->extradata_size);
    if (c->extradata_size > 0) abFmt.insert(abFmt.end(), c->extradata, c->extradata + c->extradata_size);
    av_packet_free(&pkt);
    av_frame_free(&fr);
    avcodec_free_context(&c);
    *pWav = WavFile({{"fmt ", abFmt}, {"data", abData}});
    if (pFmt) *pFmt = abFmt;
    if (pDataOut) *pDataOut = abData;
    return true;
}

bool OggEncode(uint16_t nChannels, uint32_t dwRate, const std::vector<int16_t>& as, float fQuality,
               std::vector<uint8_t>* pOgg, std::string* pErr) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, nChannels, (long)dwRate, fQuality) != 0) {
        vorbis_info_clear(&vi);
        *pErr = "vorbis_encode_init_vbr failed";
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 1);
    ogg_packet h, hc, hcode;
    vorbis_analysis_headerout(&vd, &vc, &h, &hc, &hcode);
    // The three header packets go in first and are flushed to pages of their own, so that sound
    // starts on a new page, as Vorbis in Ogg requires.
    ogg_stream_packetin(&os, &h);
    ogg_stream_packetin(&os, &hc);
    ogg_stream_packetin(&os, &hcode);
    ogg_page og;
    pOgg->clear();
    auto Out = [&](const ogg_page& pg) {
        pOgg->insert(pOgg->end(), pg.header, pg.header + pg.header_len);
        pOgg->insert(pOgg->end(), pg.body, pg.body + pg.body_len);
    };
    while (ogg_stream_flush(&os, &og)) Out(og);
    size_t nTotal = as.size() / nChannels;
    size_t at = 0;
    bool bEos = false;
    // Each turn submits up to 1,024 frames. The turn that finds none left reports 0 frames, which
    // tells libvorbis the stream is over, so empty input also ends properly.
    while (!bEos) {
        size_t n = nTotal - at < 1024 ? nTotal - at : 1024;
        if (n == 0) {
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** pp = vorbis_analysis_buffer(&vd, (int)n);
            // Vorbis takes one float array for each channel, and dividing by 32768 maps -32768 to
            // -1.0.
            for (size_t i = 0; i < n; i++)
                for (int ch = 0; ch < nChannels; ch++) pp[ch][i] = as[(at + i) * nChannels + ch] / 32768.0f;
            vorbis_analysis_wrote(&vd, (int)n);
            at += n;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og)) {
                    Out(og);
                    if (ogg_page_eos(&og)) bEos = true;
                }
            }
        }
        if (n == 0) {
            while (ogg_stream_flush(&os, &og)) Out(og);
            bEos = true;
        }
    }
    // Teardown runs from the dependent objects to the vorbis_info they refer to, which must go
    // last.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return true;
}

std::vector<OGGPAGEAT> OggPages(const std::vector<uint8_t>& abOgg) {
    std::vector<OGGPAGEAT> a;
    size_t at = 0;
    // A page has 27 fixed bytes, then a table of segment lengths, then the body. The walk stops at
    // the first place that does not start with the page mark.
    while (at + 27 <= abOgg.size() && memcmp(&abOgg[at], "OggS", 4) == 0) {
        uint64_t qwGranule = 0;
        // The granule is stored low byte first, so it is read from its last byte down. All bits
        // set becomes -1, which Ogg uses for a page on which no packet ends.
        for (int i = 7; i >= 0; i--) qwGranule = qwGranule << 8 | abOgg[at + 6 + i];
        a.push_back({at, (int64_t)qwGranule});
        size_t nSegments = abOgg[at + 26];
        if (at + 27 + nSegments > abOgg.size()) break;
        size_t cb = 27 + nSegments;
        // The body size is the sum of the table: one segment of 30 bytes makes a page of 27 + 1 +
        // 30 = 58 bytes.
        for (size_t i = 0; i < nSegments; i++) cb += abOgg[at + 27 + i];
        at += cb;
    }
    return a;
}

// Without a page of nonzero granule the whole track counts as header.
size_t OggHeaderSize(const std::vector<uint8_t>& abOgg) {
    for (const OGGPAGEAT& p : OggPages(abOgg))
        if (p.llGranule != 0) return p.at;
    return abOgg.size();
}
