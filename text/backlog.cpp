// The backlog ring: the queue's characters and kinds of the last 128 ended
// messages.
#include <cstring>

#include "base/sys.h"
#include "layer/layer.h"
#include "text/text.h"

// Copies the queued page into a ring of rows; iBacklogPos is the next row to write, iBacklogCount
// how many are filled.
char aszBacklogText[BACKLOG_ENTRIES][BACKLOG_TEXT_SIZE];
char aszBacklogKind[BACKLOG_ENTRIES][BACKLOG_TEXT_SIZE];
uint8_t acBacklogLines[BACKLOG_ENTRIES];
int iBacklogPos;
int iBacklogCount;

void BacklogAppendPage(const LAYER* pl) {
    if (iBacklogPos < 0 || iBacklogPos >= BACKLOG_ENTRIES) {
        SysMessage("[エラー]バックログ機能が不正です。");
        return;
    }
    // A null layer still takes up an entry, with empty text.
    int n = pl ? pl->sTextEnd : 0;
    if (n > BACKLOG_TEXT_MAX) {
        n = BACKLOG_TEXT_MAX;
        // The cut never leaves the first byte of a double-byte character.
        if (acTextKind[n - 1] == TEXT_KIND_DOUBLE) n--;
    }
    memcpy(aszBacklogText[iBacklogPos], acTextChar, (size_t)n);
    aszBacklogText[iBacklogPos][n] = 0;
    memcpy(aszBacklogKind[iBacklogPos], acTextKind, (size_t)n);
    // A double-byte character's second kind is also 0, so a kind row must be read by the text's
    // length, not up to its first 0.
    aszBacklogKind[iBacklogPos][n] = 0;
    iBacklogCount = iBacklogCount < 0 ? 1 : (iBacklogCount < BACKLOG_ENTRIES ? iBacklogCount + 1 : BACKLOG_ENTRIES);
    // After entry 127 comes 0, so a full ring overwrites its oldest message.
    iBacklogPos = (iBacklogPos + 1) % BACKLOG_ENTRIES;
}

void BacklogClear() {
    memset(aszBacklogText, 0, sizeof(aszBacklogText));
    memset(aszBacklogKind, 0, sizeof(aszBacklogKind));
    memset(acBacklogLines, 0, sizeof(acBacklogLines));
    iBacklogPos = 0;
    iBacklogCount = 0;
}
