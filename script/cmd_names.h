// Command and parameter names from "qsbin\qscom.dat", for the messages.
#pragma once
#include <cstddef>
#include <cstdint>

#include "script/script_file.h"

// By opcode, and by opcode and parameter id; NUL-terminated, empty when the
// file names none.
extern char aszCmdName[CMD_NAME_COUNT][CMDDEF_NAME_SIZE];
extern char aszParamName[CMD_NAME_COUNT][CMD_NAME_COUNT][CMDDEF_NAME_SIZE];
extern int8_t acCmdParamCount[CMD_NAME_COUNT];

// Decodes iCount CMDDEF records from the file's bytes after its count
// (pData, cb bytes), never reading past them. A count outside 0..128 or a
// record that runs past the bytes is refused: the message
// "[読込エラー]\n\nqscom.dat ファイルが読み込めませんでした。" is shown, the quit
// request raised and -1 returned (the names decoded before it stay).
// 0 on success.
int CmdLoadNames(const uint8_t* pData, size_t cb, int iCount);

// The name of an opcode / of a parameter, empty outside the tables.
const char* CmdName(int iOp);
const char* CmdParamName(int iOp, int iParam);
