// Control flow: IF/ELSE/ENDIF, GO, GOSUB/ENDSUB, END and the message
// number. The compiler has resolved every label and block end, so nothing
// here searches the code; all records are read by position. Jump targets
// are not checked here: the runner bounds every position at its next fetch.
#include <cstring>

#include "base/sys.h"
#include "save/global_files.h"
#include "script/cmd_args.h"
#include "script/cmd_table.h"
#include "script/expr.h"
#include "script/opcodes.h"
#include "script/script_thread.h"
#include "text/text.h"

#define IF_LEN 72
#define JUMP_LEN 40
#define JUMP_REC_OFS 24
#define MSGNO_LEN 24

enum { CMP_LT = 5, CMP_LE, CMP_GT, CMP_GE, CMP_NE, CMP_EQ };

#define MSG_IF_INTERNAL "[内部エラー1]\n\nIF命令で内部エラーが発生しました。"
#define MSG_GO_INTERNAL1 "[内部エラー1]\n\nGO命令で内部エラーが発生しました。"
#define MSG_GO_INTERNAL2 "[内部エラー2]\n\nGO命令で内部エラーが発生しました。"
#define MSG_GOSUB_INTERNAL "[内部エラー]\n\nGOSUB命令で内部エラーが発生しました。"
#define MSG_NEST_LIMIT \
    "[スクリプトエラー]\n\n%s のネスト最大数 %d を超えてしまいました。\n\nスクリプトの記述を確認してください。"

template <typename T>
static bool Compare(uint32_t dwCode, T l, T r) {
    switch (dwCode) {
    case CMP_LT:
        return l < r;
    case CMP_LE:
        return l <= r;
    case CMP_GT:
        return l > r;
    case CMP_GE:
        return l >= r;
    case CMP_NE:
        return l != r;
    case CMP_EQ:
        return l == r;
    default:
        return false;
    }
}

static JUMPARG JumpRecord() {
    JUMPARG j;
    memcpy(&j, apbCode[iThread] + aiPc[iThread] + JUMP_REC_OFS, sizeof(j));
    return j;
}

void CmdIf() {
    int t = iThread;
    if (!CmdFits(IF_LEN)) {
        SysFail(MSG_IF_INTERNAL);
        return;
    }
    CMDARG a[4];
    for (int i = 0; i < 4; i++) {
        a[i] = CmdRecordAt(i);
        CmdStoreRecord(i, a[i]);
    }
    char szLeft[CMD_MAX_TEXT], szRight[CMD_MAX_TEXT];
    bool bCompares = a[0].cKind <= 1;
    if (!CmdRecordText(a[0], szLeft) || !CmdRecordText(a[1], szRight) || (bCompares && a[1].cKind > 2)) {
        SysFail(MSG_IF_INTERNAL);
        return;
    }
    aiPc[t] += IF_LEN;

    int d = aiIfDepth[t];
    if (d < 0 || d >= SCRIPT_MAX_DEPTH) {
        SysFail(MSG_IF_INTERNAL);
        return;
    }
    aaiIfEndPc[t][d] = (int)a[3].dwTextLen;
    aiIfDepth[t] = d + 1;
    if (d + 1 >= SCRIPT_MAX_DEPTH) {
        SysFail(MSG_IF_INTERNAL);
        return;
    }

    // The left side is evaluated before the right; kinds 2 and above
    // compare nothing and are true.
    bool bTrue = true;
    if (a[0].cKind == 0) {
        int64_t l = ExprEvalI64(szLeft);
        int64_t r = apfnArgEvalInt[a[1].cKind](szRight);
        bTrue = Compare(a[0].dwParam, l, r);
    } else if (a[0].cKind == 1) {
        float l = ExprEvalFloat(szLeft);
        float r = apfnArgEvalFloat[a[1].cKind](szRight);
        bTrue = Compare(a[0].dwParam, l, r);
    }
    if (bTrue) return;
    if (a[2].dwTextLen != 0) {
        // The ELSE branch; its ENDIF closes the block.
        aiPc[t] = (int)a[2].dwTextLen;
        return;
    }
    aiPc[t] = (int)a[3].dwTextLen;
    aiIfDepth[t] = d;
    aaiIfEndPc[t][d] = 0;
}

void CmdElse() {
    // Reached at the end of the true branch: on past the ENDIF.
    int t = iThread;
    int d = aiIfDepth[t];
    if (d <= 0 || d > SCRIPT_MAX_DEPTH) {
        SysFail("ELSE[]エラー\n\n%s[] に対応する %s[] が見つかりません。", CmdName(OP_ELSE), CmdName(OP_IF));
        return;
    }
    aiPc[t] = aaiIfEndPc[t][d - 1];
    aaiIfEndPc[t][d - 1] = 0;
    aiIfDepth[t] = d - 1;
}

void CmdEndIf() {
    int t = iThread;
    aiPc[t] += (int)sizeof(CMDHEAD);
    int d = aiIfDepth[t];
    if (d <= 0 || d > SCRIPT_MAX_DEPTH) {
        SysFail("ENDIF[]エラー\n\n%s[] に対応する %s[] が見つかりません。", CmdName(OP_ENDIF), CmdName(OP_IF));
        return;
    }
    aaiIfEndPc[t][d - 1] = 0;
    aiIfDepth[t] = d - 1;
}

void CmdGo() {
    int t = iThread;
    if (!CmdFits(JUMP_LEN)) {
        SysFail(MSG_GO_INTERNAL1);
        return;
    }
    CMDARG a0 = CmdRecordAt(0);
    CmdStoreRecord(0, a0);
    JUMPARG j = JumpRecord();
    aiPc[t] += JUMP_REC_OFS;
    if (a0.dwParam != 0) {
        SysFail(MSG_GO_INTERNAL1);
        return;
    }
    // A failed attach has reported and leaves the thread where it was.
    if (ScriptAttach(t, (int)j.dwScript) != 0) return;
    aiPc[t] = (int)j.dwPc;

    // The compiler counts a label's depth from the start of its subroutine;
    // the innermost frame supplies the depth the subroutine was entered at.
    int c = aiCallDepth[t];
    int64_t iDepth = j.dwIfDepth;
    if (c > 0 && c <= SCRIPT_MAX_DEPTH) iDepth += aaiCallRetIfDepth[t][c - 1];
    if (c < 0 || c > SCRIPT_MAX_DEPTH || iDepth < 0 || iDepth >= SCRIPT_MAX_DEPTH) {
        SysFail(MSG_GO_INTERNAL2);
        return;
    }
    aiIfDepth[t] = (int)iDepth;
    for (int d = (int)iDepth; d < SCRIPT_MAX_DEPTH; d++) aaiIfEndPc[t][d] = 0;
}

bool ScriptPushCall(int t, int iRetPc) {
    int c = aiCallDepth[t];
    if (c < 0 || c >= SCRIPT_MAX_DEPTH) return false;
    aaiCallRetPc[t][c] = iRetPc;
    aaiCallRetScript[t][c] = aiScriptNo[t];
    aaiCallRetIfDepth[t][c] = aiIfDepth[t];
    aaiCallRetMsgNo[t][c] = iMsgNo;
    iMsgNo = 1;
    aiCallDepth[t] = c + 1;
    // 255 nested calls work; the 256th is refused.
    return c + 1 < SCRIPT_MAX_DEPTH;
}

void CmdGoSub() {
    int t = iThread;
    if (!CmdFits(JUMP_LEN)) {
        SysFail(MSG_GOSUB_INTERNAL);
        return;
    }
    CMDARG a0 = CmdRecordAt(0);
    CmdStoreRecord(0, a0);
    JUMPARG j = JumpRecord();
    int p = aiPc[t];
    aiPc[t] = p + JUMP_REC_OFS;
    if (a0.dwParam != 0) {
        SysFail(MSG_GOSUB_INTERNAL);
        return;
    }
    if (!ScriptPushCall(t, p + JUMP_LEN)) {
        aiPc[t] = p + JUMP_LEN;
        SysFail(MSG_NEST_LIMIT, CmdName(OP_GOSUB), SCRIPT_MAX_DEPTH);
        return;
    }
    if (ScriptAttach(t, (int)j.dwScript) != 0) return;
    aiPc[t] = (int)j.dwPc;
}

void CmdEndSub() {
    int t = iThread;
    int c = aiCallDepth[t];
    if (c <= 0 || c > SCRIPT_MAX_DEPTH) {
        SysFail("ENDSUB[]エラー\n\n%s[] に対応する %s[] が見つかりません。", CmdName(OP_ENDSUB), CmdName(OP_GOSUB));
        return;
    }
    c--;
    aiCallDepth[t] = c;
    // The IF depth is not restored: a subroutine closes its blocks itself.
    if (ScriptAttach(t, aaiCallRetScript[t][c]) != 0) return;
    aiPc[t] = aaiCallRetPc[t][c];
    iMsgNo = aaiCallRetMsgNo[t][c];
}

void CmdEnd() {
    // The position stays: the runner stops at its next test and the frame
    // tick closes the program at the end of the tick.
    bClosing = 1;
    bQuitRequest = 1;
    SvWriteGlobal();
}

void CmdSetMsgNo() {
    if (!CmdFits(MSGNO_LEN)) {
        CmdInternalError();
        return;
    }
    CMDARG a0 = CmdRecordAt(0);
    CmdStoreRecord(0, a0);
    iMsgNo = (int)a0.dwTextLen;
    aiPc[iThread] += MSGNO_LEN;
}
