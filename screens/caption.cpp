// The plates' captions: five small text layers built in place, each with its
// own mask, and the caption drawing (a date line, then up to four lines of
// the saved message with the message text's line-end rules).
#include <cstdlib>
#include <cstring>

#include "base/redraw.h"
#include "base/sys.h"
#include "layer/layer.h"
#include "screens/saveload.h"
#include "text/text.h"

// Builds, wipes and fills the caption layers at index 170 + plate in the save or the load group.
// SvBuildCaptionLayers has to run first, since the drawing quietly does nothing without a layer
// and its matching mask. SvDrawCaption and SvDrawGlyph take their plate from iCaptionPlate, not
// from an argument, so it must be set before either is called. The text starts at the cursor
// stored in the layer, which SvClearCaption puts back below the date line.
#define MSG_NO_RECORD "[テキストバッファエラー１]\n\nメモリ不足です。"
#define MSG_NO_PIXELS "[テキストバッファエラー２]\n\nメモリ不足です。"
#define MSG_NO_MASK "[テキストバッファエラー３]\n\nメモリ不足です。"
#define MSG_BAD_KIND                                                                        \
    "内部Messageエラー\n\nテキストを正しく処理できませんでした。\n" \
    "システム開発者までお問い合わせください。"

uint8_t abPlateCaption[PLATES][1024];
// Runs parallel to abPlateCaption, byte for byte. A double-byte character takes two places but
// only the kind at its first is read; kind 0 ends the caption.
uint8_t abPlateCaptionKind[PLATES][1024];
// Indexed by plate alone, so both screens share one set.
uint8_t* apbCaptionMask[PLATES];
int iCaptionPlate;

static int Group(int iScreen) { return iScreen == 0 ? GROUP_SAVE : GROUP_LOAD; }

// ---- the layers ----

bool SvBuildCaptionLayers(int iScreen) {
    const int g = Group(iScreen);
    static const char* const aszNoMemory[3] = {MSG_NO_RECORD, MSG_NO_PIXELS, MSG_NO_MASK};
    for (int k = 0; k < PLATES; k++) {
        LAYER* pl = LayerBuildOwnMaskText(g, 170 + k, CAPTION_W, CAPTION_H, &apbCaptionMask[k], aszNoMemory);
        if (!pl) return false;
        // Leaves the top 16 rows to the date line, which is drawn at y 0.
        pl->sCursorY = 16;
        pl->iX = 256;
        // Plates lie 71 pixels apart: k = 2 gives 222.
        pl->iY = 80 + 71 * k;
        pl->cCharWidth = 12;
        pl->cCharHeight = 12;
        pl->dwTextColor = 0;
    }
    return true;
}

// Only the array is reset, not a layer's pbLayerMask, so the layers must not be drawn with these
// masks afterwards.
void SvFreeCaptionMasks() {
    for (uint8_t*& pb : apbCaptionMask) {
        free(pb);
        pb = nullptr;
    }
}

void SvClearCaption(int iScreen, int k) {
    if (k < 0 || k >= PLATES) return;
    LAYER* pl = LayerAt(Group(iScreen), 170 + k);
    uint8_t* pb = LayerPixelsAt(Group(iScreen), 170 + k);
    if (!pl || !pb) return;
    memset(pb, 0, (size_t)pl->iWidth * pl->iHeight * 3);
    if (apbCaptionMask[k] && pl->pbLayerMask == apbCaptionMask[k]) {
        // 0xFF is transparent in a mask, so the wiped black pixels do not show.
        memset(apbCaptionMask[k], 0xFF, (size_t)pl->iMaskWidth * pl->iMaskHeight * 3);
    }
    pl->sCursorX = 0;
    pl->sCursorY = 16;
}

// ---- drawing ----

int SvDrawGlyph(const uint8_t* pch, int cb, uint32_t dwColor, int iSize, int x, int y, int iScreen) {
    // 0 means no failure, even when nothing was drawn; callers stop only on another value.
    if (iCaptionPlate < 0 || iCaptionPlate >= PLATES) return 0;
    LAYER* pl = LayerAt(Group(iScreen), 170 + iCaptionPlate);
    uint8_t* pb = LayerPixelsAt(Group(iScreen), 170 + iCaptionPlate);
    uint8_t* pbMask = apbCaptionMask[iCaptionPlate];
    // The canvas below carries one width and height for both buffers, so the sizes must agree.
    if (!pl || !pb || !pbMask || pl->pbLayerMask != pbMask || pl->iMaskWidth != pl->iWidth ||
        pl->iMaskHeight != pl->iHeight) {
        return 0;
    }
    // Captions are always drawn four-fold with the shadowed edge; they keep
    // to the plain strokes whatever the glyph quality and font kind say.
    const GLYPHSTYLE st{4, true, false, false};
    const GLYPHCANVAS cv{pb, pbMask, pl->iWidth, pl->iHeight};
    return TextDrawGlyphOn(st, cv, pch, cb, dwColor, iSize, x, y);
}

// 1 to 21 are the August days, 22 the epilogue and 29 to 31 the last days of July; any other
// number gives null, and the caption then has no date line.
const char* SvDateLine(int iDay) {
    static const char* const aszDay[32] = {
        nullptr,
        "８月１日（日）　晴れ",
        "８月２日（月）　晴れ",
        "８月３日（火）　晴れ",
        "８月４日（水）　晴れ",
        "８月５日（木）　晴れ",
        "８月６日（金）　晴れ",
        "８月７日（土）　雨",
        "８月８日（日）　晴れ",
        "８月９日（月）　晴れ",
        "８月１０日（火）　晴れ",
        "８月１１日（水）　晴れ",
        "８月１２日（木）　晴れ",
        "８月１３日（金）　晴れ",
        "８月１４日（土）　晴れ",
        "８月１５日（日）　晴れ",
        "８月１６日（月）　晴れ",
        "８月１７日（火）　雨",
        "８月１８日（水）　雨",
        "８月１９日（木）　雨",
        "８月２０日（金）　雨",
        "８月２１日（土）　晴れ",
        "エピローグ",
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        "７月２９日（木）　晴れ",
        "７月３０日（金）　晴れ",
        "７月３１日（土）　晴れ",
    };
    return iDay >= 0 && iDay < 32 ? aszDay[iDay] : nullptr;
}

// Double-byte entries of the line-end table used below.
enum { LE_EXCLAIM = 22, LE_QUESTION = 23, LE_OPEN_FIRST = 24, LE_OPEN_LAST = 26 };

static bool IsOpeningBracket(uint8_t a, uint8_t b) {
    for (int i = LE_OPEN_FIRST; i <= LE_OPEN_LAST; i++) {
        if (TextCharEquals(a, b, aszLineEndChars[i])) return true;
    }
    return false;
}

void SvDrawCaption(int iScreen, int iDay) {
    if (iCaptionPlate < 0 || iCaptionPlate >= PLATES) return;
    if (const char* sz = SvDateLine(iDay)) {
        // Steps two bytes at a time, so a date line may hold double-byte characters only. The
        // third one (j = 2) lands at x = 28.
        for (int j = 0; sz[2 * j] && sz[2 * j + 1]; j++) {
            if (SvDrawGlyph((const uint8_t*)sz + 2 * j, 2, 0, 14, 4 + 12 * j, 0, iScreen) != 0) return;
        }
    }
    const LAYER* pl = LayerAt(Group(iScreen), 170 + iCaptionPlate);
    if (!pl) return;
    const uint8_t* ch = abPlateCaption[iCaptionPlate];
    const uint8_t* kind = abPlateCaptionKind[iCaptionPlate];
    auto Char = [&](int i) -> uint8_t { return i >= 0 && i < 1024 ? ch[i] : 0; };
    // Kind 0 past the end stops the loop even when the buffer holds no end mark.
    auto Kind = [&](int i) -> uint8_t { return i >= 0 && i < 1024 ? kind[i] : 0; };
    const int W = pl->iWidth, H = pl->iHeight;
    // These are local copies and are not written back to the layer.
    int x = pl->sCursorX, y = pl->sCursorY;
    // A new line; false when it would lie below the layer (the caption is full).
    auto NewLine = [&]() {
        x = 0;
        // From 16 the lines go on to 30, 44 and 58, as far as the height allows.
        y += 14;
        return y + 14 < H;
    };
    auto Draw = [&](int i, int cb) {
        bRedraw = 1;
        return SvDrawGlyph(ch + i, cb, 0, 12, x, y, iScreen) == 0;
    };
    int pos = 0;
    while (Kind(pos) != 0) {
        const int k = Kind(pos);
        const uint8_t a = Char(pos), b = Char(pos + 1);
        // With a width of 300, for example, x from 286 has no room, 274 to 285 is the last place
        // and 262 to 273 the one before it.
        if (x + 14 >= W) {
            if (!NewLine()) return;
        } else if (x + 26 >= W) {
            // The last column takes only the characters that may end a line.
            if (!(k == TEXT_KIND_DOUBLE && TextIsLastPlaceChar(a, b)) && !NewLine()) return;
        } else if (x + 38 >= W && k == TEXT_KIND_DOUBLE) {
            if (TextCharEquals(a, b, aszLineEndChars[LE_EXCLAIM]) && Kind(pos + 2) == TEXT_KIND_DOUBLE &&
                TextCharEquals(Char(pos + 2), Char(pos + 3), aszLineEndChars[LE_QUESTION])) {
                // ！？ stays together in the last two places.
                if (!Draw(pos, 2)) return;
                x += 10;
                if (!Draw(pos + 2, 2)) return;
                x += 10;
                pos += 4;
                continue;
            }
            // Moves the bracket down so that it does not end a line apart from the text it opens.
            if (IsOpeningBracket(a, b) && !NewLine()) return;
        }
        switch (k) {
        case TEXT_KIND_BREAK:
            if (!NewLine()) return;
            pos += 1;
            break;
        case TEXT_KIND_SINGLE:
            if (!Draw(pos, 1)) return;
            // Half the double-byte advance of 10.
            x += 5;
            pos += 1;
            break;
        case TEXT_KIND_DOUBLE:
            if (!Draw(pos, 2)) return;
            x += 10;
            pos += 2;
            break;
        default:
            SysFail(MSG_BAD_KIND);
            // The position has not moved, so going on would meet the same byte again.
            return;
        }
    }
}
