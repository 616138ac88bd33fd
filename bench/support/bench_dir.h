// A temporary game folder, the current directory for the whole run; removed
// with everything in it when the object goes.
#pragma once
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

struct BenchDir {
    std::string sPath;
    BenchDir() {
        char tmpl[] = "/tmp/qorim-bench-XXXXXX";
        sPath = mkdtemp(tmpl);
        if (chdir(sPath.c_str()) != 0) abort();
    }
    ~BenchDir() {
        std::error_code ec;
        std::filesystem::remove_all(sPath, ec);
    }
};
