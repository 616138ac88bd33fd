// Presentation state and the display back ends.
#pragma once
#include <cstdint>

#include "platform/plat_types.h"

// A rectangle in the engine's own order: left, right, top, bottom.
struct DISPRECT {
    int32_t left;
    int32_t right;
    int32_t top;
    int32_t bottom;
};

extern uint8_t bRedraw;
extern DISPRECT rcPending;
extern DISPRECT rcPresented;
extern DISPRECT rcBlit;

extern uint8_t bUseDirectDraw;  // initially 1
extern uint8_t bUseDirect3D;    // initially 1
extern int iD3dFailStage;
extern int iBitsPerPixel;
extern uint8_t bFullScreen;
extern uint8_t bExclusiveMode;
extern uint8_t bIgnoreDisplayChange;

// Requests a redraw of the whole game area.
void DispRequestFullRedraw();

// Presentation (present.cpp).
void DispPresent();
void DispGetClientRect(PLATWND hwnd, PLATRECT* prc);
void DispChoosePresenter();
void BmpMakeScreenHeader();

// Display-mode switching (display_mode.cpp).
int DispApplyMode();

// DirectDraw and Direct3D (ddraw.cpp).
int DdInitWindow();
int DdInitFullScreen();
int D3dInit(PLATWND hwnd);
void D3dReleaseAll();
void DdReleaseAll();
void DdRestorePrimary();
// The frame tick's copy of the back surface to the screen.
void DdPresentBack();
// The shutdown's black fill of the back surface's game area.
void DdFillBlack();
