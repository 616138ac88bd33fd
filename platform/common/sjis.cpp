// Shift-JIS byte helpers, and Shift-JIS <-> UTF-8 through glibc iconv.
// "CP932" and not "SHIFT_JIS": the latter maps 0x5C to the yen sign and
// refuses some characters.
#include "platform/plat_text.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

// One converter each way per thread, opened on first use: opening one costs
// more than most conversions.
struct SJISCONVERTERS {
    iconv_t cdToUtf8 = (iconv_t)-1;
    iconv_t cdToSjis = (iconv_t)-1;
    ~SJISCONVERTERS() {
        if (cdToUtf8 != (iconv_t)-1) iconv_close(cdToUtf8);
        if (cdToSjis != (iconv_t)-1) iconv_close(cdToSjis);
    }
};
static thread_local SJISCONVERTERS t_converters;

static bool Convert(bool bToUtf8, const char* szIn, std::string* pOut, bool bReplace) {
    pOut->clear();
    iconv_t* pcd = bToUtf8 ? &t_converters.cdToUtf8 : &t_converters.cdToSjis;
    if (*pcd == (iconv_t)-1) *pcd = bToUtf8 ? iconv_open("UTF-8", "CP932") : iconv_open("CP932", "UTF-8");
    iconv_t cd = *pcd;
    if (cd == (iconv_t)-1) {
        return false;
    }
    // Back to the initial state, whatever an earlier failed conversion left.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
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
    return bOk;
}

std::string PlatSjisToUtf8(const char* szSjis) {
    std::string s;
    Convert(true, szSjis, &s, true);
    return s;
}

bool PlatUtf8ToSjis(const char* szUtf8, std::string* pOut) { return Convert(false, szUtf8, pOut, false); }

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
