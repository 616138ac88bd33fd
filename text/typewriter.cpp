// The text queue and the per-frame typewriter: characters whose time has
// come are typed into the active text layer, lines broken at the right edge
// by the line-end rules, vertical text in columns from right to left, the
// rest of a full page dropped. Queue positions come from slot files too:
// every read stays inside the queue, and past its end counts as the end.
#include <cstring>

#include "base/frame_clock.h"
#include "base/redraw.h"
#include "base/sys.h"
#include "layer/layer.h"
#include "text/text.h"

#define MSG_BAD_KIND                                                                        \
    "内部Messageエラー\n\nテキストを正しく処理できませんでした。\n" \
    "システム開発者までお問い合わせください。"

uint8_t acTextChar[TEXT_QUEUE_SIZE];
uint8_t acTextKind[TEXT_QUEUE_SIZE];
int32_t aiTextColor[TEXT_QUEUE_SIZE];
uint8_t acTextWidth[TEXT_QUEUE_SIZE];
uint8_t acTextHeight[TEXT_QUEUE_SIZE];
uint16_t awTextDelay[TEXT_QUEUE_SIZE];

uint32_t dwTypeTime;
uint8_t bTypeAllNow;
uint8_t bTypeNoDelay;
const int iTextPageX = TEXT_PAGE_X;
const int iTextPageY = TEXT_PAGE_Y;

static inline uint8_t KindAt(int64_t p) { return p >= 0 && p < TEXT_QUEUE_SIZE ? acTextKind[p] : TEXT_KIND_END; }
static inline uint8_t CharAt(int64_t p) { return p >= 0 && p < TEXT_QUEUE_SIZE ? acTextChar[p] : 0; }
static inline int HeightAt(int64_t p) { return p >= 0 && p < TEXT_QUEUE_SIZE ? acTextHeight[p] : 0; }

static inline int16_t Sat16(int64_t v) {
    return (int16_t)(v < INT16_MIN ? INT16_MIN : (v > INT16_MAX ? INT16_MAX : v));
}

// The pixel buffer of a layer record: through the active text layer's cell,
// which is the layer nearly every page clear is for; any other record by a
// search of the ids.
static uint8_t* PixelsOf(const LAYER* pl) {
    if (!pl) return nullptr;
    if (pl == TextActiveLayer()) return TextActivePixels();
    for (int32_t id = 0; id < LAYER_IDS; id++) {
        if (apLayer[id] == pl) return apbLayerPixels[id];
    }
    return nullptr;
}

void TextNewLine(LAYER* pl) {
    if (!pl || pl->sTextEnd >= TEXT_QUEUE_LIMIT) return;
    int e = pl->sTextEnd;
    acTextChar[e] = 0;
    acTextKind[e] = TEXT_KIND_BREAK;
    aiTextColor[e] = (int32_t)pl->dwTextColor;
    acTextWidth[e] = pl->cCharWidth;
    acTextHeight[e] = pl->cCharHeight;
    awTextDelay[e] = 0;
    pl->sTextEnd = (uint16_t)(e + 1);
}

static void CursorToPageStart(LAYER* pl) {
    pl->bPageFull = 0;
    if (pl->bVertical) {
        pl->sCursorX = Sat16((int64_t)pl->iWidth - pl->cCharWidth);
        pl->sCursorY = 2;
    } else {
        pl->sCursorX = (int16_t)iTextPageX;
        pl->sCursorY = (int16_t)iTextPageY;
    }
}

void TextClearQueue() {
    memset(acTextChar, 0, sizeof(acTextChar));
    memset(acTextKind, 0, sizeof(acTextKind));
    memset(aiTextColor, 0, sizeof(aiTextColor));
    memset(acTextWidth, 0, sizeof(acTextWidth));
    memset(acTextHeight, 0, sizeof(acTextHeight));
    memset(awTextDelay, 0, sizeof(awTextDelay));
}

void TextClearPage(LAYER* pl) {
    if (!pl) return;
    pl->sTextPos = 0;
    pl->sTextEnd = 0;
    TextClearQueue();
    TextBlankPage(pl);
}

void TextBlankPage(LAYER* pl) {
    if (!pl) return;
    const size_t cb = pl->iWidth > 0 && pl->iHeight > 0 ? (size_t)pl->iWidth * pl->iHeight * 3 : 0;
    if (uint8_t* pb = PixelsOf(pl)) memset(pb, 0, cb);
    // The one mask serves every layer of its size: a clear hides their text.
    if (TextMaskFits(pl)) memset(pbTextMask, 0xFF, cb);
    bTextVisible = 0;
    CursorToPageStart(pl);
}

// Whether the typewriter would type something: the entry at the layer's
// position, not the span up to its end, since the queue is shared and a
// layer's end may lie past entries another layer's page clear has zeroed.
bool TextTypingPending() {
    LAYER* pl = TextActiveLayer();
    return pl && !pl->bPageFull && KindAt(pl->sTextPos) != TEXT_KIND_END;
}

static void CountLine() {
    if (iBacklogPos >= 0 && iBacklogPos < BACKLOG_ENTRIES) acBacklogLines[iBacklogPos]++;
}

// What one step of placement decided.
enum { PLACE_TYPE, PLACE_FULL };

// A horizontal line break: to the start of the next line; full when that
// line's bottom (by the height of entry pNext) comes within 2 pixels of the
// layer's bottom. When pNext is the end of the queued text, the line's
// own height h stands for it: text typed at once meets a line break before
// the next line is queued, and the end entry's height (0 after a clear)
// would let that line start below the page.
static int BreakLine(LAYER* pl, int h, int64_t pNext) {
    pl->sCursorX = (int16_t)iTextPageX;
    pl->sCursorY = Sat16((int64_t)pl->sCursorY + h + 3);
    const int hNext = KindAt(pNext) == TEXT_KIND_END ? h : HeightAt(pNext);
    if ((int64_t)pl->sCursorY + hNext + 2 >= pl->iHeight) return PLACE_FULL;
    CountLine();
    return PLACE_TYPE;
}

// A vertical column break: one column to the left, back to the top.
static int BreakColumn(LAYER* pl, int w) {
    pl->sCursorX = Sat16((int64_t)pl->sCursorX - w);
    pl->sCursorY = 0;
    if (pl->sCursorX < 0) return PLACE_FULL;
    CountLine();
    return PLACE_TYPE;
}

// The line-end rules before typing entry p of a horizontal line. Sets
// *pbPair when "！？" is typed together.
static int PlaceHorizontal(LAYER* pl, int64_t p, bool* pbPair) {
    const int64_t x = pl->sCursorX, w = acTextWidth[p], W = pl->iWidth;
    const bool bDouble = acTextKind[p] == TEXT_KIND_DOUBLE;
    const uint8_t a = acTextChar[p], b = CharAt(p + 1);
    bool bWrap = false;
    if (x + w + 2 >= W) {
        bWrap = true;
    } else if (x + 2 * w + 2 >= W) {
        bWrap = !(bDouble && TextIsLastPlaceChar(a, b));
    } else if (x + 3 * w + 2 >= W && bDouble) {
        if (TextCharEquals(a, b, aszLineEndChars[22]) && KindAt(p + 2) == TEXT_KIND_DOUBLE &&
            TextCharEquals(CharAt(p + 2), CharAt(p + 3), aszLineEndChars[23])) {
            *pbPair = true;
        } else {
            for (int i = 24; i < LINE_END_COUNT; i++) bWrap = bWrap || TextCharEquals(a, b, aszLineEndChars[i]);
        }
    }
    return bWrap ? BreakLine(pl, acTextHeight[p], p + 1) : PLACE_TYPE;
}

// Types the character entry at p (kind 1 or 2) where the cursor stands and
// moves the cursor; the next entry's position, or -1 after a failure.
static int64_t TypeChar(LAYER* pl, int64_t p) {
    const bool bDouble = acTextKind[p] == TEXT_KIND_DOUBLE;
    const uint8_t ab[2] = {acTextChar[p], CharAt(p + 1)};
    const int w = acTextWidth[p], h = acTextHeight[p];
    if (TextDrawGlyph(ab, bDouble ? 2 : 1, (uint32_t)aiTextColor[p], h, pl->sCursorX, pl->sCursorY) != 0) return -1;
    bRedraw = 1;
    if (pl->bVertical) {
        pl->sCursorY = Sat16((int64_t)pl->sCursorY + h);
    } else {
        pl->sCursorX = Sat16((int64_t)pl->sCursorX + (bDouble ? w - 2 : (w >> 1) - 1));
    }
    return p + (bDouble ? 2 : 1);
}

void TextTypewriterTick() {
    LAYER* pl = TextActiveLayer();
    if (!pl) return;
    // A font file being held does not stop the typing: it draws with it.
    if (pl->bPageFull) {
        // Text queued after the page was found full is dropped as well.
        pl->sTextPos = pl->sTextEnd;
        bTypeAllNow = 0;
        return;
    }
    int64_t p = pl->sTextPos;
    if (p == 0 && iBacklogPos >= 0 && iBacklogPos < BACKLOG_ENTRIES) acBacklogLines[iBacklogPos] = 0;
    bool bFull = false;
    while (KindAt(p) != TEXT_KIND_END) {
        const uint8_t k = acTextKind[p];
        if (!bTypeAllNow && !bTypeNoDelay) {
            if (p == 0) {
                dwTypeTime = dwFrameTime;
            } else if (dwTypeTime == 0) {
                // A line break types at once and leaves the clock stopped.
                if (k != TEXT_KIND_BREAK) dwTypeTime = dwFrameTime;
            } else if (awTextDelay[p] > dwFrameTime - dwTypeTime) {
                break;
            } else {
                dwTypeTime += awTextDelay[p];
            }
        }
        bool bPair = false;
        int iPlace = PLACE_TYPE;
        if (pl->bVertical) {
            if ((int64_t)pl->sCursorY + acTextHeight[p] + 2 >= pl->iHeight) iPlace = BreakColumn(pl, acTextWidth[p]);
        } else {
            iPlace = PlaceHorizontal(pl, p, &bPair);
        }
        if (iPlace == PLACE_FULL) {
            bTypeAllNow = 0;
            bFull = true;
            break;
        }
        switch (k) {
        case TEXT_KIND_SINGLE:
        case TEXT_KIND_DOUBLE:
            p = TypeChar(pl, p);
            if (p >= 0 && bPair) p = TypeChar(pl, p);
            if (p < 0) return;
            break;
        case TEXT_KIND_BREAK:
            if (pl->bVertical) {
                iPlace = BreakColumn(pl, acTextWidth[p]);
            } else {
                iPlace = BreakLine(pl, acTextHeight[p], p + 1);
            }
            p++;
            if (iPlace == PLACE_FULL) bFull = true;
            break;
        default:
            SysFail(MSG_BAD_KIND);
            pl->sTextPos = (uint16_t)(p < TEXT_QUEUE_SIZE ? p : TEXT_QUEUE_SIZE);
            return;
        }
        if (bFull) break;
    }
    if (bFull) {
        // The rest of the page is dropped without being typed.
        pl->bPageFull = 1;
        pl->sTextPos = pl->sTextEnd;
        return;
    }
    pl->sTextPos = (uint16_t)(p < TEXT_QUEUE_SIZE ? p : TEXT_QUEUE_SIZE);
    if (KindAt(p) == TEXT_KIND_END) bTypeAllNow = 0;
}
