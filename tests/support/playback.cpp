/*
 * Reads a recording, drives the program with it and notes what differs. PlayParse checks every
 * record's form first, and the replay code then indexes and converts arguments without checking
 * them again. PlayReplay resets the engine for each run, hangs a hook on the headless backend's
 * idle call and starts the program; the hook compares dwFrameTicksRun with the next record and
 * either posts an input or runs a check. REPLAY gathers failures and hashes over all runs. The
 * hashes are only collected here, for the caller to compare with the golden file.
 */
#include "support/playback.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "base/play_counts.h"
#include "layer/layer.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_sound.h"
#include "platform/plat_input.h"
#include "platform/plat_msgbox.h"
#include "platform/plat_window.h"
#include "save/slot.h"
#include "screens/screens.h"
#include "script/script_thread.h"
#include "script/var_store.h"
#include "support/app_state.h"
#include "support/audio_measure.h"
#include "support/golden.h"
#include "text/text.h"
#include "sample/make/sample_draw.h"

namespace {

// Verbs, how many arguments each takes and which of them are numbers (bit
// i for argument i).
struct VERB {
    const char* szName;
    int cArgs;
    // 3 is binary 11, so both arguments must be numbers. The 2 of "file" is binary 10: the path is
    // free text and the size must be a number.
    unsigned uNumbers;
};
// A verb added here also needs a branch in PlayPost, which passes over a verb it doesn't know
// without a word. Key names are marked as text, since PlayParse checks them through KeyCode.
const VERB aInputVerb[] = {
    {"move", 2, 3},  {"ldown", 2, 3}, {"lup", 2, 3},    {"rdown", 0, 0}, {"rup", 0, 0},
    {"mdown", 0, 0}, {"click", 2, 3}, {"rclick", 0, 0}, {"wheel", 1, 1}, {"keydown", 1, 0},
    {"keyup", 1, 0}, {"close", 0, 0}, {"answer", 1, 0},
};
// A check added here also needs a branch in REPLAY::Check, or it would be counted and would pass
// untested. The -1 of "audio" is never compared, because the measure's own entry takes its place
// first.
const VERB aCheckVerb[] = {
    {"mode", 2, 3},  {"var", 3, 7},  {"music", 1, 0}, {"frame", 1, 0},    {"file", 2, 2},   {"nofile", 1, 0},
    {"boxes", 1, 1}, {"mark", 1, 0}, {"place", 1, 0}, {"filehash", 2, 0}, {"audio", -1, 0},  // by its measure, below
};
// "CHECK audio" by its first argument, the measure; its arguments follow.
const VERB aAudioMeasure[] = {{"silent", 0, 0}, {"level", 2, 3}, {"pitch", 1, 1}};

// What the audio checks listen to: the last stretch of the mix.
constexpr uint32_t AUDIO_LEVEL_MS = 100;  // silent and level
// 8,820 frames at 44,100 Hz, which hold eight periods of a 40 Hz tone, the lowest the scan looks
// for.
constexpr uint32_t AUDIO_PITCH_MS = 200;
// About 0.2% of full scale, or some 54 dB below it.
constexpr int AUDIO_SILENT_PEAK = 64;  // below it, silence
// A share of the wanted pitch: 440 Hz allows 13.2 Hz either way. A semitone is nearly 6%, so a
// neighbouring note at 466 Hz fails.
constexpr double AUDIO_PITCH_TOLERANCE = 0.03;

const struct {
    const char* szName;
    int iVk;
} aKeyName[] = {
    {"RETURN", VK_RETURN}, {"CONTROL", VK_CONTROL}, {"ESCAPE", VK_ESCAPE}, {"SPACE", VK_SPACE}, {"LEFT", 0x25},
    {"UP", 0x26},          {"RIGHT", 0x27},         {"DOWN", 0x28},
};

// Matches the whole name, case included, and returns null when the table has no such verb.
const VERB* FindVerb(const VERB* pVerbs, size_t c, const std::string& s) {
    for (size_t i = 0; i < c; i++) {
        if (s == pVerbs[i].szName) return &pVerbs[i];
    }
    return nullptr;
}

// Base 0 takes decimal, hexadecimal and octal, so "0x10" is 16 and "010" is 8. The whole word must
// be used up: "12a" is refused, though *p has been written by then.
bool ParseInt(const std::string& s, long long* p) {
    if (s.empty()) return false;
    char* pEnd = nullptr;
    *p = strtoll(s.c_str(), &pEnd, 0);
    return *pEnd == 0;
}

// Names are tried before numbers. A number must lie in 1 to 255, and -1 stands for anything else.
int KeyCode(const std::string& s) {
    for (const auto& k : aKeyName) {
        if (s == k.szName) return k.iVk;
    }
    long long v = 0;
    return ParseInt(s, &v) && v > 0 && v < 256 ? (int)v : -1;
}

}  // namespace

// Stops at the first error. *pRuns then still holds the records read before it, so a caller must
// go by the return value.
bool PlayParse(const std::string& sText, std::vector<PLAYRUN>* pRuns, std::string* pErr) {
    pRuns->clear();
    std::istringstream in(sText);
    std::string sLine;
    int iLine = 0;
    // Holds iLine by reference, so each message carries the line being read at that moment.
    auto Fail = [&](const std::string& s) {
        *pErr = "line " + std::to_string(iLine) + ": " + s;
        return false;
    };
    while (std::getline(in, sLine)) {
        iLine++;
        std::istringstream ws(sLine);
        std::vector<std::string> aWord;
        // Words are split at white space with no quoting, so a path or name in a recording cannot
        // contain a space.
        for (std::string w; ws >> w;) aWord.push_back(w);
        if (aWord.empty() || aWord[0][0] == '#') continue;
        if (aWord[0] == "run") {
            if (aWord.size() != 1) return Fail("run takes nothing");
            pRuns->push_back(PLAYRUN{});
            continue;
        }
        if (pRuns->empty()) return Fail("a record before the first run");
        PLAYRECORD rec;
        rec.iLine = iLine;
        long long llTick = PLAY_AT_END;
        // The range is tested while the value is still 64 bits wide, so that 5000000000 is refused
        // and not wrapped into some valid tick. The limit keeps typed ticks below the "end" value,
        // which therefore sorts last.
        if (aWord[0] != "end" && (!ParseInt(aWord[0], &llTick) || llTick < 0 || llTick >= PLAY_AT_END)) {
            return Fail("bad tick " + aWord[0]);
        }
        rec.iTick = (int)llTick;
        if (aWord.size() < 2) return Fail("no verb");
        // Arguments start at word 2 for an input and at word 3 for a check. The value also tells
        // the two apart further down.
        size_t iFirstArg = 2;
        const VERB* pVerb;
        if (aWord[1] == "CHECK") {
            if (aWord.size() < 3) return Fail("CHECK of nothing");
            pVerb = FindVerb(aCheckVerb, std::size(aCheckVerb), aWord[2]);
            if (!pVerb) return Fail("unknown check " + aWord[2]);
            rec.sVerb = "CHECK " + aWord[2];
            iFirstArg = 3;
        } else {
            pVerb = FindVerb(aInputVerb, std::size(aInputVerb), aWord[1]);
            if (!pVerb) return Fail("unknown verb " + aWord[1]);
            rec.sVerb = aWord[1];
        }
        // An input posted after the program has ended would have nothing to read it.
        if (rec.iTick == PLAY_AT_END && iFirstArg != 3) return Fail("only checks run at the end");
        rec.aArgs.assign(aWord.begin() + (long)iFirstArg, aWord.end());
        std::string sTakes = rec.sVerb;
        // In "12 CHECK audio level 500 3000" the arguments are level, 500 and 3000. With iOwn at
        // 1, two are counted against the measure's entry, and bit 0 of its mask belongs to 500.
        size_t iOwn = 0;  // the verb's own arguments from here
        if (rec.sVerb == "CHECK audio") {
            if (rec.aArgs.empty()) return Fail("CHECK audio of nothing");
            pVerb = FindVerb(aAudioMeasure, std::size(aAudioMeasure), rec.aArgs[0]);
            if (!pVerb) return Fail("unknown audio check " + rec.aArgs[0]);
            sTakes += " " + rec.aArgs[0];
            iOwn = 1;
        }
        if ((int)(rec.aArgs.size() - iOwn) != pVerb->cArgs) {
            return Fail(sTakes + " takes " + std::to_string(pVerb->cArgs) + " arguments");
        }
        for (size_t i = iOwn; i < rec.aArgs.size(); i++) {
            long long v = 0;
            if ((pVerb->uNumbers >> (i - iOwn) & 1) && !ParseInt(rec.aArgs[i], &v)) {
                return Fail("not a number: " + rec.aArgs[i]);
            }
        }
        if ((rec.sVerb == "keydown" || rec.sVerb == "keyup") && KeyCode(rec.aArgs[0]) < 0) {
            return Fail("unknown key " + rec.aArgs[0]);
        }
        // PlayPost takes whatever is not "yes" as a no, so a misspelt answer has to be stopped
        // here.
        if (rec.sVerb == "answer" && rec.aArgs[0] != "yes" && rec.aArgs[0] != "no") {
            return Fail("answer yes or no, not " + rec.aArgs[0]);
        }
        std::vector<PLAYRECORD>& a = pRuns->back().aRecords;
        // Equal ticks are allowed and keep their file order. The replay walks the list once with a
        // single index, so a record behind its predecessor would be reported as missed.
        if (!a.empty() && a.back().iTick > rec.iTick) return Fail("tick goes back");
        a.push_back(rec);
    }
    if (pRuns->empty()) {
        iLine = 0;
        return Fail("no run");
    }
    return true;
}

bool PlayWriteScreenBmp(const std::string& sPath) {
    const LAYER* pl = LayerAt(iScreenGroup, 0);
    const uint8_t* pb = LayerPixelsAt(iScreenGroup, 0);
    if (!pl || !pb) return false;
    // The screen layer keeps its rows bottom-up, blue first.
    Pic pic(pl->iWidth, pl->iHeight);
    for (int y = 0; y < pic.h; y++) {
        // Picture row 0 is the last one stored: at a height of 600, y = 0 reads row 599.
        const uint8_t* pRow = pb + (size_t)(pic.h - 1 - y) * pic.w * 3;
        for (int x = 0; x < pic.w; x++) {
            const uint8_t* q = pRow + (size_t)x * 3;
            pic.Set(x, y, (uint32_t)q[2] << 16 | (uint32_t)q[1] << 8 | q[0]);
        }
    }
    const std::vector<uint8_t> ab = Bmp(pic);
    std::ofstream f(sPath, std::ios::binary | std::ios::trunc);
    f.write((const char*)ab.data(), (std::streamsize)ab.size());
    // A failed open leaves the stream bad through the write, so it too comes out as false.
    return (bool)f;
}

namespace {

// The main thread's place, and the whole state a slot would save there
// (position, IF and GOSUB rows, text queue, saved variables), so that a
// load can be compared with the moment of its save.
struct PLACE {
    int iScript = 0, iPc = 0, iDepth = 0;
    std::vector<int> aiFrames;
    std::vector<uint8_t> abState;
    bool operator==(const PLACE&) const = default;
};

PLACE MainPlace() {
    PLACE p;
    p.iScript = aiScriptNo[0];
    p.iPc = aiPc[0];
    p.iDepth = aiCallDepth[0];
    // The depth comes straight from engine state and is clamped before it is used as a length: -1
    // copies no rows, and a depth past the limit copies SCRIPT_MAX_DEPTH. iDepth itself keeps the
    // raw value for the report.
    const int n = p.iDepth < 0 ? 0 : p.iDepth > SCRIPT_MAX_DEPTH ? SCRIPT_MAX_DEPTH : p.iDepth;
    p.aiFrames.assign(aaiCallRetPc[0], aaiCallRetPc[0] + n);
    static SAVESLOT slot;
    // The slot is static and compared byte by byte. Clearing it first makes padding, and whatever
    // SvFillSlot leaves alone, equal between two calls.
    memset(&slot, 0, sizeof(slot));
    SvFillSlot(&slot);
    memset(slot.abThumb, 0, sizeof(slot.abThumb));  // the picture is the frame checks' business
    const uint8_t* pb = (const uint8_t*)&slot;
    p.abState.assign(pb, pb + sizeof(slot));
    return p;
}

std::string PlaceText(const PLACE& p) {
    std::string s =
        "script " + std::to_string(p.iScript) + " pc " + std::to_string(p.iPc) + " depth " + std::to_string(p.iDepth);
    for (int f : p.aiFrames) s += " " + std::to_string(f);
    return s;
}

// Where two places' saved states first differ, as a slot offset.
std::string StateDifference(const PLACE& a, const PLACE& b) {
    // Gives the first differing byte only. The result is empty when the saved states agree and the
    // places differ in script, position or depth alone.
    for (size_t i = 0; i < a.abState.size() && i < b.abState.size(); i++) {
        if (a.abState[i] != b.abState[i]) {
            char sz[64];
            snprintf(sz, sizeof(sz), "saved state differs at offset 0x%zX", i);
            return sz;
        }
    }
    return "";
}

// Reports no error: the words it gets from a recording have passed ParseInt, which uses the same
// base 0.
int Num(const std::string& s) { return (int)strtoll(s.c_str(), nullptr, 0); }

}  // namespace

// The tests are separate ifs and not an else chain, so "click" passes through several of them and
// posts move, down and up in that order.
void PlayPost(const PLAYRECORD& r) {
    // Packs x into the low 16 bits and y above them: 100 and 50 give 50 * 65536 + 100 = 3,276,900.
    // It is a lambda so that verbs without coordinates never touch aArgs.
    auto Xy = [&] { return (int64_t)Num(r.aArgs[0]) | (int64_t)Num(r.aArgs[1]) << 16; };
    const std::string& v = r.sVerb;
    if (v == "move") HlPost(PMSG_MOUSEMOVE, 0, Xy());
    if (v == "ldown" || v == "click") {
        HlPost(PMSG_MOUSEMOVE, 0, Xy());
        HlPost(PMSG_LBUTTONDOWN, 0, Xy());
    }
    if (v == "lup" || v == "click") HlPost(PMSG_LBUTTONUP, 0, Xy());
    if (v == "rdown" || v == "rclick") HlPost(PMSG_RBUTTONDOWN, 0, 0);
    if (v == "rup" || v == "rclick") HlPost(PMSG_RBUTTONUP, 0, 0);
    if (v == "mdown") HlPost(PMSG_MBUTTONDOWN, 0, 0);
    // The distance sits in the upper half of the low 32 bits: 120 becomes 0x00780000 and -120
    // becomes 0xFF880000. Going through uint32_t keeps the sign from spreading into the upper 32
    // bits.
    if (v == "wheel") HlPost(PMSG_MOUSEWHEEL, (uint64_t)(uint32_t)(Num(r.aArgs[0]) << 16), 0);
    if (v == "keydown") {
        // A press sets the held state and also posts a message. "keyup" changes the held state and
        // posts nothing.
        HlKeyDown(KeyCode(r.aArgs[0]));
        HlPost(PMSG_KEYDOWN, (uint64_t)KeyCode(r.aArgs[0]), 0);
    }
    if (v == "keyup") HlKeyUp(KeyCode(r.aArgs[0]));
    if (v == "close") HlPost(PMSG_CLOSE);
    // Answers are queued, so this record must come at a tick before the box opens.
    if (v == "answer") g_hl.aBoxAnswers.push_back(r.aArgs[0] == "yes" ? PID_YES : PID_NO);
}

namespace {

// One instance serves all the runs of a replay. Its marks therefore outlive a run, and a place
// marked in the first can be compared after a load in the second. The result belongs to the
// caller.
struct REPLAY {
    PLAYRESULT* pResult;
    std::string sShotDir;
    bool bTrace, bUpdate;
    std::map<std::string, PLACE> aPlace;

    void Fail(const PLAYRECORD& r, const std::string& s) {
        pResult->aFailures.push_back("line " + std::to_string(r.iLine) + " (tick " + std::to_string(r.iTick) + ", " +
                                     r.sVerb + "): " + s);
    }

    // Frames and files share the golden map.
    void Golden(const PLAYRECORD& r, const std::string& sName, uint64_t h) {
        // Names must be unique over all runs, frames and files together. A repeat is reported and
        // the later hash is kept.
        if (pResult->aFrames.count(sName)) Fail(r, "golden name used twice");
        pResult->aFrames[sName] = h;
    }

    void CheckFileHash(const PLAYRECORD& r, std::string* pActual) {
        std::ifstream f(r.aArgs[1], std::ios::binary);
        std::error_code ec;
        // Opening a directory can succeed on some systems, so the stream's state alone does not
        // prove that there is a file.
        if (!f || !std::filesystem::is_regular_file(r.aArgs[1], ec)) {
            *pActual = "absent";
            Fail(r, "no file " + r.aArgs[1]);
            return;
        }
        // The extra parentheses around the first iterator keep this from being read as a function
        // declaration.
        const std::vector<uint8_t> ab((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        const uint64_t h = BytesHash(ab.data(), ab.size());
        char sz[64];
        snprintf(sz, sizeof(sz), "%016" PRIx64 ", %zu bytes", h, ab.size());
        *pActual = sz;
        Golden(r, r.aArgs[0], h);
    }

    void CheckAudio(const PLAYRECORD& r, std::string* pActual) {
        const std::string& sMeasure = r.aArgs[0];
        AUDIOSPAN span;
        const uint32_t dwMs = sMeasure == "pitch" ? AUDIO_PITCH_MS : AUDIO_LEVEL_MS;
        // On failure the span still holds what there was: 2,205 frames are reported as 50 ms.
        if (!AudioTail(dwMs, &span)) {
            *pActual = std::to_string(span.cFrames * 1000 / SOUND_OUT_RATE) + " ms captured";
            Fail(r, "only " + *pActual + ", " + std::to_string(dwMs) + " ms needed");
            return;
        }
        const int iPeak = AudioPeak(span);
        char sz[96];
        if (sMeasure == "silent") {
            snprintf(sz, sizeof(sz), "peak %d", iPeak);
            *pActual = sz;
            if (iPeak >= AUDIO_SILENT_PEAK) Fail(r, *pActual);
        } else if (sMeasure == "level") {
            const double dRms = AudioRms(span);
            snprintf(sz, sizeof(sz), "rms %.0f, peak %d", dRms, iPeak);
            *pActual = sz;
            // Both limits are inclusive.
            if (dRms < Num(r.aArgs[1]) || dRms > Num(r.aArgs[2])) Fail(r, *pActual);
        } else if (iPeak < AUDIO_SILENT_PEAK) {
            // Near silence is failed before the scan, which would otherwise name some frequency
            // out of the noise.
            snprintf(sz, sizeof(sz), "silent, peak %d", iPeak);
            *pActual = sz;
            Fail(r, *pActual);
        } else {
            const double dHz = AudioDominantHz(span);
            const int iWant = Num(r.aArgs[1]);
            snprintf(sz, sizeof(sz), "%.1f Hz", dHz);
            *pActual = sz;
            // A wanted 440 Hz passes from 426.8 to 453.2.
            if (std::fabs(dHz - iWant) > AUDIO_PITCH_TOLERANCE * iWant) Fail(r, *pActual);
        }
    }

    void Check(const PLAYRECORD& r) {
        // Counted before the outcome is known, so failed checks are included.
        pResult->iChecks++;
        const std::string& v = r.sVerb;
        std::string sActual;
        if (v == "CHECK mode") {
            sActual = std::to_string(iGameMode) + " " + std::to_string(iModeState);
            if (iGameMode != Num(r.aArgs[0]) || iModeState != Num(r.aArgs[1])) Fail(r, "mode/state " + sActual);
        } else if (v == "CHECK var") {
            const int32_t* p = VarInt32At(Num(r.aArgs[0]), Num(r.aArgs[1]));
            sActual = p ? std::to_string(*p) : "none";
            if (!p || *p != Num(r.aArgs[2])) Fail(r, "value " + sActual);
        } else if (v == "CHECK music") {
            // The music player's last open or close.
            sActual = "closed";
            // Walks back from the newest call to the first open or close. "Open " is five
            // characters, and the rest is the file name. With neither in the list the answer stays
            // "closed".
            for (auto it = g_hlsnd.aVoxCalls.rbegin(); it != g_hlsnd.aVoxCalls.rend(); ++it) {
                if (it->rfind("Open ", 0) == 0) {
                    sActual = it->substr(5);
                    break;
                }
                if (*it == "Close") break;
            }
            if (sActual != r.aArgs[0]) Fail(r, "music " + sActual);
        } else if (v == "CHECK frame") {
            const uint64_t h = ScreenHash();
            char sz[32];
            snprintf(sz, sizeof(sz), "%016" PRIx64, h);
            sActual = sz;
            // Records the hash without judging it; a missing screen goes in as 0.
            Golden(r, r.aArgs[0], h);
            if (bUpdate && !sShotDir.empty()) {
                std::filesystem::create_directories(sShotDir);
                PlayWriteScreenBmp(sShotDir + "/" + r.aArgs[0] + ".bmp");
            }
        } else if (v == "CHECK file" || v == "CHECK nofile") {
            std::error_code ec;
            const bool bThere = std::filesystem::is_regular_file(r.aArgs[0], ec);
            // An absent file counts as -1, so it cannot pass for an empty one when a size of 0 is
            // expected.
            const long long llSize = bThere ? (long long)std::filesystem::file_size(r.aArgs[0], ec) : -1;
            sActual = bThere ? std::to_string(llSize) + " bytes" : "absent";
            if (v == "CHECK nofile" && bThere) Fail(r, "exists");
            if (v == "CHECK file" && llSize != strtoll(r.aArgs[1].c_str(), nullptr, 0)) Fail(r, sActual);
        } else if (v == "CHECK filehash") {
            CheckFileHash(r, &sActual);
        } else if (v == "CHECK audio") {
            CheckAudio(r, &sActual);
        } else if (v == "CHECK boxes") {
            sActual = std::to_string(g_hl.aBoxes.size());
            if ((int)g_hl.aBoxes.size() != Num(r.aArgs[0])) {
                Fail(r, sActual + " boxes" + (g_hl.aBoxes.empty() ? "" : ", last: " + g_hl.aBoxes.back().sText));
            }
        } else if (v == "CHECK mark") {
            // A second mark under the same name replaces the first.
            aPlace[r.aArgs[0]] = MainPlace();
            sActual = PlaceText(aPlace[r.aArgs[0]]);
        } else if (v == "CHECK place") {
            sActual = PlaceText(MainPlace());
            auto it = aPlace.find(r.aArgs[0]);
            if (it == aPlace.end()) {
                Fail(r, "no mark " + r.aArgs[0]);
            } else if (!(it->second == MainPlace())) {
                const std::string sState = StateDifference(it->second, MainPlace());
                Fail(r, sActual + ", marked " + PlaceText(it->second) + (sState.empty() ? "" : ", " + sState));
            }
        }
        if (bTrace) {
            printf("[play] line %d tick %d %s", r.iLine, r.iTick, v.c_str());
            for (const std::string& a : r.aArgs) printf(" %s", a.c_str());
            printf(" -> %s\n", sActual.c_str());
        }
    }
};

bool EnvIs1(const char* sz) {
    const char* v = getenv(sz);
    return v && std::string(v) == "1";
}

}  // namespace

void PlayReplay(const std::vector<PLAYRUN>& aRuns, const std::string& sProgramPath, const std::string& sShotDir,
                PLAYRESULT* pResult) {
    REPLAY rp{pResult, sShotDir, EnvIs1("QO_PLAY_TRACE"), EnvIs1("QO_UPDATE_GOLDEN"), {}};
    for (size_t iRun = 0; iRun < aRuns.size(); iRun++) {
        AppResetState();
        // Set after the reset, so that the reset cannot undo it; the same goes for the capture
        // length below.
        g_hl.sProgramPath = sProgramPath;
        // The audio checks hear only the last moments: a long run keeps about
        // a second of its mix.
        g_hlsnd.dwCaptureKeepFrames = SOUND_OUT_RATE;
        const std::vector<PLAYRECORD>& a = aRuns[iRun].aRecords;
        // Lives outside the hook, so that it keeps its place between idle calls and the loop after
        // the run can pick up what is left.
        size_t iNext = 0;
        // iWaiting is 0 or 1, so -1 differs from it and the first idle call prints a trace line.
        int iLastMode = -1, iLastState = -1, iLastWaiting = -1;
        const uint32_t dwStart = g_hl.dwNow;
        // The hook refers to locals of this loop pass, which is why it is taken down again before
        // the pass ends.
        g_hl.fnIdle = [&](int) {
            const int iTick = (int)dwFrameTicksRun;
            // A message typed whole and waiting for its click.
            const LAYER* plText = TextActiveLayer();
            // True when the layer has text and the typing position has reached its end.
            const int iWaiting = plText && plText->sTextEnd > 0 && plText->sTextPos == plText->sTextEnd;
            if (rp.bTrace && (iGameMode != iLastMode || iModeState != iLastState || iWaiting != iLastWaiting)) {
                printf("[play] run %zu tick %d mode %d state %d script %d pc %d message %s\n", iRun + 1, iTick,
                       iGameMode, iModeState, aiScriptNo[0], aiPc[0], iWaiting ? "waiting" : "-");
                iLastMode = iGameMode;
                iLastState = iModeState;
                iLastWaiting = iWaiting;
            }
            // The index moves on with each record, so several idle calls within one tick run it
            // once. If the count went from 10 to 12, a record for 11 would be failed as missed and
            // not run late.
            for (; iNext < a.size() && a[iNext].iTick <= iTick && a[iNext].iTick != PLAY_AT_END; iNext++) {
                const PLAYRECORD& r = a[iNext];
                if (r.iTick < iTick) {
                    rp.Fail(r, "missed: the program was at tick " + std::to_string(iTick));
                    continue;
                }
                if (r.sVerb.rfind("CHECK ", 0) == 0) {
                    rp.Check(r);
                } else {
                    PlayPost(r);
                }
            }
        };
        // Returns when the program has ended; until then the records run from inside it, through
        // the hook.
        RunWinMain("qs");
        // What is left is either an "end" check, which looks at the state the program left behind,
        // or a record whose tick never came.
        for (; iNext < a.size(); iNext++) {
            const PLAYRECORD& r = a[iNext];
            if (r.iTick == PLAY_AT_END && r.sVerb.rfind("CHECK ", 0) == 0) {
                rp.Check(r);
            } else {
                rp.Fail(r, "not reached: the run ended at tick " + std::to_string(dwFrameTicksRun));
            }
        }
        g_hl.fnIdle = nullptr;
        pResult->dwGameMs += g_hl.dwNow - dwStart;
        // The totals are taken here because the next pass's reset sets the counters back to zero.
        pResult->iTicks += (int)dwFrameTicksRun;
        for (int i = 0; i < 256; i++) pResult->adwOpcodeRuns[i] += adwOpcodeRuns[i];
        for (int m = 0; m < 16; m++) pResult->adwModeRuns[m] += adwModeRuns[m];
    }
}
