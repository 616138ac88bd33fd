// The thread command: a registration table of threads 1..255, each recorded
// with its start point and never run (the main thread is the only one that
// executes). Records are read by position: 0 MODE; with three records, 1 the
// label's text (not used) and 2 the label's resolved jump record.
#include <cstring>

#include "base/sys.h"
#include "script/cmd_args.h"
#include "script/cmd_table.h"
#include "script/script_thread.h"

#define THREAD_LEN_MODE 24   // head and MODE
#define THREAD_LEN_LABEL 56  // head, MODE, the label's text, the jump record
#define THREAD_JUMP_OFS 40
#define THREAD_KEY_SCRIPT 10000000000ull

#define MSG_MODE "%s[%s]\n\n設定できるMODE値は 0 ～ 1 です。"
#define MSG_NO_LABEL "%s[%s]\n\nスレッド生成モードが指定されましたが\n指定ラベルが記述されていません。"
#define MSG_MAIN "%s[%s]\n\nメインスレッドを解放することは出来ません。"
#define MSG_SAME "エラー\n\n同じスレッドが複数生成されました。"
#define MSG_FULL "エラー\n\n生成スレッドが255個を超えました。"
#define MSG_NOT_FOUND "エラー\n\n指定されたラベル名でスレッドを解放できませんでした。"

int64_t ThreadKey(uint32_t dwScript, uint32_t dwPc) {
    // Unsigned: a script number above 922,337,203 would overflow a signed
    // product; the key wraps instead.
    return (int64_t)((uint64_t)dwScript * THREAD_KEY_SCRIPT + dwPc);
}

// The lowest registered slot 1..255 with the key, 0 when none has it.
static int ThreadFind(int64_t iKey) {
    for (int s = 1; s < SCRIPT_THREADS; s++) {
        if (aiThreadActive[s] && aiThreadKey[s] == iKey) return s;
    }
    return 0;
}

static void ThreadSet(int s, int iActive, int64_t iKey, int iScript, int iPc) {
    aiThreadActive[s] = iActive;
    aiThreadKey[s] = iKey;
    aiThreadStartScript[s] = iScript;
    aiThreadStartPc[s] = iPc;
    aiWaitFrames[s] = 0;
    aiWaitMs[s] = 0;
    adwWaitStart[s] = 0;
}

void CmdThread() {
    int t = iThread;
    if (!CmdFits(sizeof(CMDHEAD))) {
        CmdInternalError();
        return;
    }
    int p = aiPc[t];
    CMDHEAD head;
    memcpy(&head, apbCode[t] + p, sizeof(head));
    // Any other record count: no effect, passed over whole.
    if (head.dwArgCount != 1 && head.dwArgCount != 3) {
        CmdSkip();
        return;
    }
    bool bLabel = head.dwArgCount == 3;
    int cb = bLabel ? THREAD_LEN_LABEL : THREAD_LEN_MODE;
    if (!CmdFits(cb)) {
        CmdInternalError();
        return;
    }
    iArgCount = (int)head.dwArgCount;
    CMDARG mode = CmdRecordAt(0);
    CmdStoreRecord(0, mode);
    if (mode.cKind > 2 || !CmdRecordText(mode, szArgText)) {
        CmdInternalError();
        return;
    }
    int32_t iMode = CmdArgInt(0);
    if (iMode < 0 || iMode > 1) {
        CmdError(MSG_MODE, 0);
        return;
    }
    aiPc[t] = p + cb;

    if (!bLabel) {
        // Unregistering without a label means the calling thread, which is
        // always the main thread.
        CmdError(iMode == 0 ? MSG_NO_LABEL : MSG_MAIN, 0);
        return;
    }
    JUMPARG jump;
    memcpy(&jump, apbCode[t] + p + THREAD_JUMP_OFS, sizeof(jump));
    int64_t iKey = ThreadKey(jump.dwScript, jump.dwPc);

    if (iMode == 0) {
        if (ThreadFind(iKey)) {
            SysFail(MSG_SAME);
            return;
        }
        int s = 1;
        while (s < SCRIPT_THREADS && aiThreadActive[s]) s++;
        if (s == SCRIPT_THREADS) {
            SysFail(MSG_FULL);
            return;
        }
        ThreadSet(s, 1, iKey, (int)jump.dwScript, (int)jump.dwPc);
        return;
    }
    int s = ThreadFind(iKey);
    if (!s) {
        SysFail(MSG_NOT_FOUND);
        return;
    }
    ThreadSet(s, 0, 0, 0, 0);
}
