// Builds a playable game folder from the sample sources:
//   mkgame SAMPLE_DIR GAME_DIR PROGRAM
// writes GAME_DIR/qo-rim.dat (kept when it exists: the game writes the
// player's options back into it), GAME_DIR/pac/qsbin.qpf with the engine
// configuration, GAME_DIR/save/ and GAME_DIR/bin/qorim (a copy of PROGRAM).
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "app/config.h"
#include "platform/plat_text.h"
#include "tools/lib/ini_file.h"
#include "tools/lib/qpf_writer.h"

namespace fs = std::filesystem;

// Lays out a game folder from game.ini and a program file, in one straight run that stops at the
// first failure it reports. The settings and the engine configuration are structs filled from the
// ini values and written out as their raw bytes, so their layout in app/config.h is the file
// format. The settings go to a host file of their own, while the configuration becomes the single
// entry of a pack. The program is copied last, once the data files are in place.
static int Fail(const std::string& s) {
    fprintf(stderr, "mkgame: %s\n", s.c_str());
    return 1;
}

static std::vector<uint8_t> BuildSettings(const IniFile& ini) {
    SETTINGS st;
    // The struct is written byte for byte, so fields not set below and any padding must hold
    // zeros.
    memset(&st, 0, sizeof(st));
    st.iSetupMode = IniInt(ini, "settings", "setup_mode", 1);
    st.iSetupValue = IniInt(ini, "settings", "setup_value", 0);
    st.iFullScreen = IniInt(ini, "settings", "full_screen", 0);
    // The position of a name is its index in aiOption; moving one would send its value to another
    // option.
    static const char* const aszOption[8] = {"music_volume", "slider2", "message_speed", "glyph_quality",
                                             "font",         "screen",  "right_click",   "skip"};
    for (int i = 0; i < 8; i++) st.aiOption[i] = IniInt(ini, "settings", aszOption[i], 1);
    const uint8_t* p = (const uint8_t*)&st;
    return std::vector<uint8_t>(p, p + sizeof(st));
}

static bool BuildEngineConfig(const IniFile& ini, std::vector<uint8_t>* pOut, std::string* pError) {
    ENGINECONFIG cfg;
    memset(&cfg, 0, sizeof(cfg));
    cfg.iDirectX = IniInt(ini, "config", "directx", 0);
    cfg.iWidth = IniInt(ini, "config", "width", 640);
    cfg.iHeight = IniInt(ini, "config", "height", 480);
    cfg.iScreenMode = IniInt(ini, "config", "screen_mode", 0);
    std::string sTitle;
    if (!PlatUtf8ToSjis(IniString(ini, "config", "title", "").c_str(), &sTitle)) {
        *pError = "the title has a character without a Shift-JIS form";
        return false;
    }
    // The length is measured after conversion, in Shift-JIS bytes, where a kanji takes two. A
    // title as long as the field is refused too, so a zero from the memset always ends it.
    if (sTitle.size() >= sizeof(cfg.szTitle)) {
        *pError = "the title is too long";
        return false;
    }
    memcpy(cfg.szTitle, sTitle.data(), sTitle.size());
    const uint8_t* p = (const uint8_t*)&cfg;
    pOut->assign(p, p + sizeof(cfg));
    return true;
}

int main(int argc, char** argv) {
    if (argc != 4) return Fail("usage: mkgame SAMPLE_DIR GAME_DIR PROGRAM");
    fs::path sample = argv[1];
    fs::path game = argv[2];
    fs::path program = argv[3];

    IniFile ini;
    std::string sError;
    if (!IniLoad((sample / "game.ini").string().c_str(), &ini, &sError)) return Fail(sError);

    std::error_code ec;
    fs::create_directories(game / "pac", ec);
    fs::create_directories(game / "bin", ec);
    fs::create_directories(game / "save", ec);
    if (ec) return Fail("cannot create the game folder: " + ec.message());

    fs::path settings = game / "qo-rim.dat";
    // An existing file is left alone, so later changes to the settings section of game.ini reach
    // only a folder without this file.
    if (!fs::exists(settings)) {
        if (!QpfWriteHostFile(settings.string().c_str(), BuildSettings(ini), &sError)) return Fail(sError);
    }

    std::vector<QPFINPUT> aEntries;
    QPFINPUT cfg;
    cfg.sName = "qsbin\\qscfg.dat";
    // QPFINPUT gives bCompress no default, so it has to be set.
    cfg.bCompress = false;
    if (!BuildEngineConfig(ini, &cfg.abData, &sError)) return Fail(sError);
    aEntries.push_back(cfg);

    std::vector<uint8_t> abPack;
    if (!QpfBuild(aEntries, &abPack, &sError)) return Fail(sError);
    if (!QpfWriteHostFile((game / "pac" / "qsbin.qpf").string().c_str(), abPack, &sError)) return Fail(sError);

    fs::path dest = game / "bin" / "qorim";
    fs::path tmp = game / "bin" / "qorim.tmp";
    // The copy goes to a temporary name in the same folder and is then renamed. bin/qorim is thus
    // never seen half copied, and a failed copy leaves the earlier program in place.
    fs::copy_file(program, tmp, fs::copy_options::overwrite_existing, ec);
    if (ec) return Fail("cannot copy the program: " + ec.message());
    fs::rename(tmp, dest, ec);
    if (ec) return Fail("cannot place the program: " + ec.message());
    return 0;
}
