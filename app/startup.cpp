// The start-up step, run by the first frame tick: the scenario's own
// tables, the read flags, the global save and the initial full screen.
#include "app/startup.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/input.h"
#include "base/config.h"
#include "base/frame_clock.h"
#include "base/sys.h"
#include "display/display.h"
#include "pack/pack.h"
#include "platform/plat_file.h"
#include "platform/plat_path.h"
#include "platform/plat_time.h"
#include "save/global_files.h"
#include "save/save_paths.h"
#include "save/stale_temps.h"
#include "script/cmd_names.h"
#include "script/script_file.h"
#include "script/script_load.h"
#include "script/script_thread.h"
#include "script/var_store.h"
#include "text/read_flag_blocks.h"
#include "text/text.h"

#define READFLAG_FILE "save\\ml.dat"

// Step 2: the command and parameter names.
static int LoadCommandNames() {
    int32_t iCount = 0;
    if (PackReadFile(CMDNAME_FILE, PACK_QSBIN, 0, 4, &iCount, sizeof(iCount), 1) != 0) return 1;
    int cbWhole = dwPackDataSize;
    int cbRest = cbWhole > 4 ? cbWhole - 4 : 0;
    uint8_t* pRest = (uint8_t*)malloc((size_t)cbRest + 1);
    if (!pRest || (cbRest > 0 && PackReadFile(CMDNAME_FILE, PACK_QSBIN, 4, cbRest, pRest, cbRest, 1) != 0)) {
        free(pRest);
        SysFail("[読込エラー]\n\nqscom.dat ファイルが読み込めませんでした。");
        return 1;
    }
    // A file that does not hold its records is reported by the decoder.
    int r = CmdLoadNames(pRest, (size_t)cbRest, iCount);
    free(pRest);
    return r == 0 ? 0 : 1;
}

// Step 5: the read flags of the last run, when there are any.
static int LoadReadFlags() {
    char szHost[SV_PATH_MAX];
    if (!PlatFindGameFile(READFLAG_FILE, szHost, sizeof(szHost))) return 0;
    if (PackReadFile(READFLAG_FILE, "", 0, 0, nullptr, 0, 1) != 0) return -1;
    uint8_t* pData = pPackData;
    int64_t cbData = dwPackDataSize;
    int32_t n = 0;
    if (cbData >= 4) memcpy(&n, pData, 4);
    for (int64_t i = 0; i < n && i < READFLAG_BLOCKS; i++) {
        int64_t ofs = 4 + i * READFLAG_BLOCK_SIZE;
        if (ofs + READFLAG_BLOCK_SIZE > cbData) break;
        memcpy(abReadFlags[i], pData + ofs, READFLAG_BLOCK_SIZE);
        iReadFlagBlocksRead = (int)i + 1;
    }
    free(pData);
    pPackData = nullptr;
    return 0;
}

// Step 9: the unlock flags, each read limited to the variable's own size; a
// short file fills what it holds. A file that is there but cannot be read
// (no permission, a folder, a pipe) stops the start-up as an unreadable
// read-flag file does, so that the way out never writes zeros over it.
// Returns 0, or -1 after the message and the quit request.
static int LoadGlobalSave() {
    char szPath[SV_PATH_MAX];
    if (!SvProgramRelativePath(GLOBALSAVE_PATH, szPath, sizeof(szPath))) return 0;
    FILE* f = PlatOpenRead(szPath);
    if (!f) {
        if (!PlatPathExists(szPath)) return 0;
        SysFail(PACK_MSG_LOOSE_OPEN, GLOBALSAVE_NAME);
        return -1;
    }
    for (const GLOBALFIELD& fld : aGlobalSaveFields) {
        uint8_t ab[GLOBALSAVE_SIZE];
        size_t cbRead = fread(ab, 1, (size_t)fld.cbSize, f);
        int32_t iCount = 0;
        int32_t* pBlock = VarInt32Block(fld.iVar, &iCount);
        size_t cbVar = pBlock && iCount > 0 ? (size_t)iCount * 4 : 0;
        size_t cb = cbRead < cbVar ? cbRead : cbVar;
        if (cb) memcpy(pBlock, ab, cb);
    }
    fclose(f);
    return 0;
}

int SysStartup() {
    InputFlushKeys();

    if (LoadCommandNames() != 0) return 1;
    if (ScriptLoadTable() != 0) return 1;

    if (!TextAllocReadFlags()) {
        SysFail("[エラーK1]メモリ不足です。");
        return 1;
    }
    if (LoadReadFlags() != 0) return -1;

    if (VarLoadHeader() != 0) return 1;

    aiPc[0] = 0;
    if (ScriptRead(0, aiScriptNo[0]) != 0) return 1;

    SvMakeSaveFolder();
    SvRemoveStaleTemps();
    if (LoadGlobalSave() != 0) return -1;

    if (bStartFullScreen == 1) {
        bFullScreen = 1;
        if (DispApplyMode()) {
            // Let the display settle before the first frame is presented.
            uint32_t dwStart = PlatTimeMs();
            while (PlatTimeMs() - dwStart < 1500) PlatSleep(10);
        }
    }

    if (int32_t* p = VarInt32Cell(1007)) *p = iGlyphQuality;
    if (int32_t* p = VarInt32Cell(1008)) *p = iBgmVolumeLevel;

    bRedraw = 1;
    iMsgNo = 1;
    bMsgWasRead = 0;
    iTickMode = 2;
    return 0;
}
