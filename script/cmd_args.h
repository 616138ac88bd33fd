// Decoding of an instruction's argument records, shared by the handlers,
// and the command error reports.
#pragma once
#include <cstdint>

#include "base/sys.h"
#include "script/cmd_names.h"
#include "script/script_file.h"
#include "script/script_thread.h"

// The last decoded instruction, by record number.
extern int iArgCount;
extern int aiArgParam[CMD_MAX_PARAM];
extern int aiArgKind[CMD_MAX_PARAM];
extern int aiArgOp[CMD_MAX_PARAM];
extern int aiArgLen[CMD_MAX_PARAM];
extern int aiArgOfs[CMD_MAX_PARAM];
extern int aiArgValue[CMD_MAX_PARAM];    // low 32 bits of the integer value
extern float afArgValue[CMD_MAX_PARAM];  // the value of a record evaluated as floating
// The text of the record being decoded, NUL-terminated.
extern char szArgText[CMD_MAX_TEXT];

// A handler's map from parameter id to record number.
#define ARG_ABSENT 0xFF
typedef uint8_t ARGMAP[CMD_MAX_PARAM];

// ---- record by record (the idiom every decoding handler follows) ----

// Starts on the instruction at the current thread's position: clears the
// map, checks the instruction lies inside the code with at most 128 records,
// sets iArgCount and moves past the head. False after the report.
bool CmdArgBegin(ARGMAP abArgMap);
// Decodes record i (the next one): its fields into the entries, its text
// into szArgText, the position past it, its id into the map. The parameter
// id must be below 256, the kind 0..2 and the text inside the argument area
// and below 1,024 bytes. False after the report.
bool CmdArgRecord(int i, ARGMAP abArgMap);
// Evaluates szArgText by record i's kind: the integer value (its low 32
// bits, also stored in aiArgValue) / the floating value (in afArgValue).
int32_t CmdArgInt(int i);
float CmdArgFloat(int i);

// ---- the whole instruction by a table ----

enum { ARG_INT = 1, ARG_FLOAT, ARG_TEXT };

struct CMDARGDEF {
    int iParam;           // parameter id
    int iWant;            // ARG_INT, ARG_FLOAT or ARG_TEXT
    int32_t iMin, iMax;   // ARG_INT: the allowed values
    const char* szError;  // ARG_INT: the range error ("%s[%s]\n\n..."), null: no test
    char* pszText;        // ARG_TEXT: the handler's buffer of CMD_MAX_TEXT bytes
};

// Decodes every record in order; each parameter of the table is evaluated
// (and range-tested) or copied as its record is decoded, any other id is
// only mapped. A failed test is reported naming its parameter and ends the
// decoding. False after any report.
bool CmdDecodeArgs(const CMDARGDEF* aDefs, int cDefs, ARGMAP abArgMap);

// ---- fixed-layout instructions ----

// Whether the cb bytes from the current thread's position lie in its code.
bool CmdFits(int64_t cb);
// Record i of the instruction at the position (after CmdFits).
CMDARG CmdRecordAt(int i);
// Stores a record into decoded entry i.
void CmdStoreRecord(int i, const CMDARG& arg);
// Copies a record's text into szOut (CMD_MAX_TEXT bytes), NUL-terminated;
// false when the text is not inside the argument area or too long.
bool CmdRecordText(const CMDARG& arg, char* szOut);

// ---- reports ----

// "%s[%s]\n\n..." with the command's name and the parameter's name, the
// message and the quit request.
void CmdError(const char* szFormat, int iParamId);
// The same with further values after the two names.
#define CmdErrorArgs(szFormat, iParamId, ...) \
    SysFail(szFormat, CmdName(iOpcode), CmdParamName(iOpcode, iParamId), __VA_ARGS__)
// An instruction that does not fit its script or the decoding tables.
void CmdInternalError();
