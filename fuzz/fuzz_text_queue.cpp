// Fuzzes the text command, the typewriter and the message end: the input
// gives a layer (size, character size, direction), the glyph quality and
// the face, then Shift-JIS bytes split into text records at each 0x00. The
// records are queued by the text command, typed on a fake clock, then all
// at once (nothing may be left to type), and ended by the message end.
#include <vector>

#include "base/frame_clock.h"
#include "fuzz/fuzz_text.h"
#include "script/opcodes.h"
#include "script/script_file.h"
#include "script/script_thread.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzTextInit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t cb) {
    FUZZREADER r{pData, cb};
    const int w = 1 + (int)(r.Take(2) % 800), h = 1 + (int)(r.Take(2) % 600);
    const uint32_t dwMode = r.Take(1);
    LAYER* pl = FuzzTextLayer(w, h);
    pl->cCharWidth = pl->cCharHeight = (uint8_t)(8 + r.Take(1) % 121);
    pl->bVertical = dwMode & 1;
    iGlyphQuality = 1 + (int)((dwMode >> 1) % 3);
    iFontKind = 1 + (int)((dwMode >> 3) & 1);
    CfgSetFontKind(plfTextFont, iFontKind);
    iCharDelay = (int)(r.Take(1) * 4);
    TextClearPage(pl);

    // One text instruction, a record per 0x00-separated piece.
    std::vector<uint8_t> abCode(sizeof(CMDHEAD));
    std::vector<CMDARG> aRec;
    size_t start = 0;
    for (size_t i = 0; i <= r.cb && aRec.size() < CMD_MAX_ARGS; i++) {
        if (i == r.cb || r.p[i] == 0) {
            CMDARG a{};
            a.dwTextLen = (uint32_t)(i - start);
            a.dwTextOfs = (uint32_t)start;
            aRec.push_back(a);
            start = i + 1;
        }
    }
    CMDHEAD head{};
    head.cOpcode = OP_TEXT;
    head.dwArgCount = (uint32_t)aRec.size();
    memcpy(abCode.data(), &head, sizeof(head));
    for (const CMDARG& a : aRec) {
        const uint8_t* pa = (const uint8_t*)&a;
        abCode.insert(abCode.end(), pa, pa + sizeof(a));
    }
    iThread = 0;
    iOpcode = OP_TEXT;
    apbCode[0] = abCode.data();
    aiCodeSize[0] = (int)abCode.size();
    apbArgText[0] = r.p;
    aiArgTextSize[0] = (int)r.cb;
    aiPc[0] = 0;
    aiScriptNo[0] = 1;
    CmdText();

    for (int t = 0; t < 8 && !bQuitRequest; t++) {
        dwFrameTime += 16;
        TextTypewriterTick();
    }
    bTypeAllNow = 1;
    TextTypewriterTick();
    if (!bQuitRequest && TextTypingPending()) abort();

    // The message end, as a bare instruction after the text.
    CMDHEAD end{};
    end.cOpcode = OP_MESSAGE_END;
    memcpy(abCode.data(), &end, sizeof(end));
    aiPc[0] = 0;
    iOpcode = OP_MESSAGE_END;
    CmdMessageEnd();
    apbCode[0] = nullptr;
    apbArgText[0] = nullptr;
    aiCodeSize[0] = aiArgTextSize[0] = 0;
    return 0;
}
