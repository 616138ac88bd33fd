// The command-name file decoder on arbitrary bytes: the first four bytes
// are the record count, the rest the records, as the start-up step reads
// them.
#include <cstdint>
#include <cstring>

#include "base/sys.h"
#include "platform/headless/headless.h"
#include "script/cmd_names.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t cb) {
    int32_t iCount = 0;
    if (cb >= 4) memcpy(&iCount, pData, 4);
    const uint8_t* pRest = cb >= 4 ? pData + 4 : pData;
    size_t cbRest = cb >= 4 ? cb - 4 : 0;
    CmdLoadNames(pRest, cbRest, iCount);
    // Every name stays terminated inside its 32 bytes.
    for (int i = 0; i < CMD_NAME_COUNT; i++) {
        if (!memchr(aszCmdName[i], 0, sizeof(aszCmdName[i]))) __builtin_trap();
    }
    g_hl.aBoxes.clear();
    bQuitRequest = 0;
    return 0;
}
