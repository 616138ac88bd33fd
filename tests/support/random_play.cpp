#include "support/random_play.h"

#include <time.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <deque>

#include "base/play_counts.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_sound.h"
#include "platform/plat_msgbox.h"
#include "platform/plat_text.h"
#include "screens/screens.h"
#include "script/script_thread.h"
#include "support/app_state.h"
#include "support/playback.h"

namespace {

double WallMs() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

// splitmix64: the player's own numbers, apart from the game's generator.
struct RNG {
    uint64_t qw;
    uint64_t Next() {
        uint64_t z = (qw += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int Below(int n) { return (int)(Next() % (uint64_t)n); }
};

constexpr int GAME_WIDTH = 640, GAME_HEIGHT = 480;
constexpr int CLOSE_EVERY = 30;  // ticks between close requests while finishing
constexpr int RECENT_INPUTS = 12;

// What a tick may start, as chances in 10,000 per tick; the rest of the time
// nothing new happens.
// A burst is two to four of the others in one tick, as a busy player's
// events can reach one frame.
enum ACT {
    ACT_MOVE,
    ACT_CLICK,
    ACT_RCLICK,
    ACT_WHEEL,
    ACT_RETURN,
    ACT_PRESS,
    ACT_RPRESS,
    ACT_CTRL,
    ACT_REPEAT,
    ACT_ESCAPE,
    ACT_CLOSE,
    ACT_BURST
};
const struct {
    ACT act;
    int iPer10000;
} aAct[] = {
    {ACT_MOVE, 2500}, {ACT_CLICK, 500}, {ACT_RCLICK, 100}, {ACT_WHEEL, 80}, {ACT_RETURN, 80}, {ACT_PRESS, 30},
    {ACT_RPRESS, 20}, {ACT_CTRL, 30},   {ACT_REPEAT, 10},  {ACT_ESCAPE, 5}, {ACT_CLOSE, 3},   {ACT_BURST, 40},
};
constexpr int REPEAT_EVERY = 3;  // ticks between a held key's repeats
constexpr int YES_IN_10 = 3;     // a question not from the window's close is answered yes 3 times in 10

struct PLAYER {
    const RANDOMPLAY& opt;
    RANDOMRESULT* pRes;
    RNG rng;
    int iRun = 0;
    int iFramesBefore = 0;  // frame ticks of the earlier runs
    int iTick = -1;         // the tick inputs were made for
    int iHookTick = 0;      // the tick of the latest idle call
    int x = GAME_WIDTH / 2, y = GAME_HEIGHT / 2;
    std::vector<PLAYRECORD> aPending;  // releases due later
    bool bCtrlHeld = false, bLeftHeld = false, bRightHeld = false;
    bool bCloseAsked = false;  // a window's close posted, its question not yet asked
    bool bFinishing = false;
    bool bYesInRun = false;  // a question of this run answered yes
    int iLastMode = -1, iModeSince = 0;
    double dFrameStart = 0;  // wall time the game's work resumed
    double dFrameWork = 0;   // the frame's work so far
    std::deque<std::string> aRecent;

    PLAYER(const RANDOMPLAY& o, RANDOMRESULT* p) : opt(o), pRes(p), rng{o.qwSeed} {}

    int Total() const { return iFramesBefore + (int)dwFrameTicksRun; }

    void Fail(const std::string& s) {
        if (!pRes->sFailure.empty()) return;
        char sz[160];
        snprintf(sz, sizeof(sz), "seed %llu, run %d, frame %d (%d of all runs): ", (unsigned long long)opt.qwSeed, iRun,
                 (int)dwFrameTicksRun, Total());
        std::string sRecent = aRecent.empty() ? " none" : "";
        for (const std::string& r : aRecent) sRecent += "\n    " + r;
        pRes->sFailure = sz + s + "\n  last inputs:" + sRecent;
        bFinishing = true;
    }

    void Emit(const std::string& sVerb, std::vector<std::string> aArgs) {
        PLAYRECORD r;
        r.iTick = iHookTick;
        r.sVerb = sVerb;
        r.aArgs = std::move(aArgs);
        PlayPost(r);
        std::string s = std::to_string(r.iTick) + " " + sVerb;
        for (const std::string& a : r.aArgs) s += " " + a;
        if (opt.bKeepRoad) pRes->aRoad.push_back(s);
        aRecent.push_back(s);
        if (aRecent.size() > RECENT_INPUTS) aRecent.pop_front();
    }

    void Later(int cTicks, const std::string& sVerb, std::vector<std::string> aArgs) {
        PLAYRECORD r;
        r.iTick = iTick + cTicks;
        r.sVerb = sVerb;
        r.aArgs = std::move(aArgs);
        aPending.push_back(r);
    }

    std::vector<std::string> Xy() const { return {std::to_string(x), std::to_string(y)}; }

    void NewPlace() {
        const int iRoll = rng.Below(20);
        if (iRoll == 0) {
            // The game area's edges, where the backend holds a mouse that left it.
            x = rng.Below(2) ? 0 : GAME_WIDTH - 1;
            y = rng.Below(GAME_HEIGHT);
        } else if (iRoll == 1) {
            x = rng.Below(GAME_WIDTH);
            y = rng.Below(2) ? 0 : GAME_HEIGHT - 1;
        } else if (iRoll < 15) {
            x = rng.Below(GAME_WIDTH);
            y = rng.Below(GAME_HEIGHT);
        } else {
            x = std::clamp(x + rng.Below(81) - 40, 0, GAME_WIDTH - 1);
            y = std::clamp(y + rng.Below(81) - 40, 0, GAME_HEIGHT - 1);
        }
    }

    void Act(ACT act) {
        switch (act) {
        case ACT_MOVE:
            NewPlace();
            Emit("move", Xy());
            break;
        case ACT_CLICK:
            if (bLeftHeld) break;
            if (rng.Below(2)) NewPlace();
            Emit("click", Xy());
            break;
        case ACT_RCLICK:
            Emit("rclick", {});
            break;
        case ACT_WHEEL:
            // Now and then two notches at once.
            Emit("wheel", {std::to_string((rng.Below(2) ? 120 : -120) * (rng.Below(8) ? 1 : 2))});
            break;
        case ACT_RETURN:
            Emit("keydown", {"RETURN"});
            Later(1 + rng.Below(8), "keyup", {"RETURN"});
            break;
        case ACT_PRESS:
            // A press held for a while, let go wherever the mouse is then.
            if (bLeftHeld) break;
            bLeftHeld = true;
            Emit("ldown", Xy());
            Later(1 + rng.Below(40), "lup", {});
            break;
        case ACT_RPRESS:
            if (bRightHeld) break;
            bRightHeld = true;
            Emit("rdown", {});
            Later(1 + rng.Below(40), "rup", {});
            break;
        case ACT_REPEAT: {
            // Return held down: the key's repeats, then its release.
            const int cRepeats = 5 + rng.Below(25);
            Emit("keydown", {"RETURN"});
            for (int i = 1; i <= cRepeats; i++) Later(i * REPEAT_EVERY, "keydown", {"RETURN"});
            Later(cRepeats * REPEAT_EVERY + 1, "keyup", {"RETURN"});
            break;
        }
        case ACT_BURST:
            for (int i = 2 + rng.Below(3); i > 0; i--) Act(PickAct(rng.Below(ActWeights(false)), false));
            break;
        case ACT_CTRL:
            if (bCtrlHeld) break;
            bCtrlHeld = true;
            Emit("keydown", {"CONTROL"});
            Later(1 + rng.Below(240), "keyup", {"CONTROL"});
            break;
        case ACT_ESCAPE:
            Emit("keydown", {"ESCAPE"});
            Later(1 + rng.Below(5), "keyup", {"ESCAPE"});
            break;
        case ACT_CLOSE:
            bCloseAsked = true;
            Emit("close", {});
            break;
        }
    }

    // The inputs of a new tick: releases that are due, then at most one new act.
    void Inputs() {
        for (size_t i = 0; i < aPending.size();) {
            if (aPending[i].iTick > iTick) {
                i++;
                continue;
            }
            PLAYRECORD r = aPending[i];
            aPending.erase(aPending.begin() + (long)i);
            if (r.sVerb == "lup") {
                bLeftHeld = false;
                r.aArgs = Xy();
            }
            if (r.sVerb == "rup") bRightHeld = false;
            if (r.aArgs.size() == 1 && r.aArgs[0] == "CONTROL") bCtrlHeld = false;
            Emit(r.sVerb, r.aArgs);
        }
        if (bFinishing) {
            if (iTick % CLOSE_EVERY == 0) Emit("close", {});
            return;
        }
        const int iRoll = rng.Below(10000);
        if (iRoll < ActWeights(true)) Act(PickAct(iRoll, true));
    }

    static int ActWeights(bool bBurst) {
        int n = 0;
        for (const auto& a : aAct) n += a.act != ACT_BURST || bBurst ? a.iPer10000 : 0;
        return n;
    }

    // The act a roll below ActWeights(bBurst) names.
    static ACT PickAct(int iRoll, bool bBurst) {
        for (const auto& a : aAct) {
            if (a.act == ACT_BURST && !bBurst) continue;
            if (iRoll < a.iPer10000) return a.act;
            iRoll -= a.iPer10000;
        }
        return ACT_MOVE;
    }

    void CheckStuck() {
        if (iGameMode != iLastMode) {
            iLastMode = iGameMode;
            iModeSince = iTick;
        } else if (!bFinishing && iTick - iModeSince >= opt.cStuckFrames) {
            Fail("game mode " + std::to_string(iGameMode) + " (state " + std::to_string(iModeState) +
                 ") unchanged for " + std::to_string(iTick - iModeSince) + " frames of input; main thread at script " +
                 std::to_string(aiScriptNo[0]) + " pc " + std::to_string(aiPc[0]));
        }
    }

    // The idle call: the game's work since the last call ended is one frame's
    // (or part of it); a new tick gets its inputs.
    void Idle() {
        const double dNow = WallMs();
        dFrameWork += dNow - dFrameStart;
        iHookTick = (int)dwFrameTicksRun;
        if (iHookTick != iTick) {
            if (iTick >= 0) {
                if (dFrameWork > pRes->dSlowestMs) {
                    pRes->dSlowestMs = dFrameWork;
                    pRes->iSlowestRun = iRun;
                    pRes->iSlowestFrame = iTick;
                    pRes->iSlowestMode = iGameMode;
                }
                if (opt.dFrameBudgetMs > 0 && dFrameWork > opt.dFrameBudgetMs) {
                    char sz[96];
                    snprintf(sz, sizeof(sz), "frame %d took %.1f ms, over the budget of %.0f ms", iTick, dFrameWork,
                             opt.dFrameBudgetMs);
                    Fail(sz);
                }
            }
            dFrameWork = 0;
            iTick = iHookTick;
            if (Total() >= opt.cFrames) bFinishing = true;
            CheckStuck();
            Inputs();
            // A long run's records the test never reads.
            g_hl.aFrames.clear();
            if (g_hl.aWindowCalls.size() > 1000) g_hl.aWindowCalls.clear();
            if (g_hlsnd.aVoxCalls.size() > 1000) g_hlsnd.aVoxCalls.clear();
        }
        dFrameStart = WallMs();
    }

    void Box(const HLMSGBOX& box) {
        if (!(box.dwFlags & PMB_YESNO)) {
            Fail("message box \"" + PlatSjisToUtf8(box.sCaption.c_str()) + "\": " + PlatSjisToUtf8(box.sText.c_str()));
            return;
        }
        pRes->iQuestions++;
        const bool bYes = bFinishing || (!bCloseAsked && rng.Below(10) < YES_IN_10);
        bCloseAsked = false;
        if (bYes) pRes->iQuestionsYes++;
        bYesInRun = bYesInRun || bYes;
        Emit("answer", {bYes ? "yes" : "no"});  // the box takes it on its return
    }

    void Run(const std::string& sProgramPath) {
        iRun++;
        AppResetState();
        g_hl.sProgramPath = sProgramPath;
        g_hl.iIdleLimit = INT_MAX;  // the play ends itself
        g_hlsnd.bNoCapture = true;
        g_hl.fnIdle = [this](int) { Idle(); };
        g_hl.fnOnBox = [this](const HLMSGBOX& box) { Box(box); };
        iTick = -1;
        iHookTick = 0;
        iLastMode = -1;
        iModeSince = 0;
        dFrameWork = 0;
        aPending.clear();
        bCtrlHeld = bLeftHeld = bRightHeld = bCloseAsked = bYesInRun = false;
        if (opt.bKeepRoad) pRes->aRoad.push_back("run");
        dFrameStart = WallMs();
        RunWinMain("qs");
        g_hl.fnIdle = nullptr;
        g_hl.fnOnBox = nullptr;
        iFramesBefore += (int)dwFrameTicksRun;
        for (int m = 0; m < 16; m++) pRes->adwModeFrames[m] += adwModeRuns[m];
    }
};

}  // namespace

void RandomPlay(const RANDOMPLAY& opt, const std::string& sProgramPath, RANDOMRESULT* pResult) {
    *pResult = RANDOMRESULT{};
    PLAYER p(opt, pResult);
    while (p.iFramesBefore < opt.cFrames && pResult->sFailure.empty()) {
        const int iBefore = p.iFramesBefore;
        p.Run(sProgramPath);
        // A program that ends on its own before its first tick would never
        // use the budget.
        if (p.iFramesBefore == iBefore && !p.bYesInRun) p.Fail("the program ended before its first frame");
    }
    pResult->iFrames = p.iFramesBefore;
    pResult->iRuns = p.iRun;
    AppResetState();
}

std::string RandomSummary(const RANDOMRESULT& res) {
    char sz[240];
    snprintf(
        sz, sizeof(sz),
        "%d frames, %d runs, %d questions (%d yes), slowest frame %.1f ms (run %d frame %d, mode %d), mode frames:",
        res.iFrames, res.iRuns, res.iQuestions, res.iQuestionsYes, res.dSlowestMs, res.iSlowestRun, res.iSlowestFrame,
        res.iSlowestMode);
    std::string s = sz;
    for (int m = 1; m < 16; m++) s += " " + std::to_string(m) + ":" + std::to_string(res.adwModeFrames[m]);
    return s;
}
