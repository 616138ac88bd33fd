// The compiled-script formats: file head, instruction head, argument
// record, resolved jump record, the script table and the command-name file.
// Shared by the engine and the assembler.
#pragma once
#include <cstddef>
#include <cstdint>

// "qsbin\qst%05d.dat": SCRIPTHEADER, then the code, then the argument text.
struct SCRIPTHEADER {
    uint8_t abReserved0[8];
    uint32_t dwCodeSize;
    uint32_t dwArgTextSize;
    uint8_t abReserved1[16];
};
static_assert(sizeof(SCRIPTHEADER) == 32);
static_assert(offsetof(SCRIPTHEADER, dwCodeSize) == 8);
static_assert(offsetof(SCRIPTHEADER, dwArgTextSize) == 12);

// One instruction: CMDHEAD, then dwArgCount argument records.
struct CMDHEAD {
    uint8_t cOpcode;
    uint8_t abReserved[3];
    uint32_t dwArgCount;
};
static_assert(sizeof(CMDHEAD) == 8);

struct CMDARG {
    uint32_t dwParam;  // parameter id (or a code in the fixed layouts)
    uint8_t cKind;     // 0 integer expression, 1 and 2 floating expression
    uint8_t cOp;       // 0 =, 1 +=, 2 -=, 3 *=, 4 /=
    uint8_t abReserved[2];
    uint32_t dwTextLen;  // length of the text (or a number in the fixed layouts)
    uint32_t dwTextOfs;  // offset of the text in the argument-text area
};
static_assert(sizeof(CMDARG) == 16);
static_assert(offsetof(CMDARG, cKind) == 4);
static_assert(offsetof(CMDARG, dwTextLen) == 8);

// The resolved target of GO, GOSUB and the thread command.
struct JUMPARG {
    uint32_t dwReserved;
    uint32_t dwScript;
    uint32_t dwPc;
    uint32_t dwIfDepth;
};
static_assert(sizeof(JUMPARG) == 16);

// "qsbin\qst.dat".
struct SCRIPTTABLE {
    int32_t iScriptCount;
    int32_t iStartScript;
    int32_t iUnused;
    int32_t iVersion;  // 119
};
static_assert(sizeof(SCRIPTTABLE) == 16);

#define SCRIPT_VERSION 119
#define SCRIPT_FILE_FMT "qsbin\\qst%05d.dat"
#define SCRIPT_TABLE_FILE "qsbin\\qst.dat"
#define VARDECL_FILE "qsbin\\qsh.dat"
#define CMDNAME_FILE "qsbin\\qscom.dat"

// "qsbin\qscom.dat": an int32 count, then CMDDEF records back to back:
// char[32] name, int8 parameter count, 3 bytes skipped, then that many
// char[32] parameter names.
#define CMDDEF_NAME_SIZE 32
#define CMDDEF_HEAD_SIZE 36
#define CMD_NAME_COUNT 128

// Argument-table limits.
#define CMD_MAX_ARGS 128
#define CMD_MAX_PARAM 256
#define CMD_MAX_TEXT 1024
