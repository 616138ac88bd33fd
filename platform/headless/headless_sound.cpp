// The headless sound family: our mixer pulled by the fake clock into a
// capture, faults on demand, debug texts recorded, the music player logged.
#include "platform/headless/headless_sound.h"

#include <cstdio>

#include "platform/audio/mixer_backend.h"
#include "platform/audio/vox_vorbis.h"
#include "platform/headless/headless.h"
#include "platform/plat_sound.h"
#include "platform/plat_vox.h"

// Runs the mixer without a device by turning elapsed fake time into a number of due frames and
// rendering them into a capture. SndBackendLock and SndBackendClose first catch up with the clock,
// so sound already due is mixed from the state before the change. Test flags in g_hlsnd decide
// which calls fail, and LoggedVox records each music call before passing it to the real player.
HLSOUND g_hlsnd;

// Above zero while the game holds the lock or a catch-up is mixing; HlSoundCatchUp then returns at
// once. Each lock needs its unlock, as no reset clears this count.
static int s_iLockDepth;

void HlSoundReset() {
    // Buffers a previous test left behind stay with the mixer; only the
    // device and the test's view start over.
    if (g_hlsnd.bOpen) PlatSoundClose();
    g_hlsnd.~HLSOUND();
    new (&g_hlsnd) HLSOUND();
}

void HlSoundCatchUp() {
    if (!g_hlsnd.bOpen || s_iLockDepth > 0) return;
    uint32_t dwNow = PlatTimeMs();
    g_hlsnd.qwMsElapsed += (uint32_t)(dwNow - g_hlsnd.dwLastNow);
    g_hlsnd.dwLastNow = dwNow;
    // Computed from the total time and not per step, so rounding does not add up: ten steps of 1
    // ms give 441 frames, not 440.
    uint64_t qwDue = g_hlsnd.qwMsElapsed * 441 / 10;
    int16_t as[2 * 1024];
    s_iLockDepth++;
    while (g_hlsnd.qwFramesMixed < qwDue) {
        uint64_t n = qwDue - g_hlsnd.qwFramesMixed;
        // The buffer holds 1024 stereo frames, so longer gaps are mixed in pieces.
        if (n > 1024) n = 1024;
        MixerRender(as, (uint32_t)n);
        if (!g_hlsnd.bNoCapture) g_hlsnd.asCapture.insert(g_hlsnd.asCapture.end(), as, as + 2 * n);
        g_hlsnd.qwFramesMixed += n;
    }
    const size_t cKeep = (size_t)g_hlsnd.dwCaptureKeepFrames * 2;
    // Sizes here count samples, two per frame. Keeping 1000 frames means trimming once 4000
    // samples are exceeded, back to 2000. Waiting for the double size avoids moving the whole
    // capture at every catch-up.
    if (cKeep && g_hlsnd.asCapture.size() > 2 * cKeep) {
        const size_t cDrop = g_hlsnd.asCapture.size() - cKeep;
        g_hlsnd.asCapture.erase(g_hlsnd.asCapture.begin(), g_hlsnd.asCapture.begin() + (long)cDrop);
        g_hlsnd.qwCaptureDropped += cDrop / 2;
    }
    s_iLockDepth--;
}

void HlSoundLoseBuffers() {
    // What was due before the loss is still mixed from intact buffers.
    HlSoundCatchUp();
    MixerLoseAll();
}

int HlSoundLiveCount() { return MixerLiveCount(); }

bool SndBackendOpen() {
    if (g_hlsnd.bOpenFails) return false;
    g_hlsnd.bOpen = true;
    g_hlsnd.dwLastNow = PlatTimeMs();
    g_hlsnd.qwMsElapsed = 0;
    g_hlsnd.qwFramesMixed = 0;
    return true;
}

void SndBackendClose() {
    // Must come before bOpen is cleared, or the catch-up would return without mixing the last
    // stretch.
    HlSoundCatchUp();
    g_hlsnd.bOpen = false;
}

// Before any change the output catches up with the clock, so that each
// call takes effect at the moment the game made it.
void SndBackendLock() {
    // Raising the depth first would turn this catch-up into a no-op.
    HlSoundCatchUp();
    s_iLockDepth++;
}

void SndBackendUnlock() { s_iLockDepth--; }

// The flags are only read, so a fault repeats until the test clears it.
bool SndBackendFault(SNDOP op) {
    switch (op) {
    case SNDOP_CREATE:
        return g_hlsnd.bCreateFails;
    case SNDOP_DUPLICATE:
        return g_hlsnd.bDuplicateFails;
    case SNDOP_LOCK:
        return g_hlsnd.bLockFails;
    case SNDOP_STATUS:
        return g_hlsnd.bStatusFails;
    case SNDOP_RESTORE:
        return g_hlsnd.bRestoreFails;
    case SNDOP_PLAY:
        return g_hlsnd.bPlayFails;
    }
    return false;
}

void PlatDebugText(const char* szText) { g_hlsnd.aDebugTexts.push_back(szText ? szText : ""); }

// ---- the music player, logged ----

namespace {

std::string Num(double d) {
    char sz[64];
    // %g keeps six significant digits and drops trailing zeros: 0.1f logs as "0.1" and 1 as "1".
    snprintf(sz, sizeof(sz), "%g", d);
    return sz;
}

class LoggedVox : public Vox {
public:
    explicit LoggedVox(Vox* pInner) : m_pInner(pInner) {}
    void Open(const char* szPath) override {
        Log(std::string("Open ") + (szPath ? szPath : ""));
        m_pInner->Open(szPath);
    }
    void Play() override {
        Log("Play");
        m_pInner->Play();
    }
    void Pause() override {
        Log("Pause");
        m_pInner->Pause();
    }
    void Close() override {
        Log("Close");
        m_pInner->Close();
    }
    void SetLoop(int iCount) override {
        Log("SetLoop " + std::to_string(iCount));
        m_pInner->SetLoop(iCount);
    }
    void SetVolume(float fVolume) override {
        Log("SetVolume " + Num(fVolume));
        m_pInner->SetVolume(fVolume);
    }
    void Fade(float fFrom, float fTo, int iMs) override {
        Log("Fade " + Num(fFrom) + " " + Num(fTo) + " " + std::to_string(iMs));
        m_pInner->Fade(fFrom, fTo, iMs);
    }
    void Release() override {
        Log("Release");
        m_pInner->Release();
        // The private destructor leaves Release as the only way to end the object; nothing may use
        // it afterwards.
        delete this;
    }

private:
    ~LoggedVox() override {}
    static void Log(const std::string& s) { g_hlsnd.aVoxCalls.push_back(s); }
    Vox* m_pInner;
};

}  // namespace

Vox* CreateVox() {
    // A refusal makes no player and logs nothing.
    if (g_hlsnd.bVoxRefused) return nullptr;
    return new LoggedVox(VoxVorbisCreate());
}
