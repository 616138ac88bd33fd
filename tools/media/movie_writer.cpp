// Movie files through libavformat and libavcodec.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include "tools/media/movie_writer.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Encodes frames drawn by a callback, a 440 Hz tone, or both into a movie file. WriteMovie opens
// the encoders and their streams, then the file, writes the header, runs WriteAudio and
// WriteVideo, and ends with the trailer; the header needs the finished streams, and packets may
// only follow the header. Both writers send their frames through Encode and reuse the single frame
// and packet held in Writer, whose destructor cleans up on every way out. MovieFillSolid paints a
// whole picture in the blue, green, red byte order of the buffer that the callback receives.
void MovieFillSolid(uint8_t* pb, int iStride, int iWidth, int iHeight, uint32_t rgb) {
    for (int y = 0; y < iHeight; y++) {
        uint8_t* p = pb + (size_t)y * iStride;
        for (int x = 0; x < iWidth; x++) {
            p[x * 3] = (uint8_t)rgb;
            p[x * 3 + 1] = (uint8_t)(rgb >> 8);
            p[x * 3 + 2] = (uint8_t)(rgb >> 16);
        }
    }
}

namespace {

// Owns everything but the two streams, which belong to pFmt and go with it. It is handed on by
// reference, since a copy would free the same objects twice.
struct Writer {
    AVFormatContext* pFmt = nullptr;
    AVCodecContext* pVid = nullptr;
    AVCodecContext* pAud = nullptr;
    AVCodecContext* pMono = nullptr;  // the tone's mono part, into the same stream
    AVStream* pVidSt = nullptr;
    AVStream* pAudSt = nullptr;
    AVFrame* pFrame = nullptr;
    AVPacket* pPkt = nullptr;
    SwsContext* pSws = nullptr;
    // May run after a failure at any step: the members start as null, and the libav free functions
    // accept that.
    ~Writer() {
        sws_freeContext(pSws);
        av_frame_free(&pFrame);
        av_packet_free(&pPkt);
        avcodec_free_context(&pVid);
        avcodec_free_context(&pAud);
        avcodec_free_context(&pMono);
        if (pFmt) {
            // Freeing the format context does not close its file, so this has to come first.
            if (pFmt->pb) avio_closep(&pFmt->pb);
            avformat_free_context(pFmt);
        }
    }
};

// Always returns false, so that a caller can report and leave in one statement; pErr may be null.
bool Fail(std::string* pErr, const std::string& s) {
    if (pErr) *pErr = s;
    return false;
}

// Sends a frame (null: the end) and writes every packet that comes out,
// llDelayMs later than the frames' own times.
bool Encode(Writer& w, AVCodecContext* c, AVStream* st, AVFrame* f, int64_t llDelayMs) {
    // After a null frame the encoder only drains and takes no further frames.
    if (avcodec_send_frame(c, f) < 0) return false;
    // Computed from the stream's time base at this moment, because avformat_write_header may have
    // replaced the one set on opening. In units of 1/90000 s a delay of 500 ms becomes 45000.
    const int64_t llDelay = av_rescale_q(llDelayMs, AVRational{1, 1000}, st->time_base);
    for (;;) {
        int r = avcodec_receive_packet(c, w.pPkt);
        // EAGAIN means that the encoder wants another frame first, EOF that it is drained; both
        // are a normal end of this call.
        if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
        if (r < 0) return false;
        av_packet_rescale_ts(w.pPkt, c->time_base, st->time_base);
        // AV_NOPTS_VALUE marks a missing time; adding the delay would turn it into a false one.
        if (w.pPkt->pts != AV_NOPTS_VALUE) w.pPkt->pts += llDelay;
        if (w.pPkt->dts != AV_NOPTS_VALUE) w.pPkt->dts += llDelay;
        w.pPkt->stream_index = st->index;
        // Takes over the packet's data and leaves the packet blank, ready for the next round.
        if (av_interleaved_write_frame(w.pFmt, w.pPkt) < 0) return false;
    }
}

bool OpenVideo(Writer& w, const MOVIEPARAMS& s, std::string* pErr) {
    const AVCodec* codec = avcodec_find_encoder_by_name(s.sCodec.c_str());
    if (!codec) return Fail(pErr, "no encoder " + s.sCodec);
    w.pVidSt = avformat_new_stream(w.pFmt, nullptr);
    w.pVid = avcodec_alloc_context3(codec);
    if (!w.pVidSt || !w.pVid) return Fail(pErr, "no memory");
    AVCodecContext* c = w.pVid;
    c->width = s.iWidth;
    c->height = s.iHeight;
    // One tick is one frame, which lets WriteVideo use the frame number as the time stamp.
    c->time_base = AVRational{1, s.iFps};
    c->framerate = AVRational{s.iFps, 1};
    c->gop_size = s.iGop;
    // Without B-frames the packets leave the encoder in display order.
    c->max_b_frames = 0;
    c->bit_rate = s.iBitRate;
    if (s.sCodec == "rawvideo")
        c->pix_fmt = AV_PIX_FMT_BGR24;
    else if (s.sCodec == "mjpeg")
        c->pix_fmt = AV_PIX_FMT_YUVJ420P;
    else
        c->pix_fmt = AV_PIX_FMT_YUV420P;
    if (s.sCodec == "mjpeg") {
        // Switches to a fixed quantiser of 2, so the quality and not the bit rate decides the size
        // of these frames.
        c->flags |= AV_CODEC_FLAG_QSCALE;
        c->global_quality = FF_QP2LAMBDA * 2;
    }
    // Some containers keep the codec headers once for the whole file; the encoder must know this
    // before it is opened.
    if (w.pFmt->oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(c, codec, nullptr) < 0) return Fail(pErr, "cannot open encoder " + s.sCodec);
    // Must follow avcodec_open2, which fills in the codec headers that are copied here.
    avcodec_parameters_from_context(w.pVidSt->codecpar, c);
    w.pVidSt->time_base = c->time_base;
    return true;
}

// An MP2 encoder of the tone's format with that many channels.
AVCodecContext* OpenMp2(int nChannels) {
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MP2);
    AVCodecContext* c = codec ? avcodec_alloc_context3(codec) : nullptr;
    if (!c) return nullptr;
    c->sample_fmt = AV_SAMPLE_FMT_S16;
    c->sample_rate = 44100;
    c->bit_rate = nChannels == 2 ? 192000 : 96000;
    av_channel_layout_default(&c->ch_layout, nChannels);
    c->time_base = AVRational{1, 44100};
    // avcodec_free_context also sets c to null, so a failed open returns null to the caller.
    if (avcodec_open2(c, codec, nullptr) < 0) avcodec_free_context(&c);
    return c;
}

bool OpenAudio(Writer& w, const MOVIEPARAMS& s, std::string* pErr) {
    w.pAudSt = avformat_new_stream(w.pFmt, nullptr);
    if (!w.pAudSt) return Fail(pErr, "no memory");
    w.pAud = OpenMp2(2);
    if (!w.pAud) return Fail(pErr, "cannot open the MP2 encoder");
    // A negative value means no mono part, and pMono stays null.
    if (s.iSoundMonoFromMs >= 0) {
        w.pMono = OpenMp2(1);
        if (!w.pMono) return Fail(pErr, "cannot open the MP2 encoder");
    }
    // The stream is described by the stereo encoder even if mono packets follow; each MPEG audio
    // frame states its own channel mode.
    avcodec_parameters_from_context(w.pAudSt->codecpar, w.pAud);
    w.pAudSt->time_base = w.pAud->time_base;
    return true;
}

bool WriteVideo(Writer& w, const MOVIEPARAMS& s, std::string* pErr) {
    AVCodecContext* c = w.pVid;
    // A negative lead delays the picture, a positive one the sound in WriteAudio. At -300 the
    // picture starts 300 ms late and the sound at 0, so neither stream gets a negative offset.
    const int64_t llDelayMs = std::max(0, -s.iSoundLeadMs);
    // Starts out black and is kept between frames, so a callback that paints only a part leaves
    // the rest of the previous frame in place.
    std::vector<uint8_t> abBgr((size_t)s.iWidth * s.iHeight * 3);
    w.pSws = sws_getContext(s.iWidth, s.iHeight, AV_PIX_FMT_BGR24, s.iWidth, s.iHeight, c->pix_fmt, SWS_POINT, nullptr,
                            nullptr, nullptr);
    if (!w.pSws) return Fail(pErr, "no conversion");
    for (int n = 0; n < s.iFrames; n++) {
        // Each frame gets a new buffer, because the encoder may still hold a reference to the last
        // one.
        av_frame_unref(w.pFrame);
        w.pFrame->format = c->pix_fmt;
        w.pFrame->width = s.iWidth;
        w.pFrame->height = s.iHeight;
        if (av_frame_get_buffer(w.pFrame, 0) < 0) return Fail(pErr, "no memory");
        if (s.fnDraw) s.fnDraw(n, abBgr.data(), s.iWidth * 3);
        const uint8_t* apSrc[1] = {abBgr.data()};
        int aiStride[1] = {s.iWidth * 3};
        sws_scale(w.pSws, apSrc, aiStride, 0, s.iHeight, w.pFrame->data, w.pFrame->linesize);
        w.pFrame->pts = n;
        if (!Encode(w, c, w.pVidSt, w.pFrame, llDelayMs)) return Fail(pErr, "video encoding failed");
    }
    if (!Encode(w, c, w.pVidSt, nullptr, llDelayMs)) return Fail(pErr, "video encoding failed");
    return true;
}

bool WriteAudio(Writer& w, const MOVIEPARAMS& s, std::string* pErr) {
    const int64_t llDelayMs = std::max(0, s.iSoundLeadMs);
    // The sound lasts as long as the frames do, even in a file without video: 60 frames at 30 a
    // second give 88200 samples.
    int64_t iTotal = (int64_t)s.iFrames * 44100 / s.iFps;
    // Without a mono part the start lies beyond the end, so the switch in the loop never happens.
    int64_t iMonoFrom = s.iSoundMonoFromMs >= 0 ? (int64_t)s.iSoundMonoFromMs * 44100 / 1000 : iTotal + 1;
    AVCodecContext* c = w.pAud;
    int iChunk = c->frame_size > 0 ? c->frame_size : 1152;
    for (int64_t pos = 0; pos < iTotal; pos += iChunk) {
        // The switch waits for a chunk boundary: with chunks of 1152 samples, a start at 44100
        // takes effect at 44928. The second test keeps it from happening again.
        if (pos >= iMonoFrom && c != w.pMono) {
            // The stereo part ends; its last packets go out before the mono part's first.
            if (!Encode(w, c, w.pAudSt, nullptr, llDelayMs)) return Fail(pErr, "audio encoding failed");
            c = w.pMono;
        }
        const int nChannels = c->ch_layout.nb_channels;
        av_frame_unref(w.pFrame);
        w.pFrame->format = c->sample_fmt;
        w.pFrame->sample_rate = 44100;
        w.pFrame->nb_samples = iChunk;
        // The layout has to be set before av_frame_get_buffer, which sizes the buffer by it.
        av_channel_layout_copy(&w.pFrame->ch_layout, &c->ch_layout);
        if (av_frame_get_buffer(w.pFrame, 0) < 0) return Fail(pErr, "no memory");
        int16_t* ps = (int16_t*)w.pFrame->data[0];
        for (int i = 0; i < iChunk; i++) {
            // Past the end the last chunk is filled with silence, so the encoder gets whole
            // frames: 88200 samples take 77 chunks, the last with 504 silent samples.
            int16_t v =
                pos + i < iTotal ? (int16_t)(12000 * std::sin(2 * M_PI * 440.0 * (double)(pos + i) / 44100)) : 0;
            for (int k = 0; k < nChannels; k++) ps[i * nChannels + k] = v;
        }
        // Counts on across the switch to mono, so the second encoder's packets continue the time
        // line of the first.
        w.pFrame->pts = pos;
        if (!Encode(w, c, w.pAudSt, w.pFrame, llDelayMs)) return Fail(pErr, "audio encoding failed");
    }
    // Drains whichever encoder was last in use; the stereo one has already been drained if the
    // switch took place.
    if (!Encode(w, c, w.pAudSt, nullptr, llDelayMs)) return Fail(pErr, "audio encoding failed");
    return true;
}

}  // namespace

bool WriteMovie(const std::string& sPath, const MOVIEPARAMS& s, std::string* pErr) {
    // This setting holds for the whole process, not just for this file.
    av_log_set_level(AV_LOG_ERROR);
    Writer w;
    if (avformat_alloc_output_context2(&w.pFmt, nullptr, s.sFormat.c_str(), sPath.c_str()) < 0 || !w.pFmt) {
        return Fail(pErr, "no container " + s.sFormat);
    }
    w.pFrame = av_frame_alloc();
    w.pPkt = av_packet_alloc();
    if (!w.pFrame || !w.pPkt) return Fail(pErr, "no memory");
    if (!s.bNoVideo && !OpenVideo(w, s, pErr)) return false;
    // Without video the sound is written even if bSound is off, as the file would otherwise have
    // no stream.
    if ((s.bSound || s.bNoVideo) && !OpenAudio(w, s, pErr)) return false;
    // Opened only after the encoders, so that an unknown codec fails before an existing file is
    // overwritten.
    if (avio_open(&w.pFmt->pb, sPath.c_str(), AVIO_FLAG_WRITE) < 0) return Fail(pErr, "cannot write " + sPath);
    if (avformat_write_header(w.pFmt, nullptr) < 0) return Fail(pErr, "cannot write the header");
    // The sound first: the MPEG muxer interleaves by timestamps anyway.
    if (w.pAud && !WriteAudio(w, s, pErr)) return false;
    if (w.pVid && !WriteVideo(w, s, pErr)) return false;
    // Writes out the packets still held back for interleaving and must run before the destructor
    // closes the file.
    if (av_write_trailer(w.pFmt) < 0) return Fail(pErr, "cannot write the trailer");
    return true;
}
