// Writing, listing and extracting QPF packs on the build machine.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One entry to store: its game name (Shift-JIS, '\' between components), its
// bytes, and whether to store them as a zlib stream.
struct QPFINPUT {
    std::string sName;
    std::vector<uint8_t> abData;
    bool bCompress;
};

// One directory record as listed.
struct QPFLISTED {
    std::string sName;  // Shift-JIS, as stored
    int32_t iCompressed;
    uint32_t dwUnpackedSize;
    uint32_t dwStoredSize;
    uint32_t dwOffset;
};

// Builds a whole pack image: the header, the directory in the given order,
// then the entries' bytes in the same order. False with a reason when a name
// does not fit its record or the pack would pass 4 GiB.
bool QpfBuild(const std::vector<QPFINPUT>& aEntries, std::vector<uint8_t>* pPack, std::string* pError);

// Reads the directory of a pack image, checked against the image's size.
bool QpfList(const std::vector<uint8_t>& abPack, std::vector<QPFLISTED>* pEntries, std::string* pError);

// Finds szName (Shift-JIS, ASCII case ignored, as the game does) and gives
// its bytes, inflated when stored compressed.
bool QpfExtract(const std::vector<uint8_t>& abPack, const char* szName, std::vector<uint8_t>* pData,
                std::string* pError);

// Whole host files.
bool QpfReadHostFile(const char* szPath, std::vector<uint8_t>* pData, std::string* pError);
bool QpfWriteHostFile(const char* szPath, const std::vector<uint8_t>& abData, std::string* pError);
