// The backlog's page: the kept messages laid out with the typewriter's
// line-end rules into the backlog's own text layer, each character drawn by
// the glyph renderer in the backlog's fixed style through its own mask.
#include <cstring>

#include "base/config.h"
#include "base/redraw.h"
#include "base/sys.h"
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
const int kEntryGap = 36;  // from an entry's last line to the next entry's first
const int kLinePitch = 21;
const int kRoom = 22;        // a character's room: at the right edge, at the bottom
const int kLastPlace = 42;   // x + this reaching the width: the last place of a line
const int kBeforeLast = 62;  // the place before the last
const int kWideAdvance = 18;
const int kNarrowAdvance = 9;
const int kGlyphSize = 20;
// The rows a page's lines may take below its first line's top: the last
// line's glyph and rim end above the band's bottom.
const int kPageDepth = BACKLOG_SHOWN_BOTTOM - BACKLOG_SHOWN_TOP - kLinePitch;

enum { ENTRY_DONE, PAGE_END };

// The page being laid out: its size, the cursor and the position in the
// entry. Measuring lays an entry out the same way without drawing it.
struct PAGE {
    int W, H;
    bool bDraw;
    int x, y, p;
};

// New line; false when the next line would not fit (the entry is cut).
bool NewLine(PAGE& pg) {
    pg.x = 0;
    pg.y += kLinePitch;
    return pg.y + kRoom < pg.H;
}

bool IsOpeningBracket(uint8_t a, uint8_t b) {
    for (int i = 24; i < LINE_END_COUNT; i++) {
        if (TextCharEquals(a, b, aszLineEndChars[i])) return true;
    }
    return false;
}

// Draws the character at p and moves the cursor. A failed glyph has been
// reported; the page goes on.
void DrawChar(PAGE& pg, const uint8_t* pbText, int p, bool bDouble) {
    if (pg.bDraw) {
        const uint8_t ab[2] = {pbText[p], bDouble ? pbText[p + 1] : (uint8_t)0};
        BlDrawGlyph(ab, bDouble ? 2 : 1, 0xFFFFFF, kGlyphSize, pg.x, pg.y);
        bRedraw = 1;
    }
    pg.x += bDouble ? kWideAdvance : kNarrowAdvance;
    pg.p = p + (bDouble ? 2 : 1);
}

// One entry from its start at the cursor's line: ENTRY_DONE at its end
// (or where it is cut), PAGE_END when a line break ends the page or a kind
// byte is not one of the queue's.
int DrawEntry(PAGE& pg, int e) {
    const uint8_t* pbText = (const uint8_t*)aszBacklogText[e];
    const uint8_t* pbKind = (const uint8_t*)aszBacklogKind[e];
    pg.p = 0;
    pg.x = 0;
    // Read only within the entry's buffer, whatever its bytes are.
    auto Kind = [&](int p) -> uint8_t { return p < BACKLOG_TEXT_SIZE ? pbKind[p] : (uint8_t)TEXT_KIND_END; };
    for (;;) {
        const int p = pg.p;
        const uint8_t k = Kind(p);
        if (k == TEXT_KIND_END) return ENTRY_DONE;
        // A double-byte character needs its second byte inside the buffer.
        if (k == TEXT_KIND_DOUBLE && p + 1 >= BACKLOG_TEXT_SIZE) return ENTRY_DONE;
        const bool bDouble = k == TEXT_KIND_DOUBLE;
        const uint8_t a = pbText[p], b = bDouble ? pbText[p + 1] : 0;
        const int x = pg.x;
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
            pg.x = 0;
            pg.y += kLinePitch;
            if (pg.y + kGlyphSize >= pg.H) return PAGE_END;
            pg.p = p + 1;
            break;
        case TEXT_KIND_SINGLE:
        case TEXT_KIND_DOUBLE:
            DrawChar(pg, pbText, p, bDouble);
            if (bPair) DrawChar(pg, pbText, p + 2, true);
            break;
        default:
            if (pg.bDraw) SysFail(MSG_BAD_KIND);
            return PAGE_END;
        }
    }
}

// The entry of the kept message iAge messages older than the newest.
int EntryAt(int iAge) { return ((iBacklogPos - 1 - iAge) % BACKLOG_ENTRIES + BACKLOG_ENTRIES) % BACKLOG_ENTRIES; }

int KeptCount() { return iBacklogCount < 0 ? 0 : (iBacklogCount > BACKLOG_ENTRIES ? BACKLOG_ENTRIES : iBacklogCount); }

// The rows from an entry's first line to its last, laid out at the page's top.
int EntryDepth(int W, int H, int e) {
    PAGE pg{W, H, false, 0, BACKLOG_SHOWN_TOP, 0};
    DrawEntry(pg, e);
    return pg.y - BACKLOG_SHOWN_TOP;
}

int PageSize(const LAYER* pl, int iView) {
    if (!pl || iBacklogPos < 0 || iBacklogPos >= BACKLOG_ENTRIES || iView < 0) return 0;
    const int nOlder = KeptCount() - iView;
    if (nOlder <= 0) return 0;
    // The page's newest message shows even when it alone is too long.
    int iDepth = EntryDepth(pl->iWidth, pl->iHeight, EntryAt(iView));
    int n = 1;
    for (; n < nOlder; n++) {
        const int iMore = kEntryGap + EntryDepth(pl->iWidth, pl->iHeight, EntryAt(iView + n));
        if (iDepth + iMore > kPageDepth) break;
        iDepth += iMore;
    }
    return n;
}

}  // namespace

int BlPageSize(int iView) { return PageSize(LayerAt(GROUP_BACKLOG_TEXT, 1), iView); }

void BlDrawPage() {
    LAYER* pl = LayerAt(GROUP_BACKLOG_TEXT, 1);
    const int n = PageSize(pl, iBacklogView);
    if (n == 0) return;
    // Oldest first from the band's top, the newest last.
    PAGE pg{pl->iWidth, pl->iHeight, true, 0, BACKLOG_SHOWN_TOP, 0};
    for (int i = n - 1; i >= 0; i--) {
        if (DrawEntry(pg, EntryAt(iBacklogView + i)) == PAGE_END) break;
        pg.y += kEntryGap;
    }
    pl->sCursorX = (int16_t)pg.x;
    pl->sCursorY = (int16_t)pg.y;
    pl->sTextPos = (uint16_t)pg.p;
}
