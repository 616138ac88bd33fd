// The command-name file's decoder.
#include "script/cmd_names.h"

#include <cstring>

#include "base/sys.h"

// Holds the command and parameter names used in messages and fills them from the name file.
// CmdLoadNames clears the tables, then walks variable-length records, each a fixed head followed
// by its parameter names. The two lookups give an empty string for an index outside the tables.
char aszCmdName[CMD_NAME_COUNT][CMDDEF_NAME_SIZE];
char aszParamName[CMD_NAME_COUNT][CMD_NAME_COUNT][CMDDEF_NAME_SIZE];
int8_t acCmdParamCount[CMD_NAME_COUNT];

#define CMDDEF_COUNT_OFS 32

// Copies a name field, terminated even when the file left no NUL in it.
static void CopyName(char* szTo, const uint8_t* pFrom) {
    memcpy(szTo, pFrom, CMDDEF_NAME_SIZE);
    szTo[CMDDEF_NAME_SIZE - 1] = 0;
}

int CmdLoadNames(const uint8_t* pData, size_t cb, int iCount) {
    memset(aszCmdName, 0, sizeof(aszCmdName));
    memset(aszParamName, 0, sizeof(aszParamName));
    memset(acCmdParamCount, 0, sizeof(acCmdParamCount));
    bool bOk = iCount >= 0 && iCount <= CMD_NAME_COUNT && (pData || cb == 0);
    size_t ofs = 0;
    for (int i = 0; bOk && i < iCount; i++) {
        // ofs advances only by sizes already checked, so this unsigned subtraction cannot wrap.
        if (cb - ofs < CMDDEF_HEAD_SIZE) {
            bOk = false;
            break;
        }
        const uint8_t* pRec = pData + ofs;
        // The count is a signed byte: 0xFF reads as -1, is stored as such and is followed by no
        // names.
        int8_t cParams = (int8_t)pRec[CMDDEF_COUNT_OFS];
        int iParams = cParams > 0 ? cParams : 0;
        // Dividing the bytes left checks the room for all the names at once, before any is copied.
        if ((cb - ofs - CMDDEF_HEAD_SIZE) / CMDDEF_NAME_SIZE < (size_t)iParams) {
            bOk = false;
            break;
        }
        CopyName(aszCmdName[i], pRec);
        acCmdParamCount[i] = cParams;
        ofs += CMDDEF_HEAD_SIZE;
        for (int j = 0; j < iParams; j++) {
            CopyName(aszParamName[i][j], pData + ofs);
            ofs += CMDDEF_NAME_SIZE;
        }
    }
    if (!bOk) {
        SysFail("[読込エラー]\n\nqscom.dat ファイルが読み込めませんでした。");
        return -1;
    }
    return 0;
}

const char* CmdName(int iOp) { return iOp >= 0 && iOp < CMD_NAME_COUNT ? aszCmdName[iOp] : ""; }

const char* CmdParamName(int iOp, int iParam) {
    if (iOp < 0 || iOp >= CMD_NAME_COUNT || iParam < 0 || iParam >= CMD_NAME_COUNT) return "";
    return aszParamName[iOp][iParam];
}
