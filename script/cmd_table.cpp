// The command table and its default handler.
#include "script/cmd_table.h"

#include <cstring>

#include "script/cmd_args.h"
#include "script/script_thread.h"

PFNCMD apfnCmdHandler[CMD_TABLE_SIZE];

void CmdSkip() {
    if (!CmdFits(sizeof(CMDHEAD))) {
        CmdInternalError();
        return;
    }
    CMDHEAD head;
    memcpy(&head, apbCode[iThread] + aiPc[iThread], sizeof(head));
    int32_t iCount = (int32_t)head.dwArgCount;
    int64_t cb = (int64_t)sizeof(CMDHEAD) + (iCount > 0 ? (int64_t)sizeof(CMDARG) * iCount : 0);
    iArgCount = iCount;
    if (!CmdFits(cb)) {
        CmdInternalError();
        return;
    }
    aiPc[iThread] += (int)cb;
}

void CmdNop() { CmdSkip(); }
