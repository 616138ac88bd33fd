// Assembles a scenario folder (see tools/README.md):
//   qsasm SCENARIO_DIR OUT
// OUT ending in .qpf receives a script pack; any other OUT is a game folder
// that receives the files loose, under qsbin/. The engine configuration is
// the default one (640 x 480, window, no title); mkgame builds it from
// game.ini instead.
#include <cstdio>
#include <string>

#include "tools/qpf/qpf_writer.h"
#include "tools/qsasm/qsasm.h"

static int Fail(const std::string& s) {
    fprintf(stderr, "qsasm: %s\n", s.c_str());
    return 1;
}

int main(int argc, char** argv) {
    if (argc != 3) return Fail("usage: qsasm SCENARIO_DIR OUT.qpf|GAME_DIR");
    std::string sOut = argv[2];
    QSGAMESRC src;
    QSFILES files;
    std::string sError;
    if (!QsLoadScenarioDir(argv[1], &src, &sError)) return Fail(sError);
    if (!QsAssembleGame(src, &files, &sError)) return Fail(sError);
    if (sOut.size() > 4 && sOut.compare(sOut.size() - 4, 4, ".qpf") == 0) {
        std::vector<uint8_t> abPack;
        if (!QsBuildPack(files, &abPack, &sError)) return Fail(sError);
        if (!QpfWriteHostFile(sOut.c_str(), abPack, &sError)) return Fail(sError);
    } else if (!QsWriteLooseFiles(files, sOut, &sError)) {
        return Fail(sError);
    }
    for (const auto& [sName, ab] : files) printf("%s %zu\n", sName.c_str(), ab.size());
    return 0;
}
