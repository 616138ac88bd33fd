// A plain scalar drawing of one layer, written from the families' formulas
// byte by byte, to compute the bytes the blit routines must store.
#pragma once
#include "blit_world.h"

enum RefFamily {
    REF_NORMAL,
    REF_NORMAL_ALPHA,
    REF_NORMAL_RULE,
    REF_NORMAL_RULE_ALPHA,
    REF_NORMAL_MASK,
    REF_NORMAL_MASK_ALPHA,
    REF_MULTIPLY,
    REF_MULTIPLY_ALPHA,
    REF_MULTIPLY_RULE,
    REF_MULTIPLY_MASK,
    REF_SCREEN,
    REF_SCREEN_ALPHA,
    REF_SCREEN_RULE,
    REF_SCREEN_MASK,
    REF_TEXT_NORMAL,
    REF_TEXT_NORMAL_ALPHA,
    REF_TEXT_MULTIPLY,
    REF_TEXT_SCREEN,
    REF_FAMILY_COUNT
};

enum RefAux { AUX_NONE, AUX_MASK, AUX_RULE, AUX_TEXT };

struct RefFamilyInfo {
    const char* szName;
    int iText, iBlend, iEffect, iOpaque;  // the terms of the table offset
    RefAux eAux;
};
extern const RefFamilyInfo astRefFamily[REF_FAMILY_COUNT];

// The base offset of a family's member for a clip code, from the offset rule.
int RefEntry(RefFamily f, int iClip);

struct RefLayer {
    int iX, iY, iWidth, iHeight;
    int a;  // sAlpha
    int p;  // sRuleProgress
    int v;  // sRuleSoft
    Bytes abPixels;
    Bytes abAux;  // mask, rule image or text mask, of the layer's size
};

// The clip code of a layer on a W x H screen.
int RefClipCode(const RefLayer& l, int W, int H);

// Draws l into the W x H screen bytes as member `clip` of family f.
void RefDraw(RefFamily f, int iClip, int W, int H, const RefLayer& l, Bytes& abScreen);
