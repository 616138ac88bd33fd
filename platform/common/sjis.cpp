// Shift-JIS byte helpers, and Shift-JIS <-> UTF-8 through glibc iconv.
// "CP932" and not "SHIFT_JIS": the latter maps 0x5C to the yen sign and
// refuses some characters.
#include "platform/plat_text.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

static bool Convert(const char* szTo, const char* szFrom, const char* szIn, std::string* pOut,
                    bool bReplace) {
    pOut->clear();
    iconv_t cd = iconv_open(szTo, szFrom);
    if (cd == (iconv_t)-1) {
        return false;
    }
    bool bOk = true;
    size_t cbIn = strlen(szIn);
    char* pIn = const_cast<char*>(szIn);
    char abOut[256];
    while (cbIn > 0) {
        char* pOutPos = abOut;
        size_t cbOutLeft = sizeof(abOut);
        size_t r = iconv(cd, &pIn, &cbIn, &pOutPos, &cbOutLeft);
        pOut->append(abOut, pOutPos - abOut);
        if (r == (size_t)-1) {
            if (errno == E2BIG) {
                continue;
            }
            bOk = false;
            if (!bReplace) {
                break;
            }
            // EILSEQ or EINVAL: skip one byte and mark it.
            pOut->push_back('?');
            pIn++;
            cbIn--;
        }
    }
    iconv_close(cd);
    return bOk;
}

std::string PlatSjisToUtf8(const char* szSjis) {
    std::string s;
    Convert("UTF-8", "CP932", szSjis, &s, true);
    return s;
}

bool PlatUtf8ToSjis(const char* szUtf8, std::string* pOut) {
    return Convert("CP932", "UTF-8", szUtf8, pOut, false);
}

// ---- byte helpers ----

void SjisReplaceChar(char* sz, char cFrom, char cTo) {
    for (unsigned char* p = (unsigned char*)sz; *p; p++) {
        if (SjisIsLead(*p)) {
            if (p[1] == 0) break;
            p++;
            continue;
        }
        if (*p == (unsigned char)cFrom) *p = (unsigned char)cTo;
    }
}

void SjisCutToFit(char* sz, size_t cchMax) {
    size_t i = 0;
    while (sz[i]) {
        bool bDouble = SjisIsLead((unsigned char)sz[i]);
        size_t cb = bDouble ? 2 : 1;
        if (i + cb > cchMax) {
            sz[i] = 0;
            return;
        }
        if (bDouble && sz[i + 1] == 0) return;  // a lone lead byte at the end that fits
        i += cb;
    }
}
