// The CG gallery's fixed tables: how many pictures each slot holds, the
// flag of each slot's first picture, where each page starts, and the file
// names of the full pictures and the thumbnails. All of them are made at
// compile time from one list of picture names, so they cannot disagree.
// The game builder reads the same list to draw the sample's pictures.
#pragma once
#include <cstdint>

#define CG_PAGES 7
#define CG_SLOTS 12
#define CG_PICTURES 197
#define CG_VARIANTS_MAX 6
#define CG_PATH_ROWS 260
#define CG_PATH_SIZE 64
#define CG_NAME_SIZE 24
// The name prefixes (torel, pimu, ...), numbered 1..7 for the flags.
#define CG_PREFIXES 7

// The pictures in gallery order, page by page: the slots of a page apart by
// ';', the variants of one slot by ','. The pictures of prefix k take the
// flags k x 100 + 1, k x 100 + 2, ... in this order.
inline constexpr const char* kaszCgPageNames[CG_PAGES] = {
    "torel_ev1; torel_ev2; torel_ev3a, torel_ev3b, torel_ev3c, torel_ev3d, torel_ev3e, torel_ev3f;"
    " torel_lh1a, torel_lh1b; torel_lh2a, torel_lh2b, torel_lh2c, torel_lh2d; torel_sh1a, torel_sh1b,"
    " torel_sh1c; torel_sh2; torel_sh3a, torel_sh3b; torel_fh1a, torel_fh1b, torel_fh1c; torel_fh2a1,"
    " torel_fh2a2, torel_fh2a3, torel_fh2b1, torel_fh2b2, torel_fh2b3; torel_fh3a, torel_fh3b, torel_fh3c;"
    " torel_k1",
    "torel_k2; torel_ed; pimu_ev1; pimu_ev2; pimu_ev3; pimu_lh1a, pimu_lh1b, pimu_lh1c, pimu_lh1d; pimu_lh2a,"
    " pimu_lh2b, pimu_lh2c, pimu_lh2d, pimu_lh2e; pimu_sh1a, pimu_sh1b, pimu_sh1c; pimu_sh2a, pimu_sh2b,"
    " pimu_sh2c; pimu_sh3a, pimu_sh3b; pimu_fh1a, pimu_fh1b, pimu_fh1c; pimu_fh2a, pimu_fh2b, pimu_fh2c,"
    " pimu_fh2d",
    "pimu_fh3a, pimu_fh3b; pimu_k1; pimu_k2; pimu_ed; sorre_ev1a, sorre_ev1b, sorre_ev1c; sorre_ev2;"
    " sorre_ev3; sorre_lh1a, sorre_lh1b, sorre_lh1c; sorre_lh2a, sorre_lh2b, sorre_lh2c, sorre_lh2d;"
    " sorre_sh1; sorre_sh2a, sorre_sh2b, sorre_sh2c; sorre_sh3a, sorre_sh3b",
    "sorre_fh1a, sorre_fh1b, sorre_fh1c; sorre_fh2a, sorre_fh2b, sorre_fh2c; sorre_fh3a, sorre_fh3b;"
    " sorre_k1; sorre_k2; sorre_eda, sorre_edb; dalvi_ev1; dalvi_ev2; dalvi_ev3; dalvi_lh1, dalvi_lh1a,"
    " dalvi_lh1b, dalvi_lh1c, dalvi_lh1d; dalvi_lh2a, dalvi_lh2b, dalvi_lh2c; dalvi_sh1a, dalvi_sh1b,"
    " dalvi_sh1c",
    "dalvi_sh2a, dalvi_sh2b; dalvi_sh3a, dalvi_sh3b; dalvi_fh1a, dalvi_fh1b, dalvi_fh1c; dalvi_fh2a,"
    " dalvi_fh2b, dalvi_fh2c; dalvi_fh3a, dalvi_fh3b, dalvi_fh3c; dalvi_k1; dalvi_k2; dalvi_eda, dalvi_edb;"
    " ubeth_ev1a, ubeth_ev1b; ubeth_ev2; ubeth_lh1a, ubeth_lh1b, ubeth_lh1c, ubeth_lh1d; ubeth_lh2a,"
    " ubeth_lh2b, ubeth_lh2c",
    "ubeth_sh1a, ubeth_sh1b, ubeth_sh1c; ubeth_sh2a1, ubeth_sh2a2, ubeth_sh2a3, ubeth_sh2b1, ubeth_sh2b2,"
    " ubeth_sh2b3; ubeth_sh3; ubeth_fh1a, ubeth_fh1b, ubeth_fh1c, ubeth_fh1d; ubeth_fh2a, ubeth_fh2b,"
    " ubeth_fh2c; ubeth_fh3a, ubeth_fh3b, ubeth_fh3c; ubeth_k1; ubeth_k2; ubeth_ed; fenra_ev1; fenra_lh1a,"
    " fenra_lh1b, fenra_lh1c, fenra_lh1d; fenra_lh2a, fenra_lh2b, fenra_lh2c",
    "fenra_sh1a, fenra_sh1b, fenra_sh1c; fenra_sh2a, fenra_sh2b; fenra_sh3a, fenra_sh3b, fenra_sh3c;"
    " fenra_fh1a, fenra_fh1b, fenra_fh1c; fenra_fh2a, fenra_fh2b, fenra_fh2c; fenra_fh3a, fenra_fh3b,"
    " fenra_fh3c; fenra_k1; fenra_k2; fenra_eda, fenra_edb; cosmel_ev1a, cosmel_ev1b; cosmel_sh1a,"
    " cosmel_sh1b, cosmel_sh1c; cosmel_sh2a, cosmel_sh2b",
};
inline constexpr const char* kaszCgPrefix[CG_PREFIXES] = {"torel", "pimu",  "sorre", "dalvi",
                                                          "ubeth", "fenra", "cosmel"};

struct CGTABLES {
    int8_t acVariants[CG_PAGES][CG_SLOTS];
    int32_t aiFirstId[CG_PAGES][CG_SLOTS];
    int32_t aiPageStart[CG_PAGES];
    char aszPath[CG_PATH_ROWS][CG_PATH_SIZE];       // "cg\ev\<name>.bmp"; rows 197.. empty
    char aszThumbPath[CG_PATH_ROWS][CG_PATH_SIZE];  // "cg\ev_s\<name>.bmp" at a slot's first picture
    char aszName[CG_PICTURES][CG_NAME_SIZE];        // the bare names, by running index
    int32_t aiFlag[CG_PICTURES];                    // the flag of each picture, by running index
    int iCount;                                     // names read: CG_PICTURES
    bool bBad;                                      // a name too long, a slot too large, a prefix unknown
};

namespace cg_detail {

constexpr bool IsNameChar(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; }

constexpr int PrefixNumber(const char* sz) {
    for (int k = 0; k < CG_PREFIXES; k++) {
        const char* p = kaszCgPrefix[k];
        int i = 0;
        while (p[i] && sz[i] == p[i]) i++;
        if (!p[i] && sz[i] == '_') return k + 1;
    }
    return 0;
}

constexpr void Join(char* pd, const char* szHead, const char* szName, const char* szTail) {
    const char* const asz[3] = {szHead, szName, szTail};
    int n = 0;
    for (const char* s : asz) {
        for (int i = 0; s[i]; i++) pd[n++] = s[i];
    }
    pd[n] = 0;
}

constexpr CGTABLES Build() {
    CGTABLES t{};
    int aiNextFlag[CG_PREFIXES + 1] = {};
    for (int p = 0; p < CG_PAGES; p++) {
        t.aiPageStart[p] = t.iCount;
        int s = 0, v = 0;
        for (const char* q = kaszCgPageNames[p];;) {
            while (*q == ' ') q++;
            char szName[CG_NAME_SIZE] = {};
            int n = 0;
            while (IsNameChar(*q) && n < CG_NAME_SIZE - 1) szName[n++] = *q++;
            const int k = PrefixNumber(szName);
            if (n == 0 || IsNameChar(*q) || k == 0 || s >= CG_SLOTS || v >= CG_VARIANTS_MAX ||
                t.iCount >= CG_PICTURES) {
                t.bBad = true;
                return t;
            }
            const int i = t.iCount++;
            t.aiFlag[i] = k * 100 + ++aiNextFlag[k];
            Join(t.aszName[i], "", szName, "");
            Join(t.aszPath[i], "cg\\ev\\", szName, ".bmp");
            if (v == 0) {
                t.aiFirstId[p][s] = t.aiFlag[i];
                Join(t.aszThumbPath[i], "cg\\ev_s\\", szName, ".bmp");
            }
            t.acVariants[p][s] = (int8_t)++v;
            while (*q == ' ') q++;
            if (*q == ',') {
                q++;
            } else if (*q == ';' || *q == 0) {
                s++;
                v = 0;
                if (*q++ == 0) break;
            } else {
                t.bBad = true;
                return t;
            }
        }
        if (s != CG_SLOTS) t.bBad = true;
    }
    if (t.iCount != CG_PICTURES) t.bBad = true;
    return t;
}

}  // namespace cg_detail

inline constexpr CGTABLES kCgTables = cg_detail::Build();
static_assert(!kCgTables.bBad, "the gallery's name list must give 7 pages of 12 slots, 197 names");

// The tables under their own names (cg_tables.cpp).
extern const int8_t (&acCgVariants)[CG_PAGES][CG_SLOTS];
extern const int32_t (&aiCgFirstId)[CG_PAGES][CG_SLOTS];
extern const int32_t (&aiCgPageStart)[CG_PAGES];
extern const char (&szCgPath)[CG_PATH_ROWS][CG_PATH_SIZE];
extern const char (&szCgThumbPath)[CG_PATH_ROWS][CG_PATH_SIZE];

// The flags the share seen counts: prefix k's pictures, k x 100 + 1 on.
struct CGFLAGRANGE {
    int32_t iFirst, iLast;
};
extern const CGFLAGRANGE aCgFlagRange[CG_PREFIXES];

// The running index of variant v of slot s on page p.
int CgRunningIndex(int p, int s, int v);
