// The full-window movie, shared by both backends: the picture decoded by
// libavcodec and shown through the backend when it is due by the platform
// clock, the sound decoded into a ring that a mixer stream plays, about
// half a second ahead. Picture and sound keep the distance of their
// streams' start times: the movie's time 0 is the earlier of the two.
#include "platform/common/ffmpeg_api.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "platform/movie/movie_backend.h"
#include "platform/plat_movie.h"
#include "platform/plat_sound.h"
#include "platform/plat_time.h"

#define MOVIE_WINDOWS 4
#define MOVIE_HANDLE_BASE 0x4D00  // never the game window's 1
#define MOVIE_PROBE_BYTES (1 << 20)
#define MOVIE_ANALYZE_USEC 5000000
#define MOVIE_MAX_SIDE 16384
#define MOVIE_AHEAD_MS 500
// swscale's vector code may store a little past the last row.
#define MOVIE_SWS_SLACK 64

namespace {

// One stream of a movie file: its own demuxer and decoder, so that picture
// and sound read at their own pace.
struct DECODER {
    AVFormatContext* pFmt = nullptr;
    AVCodecContext* pCtx = nullptr;
    AVPacket* pPkt = nullptr;
    AVFrame* pFrame = nullptr;
    int iStream = -1;
    bool bEof = false;   // no more packets
    bool bDone = false;  // no more frames
};

struct MOVIEWND {
    bool bUsed = false;
    PLATWND hwnd = 0;
    PLATWND hParent = 0;
    DECODER vid, aud;
    SwsContext* pSws = nullptr;
    SwrContext* pSwr = nullptr;  // null while the frames' layout cannot be converted
    AVChannelLayout chIn{};      // the resampler's input: layout, sample format, rate
    int iInFormat = -1, iInRate = 0;
    PLATSTREAM* pStream = nullptr;
    int iRate = 0, iChannels = 0;
    uint64_t qwLeadFrames = 0;    // silence still to queue before the first sample
    std::vector<int16_t> asRing;  // queued sound, interleaved; guarded by the device lock
    size_t iRingRead = 0;
    bool bSoundDone = false;     // every sample is queued; guarded by the device lock
    uint64_t qwSoundFrames = 0;  // frames queued since the start (main thread only)
    AVRational tbVideo{1, 1};
    int64_t iVideoStart = 0;
    int64_t iFrameTicks = 0;           // a frame's length in tbVideo, 0 when the stream does not say
    int64_t iLastTs = AV_NOPTS_VALUE;  // the last picture's timestamp
    int64_t iPictureLeadMs = 0;        // the first picture's time when the sound starts before it
    bool bPlaying = false, bShown = true, bNotified = false, bAtEnd = false;
    uint32_t dwStart = 0;     // clock at the movie's time 0
    uint32_t dwPlayedMs = 0;  // movie time when it was stopped
    int64_t iPendingMs = -1;  // the decoded frame not yet due: its time, -1 when none
    int x = 0, y = 0, cx = 0, cy = 0;
    std::vector<uint8_t> abPicture;  // the last picture shown, cx x cy clipped
    int cxPic = 0, cyPic = 0;
};

MOVIEWND aMovie[MOVIE_WINDOWS];
// Every window gets a handle of its own, so that a closed one's is never
// taken for its successor's.
PLATWND hNextMovie = MOVIE_HANDLE_BASE;

MOVIEWND* Find(PLATWND h) {
    if (h == 0) return nullptr;
    for (MOVIEWND& m : aMovie) {
        if (m.bUsed && m.hwnd == h) return &m;
    }
    return nullptr;
}

PLATWND HandleOf(const MOVIEWND* m) { return m->hwnd; }

void CloseDecoder(DECODER* d) {
    av_frame_free(&d->pFrame);
    av_packet_free(&d->pPkt);
    avcodec_free_context(&d->pCtx);
    avformat_close_input(&d->pFmt);
    *d = DECODER{};
}

// Opens the first stream of the type with its decoder. False when there is
// none that decodes.
bool OpenDecoder(DECODER* d, const char* szPath, AVMediaType type) {
    av_log_set_level(AV_LOG_FATAL);
    AVDictionary* pOpt = nullptr;
    av_dict_set_int(&pOpt, "probesize", MOVIE_PROBE_BYTES, 0);
    int r = avformat_open_input(&d->pFmt, szPath, nullptr, &pOpt);
    av_dict_free(&pOpt);
    if (r < 0) return false;
    d->pFmt->probesize = MOVIE_PROBE_BYTES;
    d->pFmt->max_analyze_duration = MOVIE_ANALYZE_USEC;
    if (avformat_find_stream_info(d->pFmt, nullptr) < 0) return false;
    for (unsigned i = 0; i < d->pFmt->nb_streams; i++) {
        if (d->pFmt->streams[i]->codecpar->codec_type == type && d->iStream < 0) {
            d->iStream = (int)i;
        } else {
            d->pFmt->streams[i]->discard = AVDISCARD_ALL;
        }
    }
    if (d->iStream < 0) return false;
    const AVCodecParameters* par = d->pFmt->streams[d->iStream]->codecpar;
    if (type == AVMEDIA_TYPE_VIDEO &&
        (par->width < 1 || par->width > MOVIE_MAX_SIDE || par->height < 1 || par->height > MOVIE_MAX_SIDE))
        return false;
    const AVCodec* pCodec = avcodec_find_decoder(par->codec_id);
    if (!pCodec) return false;
    d->pCtx = avcodec_alloc_context3(pCodec);
    if (!d->pCtx || avcodec_parameters_to_context(d->pCtx, par) < 0) return false;
    d->pCtx->thread_count = 1;
    if (avcodec_open2(d->pCtx, pCodec, nullptr) < 0) return false;
    d->pPkt = av_packet_alloc();
    d->pFrame = av_frame_alloc();
    return d->pPkt && d->pFrame;
}

// The next frame of the stream into d->pFrame. False at its end.
bool NextFrame(DECODER* d) {
    while (!d->bDone) {
        int r = avcodec_receive_frame(d->pCtx, d->pFrame);
        if (r == 0) return true;
        if (r != AVERROR(EAGAIN)) {
            d->bDone = true;
            break;
        }
        if (d->bEof) {
            avcodec_send_packet(d->pCtx, nullptr);
            continue;
        }
        if (av_read_frame(d->pFmt, d->pPkt) < 0) {
            d->bEof = true;
            continue;
        }
        if (d->pPkt->stream_index == d->iStream && d->pPkt->size > 0) avcodec_send_packet(d->pCtx, d->pPkt);
        av_packet_unref(d->pPkt);
    }
    return false;
}

int Pull(void* pUser, int16_t* pOut, int nFrames) {
    MOVIEWND* m = (MOVIEWND*)pUser;
    size_t nHave = (m->asRing.size() - m->iRingRead) / (size_t)m->iChannels;
    size_t n = std::min<size_t>(nHave, (size_t)nFrames);
    if (n > 0) memcpy(pOut, m->asRing.data() + m->iRingRead, n * m->iChannels * sizeof(int16_t));
    m->iRingRead += n * m->iChannels;
    if (n == (size_t)nFrames || m->bSoundDone) return (int)n;
    // Starved before the end: silence until more is queued.
    memset(pOut + n * m->iChannels, 0, ((size_t)nFrames - n) * m->iChannels * sizeof(int16_t));
    return nFrames;
}

struct APPEND {
    MOVIEWND* m;
    const std::vector<int16_t>* pas;
    bool bDone;
};

void AppendLocked(void* pv) {
    APPEND* a = (APPEND*)pv;
    MOVIEWND* m = a->m;
    // Drop what was played, then queue the new samples.
    m->asRing.erase(m->asRing.begin(), m->asRing.begin() + (ptrdiff_t)m->iRingRead);
    m->iRingRead = 0;
    m->asRing.insert(m->asRing.end(), a->pas->begin(), a->pas->end());
    if (a->bDone) m->bSoundDone = true;
}

// Sets the resampler up for frames of this layout, sample format and rate,
// into the stream's. False, with no resampler, when they cannot be converted.
bool SetResampler(MOVIEWND* m, const AVChannelLayout* pLayout, int iFormat, int iRate) {
    swr_free(&m->pSwr);
    av_channel_layout_uninit(&m->chIn);
    m->iInFormat = iFormat;
    m->iInRate = iRate;
    if (av_channel_layout_copy(&m->chIn, pLayout) < 0) return false;
    if (iRate < 8000 || iRate > 192000 || pLayout->nb_channels < 1) return false;
    AVChannelLayout out;
    av_channel_layout_default(&out, m->iChannels);
    int r = swr_alloc_set_opts2(&m->pSwr, &out, AV_SAMPLE_FMT_S16, m->iRate, &m->chIn, (AVSampleFormat)iFormat, iRate,
                                0, nullptr);
    // A mono part feeds both channels at full level, as the mixer plays a mono movie's sound.
    static const double adMonoToStereo[2] = {1.0, 1.0};
    if (r >= 0 && pLayout->nb_channels == 1 && m->iChannels == 2) r = swr_set_matrix(m->pSwr, adMonoToStereo, 1);
    if (r < 0 || swr_init(m->pSwr) < 0) {
        swr_free(&m->pSwr);
        return false;
    }
    return true;
}

// Appends the resampled frame to pas; a null frame: what the resampler still holds.
void Resample(MOVIEWND* m, const AVFrame* f, std::vector<int16_t>* pas) {
    const int nIn = f ? f->nb_samples : 0;
    int nOut = swr_get_out_samples(m->pSwr, nIn);
    if (nOut <= 0) return;
    size_t iAt = pas->size();
    pas->resize(iAt + (size_t)nOut * m->iChannels);
    uint8_t* apOut[1] = {(uint8_t*)(pas->data() + iAt)};
    int nGot = swr_convert(m->pSwr, apOut, nOut, f ? (const uint8_t**)f->extended_data : nullptr, nIn);
    pas->resize(iAt + (size_t)std::max(nGot, 0) * m->iChannels);
}

struct QUEUED {
    MOVIEWND* m;
    size_t n;
};

void CountLocked(void* pv) {
    QUEUED* q = (QUEUED*)pv;
    q->n = (q->m->asRing.size() - q->m->iRingRead) / (size_t)q->m->iChannels;
}

// Decodes sound until about half a second is queued ahead of the mixer.
void QueueSound(MOVIEWND* m) {
    if (!m->pStream || m->bSoundDone) return;
    QUEUED q{m, 0};
    PlatSoundLocked(CountLocked, &q);
    const size_t nWant = (size_t)m->iRate * MOVIE_AHEAD_MS / 1000;
    std::vector<int16_t> as;
    bool bDone = false;
    while (q.n + as.size() / (size_t)m->iChannels < nWant) {
        if (m->qwLeadFrames > 0) {
            size_t n = (size_t)std::min<uint64_t>(m->qwLeadFrames, nWant - q.n - as.size() / (size_t)m->iChannels);
            as.resize(as.size() + n * m->iChannels);
            m->qwLeadFrames -= n;
            continue;
        }
        if (!NextFrame(&m->aud)) {
            if (m->pSwr) Resample(m, nullptr, &as);
            bDone = true;
            break;
        }
        // An MPEG file's sound may turn from stereo to mono, or change its
        // rate, from one frame to the next: a resampler set up for another
        // layout would read planes the frame does not have.
        const AVFrame* f = m->aud.pFrame;
        const int iRate = f->sample_rate > 0 ? f->sample_rate : m->aud.pCtx->sample_rate;
        if (f->format != m->iInFormat || iRate != m->iInRate ||
            av_channel_layout_compare(&f->ch_layout, &m->chIn) != 0) {
            if (m->pSwr) Resample(m, nullptr, &as);
            SetResampler(m, &f->ch_layout, f->format, iRate);
        }
        if (m->pSwr && f->nb_samples > 0) Resample(m, f, &as);
    }
    m->qwSoundFrames += as.size() / (size_t)m->iChannels;
    APPEND a{m, &as, bDone};
    PlatSoundLocked(AppendLocked, &a);
}

bool OpenSound(MOVIEWND* m, const char* szPath) {
    if (!PlatSoundIsOpen() || !OpenDecoder(&m->aud, szPath, AVMEDIA_TYPE_AUDIO)) return false;
    AVCodecContext* c = m->aud.pCtx;
    m->iRate = c->sample_rate;
    m->iChannels = c->ch_layout.nb_channels >= 2 ? 2 : 1;
    if (m->iRate < 8000 || m->iRate > 192000 || !SetResampler(m, &c->ch_layout, c->sample_fmt, m->iRate)) return false;
    m->pStream = PlatStreamOpen(m->iChannels, m->iRate, Pull, m);
    return m->pStream != nullptr;
}

void Release(MOVIEWND* m) {
    if (m->pStream) PlatStreamClose(m->pStream);
    sws_freeContext(m->pSws);
    swr_free(&m->pSwr);
    av_channel_layout_uninit(&m->chIn);
    CloseDecoder(&m->vid);
    CloseDecoder(&m->aud);
    *m = MOVIEWND{};
}

// A frame's time. One without a timestamp (the MPEG-1 decoder gives its last
// frame out so at the end) is due a frame after the one before it: at once,
// it would take the place of that one before it was shown.
int64_t FrameMs(MOVIEWND* m, const AVFrame* f) {
    int64_t ts = f->best_effort_timestamp;
    if (ts == AV_NOPTS_VALUE) ts = f->pts;
    if (ts == AV_NOPTS_VALUE) {
        if (m->iLastTs == AV_NOPTS_VALUE)
            ts = m->iVideoStart;
        else if (m->iLastTs <= INT64_MAX - m->iFrameTicks)
            ts = m->iLastTs + m->iFrameTicks;
        else
            ts = m->iLastTs;
    }
    m->iLastTs = ts;
    return m->iPictureLeadMs + av_rescale_q(ts - m->iVideoStart, m->tbVideo, AVRational{1, 1000});
}

// A stream's start time in microseconds; false when it has none, or one too
// far out to subtract from another.
bool StartUs(const DECODER* d, int64_t* pllUs) {
    const AVStream* st = d->pFmt->streams[d->iStream];
    if (st->start_time == AV_NOPTS_VALUE) return false;
    *pllUs = av_rescale_q(st->start_time, st->time_base, AV_TIME_BASE_Q);
    return *pllUs > -(INT64_C(1) << 62) && *pllUs < (INT64_C(1) << 62);
}

// The later of picture and sound waits for the distance of their start
// times, as the system playback keeps them: a sound that starts after the
// pictures gets silence before it, pictures that start after the sound are
// due that much later.
void KeepInStep(MOVIEWND* m) {
    int64_t llVideoUs, llAudioUs;
    if (!StartUs(&m->vid, &llVideoUs) || !StartUs(&m->aud, &llAudioUs)) return;
    const int64_t llLeadUs = llAudioUs - llVideoUs;
    if (llLeadUs > 0)
        m->qwLeadFrames = (uint64_t)av_rescale(llLeadUs, m->iRate, AV_TIME_BASE);
    else
        m->iPictureLeadMs = -llLeadUs / 1000;
}

// The decoded frame stretched to the window's rectangle, clipped to the
// parent's client area, into abPicture.
void Convert(MOVIEWND* m) {
    const AVFrame* f = m->vid.pFrame;
    if (m->cx <= 0 || m->cy <= 0 || f->width <= 0 || f->height <= 0 || f->format < 0) return;
    m->pSws = sws_getCachedContext(m->pSws, f->width, f->height, (AVPixelFormat)f->format, m->cx, m->cy,
                                   AV_PIX_FMT_BGR24, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!m->pSws) return;
    std::vector<uint8_t> abFull((size_t)m->cx * m->cy * 3 + MOVIE_SWS_SLACK);
    uint8_t* apDst[4] = {abFull.data(), nullptr, nullptr, nullptr};
    int aiStride[4] = {m->cx * 3, 0, 0, 0};
    sws_scale(m->pSws, f->data, f->linesize, 0, f->height, apDst, aiStride);
    PLATRECT rc;
    PlatGetClientRect(m->hParent, &rc);
    int x0 = std::max(0, -m->x), y0 = std::max(0, -m->y);
    int x1 = std::min(m->cx, rc.right - m->x), y1 = std::min(m->cy, rc.bottom - m->y);
    m->cxPic = std::max(0, x1 - x0);
    m->cyPic = std::max(0, y1 - y0);
    m->abPicture.resize((size_t)m->cxPic * m->cyPic * 3);
    for (int r = 0; r < m->cyPic; r++) {
        memcpy(m->abPicture.data() + (size_t)r * m->cxPic * 3, abFull.data() + ((size_t)(y0 + r) * m->cx + x0) * 3,
               (size_t)m->cxPic * 3);
    }
}

void Show(MOVIEWND* m) {
    if (!m->bShown || m->cxPic <= 0 || m->cyPic <= 0) return;
    MovieBackendShow(HandleOf(m), m->abPicture.data(), std::max(0, m->x), std::max(0, m->y), m->cxPic, m->cyPic);
}

void Advance(MOVIEWND* m) {
    if (!m->bPlaying) return;
    QueueSound(m);
    const int64_t llNow = (int64_t)(uint32_t)(PlatTimeMs() - m->dwStart);
    bool bNew = false;
    for (;;) {
        if (m->iPendingMs < 0) {
            if (!NextFrame(&m->vid)) break;
            m->iPendingMs = FrameMs(m, m->vid.pFrame);
        }
        if (m->iPendingMs > llNow) break;
        Convert(m);
        m->iPendingMs = -1;
        bNew = true;
    }
    if (bNew) Show(m);
    // The sound is drained when the mixer says so, or, should the device
    // stall, half a second after its queued length has passed on the clock.
    bool bSoundEnded = !m->pStream || PlatStreamEnded(m->pStream) ||
                       (m->bSoundDone && llNow > (int64_t)(m->qwSoundFrames * 1000 / (uint64_t)m->iRate) + 500);
    if (m->vid.bDone && m->iPendingMs < 0 && bSoundEnded && !m->bNotified) {
        m->bNotified = true;
        m->bPlaying = false;
        PlatPostMessage(m->hParent, PMSG_MOVIENOTIFY, HandleOf(m), PMOVIE_MODE_STOPPED);
    }
}

}  // namespace

PLATWND PlatMovieWndCreate(const char* szHostPath, PLATWND hParent) {
    MOVIEWND* m = nullptr;
    for (MOVIEWND& w : aMovie) {
        if (!w.bUsed) {
            m = &w;
            break;
        }
    }
    if (!m || !szHostPath || !PlatIsWindow(hParent) || !PlatFfmpegLoad()) return 0;
    m->bUsed = true;
    m->hwnd = hNextMovie++;
    if (hNextMovie < MOVIE_HANDLE_BASE) hNextMovie = MOVIE_HANDLE_BASE;
    m->hParent = hParent;
    if (!OpenDecoder(&m->vid, szHostPath, AVMEDIA_TYPE_VIDEO)) {
        Release(m);
        return 0;
    }
    const AVStream* st = m->vid.pFmt->streams[m->vid.iStream];
    m->tbVideo = st->time_base;
    m->iVideoStart = st->start_time != AV_NOPTS_VALUE ? st->start_time : 0;
    AVRational fps = st->avg_frame_rate;
    if (fps.num <= 0 || fps.den <= 0) fps = st->r_frame_rate;
    if (fps.num > 0 && fps.den > 0) m->iFrameTicks = std::max<int64_t>(0, av_rescale_q(1, av_inv_q(fps), m->tbVideo));
    // A movie whose sound does not open plays silent.
    if (!OpenSound(m, szHostPath)) {
        if (m->pStream) PlatStreamClose(m->pStream);
        m->pStream = nullptr;
        swr_free(&m->pSwr);
        CloseDecoder(&m->aud);
    } else {
        KeepInStep(m);
    }
    PLATRECT rc;
    PlatGetClientRect(hParent, &rc);
    m->cx = rc.right;
    m->cy = rc.bottom;
    return HandleOf(m);
}

void PlatMovieWndPlay(PLATWND h) {
    MOVIEWND* m = Find(h);
    if (!m || m->bPlaying || m->bAtEnd) return;
    m->bPlaying = true;
    m->bNotified = false;
    m->dwStart = PlatTimeMs() - m->dwPlayedMs;
    if (m->pStream) PlatStreamSetPaused(m->pStream, false);
    Advance(m);
}

void PlatMovieWndStop(PLATWND h) {
    MOVIEWND* m = Find(h);
    if (!m) return;
    if (m->bPlaying) m->dwPlayedMs = PlatTimeMs() - m->dwStart;
    m->bPlaying = false;
    if (m->pStream) PlatStreamSetPaused(m->pStream, true);
}

void PlatMovieWndSeekEnd(PLATWND h) {
    MOVIEWND* m = Find(h);
    if (!m) return;
    PlatMovieWndStop(h);
    m->bAtEnd = true;
    m->iPendingMs = -1;
    if (m->pStream) PlatStreamClose(m->pStream);
    m->pStream = nullptr;
}

void PlatMovieWndMove(PLATWND h, int x, int y, int cx, int cy) {
    MOVIEWND* m = Find(h);
    if (!m) return;
    m->x = x;
    m->y = y;
    m->cx = std::clamp(cx, 0, MOVIE_MAX_SIDE);
    m->cy = std::clamp(cy, 0, MOVIE_MAX_SIDE);
}

void PlatMovieWndHide(PLATWND h) {
    MOVIEWND* m = Find(h);
    if (!m || !m->bShown) return;
    m->bShown = false;
    MovieBackendHide(h);
    PlatPostMessage(m->hParent, PMSG_PAINT, 0, 0);
}

void PlatMovieWndClose(PLATWND h) {
    MOVIEWND* m = Find(h);
    if (!m) return;
    if (m->bShown) MovieBackendHide(h);
    Release(m);
}

bool PlatMovieWndExists(PLATWND h) { return Find(h) != nullptr; }

void MovieWndPump() {
    for (MOVIEWND& m : aMovie) {
        if (m.bUsed) Advance(&m);
    }
}

bool MovieWndFilter(PLATMSG* pMsg) {
    if (pMsg->uMsg != PMSG_LBUTTONDOWN && pMsg->uMsg != PMSG_LBUTTONUP && pMsg->uMsg != PMSG_MOUSEMOVE) return true;
    int px = (int)(pMsg->lParam & 0xFFFF), py = (int)((pMsg->lParam >> 16) & 0xFFFF);
    for (MOVIEWND& m : aMovie) {
        if (!m.bUsed || !m.bShown || m.hParent != pMsg->hwnd) continue;
        if (px < m.x || py < m.y || px >= m.x + m.cx || py >= m.y + m.cy) continue;
        if (pMsg->uMsg != PMSG_LBUTTONDOWN) return false;  // the movie window's own
        pMsg->uMsg = PMSG_PARENTNOTIFY;
        pMsg->wParam = PMSG_LBUTTONDOWN;
        pMsg->lParam = (int64_t)HandleOf(&m);
        return true;
    }
    return true;
}
