// qpftool: makes, lists and unpacks QPF packs.
//   qpftool create OUT.qpf [-z] NAME=HOSTFILE ...   (-z: compress the entries after it)
//   qpftool list PACK.qpf
//   qpftool extract PACK.qpf NAME OUTFILE
// Entry names are given in UTF-8 and stored in Shift-JIS.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/plat_text.h"
#include "tools/qpf/qpf_writer.h"

// A command line front end over the pack functions: main picks a command by the first argument,
// and each command checks its own argument count. Packs and entries are loaded whole into memory,
// and an output file is written only after everything before it has succeeded. The exit code is 0
// on success, 1 when the work fails and 2 when the command line is wrong.
static int Usage() {
    fprintf(stderr,
            "usage: qpftool create OUT.qpf [-z] NAME=HOSTFILE ...\n"
            "       qpftool list PACK.qpf\n"
            "       qpftool extract PACK.qpf NAME OUTFILE\n");
    return 2;
}

static int Fail(const std::string& sError) {
    fprintf(stderr, "qpftool: %s\n", sError.c_str());
    return 1;
}

// With no entries this still writes a pack, one whose directory is empty. All inputs are read
// before the output is written, so an unreadable input leaves an existing pack as it was.
static int Create(int argc, char** argv) {
    if (argc < 3) return Usage();
    std::vector<QPFINPUT> aEntries;
    bool bCompress = false;
    for (int i = 3; i < argc; i++) {
        if (strcmp(argv[i], "-z") == 0) {
            // The switch stays on for the rest of the line: in "a=x -z b=y" only b is compressed.
            bCompress = true;
            continue;
        }
        // The first '=' splits the argument, so a host path may contain one but an entry name may
        // not: "a=b=c" stores the file "b=c" as "a". An empty name or path is a usage error.
        const char* pEq = strchr(argv[i], '=');
        if (!pEq || pEq == argv[i] || !pEq[1]) return Usage();
        QPFINPUT in;
        in.bCompress = bCompress;
        std::string sUtf8(argv[i], pEq - argv[i]);
        if (!PlatUtf8ToSjis(sUtf8.c_str(), &in.sName)) return Fail("name has no Shift-JIS form: " + sUtf8);
        std::string sError;
        if (!QpfReadHostFile(pEq + 1, &in.abData, &sError)) return Fail(sError);
        aEntries.push_back(std::move(in));
    }
    std::vector<uint8_t> abPack;
    std::string sError;
    if (!QpfBuild(aEntries, &abPack, &sError)) return Fail(sError);
    if (!QpfWriteHostFile(argv[2], abPack, &sError)) return Fail(sError);
    return 0;
}

static int List(int argc, char** argv) {
    if (argc != 3) return Usage();
    std::vector<uint8_t> abPack;
    std::vector<QPFLISTED> aList;
    std::string sError;
    if (!QpfReadHostFile(argv[2], &abPack, &sError)) return Fail(sError);
    if (!QpfList(abPack, &aList, &sError)) return Fail(sError);
    for (const QPFLISTED& l : aList) {
        // Tab-separated columns: name, storage, unpacked size, stored size, offset. The converted
        // name is a temporary that lives until printf returns.
        printf("%s\t%s\t%u\t%u\t%u\n", PlatSjisToUtf8(l.sName.c_str()).c_str(), l.iCompressed ? "zlib" : "plain",
               l.dwUnpackedSize, l.dwStoredSize, l.dwOffset);
    }
    return 0;
}

static int Extract(int argc, char** argv) {
    if (argc != 5) return Usage();
    std::string sName;
    // The name is converted first because QpfExtract compares Shift-JIS bytes with the stored
    // names.
    if (!PlatUtf8ToSjis(argv[3], &sName)) return Fail(std::string("name has no Shift-JIS form: ") + argv[3]);
    std::vector<uint8_t> abPack;
    std::vector<uint8_t> abData;
    std::string sError;
    if (!QpfReadHostFile(argv[2], &abPack, &sError)) return Fail(sError);
    if (!QpfExtract(abPack, sName.c_str(), &abData, &sError)) return Fail(sError);
    if (!QpfWriteHostFile(argv[4], abData, &sError)) return Fail(sError);
    return 0;
}

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    if (strcmp(argv[1], "create") == 0) return Create(argc, argv);
    if (strcmp(argv[1], "list") == 0) return List(argc, argv);
    if (strcmp(argv[1], "extract") == 0) return Extract(argc, argv);
    return Usage();
}
