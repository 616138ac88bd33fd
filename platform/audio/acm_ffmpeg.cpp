// The compression manager over libavcodec: the WAV format tag chooses the
// decoder; MP3 goes through FFmpeg's parser, every other format is fed in
// whole nBlockAlign blocks. The output is interleaved signed 16-bit PCM.
#include "platform/common/ffmpeg_api.h"

#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "platform/plat_acm.h"

// Turns compressed WAV audio into PCM piece by piece. A caller asks PlatAcmFormatSuggest for the
// output format, opens a stream with that format, feeds pieces to PlatAcmStreamConvert and closes
// the stream at the end. Each piece is cut into packets, by the parser or by block size, and
// DecodePacket runs each one through the decoder while AppendFrame adds the samples to abOut. The
// stream owns the FFmpeg objects, the cut-off input and the output buffer, so a result stays valid
// only until the next convert or the close.
struct PLATACMSTREAM {
    AVCodecContext* pCtx;
    AVCodecParserContext* pParser;
    AVPacket* pPkt;
    AVFrame* pFrame;
    uint32_t nBlockAlign;
    int iChannels;
    std::vector<uint8_t> abCarry;  // the start of a block the last piece cut
    std::vector<uint8_t> abOut;
};

static uint16_t Le16(const uint8_t* p) { return (uint16_t)(p[0] | (p[1] << 8)); }
// The top byte is widened to unsigned before its shift: 0x80 or more moved up 24 bits does not fit
// a signed int.
static uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | ((uint32_t)p[3] << 24); }

// Reads byte by byte, so the format may sit at any address. 16 bytes are the shortest WAV format;
// the cbSize field behind them is optional and is looked at in PlatAcmStreamOpen.
static bool ReadFormat(const PLATACMFORMAT* pSrc, PLATWAVEFORMAT* f) {
    if (!pSrc || !pSrc->pb || pSrc->cb < 16) return false;
    const uint8_t* p = pSrc->pb;
    f->wFormatTag = Le16(p);
    f->nChannels = Le16(p + 2);
    f->nSamplesPerSec = Le32(p + 4);
    f->nAvgBytesPerSec = Le32(p + 8);
    f->nBlockAlign = Le16(p + 12);
    f->wBitsPerSample = Le16(p + 14);
    return true;
}

static AVCodecID CodecForTag(uint16_t wTag) {
    switch (wTag) {
    case WAVE_FORMAT_PCM:
        return AV_CODEC_ID_NONE;  // nothing to convert
    case WAVE_FORMAT_ADPCM:
        return AV_CODEC_ID_ADPCM_MS;
    case WAVE_FORMAT_IMA_ADPCM:
        return AV_CODEC_ID_ADPCM_IMA_WAV;
    case WAVE_FORMAT_ALAW:
        return AV_CODEC_ID_PCM_ALAW;
    case WAVE_FORMAT_MULAW:
        return AV_CODEC_ID_PCM_MULAW;
    case WAVE_FORMAT_GSM610:
        return AV_CODEC_ID_GSM_MS;
    case WAVE_FORMAT_MPEGLAYER3:
        return AV_CODEC_ID_MP3;
    case 0xFFFE:
        return AV_CODEC_ID_NONE;  // the extensible form names its format elsewhere
    default: {
        const AVCodecTag* const apTags[] = {avformat_get_riff_audio_tags(), nullptr};
        // The search stops at the null entry of apTags. A tag found in no table gives
        // AV_CODEC_ID_NONE, which PlatAcmFormatSuggest refuses.
        return av_codec_get_id(apTags, wTag);
    }
    }
}

static int CodeOf(int iAvError) {
    if (iAvError == AVERROR(ENOMEM)) return MMSYSERR_NOMEM;
    if (iAvError == AVERROR(EINVAL)) return MMSYSERR_INVALPARAM;
    return ACMERR_NOTPOSSIBLE;
}

int PlatAcmFormatSuggest(const PLATACMFORMAT* pSrc, PLATWAVEFORMAT* pDst) {
    PLATWAVEFORMAT f;
    if (!ReadFormat(pSrc, &f)) return MMSYSERR_INVALPARAM;
    // A zero block size must not get through: PlatAcmStreamConvert steps through its input by
    // nBlockAlign and would never finish.
    if (f.nChannels < 1 || f.nChannels > 2 || f.nSamplesPerSec == 0 || f.nBlockAlign == 0) return ACMERR_NOTPOSSIBLE;
    // Comes before CodecForTag, which may already call into the FFmpeg libraries.
    if (!PlatFfmpegLoad()) return ACMERR_NOTPOSSIBLE;
    AVCodecID id = CodecForTag(f.wFormatTag);
    if (id == AV_CODEC_ID_NONE || !avcodec_find_decoder(id)) return ACMERR_NOTPOSSIBLE;
    pDst->wFormatTag = WAVE_FORMAT_PCM;
    pDst->nChannels = f.nChannels;
    pDst->nSamplesPerSec = f.nSamplesPerSec;
    pDst->wBitsPerSample = 16;
    pDst->nBlockAlign = (uint16_t)(f.nChannels * 2);
    // Stereo at 22,050 Hz gives blocks of 4 bytes and 88,200 bytes a second.
    pDst->nAvgBytesPerSec = f.nSamplesPerSec * pDst->nBlockAlign;
    return MMSYSERR_NOERROR;
}

int PlatAcmStreamOpen(PLATACMSTREAM** ppStream, const PLATACMFORMAT* pSrc, const PLATWAVEFORMAT* pDst) {
    *ppStream = nullptr;
    PLATWAVEFORMAT f;
    if (!ReadFormat(pSrc, &f) || !pDst) return MMSYSERR_INVALPARAM;
    PLATWAVEFORMAT want;
    // Repeats all the checks on the source, so from here on the libraries are loaded, the block
    // size is not zero and a decoder for the tag exists.
    int iRes = PlatAcmFormatSuggest(pSrc, &want);
    if (iRes != 0) return iRes;
    if (pDst->wFormatTag != want.wFormatTag || pDst->nChannels != want.nChannels ||
        pDst->nSamplesPerSec != want.nSamplesPerSec || pDst->wBitsPerSample != 16)
        return ACMERR_NOTPOSSIBLE;
    const AVCodec* pCodec = avcodec_find_decoder(CodecForTag(f.wFormatTag));
    // The empty braces null every pointer, which lets PlatAcmStreamClose clean up after a failure
    // at any later step.
    PLATACMSTREAM* s = new (std::nothrow) PLATACMSTREAM{};
    if (!s) return MMSYSERR_NOMEM;
    s->nBlockAlign = f.nBlockAlign;
    s->iChannels = f.nChannels;
    s->pCtx = avcodec_alloc_context3(pCodec);
    s->pPkt = av_packet_alloc();
    s->pFrame = av_frame_alloc();
    if (!s->pCtx || !s->pPkt || !s->pFrame) {
        PlatAcmStreamClose(s);
        return MMSYSERR_NOMEM;
    }
    AVCodecContext* c = s->pCtx;
    c->sample_rate = (int)f.nSamplesPerSec;
    av_channel_layout_default(&c->ch_layout, f.nChannels);
    c->block_align = f.nBlockAlign;
    c->bit_rate = (int64_t)f.nAvgBytesPerSec * 8;
    c->bits_per_coded_sample = f.wBitsPerSample;
    // The extra format bytes: those the chunk holds, up to its cbSize.
    if (pSrc->cb >= 18) {
        uint32_t cbExtra = Le16(pSrc->pb + 16);
        // A cbSize larger than the chunk is cut to what is there: with 30 bytes in all and a
        // cbSize of 50, 12 are copied.
        if (cbExtra > pSrc->cb - 18) cbExtra = pSrc->cb - 18;
        if (cbExtra > 0) {
            // Must come from FFmpeg's allocator, since avcodec_free_context frees it with the
            // context. The zeroed padding is there because decoders may read a little past the
            // end.
            c->extradata = (uint8_t*)av_mallocz(cbExtra + AV_INPUT_BUFFER_PADDING_SIZE);
            if (!c->extradata) {
                PlatAcmStreamClose(s);
                return MMSYSERR_NOMEM;
            }
            memcpy(c->extradata, pSrc->pb + 18, cbExtra);
            c->extradata_size = (int)cbExtra;
        }
    }
    int iErr = avcodec_open2(c, pCodec, nullptr);
    if (iErr < 0) {
        PlatAcmStreamClose(s);
        return CodeOf(iErr);
    }
    if (f.wFormatTag == WAVE_FORMAT_MPEGLAYER3) {
        s->pParser = av_parser_init(AV_CODEC_ID_MP3);
        if (!s->pParser) {
            PlatAcmStreamClose(s);
            return ACMERR_NOTPOSSIBLE;
        }
    }
    *ppStream = s;
    return MMSYSERR_NOERROR;
}

// The sum is done in 64 bits and held at the largest 32-bit value, which is reached above
// 357,913,941 source bytes, instead of wrapping to a small size.
int PlatAcmStreamSize(PLATACMSTREAM* pStream, uint32_t cbSrc, uint32_t* pcbDst) {
    if (!pStream || !pcbDst) return MMSYSERR_INVALHANDLE;
    // GSM's 65-byte blocks give 320 frames (about 10 times); the
    // estimate only sizes a first reservation.
    uint64_t cb = (uint64_t)cbSrc * 12;
    *pcbDst = cb > 0xFFFFFFFFu ? 0xFFFFFFFFu : (uint32_t)cb;
    return MMSYSERR_NOERROR;
}

static inline int16_t FloatToS16(float x) {
    float v = x * 32768.0f;
    // Written as a negated comparison so that NaN, for which every comparison is false, lands here
    // too and never reaches lrintf.
    if (!(v > -32768.0f)) return -32768;
    if (v > 32767.0f) return 32767;
    return (int16_t)lrintf(v);
}

// Appends the decoded frame as interleaved 16-bit samples.
static bool AppendFrame(PLATACMSTREAM* s, const AVFrame* fr) {
    int ch = fr->ch_layout.nb_channels;
    // A frame without samples is fine and adds nothing; a channel count other than the one
    // promised at opening is a failure, as the output would no longer match the agreed format.
    if (ch != s->iChannels || fr->nb_samples <= 0) return ch == s->iChannels;
    size_t n = (size_t)fr->nb_samples;
    size_t at = s->abOut.size();
    s->abOut.resize(at + n * ch * 2);
    int16_t* d = (int16_t*)(void*)(s->abOut.data() + at);
    AVSampleFormat fmt = (AVSampleFormat)fr->format;
    bool bPlanar = av_sample_fmt_is_planar(fmt);
    AVSampleFormat packed = av_get_packed_sample_fmt(fmt);
    if (packed == AV_SAMPLE_FMT_S16 && !bPlanar) {
        memcpy(d, fr->extended_data[0], n * ch * 2);
        return true;
    }
    for (int c = 0; c < ch; c++) {
        const uint8_t* p = bPlanar ? fr->extended_data[c] : fr->extended_data[0];
        // Planar data has one array per channel, packed data has the channels interleaved in one.
        // For the right channel of packed stereo, first is 1 and step is 2, so samples 1, 3, 5 are
        // read.
        const size_t step = bPlanar ? 1 : (size_t)ch;
        const size_t first = bPlanar ? 0 : (size_t)c;
        int16_t* o = d + c;
        switch (packed) {
        case AV_SAMPLE_FMT_U8:
            for (size_t i = 0; i < n; i++) o[i * ch] = (int16_t)((p[first + i * step] - 128) * 256);
            break;
        case AV_SAMPLE_FMT_S16:
            for (size_t i = 0; i < n; i++) o[i * ch] = ((const int16_t*)(const void*)p)[first + i * step];
            break;
        case AV_SAMPLE_FMT_S32:
            // Keeps the upper 16 of the 32 bits; the lower ones are dropped without rounding.
            for (size_t i = 0; i < n; i++)
                o[i * ch] = (int16_t)(((const int32_t*)(const void*)p)[first + i * step] >> 16);
            break;
        case AV_SAMPLE_FMT_FLT:
            for (size_t i = 0; i < n; i++) o[i * ch] = FloatToS16(((const float*)(const void*)p)[first + i * step]);
            break;
        case AV_SAMPLE_FMT_DBL:
            for (size_t i = 0; i < n; i++)
                o[i * ch] = FloatToS16((float)((const double*)(const void*)p)[first + i * step]);
            break;
        default:
            return false;
        }
    }
    return true;
}

// Sends one packet (null: the end) and takes every frame it gives.
static int DecodePacket(PLATACMSTREAM* s, const uint8_t* pb, int cb) {
    int iErr;
    if (pb) {
        av_packet_unref(s->pPkt);
        // The copy gives the packet its own memory with the zeroed padding decoders need; neither
        // the caller's piece nor abCarry promises that.
        if (av_new_packet(s->pPkt, cb) < 0) return MMSYSERR_NOMEM;
        memcpy(s->pPkt->data, pb, (size_t)cb);
        iErr = avcodec_send_packet(s->pCtx, s->pPkt);
    } else {
        iErr = avcodec_send_packet(s->pCtx, nullptr);
    }
    // AVERROR_EOF means the decoder was already told the end. The loop below then meets the same
    // code at once, and the call ends without output or error.
    if (iErr < 0 && iErr != AVERROR_EOF) return CodeOf(iErr);
    for (;;) {
        iErr = avcodec_receive_frame(s->pCtx, s->pFrame);
        // EAGAIN is the normal way out: the decoder wants more input. Taking every frame first
        // also leaves it ready to accept the next packet.
        if (iErr == AVERROR(EAGAIN) || iErr == AVERROR_EOF) return MMSYSERR_NOERROR;
        if (iErr < 0) return CodeOf(iErr);
        bool bOk = AppendFrame(s, s->pFrame);
        av_frame_unref(s->pFrame);
        if (!bOk) return ACMERR_NOTPOSSIBLE;
    }
}

static int ParseAndDecode(PLATACMSTREAM* s, const uint8_t* pb, uint32_t cb, bool bLast) {
    // cb 0 with bLast flushes the parser.
    for (;;) {
        uint8_t* pOut = nullptr;
        int cbOut = 0;
        // The parser holds back an incomplete MP3 frame itself, so a piece may end anywhere and
        // abCarry stays unused for MP3.
        int used = av_parser_parse2(s->pParser, s->pCtx, &pOut, &cbOut, pb, (int)cb, AV_NOPTS_VALUE, AV_NOPTS_VALUE, 0);
        if (used < 0) return ACMERR_NOTPOSSIBLE;
        pb += used;
        cb -= (uint32_t)used;
        if (cbOut > 0) {
            int iRes = DecodePacket(s, pOut, cbOut);
            if (iRes != 0) return iRes;
        }
        if (cb == 0) {
            if (!bLast || cbOut == 0) return MMSYSERR_NOERROR;
            // Flushing: go on until the parser gives nothing more.
            pb = nullptr;
        }
    }
}

int PlatAcmStreamConvert(PLATACMSTREAM* s, const uint8_t* pbSrc, uint32_t cbSrc, bool bLast, const uint8_t** ppbDst,
                         uint32_t* pcbDst) {
    *ppbDst = nullptr;
    *pcbDst = 0;
    if (!s) return MMSYSERR_INVALHANDLE;
    s->abOut.clear();
    int iRes = MMSYSERR_NOERROR;
    if (s->pParser) {
        if (cbSrc > 0) iRes = ParseAndDecode(s, pbSrc, cbSrc, false);
        if (iRes == 0 && bLast) iRes = ParseAndDecode(s, nullptr, 0, true);
    } else {
        s->abCarry.insert(s->abCarry.end(), pbSrc, pbSrc + cbSrc);
        size_t at = 0;
        // With blocks of 1,024 bytes, 300 carried and 2,000 new ones give two packets; the other
        // 252 wait for the next call.
        while (iRes == 0 && s->abCarry.size() - at >= s->nBlockAlign) {
            iRes = DecodePacket(s, s->abCarry.data() + at, (int)s->nBlockAlign);
            // Moves on even when the block failed, so the erase below drops it and a later call
            // does not trip over it again.
            at += s->nBlockAlign;
        }
        s->abCarry.erase(s->abCarry.begin(), s->abCarry.begin() + (ptrdiff_t)at);
        if (iRes == 0 && bLast && !s->abCarry.empty()) {
            // A last block too short for a sample gives what it holds, or nothing.
            size_t cbKeep = s->abOut.size();
            // An error in this last stub is not reported; cutting abOut back removes anything it
            // had added.
            if (DecodePacket(s, s->abCarry.data(), (int)s->abCarry.size()) != 0) s->abOut.resize(cbKeep);
            s->abCarry.clear();
        }
    }
    if (iRes == 0 && bLast) {
        // Draws out frames the decoder still holds. After this it takes no further packets.
        iRes = DecodePacket(s, nullptr, 0);
    }
    // On failure the caller gets a null pointer and size 0, even if earlier packets of this piece
    // decoded well.
    if (iRes != 0) return iRes;
    if (s->abOut.size() > 0xFFFFFFFFu) return MMSYSERR_NOMEM;
    *ppbDst = s->abOut.data();
    *pcbDst = (uint32_t)s->abOut.size();
    return MMSYSERR_NOERROR;
}

void PlatAcmStreamClose(PLATACMSTREAM* s) {
    if (!s) return;
    if (s->pParser) av_parser_close(s->pParser);
    av_frame_free(&s->pFrame);
    av_packet_free(&s->pPkt);
    avcodec_free_context(&s->pCtx);
    delete s;
}
