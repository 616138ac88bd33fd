// The backlog's page: the kept messages laid out with the typewriter's
// line-end rules into the backlog's own text layer, each character drawn by
// the glyph renderer in the backlog's fixed style through its own mask.
#include <cstring>

#include "app/config.h"
#include "app/sys.h"
#include "display/display.h"
#include "layer/layer.h"
#include "screens/screens.h"
#include "text/text.h"

#define MSG_BAD_KIND \
    "内部Messageエラー\n\nテキストを正しく処理できませんでした。\nシステム開発者までお問い合わせください。"

uint8_t* pbBacklogMask;

// Two-fold at quality 2, four-fold at every other (there is no drawing
// without oversampling); a rim without the shadow; the heavier mincho
// strokes take the mask step at both factors.
static GLYPHSTYLE BacklogGlyphStyle() {
    GLYPHSTYLE st;
    st.iFactor = iGlyphQuality == 2 ? 2 : 4;
    st.bShadow = false;
    st.bMincho = iFontKind == 2;
    st.bMinchoMaskAlways = true;
    return st;
}

int BlDrawGlyph(const uint8_t* pch, int cb, uint32_t dwColor, int iSize, int x, int y) {
    LAYER* pl = LayerAt(GROUP_BACKLOG_TEXT, 1);
    uint8_t* pb = LayerPixelsAt(GROUP_BACKLOG_TEXT, 1);
    // Drawn only into the layer the screen built, with the mask of its size.
    if (!pl || !pb || !pbBacklogMask || pl->pbLayerMask != pbBacklogMask || pl->iMaskWidth != pl->iWidth ||
        pl->iMaskHeight != pl->iHeight)
        return 0;
    const GLYPHCANVAS cv{pb, pbBacklogMask, pl->iWidth, pl->iHeight};
    return TextDrawGlyphOn(BacklogGlyphStyle(), cv, pch, cb, dwColor, iSize, x, y);
}

namespace {

// Layout of the page, in the backlog layer's pixels.
const int kPageStartY = 320;     // the cursor before the entries are walked back
const int kWalkStopY = 80;       // the walk back stops once above this
const int kEntryGap = 36;        // added after each entry
const int kLinePitch = 21;
const int kRoom = 22;            // a character's room: at the right edge, at the bottom
const int kLastPlace = 42;       // x + this reaching the width: the last place of a line
const int kBeforeLast = 62;      // the place before the last
const int kWideAdvance = 18;
const int kNarrowAdvance = 9;
const int kGlyphSize = 20;
// What an entry of 0, 1, 2 or 3 line breaks takes of the page.
const int kaiEntryHeight[4] = {37, 58, 79, 100};

enum { ENTRY_DONE, PAGE_END };

struct PAGE {
    LAYER* pl;
    int W, H;
};

int Prev(int e) { return e == 0 ? BACKLOG_ENTRIES - 1 : e - 1; }

// New line; false when the next line would not fit (the entry is cut).
bool NewLine(const PAGE& pg) {
    pg.pl->sCursorX = 0;
    pg.pl->sCursorY = (int16_t)(pg.pl->sCursorY + kLinePitch);
    return pg.pl->sCursorY + kRoom < pg.H;
}

bool IsOpeningBracket(uint8_t a, uint8_t b) {
    for (int i = 24; i < LINE_END_COUNT; i++) {
        if (TextCharEquals(a, b, aszLineEndChars[i])) return true;
    }
    return false;
}

// Draws the character at p and moves the cursor. A failed glyph has been
// reported; the page goes on.
void DrawChar(const PAGE& pg, const uint8_t* pbText, int p, bool bDouble) {
    const uint8_t ab[2] = {pbText[p], bDouble ? pbText[p + 1] : (uint8_t)0};
    BlDrawGlyph(ab, bDouble ? 2 : 1, 0xFFFFFF, kGlyphSize, pg.pl->sCursorX, pg.pl->sCursorY);
    bRedraw = 1;
    pg.pl->sCursorX = (int16_t)(pg.pl->sCursorX + (bDouble ? kWideAdvance : kNarrowAdvance));
    pg.pl->sTextPos = (uint16_t)(p + (bDouble ? 2 : 1));
}

// One entry from its start at the cursor's line: ENTRY_DONE at its end
// (or where it is cut), PAGE_END when a line break ends the page or a kind
// byte is not one of the queue's.
int DrawEntry(const PAGE& pg, int e) {
    const uint8_t* pbText = (const uint8_t*)aszBacklogText[e];
    const uint8_t* pbKind = (const uint8_t*)aszBacklogKind[e];
    pg.pl->sTextPos = 0;
    pg.pl->sCursorX = 0;
    // Read only within the entry's buffer, whatever its bytes are.
    auto Kind = [&](int p) -> uint8_t { return p < BACKLOG_TEXT_SIZE ? pbKind[p] : (uint8_t)TEXT_KIND_END; };
    for (;;) {
        const int p = pg.pl->sTextPos;
        const uint8_t k = Kind(p);
        if (k == TEXT_KIND_END) return ENTRY_DONE;
        // A double-byte character needs its second byte inside the buffer.
        if (k == TEXT_KIND_DOUBLE && p + 1 >= BACKLOG_TEXT_SIZE) return ENTRY_DONE;
        const bool bDouble = k == TEXT_KIND_DOUBLE;
        const uint8_t a = pbText[p], b = bDouble ? pbText[p + 1] : 0;
        const int x = pg.pl->sCursorX;
        bool bPair = false;
        bool bWrap = false;
        if (x + kRoom >= pg.W) {
            bWrap = true;
        } else if (x + kLastPlace >= pg.W) {
            bWrap = !(bDouble && TextIsLastPlaceChar(a, b));
        } else if (x + kBeforeLast >= pg.W && bDouble) {
            if (TextCharEquals(a, b, aszLineEndChars[22]) && Kind(p + 2) == TEXT_KIND_DOUBLE &&
                p + 3 < BACKLOG_TEXT_SIZE && TextCharEquals(pbText[p + 2], pbText[p + 3], aszLineEndChars[23])) {
                bPair = true;
            } else {
                bWrap = IsOpeningBracket(a, b);
            }
        }
        if (bWrap && !NewLine(pg)) return ENTRY_DONE;
        switch (k) {
        case TEXT_KIND_BREAK:
            pg.pl->sCursorX = 0;
            pg.pl->sCursorY = (int16_t)(pg.pl->sCursorY + kLinePitch);
            if (pg.pl->sCursorY + kGlyphSize >= pg.H) return PAGE_END;
            pg.pl->sTextPos = (uint16_t)(p + 1);
            break;
        case TEXT_KIND_SINGLE:
        case TEXT_KIND_DOUBLE:
            DrawChar(pg, pbText, p, bDouble);
            if (bPair) DrawChar(pg, pbText, p + 2, true);
            break;
        default:
            SysFail(MSG_BAD_KIND);
            return PAGE_END;
        }
    }
}

}  // namespace

void BlDrawPage() {
    LAYER* pl = LayerAt(GROUP_BACKLOG_TEXT, 1);
    if (!pl || iBacklogPos < 0 || iBacklogPos >= BACKLOG_ENTRIES) return;
    const PAGE pg{pl, pl->iWidth, pl->iHeight};
    int s = iBacklogPos - iBacklogView;
    if (s < 0) s += BACKLOG_ENTRIES;
    if (s < 0 || s >= BACKLOG_ENTRIES) return;
    // Walk back, making room for each entry by its line count, until the
    // page is filled from the top or the kept entries run out.
    int y = kPageStartY;
    int e = s;
    for (int iWalked = 0;;) {
        const int n = acBacklogLines[e];
        if (n < 4) y -= kaiEntryHeight[n];
        e = Prev(e);
        iWalked++;
        if (iWalked >= iBacklogCount || iWalked >= BACKLOG_ENTRIES || y < kWalkStopY) break;
    }
    pl->sCursorX = 0;
    pl->sCursorY = (int16_t)y;
    for (;;) {
        if (DrawEntry(pg, e) == PAGE_END) return;
        pl->sCursorY = (int16_t)(pl->sCursorY + kEntryGap);
        if (pl->sCursorY + kRoom >= pg.H) return;
        e = (e + 1) % BACKLOG_ENTRIES;
        if (e == iBacklogPos) return;
    }
}
