// The music player: an Ogg file read whole into memory at Open and decoded
// by vorbisfile inside the mixer's pull, so that slow file loads never
// starve the music. Tracks of more than two channels or rates outside
// 8,000..192,000 Hz, and files that are missing or do not open, are silence.
#include "platform/audio/vox_vorbis.h"

#include <vorbis/vorbisfile.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/plat_file.h"
#include "platform/plat_path.h"
#include "platform/plat_sound.h"

namespace {

struct MemFile {
    const std::vector<uint8_t>* pab;
    size_t pos;
};

size_t MemRead(void* ptr, size_t size, size_t nmemb, void* ds) {
    MemFile* m = (MemFile*)ds;
    if (size == 0) return 0;
    size_t left = m->pab->size() - m->pos;
    size_t n = nmemb;
    if (n > left / size) n = left / size;
    // An empty file has no data to copy from.
    if (n == 0) return 0;
    memcpy(ptr, m->pab->data() + m->pos, n * size);
    m->pos += n * size;
    return n;
}

int MemSeek(void* ds, ogg_int64_t off, int whence) {
    MemFile* m = (MemFile*)ds;
    int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? (int64_t)m->pos : (int64_t)m->pab->size();
    int64_t p = base + off;
    if (p < 0 || p > (int64_t)m->pab->size()) return -1;
    m->pos = (size_t)p;
    return 0;
}

long MemTell(void* ds) { return (long)((MemFile*)ds)->pos; }

bool ReadWhole(const char* szName, std::vector<uint8_t>* pab) {
    char szPath[4096];
    if (!PlatFindGameFile(szName, szPath, sizeof(szPath))) return false;
    FILE* f = PlatOpenRead(szPath);
    if (!f) return false;
    uint8_t ab[65536];
    size_t n;
    while ((n = fread(ab, 1, sizeof(ab), f)) > 0) pab->insert(pab->end(), ab, ab + n);
    bool bOk = !ferror(f);
    fclose(f);
    return bOk;
}

class VoxVorbis : public Vox {
public:
    void Open(const char* szPath) override {
        Close();
        if (!szPath || !ReadWhole(szPath, &m_abFile)) return;
        m_mem = MemFile{&m_abFile, 0};
        ov_callbacks cb = {MemRead, MemSeek, nullptr, MemTell};
        if (ov_open_callbacks(&m_mem, &m_vf, nullptr, 0, cb) != 0) {
            m_abFile.clear();
            return;
        }
        vorbis_info* vi = ov_info(&m_vf, -1);
        if (!vi || vi->channels < 1 || vi->channels > 2 || vi->rate < 8000 || vi->rate > 192000) {
            ov_clear(&m_vf);
            m_abFile.clear();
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
        m_abFile.clear();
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
    ~VoxVorbis() override {}
    static float Clamp(float f) { return f > 0.0f ? (f < 1.0f ? f : 1.0f) : 0.0f; }

    void NewStream() {
        m_pStream = PlatStreamOpen(m_iChannels, m_iRate, Pull, this);
        if (m_pStream) PlatStreamSetGain(m_pStream, m_fVolume);
    }

    // Inside the mixer: decode, going round to the start while loops remain.
    static int Pull(void* pUser, int16_t* pOut, int nFrames) {
        VoxVorbis* v = (VoxVorbis*)pUser;
        int got = 0;
        int iRestarts = 0;
        while (got < nFrames && !v->m_bBroken) {
            int bitstream = 0;
            long cb = ov_read(&v->m_vf, (char*)(pOut + (size_t)got * v->m_iChannels),
                              (int)((nFrames - got) * v->m_iChannels * 2), 0, 2, 1, &bitstream);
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
                if (ov_pcm_seek(&v->m_vf, 0) != 0) v->m_bBroken = true;
            } else {
                // The end, or a page that does not decode: the track ends.
                break;
            }
        }
        return got;
    }

    std::vector<uint8_t> m_abFile;
    MemFile m_mem{};
    OggVorbis_File m_vf{};
    bool m_bOpen = false;
    bool m_bBroken = false;
    int m_iChannels = 0, m_iRate = 0;
    std::atomic<int> m_iLoops{0};
    float m_fVolume = 1.0f;
    PLATSTREAM* m_pStream = nullptr;
};

}  // namespace

Vox* VoxVorbisCreate() { return new VoxVorbis(); }
