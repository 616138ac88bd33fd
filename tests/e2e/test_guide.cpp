// The game makers' guide, docs/making-a-game.md, against the engine: its
// generated sections (the screens' pictures and sounds, from the same
// collection the sample name test uses) are regenerated and compared, and
// its hand-written reference must name every command and parameter of the
// command-name file, every opcode with a handler, and every engine variable
// with its size. QO_UPDATE_DOCS=1 rewrites the generated sections.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/cmd_init.h"
#include "app/config.h"
#include "app/startup.h"
#include "base/sys.h"
#include "platform/plat_text.h"
#include "save/global_files.h"
#include "save/slot.h"
#include "screens/screens.h"
#include "script/cmd_table.h"
#include "script/var_store.h"
#include "support/app_state.h"
#include "support/game_dir.h"
#include "support/screen_names.h"
#include "support/source_dir.h"
#include "tools/qsasm/qsasm.h"

namespace {

// Relative to the source tree: each use joins it to SourceDir(), so the tests don't depend on the
// working directory.
const char* const kGuide = "docs/making-a-game.md";

// Binary mode keeps the bytes as they are on disk, line ends included, so the comparisons and the
// rewrite see the real file. A file that can't be opened comes back as an empty string, not as an
// error; callers notice it by a missing marker or an explicit check for empty text.
std::string ReadWhole(const std::string& sPath) {
    std::ifstream f(sPath, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// The begin marker includes its line break and the end marker has none. A section's text therefore
// starts on the line after the marker and must itself end in a line break to leave the end marker
// on a line of its own.
std::string Begin(const std::string& sId) { return "<!-- BEGIN " + sId + " (generated: QO_UPDATE_DOCS=1) -->\n"; }
std::string End(const std::string& sId) { return "<!-- END " + sId + " -->"; }

// The text between a section's markers; false when they are missing.
bool Section(const std::string& sDoc, const std::string& sId, size_t* pFrom, size_t* pTo) {
    // The end marker is searched for only from behind the begin marker, so an end marker earlier
    // in the guide can't match. The range is half open: *pFrom is the first byte of the text, *pTo
    // the first byte of the end marker.
    const size_t b = sDoc.find(Begin(sId));
    if (b == std::string::npos) return false;
    *pFrom = b + Begin(sId).size();
    *pTo = sDoc.find(End(sId), *pFrom);
    return *pTo != std::string::npos;
}

// Compares a generated section with the guide's, or rewrites it.
void CheckSection(const std::string& sId, const std::string& sText) {
    const std::string sPath = SourceDir() + "/" + kGuide;
    std::string sDoc = ReadWhole(sPath);
    size_t from = 0, to = 0;
    // A fatal failure leaves just this function, so the caller still goes on to its next section.
    ASSERT_TRUE(Section(sDoc, sId, &from, &to)) << kGuide << " has no section " << sId;
    const char* szUpdate = getenv("QO_UPDATE_DOCS");
    // Only the first character counts: an unset or empty variable, or "0", compares and leaves the
    // guide as it is.
    if (szUpdate && *szUpdate == '1') {
        sDoc.replace(from, to - from, sText);
        // The temporary stream is closed at the end of the statement. The next section's call
        // reads the guide from disk again, so it finds this rewrite there and adds its own to it.
        std::ofstream(sPath, std::ios::binary) << sDoc;
        return;
    }
    // The first line that differs, not the whole section.
    std::istringstream a(sDoc.substr(from, to - from)), b(sText);
    std::string sHave, sWant;
    int iLine = 0;
    for (;;) {
        // Both sides are read on every turn to keep them in step. If one text is longer, one flag
        // is false while the other is true, and that counts as a difference even when the extra
        // line is blank.
        const bool bHave = (bool)std::getline(a, sHave), bWant = (bool)std::getline(b, sWant);
        iLine++;
        if (!bHave && !bWant) return;
        if (bHave != bWant || sHave != sWant) break;
    }
    ADD_FAILURE() << "the section " << sId << " of " << kGuide << " is stale at its line " << iLine
                  << ":\n  has:  " << sHave << "\n  want: " << sWant
                  << "\nrun the test with QO_UPDATE_DOCS=1 to rewrite it";
}

std::string Cell(const SCREENPICTURE& p) { return std::to_string(p.iGroup) + "-" + std::to_string(p.iIndex); }

std::string Place(const SCREENPICTURE& p) { return std::to_string(p.x) + ", " + std::to_string(p.y); }

// What the engine asks of a picture's size.
std::string SizeNote(const SCREENPICTURE& p) {
    // Each name closes the one before it and the last is closed at the end: for a and b the result
    // is "mask of `a`, `b`: the same size".
    if (!p.asMaskOf.empty()) {
        std::string s;
        for (const std::string& n : p.asMaskOf) s += (s.empty() ? "mask of `" : "`, `") + n;
        return s + "`: the same size";
    }
    const std::string sThumb = "\\thumb.bmp";
    // The length test comes first because the subtraction would wrap round for a name shorter than
    // the suffix. It also demands something before the suffix, so the bare "\thumb.bmp" gets no
    // note.
    if (p.sName.size() > sThumb.size() && p.sName.compare(p.sName.size() - sThumb.size(), sThumb.size(), sThumb) == 0) {
        return "the slot's thumbnail is drawn into it only at " + std::to_string(SLOT_THUMB_W) + " x " +
               std::to_string(SLOT_THUMB_H);
    }
    return "";
}

// The pictures of every screen, from the builds with nothing unlocked and
// with everything unlocked.
std::string ScreenPicturesMarkdown(const std::vector<SCREENPICTURES>& aLocked,
                                   const std::vector<SCREENPICTURES>& aUnlocked, const SCREENPICTURES& controls) {
    std::string s;
    // The two lists are paired by index, so they must hold the same screens in the same order; the
    // test asserts equal sizes before calling.
    for (size_t m = 0; m < aLocked.size(); m++) {
        const SCREENPICTURES& lk = aLocked[m];
        const SCREENPICTURES& un = aUnlocked[m];
        std::vector<std::string> aRows;
        // A picture is identified by name and cell, not by position. One that only moves with the
        // unlock flags is thus still found, and its row can show both places.
        auto Find = [](const SCREENPICTURES& sc, const SCREENPICTURE& p) -> const SCREENPICTURE* {
            for (const SCREENPICTURE& q : sc.aPictures) {
                if (q.sName == p.sName && q.iGroup == p.iGroup && q.iIndex == p.iIndex) return &q;
            }
            return nullptr;
        };
        auto Row = [&](const SCREENPICTURE& p, const SCREENPICTURE* pOther, bool bUnlockedOnly) {
            std::string sAt = Place(p);
            // A picture at 10, 20 that stands at 10, 60 once unlocked reads "10, 20 (unlocked: 10,
            // 60)"; an unmoved one shows its place once.
            if (pOther && Place(*pOther) != sAt) sAt += " (unlocked: " + Place(*pOther) + ")";
            std::string sNote = SizeNote(p);
            if (bUnlockedOnly)
                sNote = sNote.empty() ? "with the unlock flags set" : sNote + "; with the unlock flags set";
            aRows.push_back("| `" + p.sName + "` | " + Cell(p) + " | " + sAt + " | " + sNote + " |\n");
        };
        for (const SCREENPICTURE& p : lk.aPictures) Row(p, Find(un, p), false);
        // Pictures found in both builds already have their row from the loop above, so only those
        // missing from the locked build are added, after the locked ones.
        for (const SCREENPICTURE& p : un.aPictures) {
            if (!Find(lk, p)) Row(p, nullptr, true);
        }
        if (lk.iMode == controls.iMode) {
            // Its controls come with the game reset, before the screen's build.
            for (const SCREENPICTURE& p : controls.aPictures) Row(p, nullptr, false);
        }
        s += "\n### " + std::string(ScreenModeName(lk.iMode)) + " (game mode " + std::to_string(lk.iMode) + ")\n\n";
        // Tested after the controls are added, so a screen with nothing but controls still gets
        // its table.
        if (aRows.empty()) {
            s += "No pictures of its own.\n";
            continue;
        }
        if (lk.iMode == controls.iMode) s += "The controls after the dialog are loaded at the game reset.\n\n";
        s += "| picture | cell | placed at | size |\n|---|---|---|---|\n";
        for (const std::string& r : aRows) s += r;
    }
    return s + "\n";
}

// A list of names in a fenced block, several a line.
std::string NameBlock(const std::vector<std::string>& a, int iPerLine) {
    std::string s = "```\n";
    for (size_t i = 0; i < a.size(); i++) {
        s += a[i];
        // Two spaces separate names, and a line break follows every iPerLine-th name and the last.
        // With six names and four a line, the breaks come after the fourth and the sixth, never
        // doubled when the count divides evenly. iPerLine must not be 0.
        s += (i + 1) % iPerLine == 0 || i + 1 == a.size() ? "\n" : "  ";
    }
    return s + "```\n";
}

std::string FixedTablesMarkdown() {
    std::string s =
        "\nThe gallery's pictures (`cg\\ev\\`, each shown full size once seen), in the gallery's order:\n\n";
    s += NameBlock(GalleryPictureNames(), 4);
    s += "\nThe thumbnails of the gallery's pages (`cg\\ev_s\\`, each slot's first picture), page by page:\n\n";
    s += NameBlock(GalleryThumbNames(), 4);
    s += "\nThe recollection menu's thumbnails, scenes 1 to 12:\n\n";
    s += NameBlock(KaisouThumbNames(), 4);
    s += "\nThe fantasy-scene menu's thumbnails, scenes 1 to 12:\n\n";
    s += NameBlock(MousouThumbNames(), 4);
    s += "\nThe sound mode's tracks, rows 1 to 17 (loose files under `bgm/`):\n\n";
    int k = 1;
    for (const std::string& n : SoundModeTrackNames()) s += std::to_string(k++) + ". `" + n + "`\n";
    return s + "\n";
}

// The sound and music names the screens' code plays, by the files that
// name them (the sound mode's track table aside, listed above).
std::string ScreenSoundsMarkdown() {
    // Map and set are both sorted and drop duplicates, so the table doesn't depend on the order of
    // the file list or of the matches, and a file that plays a sound twice is named once.
    std::map<std::string, std::set<std::string>> aWhere;
    // Matches string literals as they stand in C++ source, where a path's backslash is written
    // doubled. Capture 1 is the path without its quotes.
    const std::regex re("\"((dat|bgm)\\\\\\\\[^\"]+\\.(wav|ogg))\"");
    for (const char* szFile :
         {"screens/another.cpp", "screens/bonus_common.cpp", "screens/cg_mode.cpp", "screens/extras.cpp",
          "screens/replay_menu.cpp", "screens/saveload.cpp", "screens/scr_common.cpp", "screens/sound_mode.cpp",
          "screens/sysmenu.cpp", "screens/title.cpp", "screens/option_actions.cpp", "screens/choice.cpp",
          "screens/backlog.cpp", "screens/shift.cpp", "text/msg_input.cpp"}) {
        std::string sText = ReadWhole(SourceDir() + "/" + szFile);
        // An unreadable file would otherwise just make its sounds vanish from the table.
        EXPECT_FALSE(sText.empty()) << szFile;
        const size_t t = sText.find("szBgmPath[BGM_TRACKS][64] = {");
        // Cuts the track table's entries out before the search, up to its closing brace, since
        // they would match the pattern too.
        if (t != std::string::npos) sText.erase(t, sText.find("};", t) - t);
        for (std::sregex_iterator it(sText.begin(), sText.end(), re), e; it != e; ++it) {
            std::string sName = (*it)[1];
            // Turns the doubled backslash of the source text into the single one the running
            // program sees.
            sName = std::regex_replace(sName, std::regex("\\\\\\\\"), "\\");
            aWhere[sName].insert(szFile);
        }
    }
    std::string s = "\n| sound | played by |\n|---|---|\n";
    for (const auto& [sName, aFiles] : aWhere) {
        std::string sFiles;
        for (const std::string& f : aFiles) sFiles += (sFiles.empty() ? "`" : ", `") + f + "`";
        s += "| `" + sName + "` | " + sFiles + " |\n";
    }
    return s + "\n";
}

class Guide : public ::testing::Test {
protected:
    // The order matters: the sample game has to be on disk before the settings and engine
    // configuration are loaded, and the startup comes last. A fatal failure here skips the test's
    // body, but TearDown still runs.
    void SetUp() override {
        AppResetState();
        std::string sErr;
        ASSERT_TRUE(WriteSampleGame(dir, &sErr)) << sErr;
        CfgLoadSettings();
        CfgLoadEngineConfig();
        SysInitEngine();
        SysResetGame();
        ASSERT_EQ(SysStartup(), 0);
    }
    void TearDown() override { AppResetState(); }
    // Built before SetUp and destroyed after TearDown, so the folder exists for as long as the
    // engine state does.
    TempGameDir dir;
};

TEST_F(Guide, ScreenPictureListIsCurrent) {
    // Has to be collected before the unlock call, as the second collection is taken from the same
    // engine state.
    const std::vector<SCREENPICTURES> aLocked = ScreenPicturesCollect();
    ScreenUnlockEverything();
    const std::vector<SCREENPICTURES> aUnlocked = ScreenPicturesCollect();
    ASSERT_EQ(aLocked.size(), aUnlocked.size());
    const SCREENPICTURES controls = ScreenPicturesOf(MODE_OPTION, ScrOptionLoadImages);
    CheckSection("screen-pictures", ScreenPicturesMarkdown(aLocked, aUnlocked, controls));
    CheckSection("fixed-tables", FixedTablesMarkdown());
    CheckSection("screen-sounds", ScreenSoundsMarkdown());
}

// The command reference between its markers (hand-written, checked here).
std::string CommandReference() {
    const std::string sDoc = ReadWhole(SourceDir() + "/" + kGuide);
    const size_t b = sDoc.find("<!-- BEGIN commands -->");
    const size_t e = sDoc.find("<!-- END commands -->");
    if (b == std::string::npos || e == std::string::npos || e < b) return "";
    // The text starts at the marker itself, so even a heading on the very next line has the line
    // break before it that CommandSection searches for.
    return sDoc.substr(b, e - b);
}

// The command-name file of the sample's scenario folder.
QSCMDNAMES CommandNames() {
    QSGAMESRC src;
    QSCMDNAMES names;
    std::string sErr;
    // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that returns a
    // value. Callers must cope with an empty result.
    EXPECT_TRUE(QsLoadScenarioDir(SourceDir() + "/sample/scenario", &src, &sErr)) << sErr;
    EXPECT_TRUE(QsParseCommandNames(src.sCommandNames, "commands.txt", &names, &sErr)) << sErr;
    return names;
}

// The section under the heading that names `NAME` (op), up to the next
// heading; empty when no heading names it.
std::string CommandSection(const std::string& sRef, const std::string& sName, int iOp) {
    // The closing bracket makes the number exact: opcode 1 doesn't match a heading that says (12).
    const std::string sKey = "`" + sName + "` (" + std::to_string(iOp) + ")";
    for (size_t h = sRef.find("\n### "); h != std::string::npos; h = sRef.find("\n### ", h + 1)) {
        // h is the line break before the heading, so the search for the heading's end starts one
        // further on.
        const size_t eol = sRef.find('\n', h + 1);
        if (sRef.substr(h, eol - h).find(sKey) == std::string::npos) continue;
        // For the last heading no next one is found; the huge length that results is cut by substr
        // to the end of the text.
        return sRef.substr(h, sRef.find("\n### ", h + 1) - h);
    }
    return "";
}

TEST(GuideText, NamesEveryCommandAndParameterOfTheCommandFile) {
    const QSCMDNAMES names = CommandNames();
    // With an empty table the loop below would check nothing and pass.
    ASSERT_FALSE(names.aCmd.empty());
    const std::string sRef = CommandReference();
    ASSERT_NE(sRef, "") << kGuide << " has no command reference between its markers";
    for (size_t op = 0; op < names.aCmd.size(); op++) {
        const QSCMDDEF& c = names.aCmd[op];
        // The index is the opcode, so unnamed entries are skipped, not removed; the same goes for
        // parameter ids below.
        if (c.sName.empty()) continue;
        // The command's heading (one may name several commands) and its section.
        const std::string sBody = CommandSection(sRef, c.sName, (int)op);
        EXPECT_NE(sBody, "") << "no heading ### ... `" << c.sName << "` (" << op << ")";
        for (size_t id = 0; id < c.asParam.size(); id++) {
            const std::string& p = c.asParam[id];
            if (p.empty()) continue;
            // Each parameter with its id, in the command's own section.
            const std::string sParam = "`" + p + "` (" + std::to_string(id) + ")";
            EXPECT_NE(sBody.find(sParam), std::string::npos) << c.sName << ": no " << sParam;
        }
    }
}

TEST(GuideText, NamesEveryOpcodeWithAHandler) {
    const QSCMDNAMES names = CommandNames();
    // Fills the handler table that the loop reads.
    CmdInitTable();
    const std::string sRef = CommandReference();
    for (int op = 0; op < CMD_TABLE_SIZE; op++) {
        // An entry holding CmdSkip counts as having no handler.
        if (apfnCmdHandler[op] == CmdSkip) continue;
        // Fatal, because the next line would index past the end of the names.
        ASSERT_LT((size_t)op, names.aCmd.size()) << "opcode " << op << " has a handler and no name";
        const std::string& sName = names.aCmd[op].sName;
        EXPECT_NE(sName, "") << "opcode " << op << " has a handler and no name";
        EXPECT_NE(CommandSection(sRef, sName, op), "") << sName;
    }
}

// Rows "| 1003 | 16 | global | ..." of the variables table.
TEST(GuideText, ListsEveryEngineVariableWithItsSize) {
    const std::string sDoc = ReadWhole(SourceDir() + "/" + kGuide);
    std::set<int> aGlobal;
    for (const GLOBALFIELD& f : aGlobalSaveFields) aGlobal.insert(f.iVar);
    for (int n = VAR_ENGINE_FIRST; n <= VAR_ENGINE_LAST; n++) {
        // The leading line break ties the number to the start of a row, and the spaces must match
        // exactly. If a variable had two rows, the first would count.
        const std::regex re("\\n\\| " + std::to_string(n) + " \\| ([0-9]+) \\| (global|slot|-) \\|");
        std::smatch m;
        // Fatal, because the captures read below exist only after a match.
        ASSERT_TRUE(std::regex_search(sDoc, m, re)) << "no row for " << n;
        EXPECT_EQ(std::stoi(m[1]), VarMinInt32Count(n)) << n;
        // Checked both ways: a global variable must be marked so, and no other may be. "slot" and
        // "-" are treated alike here.
        EXPECT_EQ(m[2] == "global", aGlobal.count(n) == 1) << n;
    }
}

}  // namespace
