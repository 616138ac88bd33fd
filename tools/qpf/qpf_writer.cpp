// QPF packs for fixtures and the game builder, on the reader's own records.
#include "tools/qpf/qpf_writer.h"

#include <zlib.h>

#include <cstdio>
#include <cstring>

#include "pack/pack_format.h"
#include "platform/plat_text.h"

// Packs named byte blocks into one image and reads them back, with the image held in memory
// throughout. QpfBuild fixes each entry's offset while it prepares the stored bytes, then copies
// header, directory and data into place. QpfList decodes the directory, and QpfExtract searches
// that list and checks an entry's range before reading it. The host file functions are separate,
// so the pack functions never touch the disk.
static unsigned char LowerAscii(unsigned char c) { return (c >= 'A' && c <= 'Z') ? (unsigned char)(c + 0x20) : c; }

// The reader's comparison: ASCII letters without case, trail bytes exact.
static bool NameEquals(const std::string& sStored, const char* szName) {
    const unsigned char* a = (const unsigned char*)sStored.c_str();
    const unsigned char* b = (const unsigned char*)szName;
    for (size_t i = 0;; i++) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
        if (a[i] == 0) return true;
        // A trail byte can have the value of an ASCII letter, so it must not be folded: 83 41 and
        // 83 61 are two different characters. The lead bytes have already matched here, so both
        // strings step together, and a string ending right after a lead byte is caught before the
        // index passes its end.
        if (SjisIsLead(a[i])) {
            i++;
            if (a[i] != b[i]) return false;
            if (a[i] == 0) return true;
        }
    }
}

// Names are not checked for duplicates; QpfExtract finds the first of them. *pPack is left as it
// was on failure, since it is assigned only after every entry has passed.
bool QpfBuild(const std::vector<QPFINPUT>& aEntries, std::vector<uint8_t>* pPack, std::string* pError) {
    uint64_t cbDir = (uint64_t)PACK_HEADER_SIZE + (uint64_t)aEntries.size() * PACK_ENTRY_SIZE;
    if (aEntries.size() > INT32_MAX || cbDir > UINT32_MAX) {
        *pError = "too many entries";
        return false;
    }
    std::vector<PACKENTRY> aDir(aEntries.size());
    std::vector<std::vector<uint8_t>> aStored(aEntries.size());
    // Positions are counted in 64 bits so that passing the 32-bit limit can be seen before the
    // cast to dwOffset. Entries of 10 and 5 stored bytes start at cbDir and cbDir + 10.
    uint64_t iPos = cbDir;
    for (size_t i = 0; i < aEntries.size(); i++) {
        const QPFINPUT& in = aEntries[i];
        PACKENTRY& e = aDir[i];
        memset(&e, 0, sizeof e);
        // One byte of the field is kept for the ending zero, which the memset supplies. A zero
        // inside the name would cut it short for a reader.
        if (in.sName.empty() || in.sName.size() >= PACK_NAME_SIZE || in.sName.find('\0') != std::string::npos) {
            *pError = "entry name empty or longer than 267 bytes: " + in.sName;
            return false;
        }
        if (in.abData.size() > UINT32_MAX) {
            *pError = "entry larger than 4 GiB: " + in.sName;
            return false;
        }
        memcpy(e.szName, in.sName.data(), in.sName.size());
        e.dwUnpackedSize = (uint32_t)in.abData.size();
        if (in.bCompress) {
            // compressBound gives the worst case; compress2 then sets cbOut to the real length and
            // the buffer is cut to it.
            uLongf cbOut = compressBound((uLong)in.abData.size());
            aStored[i].resize(cbOut);
            if (compress2(aStored[i].data(), &cbOut, in.abData.data(), (uLong)in.abData.size(), Z_BEST_COMPRESSION) !=
                Z_OK) {
                *pError = "zlib failed on " + in.sName;
                return false;
            }
            aStored[i].resize(cbOut);
            e.iCompressed = 1;
        } else {
            aStored[i] = in.abData;
        }
        e.dwStoredSize = (uint32_t)aStored[i].size();
        if (iPos + aStored[i].size() > UINT32_MAX) {
            *pError = "pack larger than 4 GiB";
            return false;
        }
        e.dwOffset = (uint32_t)iPos;
        iPos += aStored[i].size();
    }

    pPack->assign((size_t)iPos, 0);
    PACKHEADER header;
    memset(&header, 0, sizeof header);
    header.iEntryCount = (int32_t)aEntries.size();
    memcpy(pPack->data(), &header, sizeof header);
    for (size_t i = 0; i < aDir.size(); i++) {
        memcpy(pPack->data() + PACK_HEADER_SIZE + i * PACK_ENTRY_SIZE, &aDir[i], sizeof aDir[i]);
        // An empty entry keeps a valid offset, equal to that of the entry after it, but has
        // nothing to copy.
        if (!aStored[i].empty()) memcpy(pPack->data() + aDir[i].dwOffset, aStored[i].data(), aStored[i].size());
    }
    return true;
}

// Only the directory is checked to fit. The offsets and sizes in the records are passed on as
// found, so whoever reads entry data must check them, as QpfExtract does.
bool QpfList(const std::vector<uint8_t>& abPack, std::vector<QPFLISTED>* pEntries, std::string* pError) {
    pEntries->clear();
    if (abPack.size() < PACK_HEADER_SIZE) {
        *pError = "shorter than the pack header";
        return false;
    }
    PACKHEADER header;
    memcpy(&header, abPack.data(), sizeof header);
    // Widened to 64 bits so that the directory size below cannot overflow for a large count.
    int64_t iCount = header.iEntryCount;
    if (iCount < 0 || PACK_HEADER_SIZE + iCount * PACK_ENTRY_SIZE > (int64_t)abPack.size()) {
        *pError = "directory does not fit the pack";
        return false;
    }
    for (int64_t i = 0; i < iCount; i++) {
        PACKENTRY e;
        memcpy(&e, abPack.data() + PACK_HEADER_SIZE + i * PACK_ENTRY_SIZE, sizeof e);
        QPFLISTED l;
        // The length is bounded by the field because a stored name may lack its ending zero.
        l.sName.assign(e.szName, strnlen(e.szName, PACK_NAME_SIZE));
        l.iCompressed = e.iCompressed;
        l.dwUnpackedSize = e.dwUnpackedSize;
        l.dwStoredSize = e.dwStoredSize;
        l.dwOffset = e.dwOffset;
        pEntries->push_back(l);
    }
    return true;
}

bool QpfExtract(const std::vector<uint8_t>& abPack, const char* szName, std::vector<uint8_t>* pData,
                std::string* pError) {
    std::vector<QPFLISTED> aList;
    if (!QpfList(abPack, &aList, pError)) return false;
    for (const QPFLISTED& l : aList) {
        // A name that fills its whole field has no ending zero and is never matched. The first
        // match decides: if its data is broken the call fails and later entries are not tried.
        if (l.sName.size() >= PACK_NAME_SIZE || !NameEquals(l.sName, szName)) continue;
        // For a plain entry the unpacked size is the one used and the stored size is ignored.
        uint64_t cbStored = l.iCompressed ? l.dwStoredSize : l.dwUnpackedSize;
        if ((uint64_t)l.dwOffset + cbStored > abPack.size()) {
            *pError = "entry does not fit the pack";
            return false;
        }
        const uint8_t* pStored = abPack.data() + l.dwOffset;
        if (!l.iCompressed) {
            pData->assign(pStored, pStored + cbStored);
            return true;
        }
        pData->assign(l.dwUnpackedSize, 0);
        // The buffer's capacity on the way in and the number of bytes written on the way out; a
        // stream that inflates to fewer bytes than the directory says is refused.
        uLongf cbOut = l.dwUnpackedSize;
        // uncompress wants a real destination even for an empty entry.
        uint8_t bDummy;
        int iZlib = uncompress(pData->empty() ? &bDummy : pData->data(), &cbOut, pStored, (uLong)cbStored);
        if (iZlib != Z_OK || cbOut != l.dwUnpackedSize) {
            *pError = "zlib stream of the entry is broken";
            return false;
        }
        return true;
    }
    *pError = std::string("no entry named ") + szName;
    return false;
}

bool QpfReadHostFile(const char* szPath, std::vector<uint8_t>* pData, std::string* pError) {
    pData->clear();
    FILE* fp = fopen(szPath, "rb");
    if (!fp) {
        *pError = std::string("cannot open ") + szPath;
        return false;
    }
    uint8_t ab[65536];
    size_t cb;
    while ((cb = fread(ab, 1, sizeof ab, fp)) > 0) pData->insert(pData->end(), ab, ab + cb);
    // fread returns 0 both at the end and on an error, and only ferror tells them apart. After an
    // error *pData may hold the first part of the file.
    bool bOk = !ferror(fp);
    fclose(fp);
    if (!bOk) *pError = std::string("cannot read ") + szPath;
    return bOk;
}

// Written whole to a temporary file beside it, then renamed over the old one.
bool QpfWriteHostFile(const char* szPath, const std::vector<uint8_t>& abData, std::string* pError) {
    std::string sTemp = std::string(szPath) + ".tmp";
    FILE* fp = fopen(sTemp.c_str(), "wb");
    if (!fp) {
        *pError = "cannot create " + sTemp;
        return false;
    }
    bool bOk = abData.empty() || fwrite(abData.data(), 1, abData.size(), fp) == abData.size();
    // fclose writes out what is still buffered, so a full disk may show only here. It stands first
    // in the expression so that the file is closed even after a failed write.
    bOk = (fclose(fp) == 0) && bOk;
    if (bOk && rename(sTemp.c_str(), szPath) != 0) bOk = false;
    if (!bOk) {
        // The old file at szPath has not been touched at this point; only the temporary one goes.
        remove(sTemp.c_str());
        *pError = std::string("cannot write ") + szPath;
    }
    return bOk;
}
