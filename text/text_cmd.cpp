// The text commands: literal text and values into the text queue, the
// read-flag mark and the message end (read flags, skip permission, the
// backlog, the per-message flags or the message hook).
#include <cstdio>
#include <cstring>

#include "base/config.h"
#include "base/engine_vars.h"
#include "base/sys.h"
#include "layer/layer.h"
#include "script/cmd_args.h"
#include "script/cmd_names.h"
#include "script/expr.h"
#include "script/opcodes.h"
#include "script/script_thread.h"
#include "script/var_store.h"
#include "text/read_flag_blocks.h"
#include "text/text.h"

#define MSG_NO_TEXT_LAYER "エラー\n\nテキストレイヤーが指定されていないため、テキストを表示できません。"
#define MSG_TOO_MUCH "文字が多すぎます。"
#define MSG_FLAGS_SCRIPT "[内部エラー001]\n\n既読未読データが不正です。"
#define MSG_FLAGS_MSGNO "[内部エラー002]\n\n既読未読データが不正です。"
#define MSG_FLAGS_SKIP "[内部エラー010]\n\n既読未読データが不正です。"
#define MSG_HOOK_NEST \
    "[スクリプトエラー]\n\n%s のネスト最大数 %d を超えてしまいました。\n\nスクリプトの記述を確認してください"

static inline bool IsLead(uint8_t c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// One queue entry with the layer's colour and size and the current delay.
static void PutEntry(const LAYER* pl, int e, uint8_t cChar, uint8_t cKind) {
    acTextChar[e] = cChar;
    acTextKind[e] = cKind;
    aiTextColor[e] = (int32_t)pl->dwTextColor;
    acTextWidth[e] = pl->cCharWidth;
    acTextHeight[e] = pl->cCharHeight;
    awTextDelay[e] = (uint16_t)(iCharDelay < 0 ? 0 : (iCharDelay > 0xFFFF ? 0xFFFF : iCharDelay));
}

static void QueueSingle(LAYER* pl, uint8_t c) {
    PutEntry(pl, pl->sTextEnd, c, TEXT_KIND_SINGLE);
    pl->sTextEnd++;
}

static void QueueDouble(LAYER* pl, uint8_t a, uint8_t b) {
    PutEntry(pl, pl->sTextEnd, a, TEXT_KIND_DOUBLE);
    PutEntry(pl, pl->sTextEnd + 1, b, TEXT_KIND_END);
    pl->sTextEnd += 2;
}

// Moves past the head and every record of an instruction whose records are
// not decoded. False after the report.
static bool SkipInstruction() {
    ARGMAP m;
    if (!CmdArgBegin(m)) return false;
    aiPc[iThread] += (int)sizeof(CMDARG) * iArgCount;
    return true;
}

void CmdText() {
    ARGMAP m;
    if (!CmdArgBegin(m)) return;
    LAYER* pl = TextActiveLayer();
    if (!pl) {
        SysFail(MSG_NO_TEXT_LAYER);
        return;
    }
    const int t = iThread;
    for (int r = 0; r < iArgCount; r++) {
        // The instruction was checked to lie inside the code, records and all.
        CMDARG arg;
        memcpy(&arg, apbCode[t] + aiPc[t], sizeof(arg));
        aiPc[t] += (int)sizeof(CMDARG);
        // The text is read in place, inside the argument area, at any length.
        if ((int64_t)arg.dwTextOfs + arg.dwTextLen > (int64_t)aiArgTextSize[t]) {
            CmdInternalError();
            return;
        }
        const uint8_t* pb = apbArgText[t] + arg.dwTextOfs;
        const int64_t n = arg.dwTextLen;
        for (int64_t i = 0; i < n; i++) {
            if ((int64_t)pl->sTextEnd + i >= TEXT_QUEUE_LIMIT) {
                SysFail(MSG_TOO_MUCH);
                return;
            }
            if (IsLead(pb[i])) {
                // A lead byte that ends the record has no second byte: dropped.
                if (i + 1 < n) QueueDouble(pl, pb[i], pb[i + 1]);
                i++;
            } else {
                QueueSingle(pl, pb[i]);
            }
        }
        // The end entry keeps the width, height, colour and delay it held.
        if (pl->sTextEnd < TEXT_QUEUE_SIZE) {
            acTextChar[pl->sTextEnd] = 0;
            acTextKind[pl->sTextEnd] = TEXT_KIND_END;
        }
    }
    bTextPrinted = 1;
}

// The full-width form of a character of a formatted number; 0 when there
// is none.
static uint16_t FullWidth(char c) {
    if (c >= '0' && c <= '9') return (uint16_t)(0x824F + (c - '0'));
    if (c >= 'A' && c <= 'Z') return (uint16_t)(0x8260 + (c - 'A'));
    if (c >= 'a' && c <= 'z') return (uint16_t)(0x8281 + (c - 'a'));
    switch (c) {
    case '-':
        return 0x817C;
    case '+':
        return 0x817B;
    case '.':
        return 0x8144;
    case ' ':
        return 0x8140;
    default:
        return 0;
    }
}

void CmdPrintValue() {
    ARGMAP m;
    if (!CmdArgBegin(m)) return;
    const int t = iThread;
    const int iFirst = aiPc[t];
    // Every record is passed; the first one holds the value.
    for (int i = 0; i < iArgCount; i++) {
        if (!CmdArgRecord(i, m)) return;
    }
    if (iArgCount < 1) {
        CmdInternalError();
        return;
    }
    LAYER* pl = TextActiveLayer();
    if (!pl) {
        SysFail(MSG_NO_TEXT_LAYER);
        return;
    }
    // Record 0's text again: later records overwrote the decoding buffer.
    CMDARG a0;
    memcpy(&a0, apbCode[t] + iFirst, sizeof(a0));
    static char szValue[CMD_MAX_TEXT];
    if (!CmdRecordText(a0, szValue)) {
        CmdInternalError();
        return;
    }
    char sz[512];
    if (a0.cKind == 0) {
        snprintf(sz, sizeof(sz), "%lld", (long long)ExprEvalI64(szValue));
    } else {
        snprintf(sz, sizeof(sz), "%f", (double)ExprEvalFloat(szValue));
    }
    if (bQuitRequest) return;
    for (int k = 0; sz[k]; k++) {
        if ((int64_t)pl->sTextEnd + k >= TEXT_QUEUE_LIMIT) {
            SysFail(MSG_TOO_MUCH);
            return;
        }
        uint16_t w = FullWidth(sz[k]);
        if (w) QueueDouble(pl, (uint8_t)(w >> 8), (uint8_t)w);
    }
    if (pl->sTextEnd < TEXT_QUEUE_SIZE) PutEntry(pl, pl->sTextEnd, 0, TEXT_KIND_END);
    bTextPrinted = 1;
}

// The read-flag bitmap of a script number, or null outside 0..511.
static uint8_t* FlagsOf(int s) { return s >= 0 && s < READFLAG_BLOCKS ? abReadFlags[s] : nullptr; }

void CmdMarkRead() {
    if (!SkipInstruction()) return;
    ReadFlagSet(FlagsOf(aiScriptNo[0]), iMsgNo);
    iMsgNo++;
}

static void SetSkipAllowed(int32_t v) {
    if (int32_t* p = VarInt32Cell(VAR_SKIP_ALLOWED)) *p = v;
}

// Calls the message hook like a subroutine returning to the position after
// the message end. False after the report.
static bool CallHook() {
    const int t = 0;
    if (!ScriptPushCall(t, aiPc[t])) {
        SysFail(MSG_HOOK_NEST, CmdName(OP_TEXT_LAYER), SCRIPT_MAX_DEPTH);
        return false;
    }
    if (iMsgHookScript != aiScriptNo[t] && ScriptAttach(t, iMsgHookScript) != 0) return false;
    aiPc[t] = iMsgHookPc;
    return true;
}

void CmdMessageEnd() {
    if (!SkipInstruction()) return;
    if (bTextPrinted != 1) {
        bTextPrinted = 0;
        return;
    }
    const int s = aiScriptNo[0];
    const int n = iMsgNo;
    if (s >= READFLAG_BLOCKS) {
        SysFormatMessage("%s", MSG_FLAGS_SCRIPT);
        SysMessage(szMessage);
    }
    if (n >= 8192) {
        SysFormatMessage("%s", MSG_FLAGS_MSGNO);
        SysMessage(szMessage);
    }
    uint8_t* pbFlags = FlagsOf(s);
    if (pbFlags && n >= 0 && n < 8192) {
        bMsgWasRead = ReadFlagGet(pbFlags, n);
        ReadFlagSet(pbFlags, n);
    } else {
        bMsgWasRead = 0;
    }
    iMsgNo++;

    if (iSkipMode != 2) {
        SetSkipAllowed(1);
    } else if (s >= READFLAG_BLOCKS) {
        SysFormatMessage("%s", MSG_FLAGS_SKIP);
        SysMessage(szMessage);
        SetSkipAllowed(0);
    } else {
        // A message number outside the bitmap counts as unread.
        SetSkipAllowed(ReadFlagGet(pbFlags, iMsgNo));
    }
    bTickEnd = 1;

    LAYER* pl = TextActiveLayer();
    BacklogAppendPage(pl);

    if (bMsgHook == 1) {
        if (!CallHook()) return;
    } else if (pl) {
        if (pl->bTickEndAfterMsg == 1) bTickEnd = 1;
        if (pl->bNewLineAfterMsg == 1) bPendingNewLine = 1;
        if (pl->bClearAfterMsg == 1) bPendingPageClear = 1;
    }
    bTextPrinted = 0;
}
