// Movie frames by number over libavformat, libavcodec and libswscale. A
// frame is found by seeking to the key frame at or before it and decoding
// forward; the frame after the last one decodes on without a seek, and the
// last one again reuses the converted picture.
#include "platform/common/ffmpeg_api.h"

#include <cstring>
#include <new>
#include <vector>

#include "platform/plat_movie.h"

// Bounds of what a movie file may make the opener read and believe.
#define MOVIE_PROBE_BYTES (1 << 20)
#define MOVIE_ANALYZE_USEC 5000000
#define MOVIE_MAX_SIDE 16384
#define MOVIE_IO_BUFFER 32768
// swscale's vector code may store a little past the last row.
#define MOVIE_SWS_SLACK 64

struct MEMSOURCE {
    const uint8_t* pb;
    size_t cb;
    size_t pos;
};

struct PLATMOVIE {
    AVFormatContext* pFmt = nullptr;
    AVIOContext* pIo = nullptr;  // our own reader for bytes in memory
    MEMSOURCE mem{};
    AVCodecContext* pCtx = nullptr;
    AVPacket* pPkt = nullptr;
    AVFrame* pCur = nullptr;      // the last good frame at or before the one asked
    AVFrame* pPending = nullptr;  // a frame decoded past the one asked
    AVFrame* pWork = nullptr;
    SwsContext* pSws = nullptr;
    int iStream = -1;
    int32_t iLength = 0;
    int32_t iWidth = 0, iHeight = 0;
    AVRational tbFrame{1, 1};  // the duration of one frame in the stream's time base
    int64_t iStart = 0;        // the stream's first timestamp
    int64_t iCurNo = -1;       // number of pCur, -1 when there is none
    int64_t iPendingNo = -1;
    int32_t iShown = -1;  // the frame the converted picture shows
    bool bEof = false;
    bool bDrained = false;
    int64_t iDecoded = 0;
    std::vector<uint8_t> abPixels;
    int32_t iPixWidth = 0, iPixHeight = 0;
};

static int MemRead(void* pv, uint8_t* pbOut, int cb) {
    MEMSOURCE* m = (MEMSOURCE*)pv;
    size_t n = m->cb - m->pos;
    if (n == 0) return AVERROR_EOF;
    if ((size_t)cb < n) n = (size_t)cb;
    memcpy(pbOut, m->pb + m->pos, n);
    m->pos += n;
    return (int)n;
}

static int64_t MemSeek(void* pv, int64_t off, int whence) {
    MEMSOURCE* m = (MEMSOURCE*)pv;
    whence &= ~AVSEEK_FORCE;
    if (whence == AVSEEK_SIZE) return (int64_t)m->cb;
    int64_t base = whence == SEEK_CUR ? (int64_t)m->pos : (whence == SEEK_END ? (int64_t)m->cb : 0);
    if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END) return -1;
    int64_t to = base + off;
    if (to < 0 || to > (int64_t)m->cb) return -1;
    m->pos = (size_t)to;
    return to;
}

void PlatMovieClose(PLATMOVIE* pm) {
    if (!pm) return;
    sws_freeContext(pm->pSws);
    av_frame_free(&pm->pCur);
    av_frame_free(&pm->pPending);
    av_frame_free(&pm->pWork);
    av_packet_free(&pm->pPkt);
    avcodec_free_context(&pm->pCtx);
    avformat_close_input(&pm->pFmt);
    if (pm->pIo) {
        av_freep(&pm->pIo->buffer);
        avio_context_free(&pm->pIo);
    }
    delete pm;
}

// Demuxer, decoder and buffers for an opened format context. False when the
// stream cannot be shown.
static bool OpenVideo(PLATMOVIE* pm) {
    AVFormatContext* f = pm->pFmt;
    f->probesize = MOVIE_PROBE_BYTES;
    f->max_analyze_duration = MOVIE_ANALYZE_USEC;
    if (avformat_find_stream_info(f, nullptr) < 0) return false;
    int si = av_find_best_stream(f, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    // The first video stream, as the movie files have only one.
    for (unsigned i = 0; i < f->nb_streams; i++) {
        if (f->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO) {
            si = (int)i;
            break;
        }
    }
    if (si < 0) return false;
    AVStream* st = f->streams[si];
    const AVCodecParameters* par = st->codecpar;
    if (par->width < 1 || par->width > MOVIE_MAX_SIDE || par->height < 1 || par->height > MOVIE_MAX_SIDE) return false;
    const AVCodec* pCodec = avcodec_find_decoder(par->codec_id);
    if (!pCodec) return false;
    if (par->format != AV_PIX_FMT_NONE && !sws_isSupportedInput((AVPixelFormat)par->format)) return false;
    pm->pCtx = avcodec_alloc_context3(pCodec);
    if (!pm->pCtx || avcodec_parameters_to_context(pm->pCtx, par) < 0) return false;
    pm->pCtx->thread_count = 1;
    if (avcodec_open2(pm->pCtx, pCodec, nullptr) < 0) return false;
    pm->pPkt = av_packet_alloc();
    pm->pCur = av_frame_alloc();
    pm->pPending = av_frame_alloc();
    pm->pWork = av_frame_alloc();
    if (!pm->pPkt || !pm->pCur || !pm->pPending || !pm->pWork) return false;

    pm->iStream = si;
    pm->iWidth = par->width;
    pm->iHeight = par->height;
    int64_t n = st->nb_frames;
    if (n <= 0) n = avformat_index_get_entries_count(st);
    pm->iLength = n > 0 && n <= INT32_MAX ? (int32_t)n : 0;
    // One frame in the time base: from the frame rate, else one tick.
    AVRational fr = st->avg_frame_rate.num > 0 && st->avg_frame_rate.den > 0 ? st->avg_frame_rate : st->r_frame_rate;
    if (fr.num > 0 && fr.den > 0 && st->time_base.num > 0 && st->time_base.den > 0) {
        pm->tbFrame = av_div_q(av_inv_q(fr), st->time_base);
    }
    if (pm->tbFrame.num <= 0 || pm->tbFrame.den <= 0) pm->tbFrame = AVRational{1, 1};
    pm->iStart = st->start_time != AV_NOPTS_VALUE ? st->start_time : 0;
    // Frames come from the stream asked only.
    for (unsigned i = 0; i < f->nb_streams; i++) {
        if ((int)i != si) f->streams[i]->discard = AVDISCARD_ALL;
    }
    return true;
}

// FFmpeg's own reports of a file's faults stay off the console.
static void QuietLog() { av_log_set_level(AV_LOG_FATAL); }

static const AVInputFormat* InputFormat(const char* szFormat) {
    return szFormat ? av_find_input_format(szFormat) : nullptr;
}

PLATMOVIE* PlatMovieOpen(const char* szHostPath, const char* szFormat) {
    if (!PlatFfmpegLoad()) return nullptr;
    QuietLog();
    PLATMOVIE* pm = new (std::nothrow) PLATMOVIE;
    if (!pm) return nullptr;
    AVDictionary* pOpt = nullptr;
    av_dict_set_int(&pOpt, "probesize", MOVIE_PROBE_BYTES, 0);
    int r = avformat_open_input(&pm->pFmt, szHostPath, InputFormat(szFormat), &pOpt);
    av_dict_free(&pOpt);
    if (r < 0 || !OpenVideo(pm)) {
        PlatMovieClose(pm);
        return nullptr;
    }
    return pm;
}

PLATMOVIE* PlatMovieOpenMemory(const uint8_t* pb, size_t cb, const char* szFormat) {
    if (!PlatFfmpegLoad()) return nullptr;
    QuietLog();
    PLATMOVIE* pm = new (std::nothrow) PLATMOVIE;
    if (!pm) return nullptr;
    pm->mem = MEMSOURCE{pb, cb, 0};
    uint8_t* pbBuf = (uint8_t*)av_malloc(MOVIE_IO_BUFFER);
    pm->pIo = pbBuf ? avio_alloc_context(pbBuf, MOVIE_IO_BUFFER, 0, &pm->mem, MemRead, nullptr, MemSeek) : nullptr;
    if (!pm->pIo) av_free(pbBuf);
    pm->pFmt = pm->pIo ? avformat_alloc_context() : nullptr;
    if (!pm->pFmt) {
        PlatMovieClose(pm);
        return nullptr;
    }
    pm->pFmt->pb = pm->pIo;
    pm->pFmt->flags |= AVFMT_FLAG_CUSTOM_IO;
    AVDictionary* pOpt = nullptr;
    av_dict_set_int(&pOpt, "probesize", MOVIE_PROBE_BYTES, 0);
    int r = avformat_open_input(&pm->pFmt, nullptr, InputFormat(szFormat), &pOpt);
    av_dict_free(&pOpt);
    if (r < 0 || !OpenVideo(pm)) {
        PlatMovieClose(pm);
        return nullptr;
    }
    return pm;
}

int32_t PlatMovieLength(const PLATMOVIE* pm) { return pm ? pm->iLength : 0; }
void PlatMovieSize(const PLATMOVIE* pm, int32_t* piWidth, int32_t* piHeight) {
    *piWidth = pm ? pm->iWidth : 0;
    *piHeight = pm ? pm->iHeight : 0;
}
int64_t PlatMovieDecodedCount(const PLATMOVIE* pm) { return pm ? pm->iDecoded : 0; }

// The frame number of a decoded frame by its timestamp.
static int64_t FrameNumber(const PLATMOVIE* pm, const AVFrame* pf) {
    int64_t ts = pf->best_effort_timestamp;
    if (ts == AV_NOPTS_VALUE) ts = pf->pts;
    if (ts == AV_NOPTS_VALUE) return -1;
    // Rounded to the nearest frame: timestamps of lossy streams wander.
    AVRational one{1, 1};
    return av_rescale_q_rnd(ts - pm->iStart, one, pm->tbFrame, AV_ROUND_NEAR_INF);
}

// The next decoded frame into pWork. False at the end of the stream.
static bool DecodeNext(PLATMOVIE* pm) {
    for (;;) {
        int r = avcodec_receive_frame(pm->pCtx, pm->pWork);
        if (r == 0) {
            pm->iDecoded++;
            return true;
        }
        if (r != AVERROR(EAGAIN)) return false;  // drained, or a decoder that fails for good
        if (pm->bDrained) return false;
        if (pm->bEof) {
            avcodec_send_packet(pm->pCtx, nullptr);
            pm->bDrained = true;
            continue;
        }
        r = av_read_frame(pm->pFmt, pm->pPkt);
        if (r < 0) {
            pm->bEof = true;
            continue;
        }
        // An empty chunk has no picture: the frame before it stands.
        if (pm->pPkt->stream_index == pm->iStream && pm->pPkt->size > 0) {
            // A packet that does not decode is passed over; its frame shows
            // the last good one.
            avcodec_send_packet(pm->pCtx, pm->pPkt);
        }
        av_packet_unref(pm->pPkt);
    }
}

static void Seek(PLATMOVIE* pm, int32_t n) {
    AVRational one{1, 1};
    int64_t ts = pm->iStart + av_rescale_q(n, pm->tbFrame, one);
    av_seek_frame(pm->pFmt, pm->iStream, ts, AVSEEK_FLAG_BACKWARD);
    avcodec_flush_buffers(pm->pCtx);
    av_frame_unref(pm->pCur);
    av_frame_unref(pm->pPending);
    pm->iCurNo = -1;
    pm->iPendingNo = -1;
    pm->bEof = false;
    pm->bDrained = false;
}

// Decodes forward until pCur holds the last frame numbered at or below n.
static void Advance(PLATMOVIE* pm, int32_t n) {
    if (pm->iPendingNo >= 0) {
        if (pm->iPendingNo > n) return;
        av_frame_unref(pm->pCur);
        av_frame_move_ref(pm->pCur, pm->pPending);
        pm->iCurNo = pm->iPendingNo;
        pm->iPendingNo = -1;
    }
    while (pm->iCurNo < n && DecodeNext(pm)) {
        int64_t no = FrameNumber(pm, pm->pWork);
        if (no < 0) no = pm->iCurNo + 1;
        if (no > n) {
            av_frame_move_ref(pm->pPending, pm->pWork);
            pm->iPendingNo = no;
            return;
        }
        av_frame_unref(pm->pCur);
        av_frame_move_ref(pm->pCur, pm->pWork);
        pm->iCurNo = no;
    }
}

// pCur converted into abPixels; black at the stream's size when there is
// none or it cannot be converted.
static void Convert(PLATMOVIE* pm) {
    const AVFrame* f = pm->pCur;
    bool bHave = pm->iCurNo >= 0 && f->width >= 1 && f->width <= MOVIE_MAX_SIDE && f->height >= 1 &&
                 f->height <= MOVIE_MAX_SIDE && f->format >= 0;
    if (bHave) {
        pm->pSws = sws_getCachedContext(pm->pSws, f->width, f->height, (AVPixelFormat)f->format, f->width, f->height,
                                        AV_PIX_FMT_BGR24, SWS_POINT, nullptr, nullptr, nullptr);
        bHave = pm->pSws != nullptr;
    }
    if (bHave) {
        pm->iPixWidth = f->width;
        pm->iPixHeight = f->height;
        pm->abPixels.resize((size_t)f->width * f->height * 3 + MOVIE_SWS_SLACK);
        uint8_t* apDst[4] = {pm->abPixels.data(), nullptr, nullptr, nullptr};
        int aiStride[4] = {f->width * 3, 0, 0, 0};
        sws_scale(pm->pSws, f->data, f->linesize, 0, f->height, apDst, aiStride);
        return;
    }
    if (pm->iShown >= 0 && !pm->abPixels.empty()) return;  // the last good picture stands
    pm->iPixWidth = pm->iWidth;
    pm->iPixHeight = pm->iHeight;
    pm->abPixels.assign((size_t)pm->iWidth * pm->iHeight * 3, 0);
}

bool PlatMovieFrame(PLATMOVIE* pm, int32_t n, PLATMOVIEFRAME* pf) {
    if (!pm || n < 0 || n >= pm->iLength) return false;
    if (n != pm->iShown) {
        bool bOn =
            pm->iCurNo >= 0 && n > pm->iCurNo && (n == pm->iShown + 1 || (pm->iPendingNo >= 0 && n < pm->iPendingNo));
        if (!bOn) Seek(pm, n);
        Advance(pm, n);
        if (pm->iCurNo < 0 && n > 0 && !bOn) {
            // Nothing at or before n after the seek (a stream without an
            // index): read it from the start.
            Seek(pm, 0);
            Advance(pm, n);
        }
        Convert(pm);
        pm->iShown = n;
    }
    pf->pb = pm->abPixels.data();
    pf->iWidth = pm->iPixWidth;
    pf->iHeight = pm->iPixHeight;
    return true;
}
