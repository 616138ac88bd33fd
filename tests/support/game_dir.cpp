/*
 * Gives a test its own folder under /tmp and makes it the current directory until the object is
 * destroyed. The current directory belongs to the whole process, so two such objects must end in
 * the reverse order of their making. The pack directory cache is dropped whenever the folder or a
 * file in it changes through this class.
 */
#include "support/game_dir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "pack/pack_dir.h"

TempGameDir::TempGameDir() {
    char buf[4096];
    // If the old directory cannot be read, m_sOldCwd stays empty and the destructor skips the way
    // back.
    if (getcwd(buf, sizeof(buf))) m_sOldCwd = buf;
    char tmpl[] = "/tmp/qorim-test-XXXXXX";
    // mkdtemp fills in the X's in place, so the template is a writable array. Any failure aborts,
    // because the test would otherwise write into the directory it was started from.
    char* p = mkdtemp(tmpl);
    if (!p) abort();
    m_sPath = p;
    if (chdir(m_sPath.c_str()) != 0) abort();
    // Pack directories are kept by relative path: another folder's packs
    // must be read afresh.
    PackForgetDirectories();
}

TempGameDir::~TempGameDir() {
    if (!m_sOldCwd.empty() && chdir(m_sOldCwd.c_str()) != 0) abort();
    std::error_code ec;
    // With an error code, remove_all reports a failed deletion there instead of throwing out of
    // the destructor.
    std::filesystem::remove_all(m_sPath, ec);
    PackForgetDirectories();
}

void TempGameDir::Write(const std::string& sRelPath, const std::vector<unsigned char>& abData) {
    // sRelPath must be relative: joining an absolute path would discard m_sPath.
    std::filesystem::path full = std::filesystem::path(m_sPath) / sRelPath;
    std::filesystem::create_directories(full.parent_path());
    {
        // The inner block closes the stream, so the bytes are in the file before the pack cache is
        // dropped. An existing file is replaced.
        std::ofstream f(full, std::ios::binary);
        f.write((const char*)abData.data(), (std::streamsize)abData.size());
    }
    PackForgetDirectories();
}

void TempGameDir::Write(const std::string& sRelPath, const std::string& sData) {
    Write(sRelPath, std::vector<unsigned char>(sData.begin(), sData.end()));
}

std::vector<unsigned char> TempGameDir::Read(const std::string& sRelPath) const {
    // A file that cannot be opened reads as empty, just like an empty one; Exists tells them
    // apart.
    std::ifstream f(std::filesystem::path(m_sPath) / sRelPath, std::ios::binary);
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

bool TempGameDir::Exists(const std::string& sRelPath) const {
    return std::filesystem::exists(std::filesystem::path(m_sPath) / sRelPath);
}
