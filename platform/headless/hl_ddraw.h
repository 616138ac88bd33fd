// The headless backend's DirectDraw and Direct3D: objects and surfaces in
// memory, what reaches the screen captured like a GDI present, a fault at
// any operation, lost surfaces on request, a log of creations and releases,
// and a cost per present on each road on the fake clock.
#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/plat_types.h"

struct HLDDDRIVER {
    bool b3D, bTexture;  // the capabilities the device choice looks for
    bool bCreateFails;
};

struct HLDDOBJECT {
    std::string sName;  // as logged: "dd", "dd2", "primary", "primary3", "back", "back3",
                        // "zbuffer", "zbuffer3", "clipper", "palette", "d3d", "device hal",
                        // "device mmx", "device rgb", "viewport"
    bool bAlive;
    int iSurface;  // surfaces and palettes: the index in aSurfaces, else -1
    int iDriver;   // DirectDraw objects: the driver, -1 the default one
    PLATWND hwnd;  // clippers: the window
};

struct HLDDSURFACE {
    uint32_t dwCaps;  // PDS_* as created, with the memory it lies in
    int iWidth, iHeight, iBits;
    bool bLost;
    std::vector<uint8_t> abPixels;  // top-down BGR24, whatever the depth; none for a primary
    PLATWND hwndClipper;            // the attached clipper's window, 0 without
    int iBack;                      // a flipping primary's back buffer, else -1
    std::vector<int> aiAttached;    // surfaces attached to it (a depth buffer)
    bool bPalette;                  // a palette is attached: its entries, red, green, blue
    uint8_t abPalette[256][3];
};

struct HLDDSTATE {
    // false (the start): no driver, the default creation fails, as under SDL.
    bool bPresent;
    // The drivers the enumeration lists; the default object's capabilities.
    std::vector<HLDDDRIVER> aDrivers;
    HLDDDRIVER defaultDriver;
    // Operations that fail while their name is here: "enum", "create" (the
    // default object), "caps", "second", "coop.normal", "coop.exclusive",
    // "mode" (any depth), "mode.<bits>", "restoremode", "primary",
    // "primary.video3d", "primary.system3d", "back", "surface3.<name>",
    // "attached", "attach", "desc", "clipper", "clipper.window",
    // "clipper.set", "palette", "palette.set", "draw", "blt", "fill",
    // "restore", "flipgdi", "d3d", "d3d.find", "zbuffer", "device.hal",
    // "device.mmx", "device.rgb", "viewport", "viewport.add", "viewport.set",
    // "viewport.current".
    std::set<std::string> asFail;
    // "create NAME", "release NAME", "coop normal|exclusive", "mode W H BITS",
    // "restoremode", "restore NAME", "fill NAME", "flipgdi", in order.
    std::vector<std::string> aLog;
    std::vector<HLDDOBJECT> aObjects;  // handle = index + 1
    std::vector<HLDDSURFACE> aSurfaces;
    int iCoop;                               // 0 none, 1 normal, 2 exclusive
    int iModeWidth, iModeHeight, iModeBits;  // 0: the desktop's own mode
    // Fake-clock cost of one GDI present and of one copy to the primary.
    uint32_t dwGdiCost, dwDdCost;
};

// A machine with DirectDraw: one driver with 3D and textures.
void HlDdEnable();
// Makes every surface lost.
void HlDdLoseSurfaces();
// Names of the objects alive, in creation order.
std::vector<std::string> HlDdLive();
// The log entries that start with szPrefix, without it ("release " gives
// the names released, in order).
std::vector<std::string> HlDdLog(const char* szPrefix);
// The surface behind a handle, or null.
HLDDSURFACE* HlDdSurface(uint32_t h);
