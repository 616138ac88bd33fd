// Builds a playable game folder from the sample sources:
//   mkgame SAMPLE_DIR GAME_DIR PROGRAM
// writes GAME_DIR/qo-rim.dat (kept when it exists: the game writes the
// player's options back into it), GAME_DIR/pac/qsbin.qpf with the assembled
// scenario of SAMPLE_DIR/scenario/ and the engine configuration,
// GAME_DIR/pac/cg.qpf with the generated sample pictures, GAME_DIR/pac/wsd.qpf
// with the generated sounds, GAME_DIR/bgm/sample.ogg, GAME_DIR/movie/bars.avi and velorand.mpg,
// GAME_DIR/save/ and
// GAME_DIR/bin/qorim (a copy of PROGRAM), and prints how long it took.
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "base/config.h"
#include "sample/make/ini_file.h"
#include "tools/qpf/qpf_writer.h"
#include "tools/qsasm/qsasm.h"
#include "sample/make/sample_movies.h"
#include "sample/make/sample_pictures.h"
#include "sample/make/sample_sounds.h"
#include "sample/make/sample_tracks.h"

namespace fs = std::filesystem;

// Returns 1 as well as printing, so that main can report an error and end with a failing exit
// status in a single return statement.
static int Fail(const std::string& s) {
    fprintf(stderr, "mkgame: %s\n", s.c_str());
    return 1;
}

// The result is the raw memory image of SETTINGS, so a change to the struct's fields, their order
// or their types also changes the layout of qo-rim.dat.
static std::vector<uint8_t> BuildSettings(const IniFile& ini) {
    SETTINGS st;
    // Padding and any field not assigned below go out with the rest of the struct, so they are
    // zeroed first to keep the bytes the same from run to run.
    memset(&st, 0, sizeof(st));
    st.iSetupMode = IniInt(ini, "settings", "setup_mode", 1);
    st.iSetupValue = IniInt(ini, "settings", "setup_value", 0);
    st.iFullScreen = IniInt(ini, "settings", "full_screen", 0);
    // A name's position here is its index in aiOption: "message_speed" stands third and fills
    // aiOption[2]. Reordering the list would hand a value to another option.
    static const char* const aszOption[8] = {"music_volume", "slider2", "message_speed", "glyph_quality",
                                             "font",         "screen",  "right_click",   "skip"};
    for (int i = 0; i < 8; i++) st.aiOption[i] = IniInt(ini, "settings", aszOption[i], 1);
    const uint8_t* p = (const uint8_t*)&st;
    return std::vector<uint8_t>(p, p + sizeof(st));
}

// The scenario of sample/scenario/ with the engine configuration of the
// [config] section; [scenario] start_script may name the first script.
static bool BuildScriptFiles(const IniFile& ini, const fs::path& sample, QSFILES* pFiles, std::string* pError) {
    QSGAMESRC src;
    // The folder is loaded into src before the ini values are assigned, so that those values are
    // what the assembler sees.
    if (!QsLoadScenarioDir((sample / "scenario").string(), &src, pError)) return false;
    src.iStartScript = IniInt(ini, "scenario", "start_script", -1);
    src.stConfig.iDirectX = IniInt(ini, "config", "directx", 0);
    src.stConfig.iWidth = IniInt(ini, "config", "width", 640);
    src.stConfig.iHeight = IniInt(ini, "config", "height", 480);
    src.stConfig.iScreenMode = IniInt(ini, "config", "screen_mode", 0);
    src.stConfig.sTitle = IniString(ini, "config", "title", "");
    return QsAssembleGame(src, pFiles, pError);
}

int main(int argc, char** argv) {
    if (argc != 4) return Fail("usage: mkgame SAMPLE_DIR GAME_DIR PROGRAM");
    const auto tStart = std::chrono::steady_clock::now();
    fs::path sample = argv[1];
    fs::path game = argv[2];
    fs::path program = argv[3];

    IniFile ini;
    std::string sError;
    // Every step below reports through this one sError and ends the run at the first failure,
    // leaving what was already written in place.
    if (!IniLoad((sample / "game.ini").string().c_str(), &ini, &sError)) return Fail(sError);

    std::error_code ec;
    // A folder that already exists is no error, so the tool can be run again over an earlier
    // build. The error_code form reports a failure without throwing.
    fs::create_directories(game / "pac", ec);
    fs::create_directories(game / "bin", ec);
    fs::create_directories(game / "save", ec);
    if (ec) return Fail("cannot create the game folder: " + ec.message());

    fs::path settings = game / "qo-rim.dat";
    // Changed defaults in the [settings] section therefore reach an existing game folder only
    // after its qo-rim.dat is deleted. The packs below are written on every run.
    if (!fs::exists(settings)) {
        if (!QpfWriteHostFile(settings.string().c_str(), BuildSettings(ini), &sError)) return Fail(sError);
    }

    QSFILES files;
    if (!BuildScriptFiles(ini, sample, &files, &sError)) return Fail(sError);
    // One buffer serves all the packs and the music in turn, so each must be written to disk
    // before the next build call takes the buffer over.
    std::vector<uint8_t> abPack;
    if (!QsBuildPack(files, &abPack, &sError)) return Fail(sError);
    if (!QpfWriteHostFile((game / "pac" / "qsbin.qpf").string().c_str(), abPack, &sError)) return Fail(sError);
    if (!SampleBuildPicturePack(&abPack, &sError)) return Fail(sError);
    if (!QpfWriteHostFile((game / "pac" / "cg.qpf").string().c_str(), abPack, &sError)) return Fail(sError);
    if (!SampleBuildSoundPack(&abPack, &sError)) return Fail(sError);
    if (!QpfWriteHostFile((game / "pac" / "wsd.qpf").string().c_str(), abPack, &sError)) return Fail(sError);
    fs::create_directories(game / "bgm", ec);
    if (!SampleBuildBgm(&abPack, &sError)) return Fail(sError);
    if (!QpfWriteHostFile((game / SAMPLE_BGM_FILE).string().c_str(), abPack, &sError)) return Fail(sError);
    // The tracks are only read through this pointer; main neither copies nor frees them.
    const std::vector<SAMPLETRACK>* pTracks = nullptr;
    if (!SampleBuildTracks(&pTracks, &sError)) return Fail(sError);
    // Each track brings its own path, which is joined to the game folder.
    for (const SAMPLETRACK& t : *pTracks) {
        if (!QpfWriteHostFile((game / t.sHostName).string().c_str(), t.abOgg, &sError)) return Fail(sError);
    }
    if (!SampleWriteLayerMovie(game.string(), &sError)) return Fail(sError);
    if (!SampleWriteFullMovie(game.string(), &sError)) return Fail(sError);

    fs::path dest = game / "bin" / "qorim";
    // The program is copied under a temporary name in the same folder and then renamed over the
    // old one. A copy that fails halfway thus leaves the earlier qorim intact, and a leftover
    // qorim.tmp is simply overwritten by the next run.
    fs::path tmp = game / "bin" / "qorim.tmp";
    fs::copy_file(program, tmp, fs::copy_options::overwrite_existing, ec);
    if (ec) return Fail("cannot copy the program: " + ec.message());
    fs::rename(tmp, dest, ec);
    if (ec) return Fail("cannot place the program: " + ec.message());
    // The steady clock is used because a change of the system time during the build cannot distort
    // the difference.
    const std::chrono::duration<double> dt = std::chrono::steady_clock::now() - tStart;
    printf("mkgame: %s built in %.2f s\n", game.string().c_str(), dt.count());
    return 0;
}
