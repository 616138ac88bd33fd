// A temporary game folder made the current directory for one test.
#pragma once
#include <string>
#include <vector>

class TempGameDir {
public:
    TempGameDir();
    ~TempGameDir();
    const std::string& Path() const { return m_sPath; }
    // Writes a file under the game folder (host path with '/').
    void Write(const std::string& sRelPath, const std::vector<unsigned char>& abData);
    void Write(const std::string& sRelPath, const std::string& sData);
    std::vector<unsigned char> Read(const std::string& sRelPath) const;
    bool Exists(const std::string& sRelPath) const;

private:
    std::string m_sPath;
    std::string m_sOldCwd;
};
