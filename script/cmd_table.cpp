// The command table and its default handler.
#include "script/cmd_table.h"

#include <cstring>

#include "layer/layer_arrange.h"
#include "layer/layer_cmd.h"
#include "movie/movie.h"
#include "save/slot.h"
#include "script/cmd_args.h"
#include "script/opcodes.h"
#include "script/sys_cmd.h"
#include "script/var_cmd.h"
#include "script/var_decl.h"
#include "screens/screens.h"
#include "sound/sound.h"
#include "text/text.h"

// Maps each opcode to the function that carries it out. CmdInitTable first points the whole table
// at CmdSkip and then replaces the entries that have a command, so a lookup within the table finds
// a handler even for an unused opcode. CmdSkip moves the thread's position past an instruction by
// its record count alone, without decoding the arguments.
PFNCMD apfnCmdHandler[CMD_TABLE_SIZE];

void CmdSkip() {
    if (!CmdFits(sizeof(CMDHEAD))) {
        CmdInternalError();
        return;
    }
    CMDHEAD head;
    memcpy(&head, apbCode[iThread] + aiPc[iThread], sizeof(head));
    // Read as signed, so a count with the top bit set becomes negative and adds no records to the
    // size below.
    int32_t iCount = (int32_t)head.dwArgCount;
    // With three records the size is one CMDHEAD plus three CMDARG; the product is taken in 64
    // bits so that a huge count cannot overflow.
    int64_t cb = (int64_t)sizeof(CMDHEAD) + (iCount > 0 ? (int64_t)sizeof(CMDARG) * iCount : 0);
    // Only the count is updated; the other decoded-argument arrays keep the values of an earlier
    // instruction.
    iArgCount = iCount;
    // Tested before the position moves, so after a report it still points at the instruction's
    // head. CMD_MAX_ARGS is not applied here, as no per-record array is filled.
    if (!CmdFits(cb)) {
        CmdInternalError();
        return;
    }
    aiPc[iThread] += (int)cb;
}

// A command that does nothing still has to step over its own records, or the next instruction
// would be read from the wrong place.
void CmdNop() { CmdSkip(); }

void CmdInitTable() {
    // Has to come before the assignments below, since it overwrites the whole table.
    for (int i = 0; i < CMD_TABLE_SIZE; i++) apfnCmdHandler[i] = CmdSkip;
    // Opcodes 3, 13 to 17, 19, 27, 33, 36, 37, 41 and 60 to 255 have no
    // command and keep CmdSkip on purpose: an instruction with one of them
    // is passed over, arguments and all, and the script goes on.
    apfnCmdHandler[OP_BGM] = CmdBgm;                      // 0
    // The order of these lines is free, as no opcode is assigned twice. The number at the end of
    // each line is the opcode's value.
    apfnCmdHandler[OP_LAYER] = CmdLayer;                  // 1
    apfnCmdHandler[OP_LAYER_SWAP] = CmdLayerSwap;         // 2
    apfnCmdHandler[OP_NOP] = CmdNop;                      // 4
    apfnCmdHandler[OP_LAYER_COPY] = CmdLayerCopy;         // 5
    apfnCmdHandler[OP_LAYER_DELETE] = CmdLayerDelete;     // 6
    apfnCmdHandler[OP_ELSE] = CmdElse;                    // 7
    apfnCmdHandler[OP_END] = CmdEnd;                      // 8
    apfnCmdHandler[OP_ENDIF] = CmdEndIf;                  // 9
    apfnCmdHandler[OP_ENDSUB] = CmdEndSub;                // 10
    apfnCmdHandler[OP_VAR_DECL_FLOAT] = CmdVarDeclFloat;  // 11
    apfnCmdHandler[OP_FRAME_RATE] = CmdFrameRate;         // 12
    apfnCmdHandler[OP_GO] = CmdGo;                        // 18
    apfnCmdHandler[OP_GOSUB] = CmdGoSub;                  // 20
    apfnCmdHandler[OP_IF] = CmdIf;                        // 21
    apfnCmdHandler[OP_VAR_DECL_INT] = CmdVarDeclInt;      // 22
    apfnCmdHandler[OP_INPUT_MODE] = CmdInputMode;         // 23
    apfnCmdHandler[OP_SET_MSG_NO] = CmdSetMsgNo;          // 24
    apfnCmdHandler[OP_VAR_LET] = CmdVarLet;               // 25
    apfnCmdHandler[OP_VAR_DECL_INT64] = CmdVarDeclInt64;  // 26
    apfnCmdHandler[OP_VAR_MATH] = CmdVarMath;             // 28
    apfnCmdHandler[OP_MOUSE_CURSOR] = CmdMouseCursor;     // 29
    apfnCmdHandler[OP_MOVIE_LAYER] = CmdMovieLayer;       // 30
    apfnCmdHandler[OP_MOVIE_PLAY] = CmdMoviePlay;         // 31
    apfnCmdHandler[OP_MOVIE_STOP] = CmdMovieStop;         // 32
    apfnCmdHandler[OP_MESSAGE_END] = CmdMessageEnd;       // 34
    apfnCmdHandler[OP_VAR_RAND] = CmdVarRand;             // 35
    apfnCmdHandler[OP_SCREEN_MODE] = CmdScreenMode;       // 38
    apfnCmdHandler[OP_TEXT_LAYER] = CmdTextLayer;         // 39
    apfnCmdHandler[OP_THREAD] = CmdThread;                // 40
    apfnCmdHandler[OP_WAIT] = CmdWait;                    // 42
    apfnCmdHandler[OP_TEXT] = CmdText;                    // 43
    apfnCmdHandler[OP_PRINT_VALUE] = CmdPrintValue;       // 44
    apfnCmdHandler[OP_MARK_READ] = CmdMarkRead;           // 45
    apfnCmdHandler[OP_OPEN_TITLE] = CmdOpenTitle;         // 46
    apfnCmdHandler[OP_MESSAGE_INPUT] = CmdMessageInput;   // 47
    apfnCmdHandler[OP_OPEN_SHIFT] = CmdOpenShift;         // 48
    apfnCmdHandler[OP_BACK_TO_MOUSOU] = CmdBackToMousou;  // 49
    apfnCmdHandler[OP_OPEN_MOUSOU] = CmdOpenMousou;       // 50
    apfnCmdHandler[OP_BACK_TO_KAISOU] = CmdBackToKaisou;  // 51
    apfnCmdHandler[OP_SOUND] = CmdSound;                  // 52
    apfnCmdHandler[OP_STOP_SOUND] = CmdStopSound;         // 53
    apfnCmdHandler[OP_CHOICE] = CmdChoice;                // 54
    apfnCmdHandler[OP_MARK_RETURN1] = CmdMarkReturn1;     // 55
    apfnCmdHandler[OP_MARK_RETURN2] = CmdMarkReturn2;     // 56
    apfnCmdHandler[OP_LOAD_STATE] = CmdLoadState;         // 57
    apfnCmdHandler[OP_MARK_RETURN4] = CmdMarkReturn4;     // 58
    // The highest opcode with a command. One added above it is silently skipped until it gets a
    // line here.
    apfnCmdHandler[OP_RETURN_TO6] = CmdReturnTo6;         // 59
}
