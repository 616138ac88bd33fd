// Argument decoding and the command error reports.
#include "script/cmd_args.h"

#include <bit>
#include <cstring>

#include "script/expr.h"

// Decodes the argument records that follow an instruction's head in the current thread's code.
// CmdDecodeArgs walks them by a table; a handler can instead call CmdArgBegin once and then
// CmdArgRecord for each record in order. Every record must be evaluated or copied before the next
// is decoded, because szArgText holds a single text. The results lie in globals that the next
// decoded instruction overwrites.
static_assert(std::endian::native == std::endian::little, "records are read in place");

int iArgCount;
int aiArgParam[CMD_MAX_PARAM];
int aiArgKind[CMD_MAX_PARAM];
int aiArgOp[CMD_MAX_PARAM];
int aiArgLen[CMD_MAX_PARAM];
int aiArgOfs[CMD_MAX_PARAM];
int aiArgValue[CMD_MAX_PARAM];
float afArgValue[CMD_MAX_PARAM];
char szArgText[CMD_MAX_TEXT];

#define EVAL_KINDS 3

void CmdError(const char* szFormat, int iParamId) {
    SysFail(szFormat, CmdName(iOpcode), CmdParamName(iOpcode, iParamId));
}

void CmdInternalError() { SysFail("[内部エラー]\n\n%s命令で内部エラーが発生しました。", CmdName(iOpcode)); }

bool CmdFits(int64_t cb) {
    int t = iThread;
    int64_t pc = aiPc[t];
    // Summed in 64 bits, so a large cb cannot wrap round and seem to fit.
    return pc >= 0 && cb >= 0 && pc + cb <= (int64_t)aiCodeSize[t];
}

CMDARG CmdRecordAt(int i) {
    CMDARG arg;
    // Copied out, since a record may start at an address not aligned for CMDARG.
    memcpy(&arg, apbCode[iThread] + aiPc[iThread] + sizeof(CMDHEAD) + sizeof(CMDARG) * (size_t)i, sizeof(arg));
    return arg;
}

void CmdStoreRecord(int i, const CMDARG& arg) {
    if (i < 0 || i >= CMD_MAX_PARAM) return;
    aiArgParam[i] = (int)arg.dwParam;
    aiArgKind[i] = arg.cKind;
    aiArgOp[i] = arg.cOp;
    aiArgLen[i] = (int)arg.dwTextLen;
    aiArgOfs[i] = (int)arg.dwTextOfs;
}

bool CmdRecordText(const CMDARG& arg, char* szOut) {
    int t = iThread;
    // The longest accepted text is one byte below CMD_MAX_TEXT, which leaves room for the NUL.
    if (arg.dwTextLen >= CMD_MAX_TEXT) return false;
    if ((int64_t)arg.dwTextOfs + arg.dwTextLen > (int64_t)aiArgTextSize[t]) return false;
    if (arg.dwTextLen > 0) memcpy(szOut, apbArgText[t] + arg.dwTextOfs, arg.dwTextLen);
    szOut[arg.dwTextLen] = 0;
    return true;
}

bool CmdArgBegin(ARGMAP abArgMap) {
    memset(abArgMap, ARG_ABSENT, sizeof(ARGMAP));
    if (!CmdFits(sizeof(CMDHEAD))) {
        CmdInternalError();
        return false;
    }
    CMDHEAD head;
    memcpy(&head, apbCode[iThread] + aiPc[iThread], sizeof(head));
    // The whole instruction is checked before the position moves, so a refused one leaves it on
    // the head.
    if (head.dwArgCount > CMD_MAX_ARGS ||
        !CmdFits((int64_t)sizeof(CMDHEAD) + (int64_t)sizeof(CMDARG) * head.dwArgCount)) {
        CmdInternalError();
        return false;
    }
    iArgCount = (int)head.dwArgCount;
    aiPc[iThread] += (int)sizeof(CMDHEAD);
    return true;
}

bool CmdArgRecord(int i, ARGMAP abArgMap) {
    int t = iThread;
    if (i < 0 || i >= CMD_MAX_ARGS || !CmdFits(sizeof(CMDARG))) {
        CmdInternalError();
        return false;
    }
    CMDARG arg;
    memcpy(&arg, apbCode[t] + aiPc[t], sizeof(arg));
    // Both values are used as array indexes later, so they are tested before anything is stored.
    if (arg.dwParam >= CMD_MAX_PARAM || arg.cKind >= EVAL_KINDS) {
        CmdInternalError();
        return false;
    }
    CmdStoreRecord(i, arg);
    if (!CmdRecordText(arg, szArgText)) {
        CmdInternalError();
        return false;
    }
    aiPc[t] += (int)sizeof(CMDARG);
    // If an id occurs twice, the later record wins. Position and map change only once the text has
    // been accepted.
    abArgMap[arg.dwParam] = (uint8_t)i;
    return true;
}

int32_t CmdArgInt(int i) {
    int k = aiArgKind[i];
    int64_t v = apfnArgEvalInt[k >= 0 && k < EVAL_KINDS ? k : 0](szArgText);
    // Keeps the low 32 bits: 0x100000005 becomes 5, and it is this value that CmdDecodeArgs tests
    // against the range.
    aiArgValue[i] = (int32_t)(uint32_t)(uint64_t)v;
    return aiArgValue[i];
}

float CmdArgFloat(int i) {
    int k = aiArgKind[i];
    afArgValue[i] = apfnArgEvalFloat[k >= 0 && k < EVAL_KINDS ? k : 0](szArgText);
    return afArgValue[i];
}

bool CmdDecodeArgs(const CMDARGDEF* aDefs, int cDefs, ARGMAP abArgMap) {
    if (!CmdArgBegin(abArgMap)) return false;
    for (int i = 0; i < iArgCount; i++) {
        if (!CmdArgRecord(i, abArgMap)) return false;
        const CMDARGDEF* pDef = nullptr;
        for (int d = 0; d < cDefs; d++) {
            // There is no break, so the last table row for an id applies.
            if (aDefs[d].iParam == aiArgParam[i]) pDef = &aDefs[d];
        }
        if (!pDef) continue;
        if (pDef->iWant == ARG_INT) {
            int32_t v = CmdArgInt(i);
            if (pDef->szError && (v < pDef->iMin || v > pDef->iMax)) {
                CmdError(pDef->szError, aiArgParam[i]);
                return false;
            }
        } else if (pDef->iWant == ARG_FLOAT) {
            CmdArgFloat(i);
        } else if (pDef->iWant == ARG_TEXT && pDef->pszText) {
            // The extra byte copies the NUL; CmdRecordText has already limited the length.
            memcpy(pDef->pszText, szArgText, (size_t)aiArgLen[i] + 1);
        }
    }
    return true;
}
