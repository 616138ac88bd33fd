// The runner on a long straight scenario, in instructions per second: one
// tick runs it from the first instruction off the end of its code.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "app/cmd_init.h"
#include "base/sys.h"
#include "layer/layer.h"
#include "script/cmd_table.h"
#include "script/expr.h"
#include "script/opcodes.h"
#include "script/script_file.h"
#include "script/script_thread.h"

namespace {

enum { CMP_EQ = 10 };

// Builds a script in two buffers: heads and records go into abCode, text into abArgs. iCount grows
// by one per head, so records don't count as instructions.
struct Scenario {
    std::vector<uint8_t> abCode;
    std::vector<uint8_t> abArgs;
    int iCount = 0;

    // The value-initialized struct is appended as raw bytes, so the layout matches CMDARG and
    // fields not set here are zero.
    void Record(uint32_t dwParam, uint8_t cKind, uint32_t dwLen, uint32_t dwOfs) {
        CMDARG a{};
        a.dwParam = dwParam;
        a.cKind = cKind;
        a.dwTextLen = dwLen;
        a.dwTextOfs = dwOfs;
        const uint8_t* p = (const uint8_t*)&a;
        abCode.insert(abCode.end(), p, p + sizeof(a));
    }
    // Callers must follow this with exactly dwArgs calls of Record.
    void Head(int iOpcode, uint32_t dwArgs) {
        CMDHEAD h{};
        h.cOpcode = (uint8_t)iOpcode;
        h.dwArgCount = dwArgs;
        const uint8_t* p = (const uint8_t*)&h;
        abCode.insert(abCode.end(), p, p + sizeof(h));
        iCount++;
    }
    // Returns the offset where the text starts. No terminator is stored, so the record has to
    // carry the length.
    uint32_t Text(const std::string& s) {
        uint32_t ofs = (uint32_t)abArgs.size();
        abArgs.insert(abArgs.end(), s.begin(), s.end());
        return ofs;
    }
    // A true IF on two short integer texts with its ENDIF.
    void IfBlock() {
        // In the first block dwL is 0 and dwR is 2; each block adds 7 bytes of text. 3 * 4 comes
        // to 12, so the two sides are equal.
        uint32_t dwL = Text("12"), dwR = Text("3 * 4");
        Head(OP_IF, 4);
        uint32_t dwEnd = (uint32_t)abCode.size() + 8 + 4 * 16 + 8;
        Record(CMP_EQ, 0, 2, dwL);
        Record(0, 0, 5, dwR);
        Record(0, 0, 0, 0);
        Record(0, 0, dwEnd, 0);
        Head(OP_ENDIF, 0);
    }
};

// Commands that only pass over their records, and message numbers.
Scenario Straight(int n) {
    Scenario s;
    for (int i = 0; i < n; i++) {
        if (i % 2) {
            s.Head(OP_SET_MSG_NO, 1);
            // The message number i travels in the record's text length field, not in dwParam.
            s.Record(0, 0, (uint32_t)i, 0);
        } else {
            s.Head(OP_NOP, 3);
            for (int k = 0; k < 3; k++) s.Record((uint32_t)k, 0, 0, 0);
        }
    }
    return s;
}

// Each block has two heads, so n = 5000 gives 10000 instructions.
Scenario IfBlocks(int n) {
    Scenario s;
    for (int i = 0; i < n; i++) s.IfBlock();
    return s;
}

// Slot 0 gets pointers into the scenario's vectors, not copies, so the scenario must outlive the
// run and stay unchanged.
void Attach(const Scenario& s) {
    apbCode[0] = s.abCode.data();
    aiCodeSize[0] = (int)s.abCode.size();
    apbArgText[0] = s.abArgs.data();
    aiArgTextSize[0] = (int)s.abArgs.size();
}

void RunTicks(benchmark::State& state, const Scenario& s) {
    LayerInitStore();
    ScriptInitThreads();
    ExprInitTables();
    CmdInitTable();
    Attach(s);
    for (auto _ : state) {
        // The previous pass left the position at the end of the code, so each pass must rewind it.
        aiPc[0] = 0;
        aiIfDepth[0] = 0;
        bQuitRequest = 0;
        ScriptRunMain();
        if (aiPc[0] != aiCodeSize[0]) state.SkipWithError("the scenario did not run to its end");
    }
    state.SetItemsProcessed(state.iterations() * s.iCount);
    ScriptInitThreads();
}

void BM_RunnerStraight(benchmark::State& state) { RunTicks(state, Straight((int)state.range(0))); }
BENCHMARK(BM_RunnerStraight)->Arg(10000);

void BM_RunnerIfBlocks(benchmark::State& state) { RunTicks(state, IfBlocks((int)state.range(0))); }
BENCHMARK(BM_RunnerIfBlocks)->Arg(5000);

}  // namespace

BENCHMARK_MAIN();
