// The CG gallery's fixed tables, taken from the tables built from the name
// list at compile time.
#include "screens/cg_tables.h"

const int8_t (&acCgVariants)[CG_PAGES][CG_SLOTS] = kCgTables.acVariants;
const int32_t (&aiCgFirstId)[CG_PAGES][CG_SLOTS] = kCgTables.aiFirstId;
const int32_t (&aiCgPageStart)[CG_PAGES] = kCgTables.aiPageStart;
const char (&szCgPath)[CG_PATH_ROWS][CG_PATH_SIZE] = kCgTables.aszPath;
const char (&szCgThumbPath)[CG_PATH_ROWS][CG_PATH_SIZE] = kCgTables.aszThumbPath;

const CGFLAGRANGE aCgFlagRange[CG_PREFIXES] = {
    {101, 135}, {201, 232}, {301, 330}, {401, 431}, {501, 533}, {601, 629}, {701, 707},
};

int CgRunningIndex(int p, int s, int v) {
    int i = aiCgPageStart[p] + v;
    for (int k = 0; k < s; k++) i += acCgVariants[p][k];
    return i;
}
