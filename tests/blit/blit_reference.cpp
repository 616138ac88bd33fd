/*
 * Computes, one byte at a time, the screen a blit routine should leave, in plain code that the
 * routines' output can be held against. RefDraw turns the clip code into a rectangle, asks Fast
 * once which rounding applies, and passes every channel to Byte. RefEntry and RefClipCode supply
 * the table index and the clip code for a case. The formulas differ in rounding on purpose, so
 * none may be simplified into another.
 */
#include "blit_reference.h"

#include <cstdlib>

// Indexed by RefFamily, so the rows must keep the order of that enum.
const RefFamilyInfo astRefFamily[REF_FAMILY_COUNT] = {
    {"Normal", 0, 0, 0, 1, AUX_NONE},       {"NormalAlpha", 0, 0, 0, 0, AUX_NONE},
    {"NormalRule", 0, 0, 1, 1, AUX_RULE},   {"NormalRuleAlpha", 0, 0, 1, 0, AUX_RULE},
    {"NormalMask", 0, 0, 2, 1, AUX_MASK},   {"NormalMaskAlpha", 0, 0, 2, 0, AUX_MASK},
    {"Multiply", 0, 1, 0, 1, AUX_NONE},     {"MultiplyAlpha", 0, 1, 0, 0, AUX_NONE},
    {"MultiplyRule", 0, 1, 1, 1, AUX_RULE}, {"MultiplyMask", 0, 1, 2, 1, AUX_MASK},
    {"Screen", 0, 2, 0, 1, AUX_NONE},       {"ScreenAlpha", 0, 2, 0, 0, AUX_NONE},
    {"ScreenRule", 0, 2, 1, 1, AUX_RULE},   {"ScreenMask", 0, 2, 2, 1, AUX_MASK},
    {"TextNormal", 1, 0, 0, 1, AUX_TEXT},   {"TextNormalAlpha", 1, 0, 0, 0, AUX_TEXT},
    {"TextMultiply", 1, 1, 0, 1, AUX_TEXT}, {"TextScreen", 1, 2, 0, 1, AUX_TEXT},
};

// An opaque family lies 16 entries below its alpha partner, and the clip code picks one of 16
// members. MultiplyMask with clip 5 gives 256 + 64 * 2 - 16 + 5 = 373.
int RefEntry(RefFamily f, int iClip) {
    const RefFamilyInfo& fi = astRefFamily[f];
    return 1024 * fi.iText + 256 * fi.iBlend + 64 * fi.iEffect - 16 * fi.iOpaque + iClip;
}

// Bits are 1 top, 2 bottom, 4 left, 8 right; merely touching an edge sets none. On 640 x 480, a
// 100 x 20 layer at (-10, 470) gives 4 + 2 = 6.
int RefClipCode(const RefLayer& l, int W, int H) {
    return (l.iY < 0 ? 1 : 0) | (l.iY + l.iHeight > H ? 2 : 0) | (l.iX < 0 ? 4 : 0) | (l.iX + l.iWidth > W ? 8 : 0);
}

// The blend tables by their definition: truncated toward zero.
static int A(int a, int x) { return a * x / 256; }
static int D(int a, int x) { return a * x / 255; }
static int Clamp(int t, int lo, int hi) { return t < lo ? lo : (t > hi ? hi : t); }
// Mask 0 shows the layer and 255 keeps the screen, so a lower a moves m towards 255: m = 55 with a
// = 128 gives 55 + 100 = 155, and a = 256 leaves m alone.
static int Widen(int m, int a) { return m + (((255 - m) * (256 - a)) >> 8); }

// Unclipped layers of certain widths are rounded differently, and the expected bytes must follow;
// the width condition varies by family.
static bool Fast(RefFamily f, int iClip, int W, int H, const RefLayer& l) {
    if (iClip != 0) return false;
    switch (f) {
    case REF_NORMAL_ALPHA:
        return l.iWidth == W && l.iHeight == H && l.iWidth % 4 == 0;
    case REF_NORMAL_MASK:
    case REF_TEXT_NORMAL:
        return l.iWidth == W || l.iWidth % 4 == 0;
    case REF_NORMAL_MASK_ALPHA:
    case REF_TEXT_NORMAL_ALPHA:
        return l.iWidth % 4 == 0;
    default:
        return false;
    }
}

// One byte: d the screen's, s the layer's, m the mask or rule byte of the
// same channel, rb the rule pixel's blue byte.
static int Byte(RefFamily f, bool bFast, int d, int s, int m, int rb, const RefLayer& l) {
    const int a = l.a, p = l.p, v = l.v;
    const int b = p + p * (v >> 1) - 128 * v;
    switch (f) {
    case REF_NORMAL:
        return s;
    case REF_NORMAL_ALPHA:
        // Shifting the products apart matters: d = 1, s = 2, a = 128 gives 2 on the fast road and
        // 1 on the other.
        return bFast ? d + ((s * a) >> 8) - ((d * a) >> 8) : d + A(a, s - d);
    case REF_NORMAL_MASK:
    case REF_TEXT_NORMAL:
        // The weights add up to 257. With m = 127 and d = s = 1, one shift of the sum gives 1,
        // while truncating each part gives 0.
        return bFast ? ((m + 1) * d + (256 - m) * s) >> 8 : A(m + 1, d) + A(256 - m, s);
    case REF_NORMAL_MASK_ALPHA:
    case REF_TEXT_NORMAL_ALPHA: {
        int mw = Widen(m, a);
        return bFast ? ((mw + 1) * d + (256 - mw) * s) >> 8 : A(mw + 1, d) + A(256 - mw, s);
    }
    case REF_NORMAL_RULE: {
        int t = ((rb * v) >> 1) + b;
        if (t <= 1) return d;
        if (t > 255) return s;
        return d - (((d - s) * t) >> 8);
    }
    case REF_NORMAL_RULE_ALPHA: {
        int t = Clamp(m * v + b, 0, 256);
        return d - ((((d - s) * a) >> 8) * t >> 8);
    }
    case REF_MULTIPLY:
        return D(d, s);
    case REF_MULTIPLY_ALPHA: {
        int x = D(d, s);
        return x + A(256 - a, d - x);
    }
    case REF_MULTIPLY_MASK:
    case REF_TEXT_MULTIPLY: {
        int mw = Widen(m, a);
        // Shifted, not divided by 255 as in D: white on white gives 254.
        int x = (s * d) >> 8;
        return A(mw + 1, d) + A(256 - mw, x);
    }
    case REF_MULTIPLY_RULE: {
        int t = Clamp(m * v + b, 0, 256);
        int x = (s * d) / 255;
        return d - (((((d - x) * a) >> 8) * t) >> 8);
    }
    case REF_SCREEN:
        return d + s - D(d, s);
    case REF_SCREEN_ALPHA: {
        int y = D(d, s);
        return d + A(a, s - y);
    }
    case REF_SCREEN_MASK:
    case REF_TEXT_SCREEN: {
        int mw = Widen(m, a);
        int x = 255 - (((255 - s) * (255 - d)) >> 8);
        return A(mw + 1, d) + A(256 - mw, x);
    }
    case REF_SCREEN_RULE: {
        int t = Clamp(m * v + b, 0, 256);
        int y = (s * d) / 255;
        return d + (((((s - y) * a) >> 8) * t) >> 8);
    }
    default:
        abort();
    }
}

void RefDraw(RefFamily f, int iClip, int W, int H, const RefLayer& l, Bytes& abScreen) {
    // A side is cut only when its bit is set, so iClip must cover every side that overhangs, or
    // the indices leave the buffers.
    const int x0 = (iClip & 4) ? 0 : l.iX;
    const int x1 = (iClip & 8) ? W : l.iX + l.iWidth;
    const int y0 = (iClip & 1) ? 0 : l.iY;
    const int y1 = (iClip & 2) ? H : l.iY + l.iHeight;
    const bool bFast = Fast(f, iClip, W, H, l);
    for (int sy = y0; sy < y1; sy++) {
        for (int sx = x0; sx < x1; sx++) {
            // Rows are stored bottom-up, three bytes a pixel: the top row is the last in the
            // buffer.
            size_t iLayerPixel = ((size_t)(l.iHeight - 1 - (sy - l.iY)) * l.iWidth + (sx - l.iX)) * 3;
            size_t iScreenPixel = ((size_t)(H - 1 - sy) * W + sx) * 3;
            int rb = l.abAux.empty() ? 0 : l.abAux[iLayerPixel];
            for (int c = 0; c < 3; c++) {
                int d = abScreen[iScreenPixel + c];
                int s = l.abPixels[iLayerPixel + c];
                int m = l.abAux.empty() ? 0 : l.abAux[iLayerPixel + c];
                int r = Byte(f, bFast, d, s, m, rb, l);
                if (r < 0 || r > 255) abort();  // every formula stays a byte
                abScreen[iScreenPixel + c] = (uint8_t)r;
            }
        }
    }
}
