// The music player: an Ogg file decoded by vorbisfile inside the mixer's
// pull and read from the file as it plays, never whole into memory. Tracks of
// more than two channels or rates outside 8,000..192,000 Hz, and files that
// are missing or do not open, are silence.
#include "platform/audio/vox_vorbis.h"

#include <unistd.h>
#include <vorbis/vorbisfile.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/plat_file.h"
#include "platform/plat_path.h"
#include "platform/plat_sound.h"

// A plain track's Open costs a few hundred kilobytes and a pull a few; a
// chained track about 400 KB a link, so that some ten links still open. The
// worst junk spends it in about 1.5 ms (bench_music).
size_t g_cbVoxReadBudget = (size_t)4 << 20;
std::atomic<uint64_t> g_qwVoxBytesRead;

namespace {

// The open file and what the call into vorbisfile now running may still
// cost. vorbisfile scans for pages as far as the file goes, and libogg checks
// the checksum of every "OggS" it meets over the whole page it announces:
// behind a valid header, gigabytes of junk (or of false page starts) would
// hold up the frame at Open, or the mixer in a pull, for minutes. So each
// call may cost g_cbVoxReadBudget: every byte read counts, and so do the
// bytes each page start in them will have summed; a read past the budget
// fails, which fails the call.
struct MusicFile {
    FILE* fp;
    int64_t llSize;
    int64_t llPos;
    size_t cbLeft;
    bool bSpent;  // the call ran out of its budget
};

// The largest page: the header, 255 lacing values and 255 segments of 255.
#define OGG_MAX_PAGE (27 + 255 + 255 * 255)

// The bytes libogg will sum for a page start at p, cbAfter bytes before the
// end of the read; 0 when there is none. A start the read cuts off counts
// as the largest page.
size_t PageStartCost(const uint8_t* p, size_t cbAfter) {
    static const uint8_t abSync[4] = {'O', 'g', 'g', 'S'};
    if (cbAfter < 4) return memcmp(p, abSync, cbAfter) == 0 ? OGG_MAX_PAGE : 0;
    if (memcmp(p, abSync, 4) != 0) return 0;
    if (cbAfter < 27 || 27 + (size_t)p[26] > cbAfter) return OGG_MAX_PAGE;
    size_t cbPage = 27 + (size_t)p[26];
    for (size_t i = 27; i < 27 + (size_t)p[26]; i++) cbPage += p[i];
    return cbPage;
}

// How much of the cb bytes read fits the budget *pcbLeft, which pays for
// it: a byte costs one and a page start as well the page it announces. What
// is left from the first start that does not fit is not served.
size_t Affordable(const uint8_t* ab, size_t cb, size_t* pcbLeft) {
    size_t cbLeft = *pcbLeft;
    if (cb > cbLeft) cb = cbLeft;
    size_t cbStarts = 0;
    for (const uint8_t* p = ab; (p = (const uint8_t*)memchr(p, 'O', cb - (size_t)(p - ab))); p++) {
        size_t at = (size_t)(p - ab);
        size_t cost = PageStartCost(p, cb - at);
        if (at + cbStarts + cost > cbLeft) {
            cb = at;
            break;
        }
        cbStarts += cost;
    }
    if (cb + cbStarts > cbLeft) cb = cbLeft - cbStarts;
    *pcbLeft = cbLeft - cb - cbStarts;
    return cb;
}

size_t FileRead(void* ptr, size_t size, size_t nmemb, void* ds) {
    MusicFile* m = (MusicFile*)ds;
    if (size == 0 || nmemb == 0 || m->llPos >= m->llSize) return 0;
    uint64_t cbWant = (uint64_t)(m->llSize - m->llPos);
    if (cbWant / size > nmemb) cbWant = (uint64_t)nmemb * size;
    size_t cb = cbWant < m->cbLeft ? (size_t)cbWant : m->cbLeft;
    size_t got = 0;
    while (got < cb) {
        ssize_t n = pread(fileno(m->fp), (char*)ptr + got, cb - got, (off_t)(m->llPos + (int64_t)got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // a failed read keeps its errno; a file cut short meanwhile ends here
        got += (size_t)n;
    }
    size_t nServed = Affordable((const uint8_t*)ptr, got, &m->cbLeft) / size;
    if (nServed == 0 && (cb == 0 || got > 0)) {
        m->bSpent = true;
        errno = EFBIG;  // vorbisfile takes an empty read with errno set for a read error
        return 0;
    }
    m->llPos += (int64_t)(nServed * size);
    g_qwVoxBytesRead += nServed * size;
    return nServed;
}

int FileSeek(void* ds, ogg_int64_t off, int whence) {
    MusicFile* m = (MusicFile*)ds;
    int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? m->llPos : m->llSize;
    if (off > m->llSize || off < -m->llSize) return -1;
    int64_t p = base + off;
    if (p < 0 || p > m->llSize) return -1;
    m->llPos = p;
    return 0;
}

long FileTell(void* ds) { return (long)((MusicFile*)ds)->llPos; }

// A fresh budget for the next call into vorbisfile.
void NewBudget(MusicFile* m) {
    m->cbLeft = g_cbVoxReadBudget;
    m->bSpent = false;
}

FILE* OpenGameFile(const char* szName) {
    char szPath[4096];
    if (!PlatFindGameFile(szName, szPath, sizeof(szPath))) return nullptr;
    return PlatOpenRead(szPath);
}

class VoxVorbis : public Vox {
public:
    void Open(const char* szPath) override {
        Close();
        if (!szPath || !(m_file.fp = OpenGameFile(szPath))) return;
        PLATFILESTAMP stamp;
        if (!PlatFileStamp(m_file.fp, &stamp)) {
            CloseFile();
            return;
        }
        m_file.llSize = stamp.llSize;
        m_file.llPos = 0;
        NewBudget(&m_file);
        ov_callbacks cb = {FileRead, FileSeek, nullptr, FileTell};
        if (ov_open_callbacks(&m_file, &m_vf, nullptr, 0, cb) != 0) {
            CloseFile();
            return;
        }
        vorbis_info* vi = ov_info(&m_vf, -1);
        if (!vi || vi->channels < 1 || vi->channels > 2 || vi->rate < 8000 || vi->rate > 192000) {
            ov_clear(&m_vf);
            CloseFile();
            return;
        }
        m_bOpen = true;
        m_bBroken = false;
        m_iChannels = vi->channels;
        m_iRate = (int)vi->rate;
        m_iLoops = 0;
        NewStream();
    }
    void Play() override {
        if (!m_bOpen) return;
        if (m_pStream && PlatStreamEnded(m_pStream)) {
            // Played to its end: from the start again.
            PlatStreamClose(m_pStream);
            m_pStream = nullptr;
            NewBudget(&m_file);
            m_bBroken = ov_pcm_seek(&m_vf, 0) != 0;
            NewStream();
        }
        PlatStreamSetPaused(m_pStream, false);
    }
    void Pause() override {
        if (m_pStream) PlatStreamSetPaused(m_pStream, true);
    }
    void Close() override {
        if (!m_bOpen) return;
        PlatStreamClose(m_pStream);
        m_pStream = nullptr;
        ov_clear(&m_vf);
        CloseFile();
        m_bOpen = false;
    }
    void SetLoop(int iCount) override { m_iLoops = iCount > 0 ? iCount : 0; }
    void SetVolume(float fVolume) override {
        m_fVolume = Clamp(fVolume);
        if (m_pStream) PlatStreamSetGain(m_pStream, m_fVolume);
    }
    void Fade(float fFrom, float fTo, int iMs) override {
        m_fVolume = Clamp(fTo);
        uint32_t nFrames = iMs > 0 ? (uint32_t)((uint64_t)iMs * 441 / 10) : 0;
        if (m_pStream) PlatStreamRamp(m_pStream, Clamp(fFrom), m_fVolume, nFrames);
    }
    void Release() override {
        Close();
        delete this;
    }

private:
    // Private, so that objects end through Release, which closes the stream first.
    ~VoxVorbis() override {}
    static float Clamp(float f) { return f > 0.0f ? (f < 1.0f ? f : 1.0f) : 0.0f; }

    void CloseFile() {
        fclose(m_file.fp);
        m_file.fp = nullptr;
    }

    void NewStream() {
        m_pStream = PlatStreamOpen(m_iChannels, m_iRate, Pull, this);
        if (m_pStream) PlatStreamSetGain(m_pStream, m_fVolume);
    }

    // Inside the mixer: decode, going round to the start while loops remain.
    static int Pull(void* pUser, int16_t* pOut, int nFrames) {
        VoxVorbis* v = (VoxVorbis*)pUser;
        NewBudget(&v->m_file);
        int got = 0;
        int iRestarts = 0;
        while (got < nFrames && !v->m_bBroken) {
            int bitstream = 0;
            long cb = ov_read(&v->m_vf, (char*)(pOut + (size_t)got * v->m_iChannels),
                              (int)((nFrames - got) * v->m_iChannels * 2), 0, 2, 1, &bitstream);
            if (v->m_file.bSpent) {
                // No page within the budget (junk inside the file): the music ends.
                v->m_bBroken = true;
                break;
            }
            if (cb > 0) {
                vorbis_info* vi = ov_info(&v->m_vf, bitstream);
                if (!vi || vi->channels != v->m_iChannels || vi->rate != v->m_iRate) {
                    // A chained track of another layout ends the music.
                    v->m_bBroken = true;
                    break;
                }
                got += (int)(cb / (2 * v->m_iChannels));
                iRestarts = 0;
            } else if (cb == 0 && v->m_iLoops > 0 && iRestarts == 0) {
                v->m_iLoops--;
                iRestarts++;
                if (ov_pcm_seek(&v->m_vf, 0) != 0 || v->m_file.bSpent) v->m_bBroken = true;
            } else {
                // The end, or a page that does not decode: the track ends.
                break;
            }
        }
        return got;
    }

    MusicFile m_file{};
    OggVorbis_File m_vf{};
    bool m_bOpen = false;
    bool m_bBroken = false;
    int m_iChannels = 0, m_iRate = 0;
    // Atomic because SetLoop writes it without the lock while Pull counts it down.
    std::atomic<int> m_iLoops{0};
    float m_fVolume = 1.0f;
    PLATSTREAM* m_pStream = nullptr;
};

}  // namespace

Vox* VoxVorbisCreate() { return new VoxVorbis(); }
