// What writes killed midway left behind: the temporary file beside each file
// the game writes, removed at start-up so that none lingers until the same
// file is written again. Only those exact names are touched.
#include "save/stale_temps.h"

#include "base/config.h"
#include "platform/plat_file.h"
#include "platform/plat_path.h"
#include "save/global_files.h"
#include "save/save_paths.h"
#include "save/slot.h"

static void RemoveBesideProgram(const char* szTail) {
    char szPath[SV_PATH_MAX];
    if (SvProgramRelativePath(szTail, szPath, sizeof(szPath))) PlatRemoveStaleTemp(szPath);
}

void SvRemoveStaleTemps() {
    char szPath[SV_PATH_MAX];
    for (int n = 1; n <= SLOT_COUNT; n++) {
        if (SvSlotHostPath(n, szPath, sizeof(szPath))) PlatRemoveStaleTemp(szPath);
    }
    RemoveBesideProgram(READFLAG_PATH);
    RemoveBesideProgram(GLOBALSAVE_PATH);
    if (PlatNativePath(SETTINGS_FILE, szPath, sizeof(szPath))) PlatRemoveStaleTemp(szPath);
}
