// Writers of the three files that outlive a run: the settings file, the
// read flags and the global save with the extras' unlock flags.
#include "save/global_files.h"

#include <cstring>
#include <vector>

#include "base/config.h"
#include "base/sys.h"
#include "display/display.h"
#include "platform/plat_file.h"
#include "save/save_paths.h"
#include "script/script_load.h"
#include "script/var_store.h"
#include "text/read_flag_blocks.h"

const GLOBALFIELD aGlobalSaveFields[GLOBALSAVE_FIELDS] = {
    {1003, 64},    // aiClearFlag
    {1010, 96},    // aiBgmFlag
    {1016, 4096},  // aiCgFlag
    {1018, 64},    // aiKaisouFlag
    {1019, 64},    // aiMousouFlag
};

static void WriteSettings() {
    stSettings.iFullScreen = bFullScreen;
    int* const apiLive[8] = {&iBgmVolumeLevel, &iSlider2Level,  &iMessageSpeedLevel, &iGlyphQuality,
                             &iFontKind,       &iScreenSetting, &iRightClickAction,  &iSkipMode};
    for (int i = 0; i < 8; i++) stSettings.aiOption[i] = *apiLive[i];
    // A settings file that cannot be written is skipped without a message.
    PlatWriteFileWhole(SETTINGS_FILE, &stSettings, sizeof(stSettings));
}

// The blocks of the scripts in the table, and at least those the file held
// at start-up.
static bool WriteReadFlags(const char* szPath) {
    int n = iScriptCount;
    if (n < iReadFlagBlocksRead) n = iReadFlagBlocksRead;
    if (n < 0) n = 0;
    if (n > READFLAG_BLOCKS) n = READFLAG_BLOCKS;
    std::vector<uint8_t> ab(4 + (size_t)n * READFLAG_BLOCK_SIZE, 0);
    int32_t iCount = n;
    memcpy(ab.data(), &iCount, 4);
    for (int i = 0; i < n; i++) {
        if (abReadFlags[i]) memcpy(&ab[4 + (size_t)i * READFLAG_BLOCK_SIZE], abReadFlags[i], READFLAG_BLOCK_SIZE);
    }
    return PlatWriteFileWhole(szPath, ab.data(), ab.size());
}

// A flag variable declared smaller than its place is written zero-filled to
// the fixed layout.
static bool WriteGlobalSave(const char* szPath) {
    std::vector<uint8_t> ab(GLOBALSAVE_SIZE, 0);
    size_t ofs = 0;
    for (const GLOBALFIELD& f : aGlobalSaveFields) {
        int32_t iCount = 0;
        const int32_t* pBlock = VarInt32Block(f.iVar, &iCount);
        size_t cbHave = pBlock && iCount > 0 ? (size_t)iCount * 4 : 0;
        if (cbHave) memcpy(&ab[ofs], pBlock, cbHave < (size_t)f.cbSize ? cbHave : (size_t)f.cbSize);
        ofs += (size_t)f.cbSize;
    }
    return PlatWriteFileWhole(szPath, ab.data(), ab.size());
}

int SvWriteGlobal() {
    WriteSettings();

    SvMakeSaveFolder();

    char szPath[SV_PATH_MAX];
    if (!SvProgramRelativePath(READFLAG_PATH, szPath, sizeof(szPath)) || !WriteReadFlags(szPath)) {
        SysFormatMessage("[エラー1]\n\nグローバルセーブファイルに\n書き込みできませんでした。");
        SysMessage(szMessage);
    }
    if (!SvProgramRelativePath(GLOBALSAVE_PATH, szPath, sizeof(szPath)) || !WriteGlobalSave(szPath)) {
        SysFormatMessage("[エラー2]\n\nグローバルセーブファイルに\n書き込みできませんでした。");
        SysMessage(szMessage);
    }
    return 0;
}
