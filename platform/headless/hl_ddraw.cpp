// DirectDraw and Direct3D emulated in memory for the tests: every handle an
// entry of a table, every surface a BGR24 buffer, what reaches a primary
// surface captured as a presented frame of the client area.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/headless/headless.h"
#include "platform/plat_ddraw.h"
#include "platform/plat_window.h"

// Emulates DirectDraw and Direct3D with two tables in g_hl.dd: objects, whose one-based positions
// are the handles, and surfaces, which hold the pixels. An object's name decides which calls
// accept it, and several objects may share one surface. The usual path is create, cooperative
// level, display mode, surfaces, then drawing; a blit to a primary surface becomes a frame in
// g_hl.aFrames. Calls look up fault names in asFail, so a test can break a single step, and aLog
// tells what happened in order.
#define DD (g_hl.dd)

void HlDdEnable() {
    // While this is false, PlatDdEnumDrivers succeeds without reporting a driver and PlatDdCreate
    // returns 0.
    DD.bPresent = true;
    DD.aDrivers = {HLDDDRIVER{true, true, false}};
    DD.defaultDriver = HLDDDRIVER{false, false, false};
}

void HlDdLoseSurfaces() {
    // Drawing, blitting and filling then answer PDD_LOST until PlatDdRestore is called for the
    // surface concerned; restoring one does not restore another.
    for (HLDDSURFACE& s : DD.aSurfaces) s.bLost = true;
}

// Lists names in creation order, one for each handle not yet released, so an empty result means
// that everything was given back.
std::vector<std::string> HlDdLive() {
    std::vector<std::string> a;
    for (const HLDDOBJECT& o : DD.aObjects)
        if (o.bAlive) a.push_back(o.sName);
    return a;
}

// The prefix is cut off: "create " turns the entry "create dd" into "dd". An empty prefix returns
// the whole log.
std::vector<std::string> HlDdLog(const char* szPrefix) {
    std::vector<std::string> a;
    const size_t n = strlen(szPrefix);
    for (const std::string& s : DD.aLog)
        if (s.compare(0, n, szPrefix) == 0) a.push_back(s.substr(n));
    return a;
}

// Looking up a name does not remove it, so the fault repeats until the test takes it out.
static bool Fails(const std::string& sName) { return DD.asFail.count(sName) != 0; }

static HLDDOBJECT* Object(PLATDDH h) {
    // Handle 1 is entry 0, and 0 means no object. A released handle gives null like one that was
    // never issued. The pointer is good only until NewObject grows the table.
    if (h == 0 || h > DD.aObjects.size()) return nullptr;
    HLDDOBJECT* p = &DD.aObjects[h - 1];
    return p->bAlive ? p : nullptr;
}

HLDDSURFACE* HlDdSurface(uint32_t h) {
    HLDDOBJECT* p = Object(h);
    // A palette also owns a surface entry and so passes here, but it has no pixels, and the
    // drawing calls refuse it.
    return p && p->iSurface >= 0 ? &DD.aSurfaces[(size_t)p->iSurface] : nullptr;
}

static PLATDDH NewObject(const std::string& sName, int iSurface = -1) {
    DD.aObjects.push_back(HLDDOBJECT{sName, true, iSurface, -1, 0});
    DD.aLog.push_back("create " + sName);
    // The size after the push is the new entry's one-based position, which is its handle.
    return (PLATDDH)DD.aObjects.size();
}

static bool IsDirectDraw(PLATDDH h) {
    const HLDDOBJECT* p = Object(h);
    return p && (p->sName == "dd" || p->sName == "dd2");
}

static bool AnyDirectDrawAlive() {
    for (const HLDDOBJECT& o : DD.aObjects)
        if (o.bAlive && (o.sName == "dd" || o.sName == "dd2")) return true;
    return false;
}

// ---- the object ----

bool PlatDdEnumDrivers(PFNDDENUM pfn, intptr_t lParam) {
    if (Fails("enum")) return false;
    // No DirectDraw at all is still a successful enumeration, just an empty one; only the "enum"
    // fault gives false.
    if (!DD.bPresent) return true;
    for (size_t i = 0; i < DD.aDrivers.size(); i++)
        if (!pfn((int)i, lParam)) break;
    return true;
}

PLATDDH PlatDdCreate(int iDriver) {
    if (!DD.bPresent) return 0;
    if (iDriver == PDD_DEFAULT_DRIVER) {
        // The "create" fault concerns the default driver alone; a numbered driver fails through
        // its own bCreateFails.
        if (Fails("create") || DD.defaultDriver.bCreateFails) return 0;
    } else if (iDriver < 0 || (size_t)iDriver >= DD.aDrivers.size() || DD.aDrivers[(size_t)iDriver].bCreateFails) {
        return 0;
    }
    PLATDDH h = NewObject("dd");
    // Remembered so that PlatDdGetCaps can later report this driver's abilities.
    DD.aObjects[h - 1].iDriver = iDriver;
    return h;
}

static const HLDDDRIVER& DriverOf(const HLDDOBJECT& o) {
    const int i = o.iDriver;
    // A number outside the list, as the default driver's may be, falls back to defaultDriver.
    return i >= 0 && (size_t)i < DD.aDrivers.size() ? DD.aDrivers[(size_t)i] : DD.defaultDriver;
}

bool PlatDdGetCaps(PLATDDH hDD, PLATDDCAPS* pCaps) {
    if (!IsDirectDraw(hDD) || Fails("caps")) return false;
    const HLDDDRIVER& d = DriverOf(*Object(hDD));
    *pCaps = PLATDDCAPS{d.b3D, d.bTexture};
    return true;
}

PLATDDH PlatDdQuerySecond(PLATDDH hDD) {
    if (!IsDirectDraw(hDD) || Fails("second")) return 0;
    // Read before NewObject, which may move the table. The second object keeps the driver and
    // needs its own release.
    const int iDriver = Object(hDD)->iDriver;
    PLATDDH h = NewObject("dd2");
    DD.aObjects[h - 1].iDriver = iDriver;
    return h;
}

void PlatDdRelease(PLATDDH h) {
    HLDDOBJECT* p = Object(h);
    if (!p) return;
    // The entry stays as a dead one, so its number is not issued again and a second release does
    // nothing. The surface stays too, because another handle may still use it.
    p->bAlive = false;
    DD.aLog.push_back("release " + p->sName);
    // The last DirectDraw object gone gives the display back.
    if (!AnyDirectDrawAlive()) {
        DD.iCoop = 0;
        DD.iModeWidth = DD.iModeHeight = DD.iModeBits = 0;
    }
}

bool PlatDdSetCoopLevel(PLATDDH hDD, PLATWND hwnd, bool bExclusive) {
    if (!IsDirectDraw(hDD) || !PlatIsWindow(hwnd) || Fails(bExclusive ? "coop.exclusive" : "coop.normal")) {
        return false;
    }
    // 2 is exclusive, 1 is normal, and 0 means not set, which rules out creating a primary
    // surface.
    DD.iCoop = bExclusive ? 2 : 1;
    DD.aLog.push_back(bExclusive ? "coop exclusive" : "coop normal");
    return true;
}

bool PlatDdSetDisplayMode(PLATDDH hDD, int iWidth, int iHeight, int iBits) {
    // Changing the mode needs the exclusive level. The fault "mode" refuses every mode, "mode.16"
    // only those with 16 bits.
    if (!IsDirectDraw(hDD) || DD.iCoop != 2 || Fails("mode") || Fails("mode." + std::to_string(iBits))) return false;
    if (iWidth <= 0 || iHeight <= 0 || iBits <= 0) return false;
    DD.iModeWidth = iWidth;
    DD.iModeHeight = iHeight;
    DD.iModeBits = iBits;
    char sz[64];
    snprintf(sz, sizeof(sz), "mode %d %d %d", iWidth, iHeight, iBits);
    DD.aLog.push_back(sz);
    return true;
}

bool PlatDdRestoreDisplayMode(PLATDDH hDD) {
    if (!IsDirectDraw(hDD) || Fails("restoremode")) return false;
    DD.iModeWidth = DD.iModeHeight = DD.iModeBits = 0;
    DD.aLog.push_back("restoremode");
    return true;
}

// ---- surfaces ----

static int DisplayBits() { return DD.iModeBits ? DD.iModeBits : g_hl.iDesktopBits; }

static int NewSurface(uint32_t dwCaps, int w, int h, int iBits) {
    HLDDSURFACE s{};
    s.dwCaps = dwCaps;
    s.iWidth = w;
    s.iHeight = h;
    s.iBits = iBits;
    // 0 is a valid surface index, so "no back buffer" has to be -1.
    s.iBack = -1;
    // Primary and depth surfaces get no pixels: what reaches the screen goes to the frame list,
    // and a blit from either fails. The others store three bytes per pixel whatever iBits says.
    if (!(dwCaps & (PDS_PRIMARY | PDS_ZBUFFER))) s.abPixels.assign((size_t)w * h * 3, 0);
    DD.aSurfaces.push_back(std::move(s));
    return (int)DD.aSurfaces.size() - 1;
}

PLATDDH PlatDdCreateSurface(PLATDDH hDD, const PLATDDSURFDESC* pDesc) {
    if (!IsDirectDraw(hDD) || !pDesc) return 0;
    const uint32_t dwCaps = pDesc->dwCaps;
    const bool b3D = (dwCaps & PDS_3DDEVICE) != 0;
    // Without a request for video memory the surface counts as system memory; if both flags are
    // set, video wins.
    uint32_t dwMemory = (dwCaps & PDS_VIDEOMEM) ? PDS_VIDEOMEM : PDS_SYSTEMMEM;
    if (dwCaps & PDS_PRIMARY) {
        // The fault name depends on use: a plain primary is "primary", one for 3D in video memory
        // "primary.video3d", otherwise "primary.system3d".
        const char* szFault = b3D ? (dwMemory == PDS_VIDEOMEM ? "primary.video3d" : "primary.system3d") : "primary";
        if (DD.iCoop == 0 || Fails(szFault)) return 0;
        // A flipping chain needs the display to itself.
        if ((dwCaps & PDS_FLIP) && DD.iCoop != 2) return 0;
        const bool bMode = DD.iModeBits != 0;
        // The size in the description is ignored for a primary; it covers the set mode or, without
        // one, the desktop.
        const int w = bMode ? DD.iModeWidth : g_hl.iDesktopWidth, h = bMode ? DD.iModeHeight : g_hl.iDesktopHeight;
        const int i = NewSurface((dwCaps & ~(PDS_VIDEOMEM | PDS_SYSTEMMEM)) | dwMemory, w, h, DisplayBits());
        if (dwCaps & PDS_FLIP) {
            // The back buffer inherits the 3D flag, so PlatD3dCreateDevice can accept it. It has
            // no handle until PlatDdGetAttachedBack makes one.
            const int iBack = NewSurface(PDS_OFFSCREEN | (dwCaps & PDS_3DDEVICE) | dwMemory, w, h, DisplayBits());
            // Linked by index, since adding a surface may move the table and leave a pointer
            // dangling.
            DD.aSurfaces[(size_t)i].iBack = iBack;
        }
        return NewObject("primary", i);
    }
    if (dwCaps & PDS_ZBUFFER) {
        // Only 16-bit depth buffers can be made; another depth is refused like a failed
        // allocation.
        if (Fails("zbuffer") || pDesc->iWidth <= 0 || pDesc->iHeight <= 0 || pDesc->iDepthBits != 16) return 0;
        return NewObject("zbuffer", NewSurface(PDS_ZBUFFER | dwMemory, pDesc->iWidth, pDesc->iHeight, 16));
    }
    if (dwCaps & PDS_OFFSCREEN) {
        if (Fails("back") || pDesc->iWidth <= 0 || pDesc->iHeight <= 0) return 0;
        return NewObject("back", NewSurface((dwCaps & ~(PDS_VIDEOMEM | PDS_SYSTEMMEM)) | dwMemory, pDesc->iWidth,
                                            pDesc->iHeight, DisplayBits()));
    }
    return 0;
}

PLATDDH PlatDdQuerySurface3(PLATDDH hSurface) {
    const HLDDOBJECT* p = Object(hSurface);
    if (!p || p->iSurface < 0 || Fails("surface3." + p->sName)) return 0;
    // Copied because NewObject may move the table that p points into. The new handle, such as
    // "primary3", shares the surface, so pixels and loss show through both.
    const std::string sName = p->sName;
    const int i = p->iSurface;
    return NewObject(sName + "3", i);
}

PLATDDH PlatDdGetAttachedBack(PLATDDH hPrimary) {
    const HLDDSURFACE* ps = HlDdSurface(hPrimary);
    if (!ps || ps->iBack < 0 || Fails("attached")) return 0;
    // Each call issues another handle to the same back surface, and each handle has to be
    // released.
    return NewObject("back3", ps->iBack);
}

bool PlatDdAttachSurface(PLATDDH hSurface, PLATDDH hAttached) {
    HLDDSURFACE* ps = HlDdSurface(hSurface);
    if (!ps || !HlDdSurface(hAttached) || Fails("attach")) return false;
    // Keeps the surface index and not the handle, so the link outlasts the release of hAttached.
    ps->aiAttached.push_back(Object(hAttached)->iSurface);
    return true;
}

bool PlatDdGetSurfaceInfo(PLATDDH hSurface, PLATDDSURFINFO* pInfo) {
    const HLDDSURFACE* ps = HlDdSurface(hSurface);
    if (!ps || Fails("desc")) return false;
    *pInfo = PLATDDSURFINFO{ps->iWidth, ps->iHeight, ps->iBits, ps->dwCaps};
    return true;
}

PLATDDH PlatDdCreateClipper(PLATDDH hDD) {
    if (!IsDirectDraw(hDD) || Fails("clipper")) return 0;
    return NewObject("clipper");
}

bool PlatDdClipperSetWindow(PLATDDH hClipper, PLATWND hwnd) {
    HLDDOBJECT* p = Object(hClipper);
    if (!p || p->sName != "clipper" || !PlatIsWindow(hwnd) || Fails("clipper.window")) return false;
    p->hwnd = hwnd;
    return true;
}

bool PlatDdSetClipper(PLATDDH hSurface, PLATDDH hClipper) {
    HLDDSURFACE* ps = HlDdSurface(hSurface);
    const HLDDOBJECT* pc = Object(hClipper);
    if (!ps || !pc || pc->sName != "clipper" || Fails("clipper.set")) return false;
    // Takes the clipper's window as it is now, so PlatDdClipperSetWindow has to come first. The
    // value is only recorded; PlatDdBlt does not clip by it.
    ps->hwndClipper = pc->hwnd;
    return true;
}

PLATDDH PlatDdCreatePalette(PLATDDH hDD, const uint8_t abRgb[256][3]) {
    if (!IsDirectDraw(hDD) || !abRgb || Fails("palette")) return 0;
    HLDDSURFACE s{};
    // The size comes from the destination array, since abRgb as a parameter is just a pointer. The
    // colours live in a surface entry without pixels.
    memcpy(s.abPalette, abRgb, sizeof(s.abPalette));
    s.iBack = -1;
    DD.aSurfaces.push_back(s);
    return NewObject("palette", (int)DD.aSurfaces.size() - 1);
}

bool PlatDdSetPalette(PLATDDH hSurface, PLATDDH hPalette) {
    HLDDSURFACE* ps = HlDdSurface(hSurface);
    const HLDDOBJECT* pp = Object(hPalette);
    if (!ps || !pp || pp->sName != "palette" || Fails("palette.set")) return false;
    ps->bPalette = true;
    // The colours are copied, so the palette handle may be released afterwards. Drawing does not
    // translate pixels through them.
    memcpy(ps->abPalette, DD.aSurfaces[(size_t)pp->iSurface].abPalette, sizeof(ps->abPalette));
    return true;
}

// ---- drawing ----

int PlatDdDrawBgr(PLATDDH hSurface, int xDst, int yDst, int cx, int cy, const uint8_t* pbPixels, int iBufWidth,
                  int iBufHeight, int xSrc, int ySrcFromBottom) {
    HLDDSURFACE* ps = HlDdSurface(hSurface);
    if (!ps || ps->abPixels.empty() || Fails("draw")) return PDD_FAILED;
    if (ps->bLost) return PDD_LOST;
    // The columns that lie in both the source and the surface.
    const int c0 = std::max({0, -xSrc, -xDst}), c1 = std::min({cx, iBufWidth - xSrc, ps->iWidth - xDst});
    // With xDst -10 and cx 100 on a wide enough source and surface, c0 is 10 and c1 is 100: source
    // columns 10 to 99 land at 0 to 89. If nothing overlaps, the call still returns PDD_OK.
    for (int row = 0; row < cy && c0 < c1; row++) {
        const int srcRow = ySrcFromBottom + cy - 1 - row, y = yDst + row;
        if (srcRow < 0 || srcRow >= iBufHeight || y < 0 || y >= ps->iHeight) continue;
        // xDst may be negative here, but xDst + c0 is not.
        memcpy(&ps->abPixels[((size_t)y * ps->iWidth + xDst + c0) * 3],
               pbPixels + ((size_t)srcRow * iBufWidth + xSrc + c0) * 3, (size_t)(c1 - c0) * 3);
    }
    return PDD_OK;
}

static bool Inside(const PLATRECT& rc, int w, int h) {
    // Right and bottom are exclusive, so a full 640 x 480 rectangle passes. Empty rectangles are
    // refused.
    return rc.left >= 0 && rc.top >= 0 && rc.right <= w && rc.bottom <= h && rc.left < rc.right && rc.top < rc.bottom;
}

int PlatDdBlt(PLATDDH hDst, const PLATRECT* prcDst, PLATDDH hSrc, const PLATRECT* prcSrc) {
    HLDDSURFACE* pd = HlDdSurface(hDst);
    HLDDSURFACE* ps = HlDdSurface(hSrc);
    if (!pd || !ps || ps->abPixels.empty() || Fails("blt")) return PDD_FAILED;
    if (pd->bLost || ps->bLost) return PDD_LOST;
    const PLATRECT rcSrc = prcSrc ? *prcSrc : PLATRECT{0, 0, ps->iWidth, ps->iHeight};
    // Without a destination rectangle the picture goes to the top left corner at its own size; it
    // is not stretched over the surface.
    const PLATRECT rcDst = prcDst ? *prcDst : PLATRECT{0, 0, rcSrc.right - rcSrc.left, rcSrc.bottom - rcSrc.top};
    const int cx = rcSrc.right - rcSrc.left, cy = rcSrc.bottom - rcSrc.top;
    // There is no scaling: differing sizes fail. The destination position on a primary is not
    // checked, so a window partly off the screen still gives a whole frame.
    if (!Inside(rcSrc, ps->iWidth, ps->iHeight) || rcDst.right - rcDst.left != cx || rcDst.bottom - rcDst.top != cy) {
        return PDD_FAILED;
    }
    if (pd->dwCaps & PDS_PRIMARY) {
        // The screen: captured as the client area shows it.
        g_hl.dwNow += DD.dwDdCost;
        int x0 = 0, y0 = 0;
        // Undoes the client offset: a blit to screen point 103,72 for a captioned window at 100,50
        // is recorded at 0,0. With no window the frame keeps screen coordinates.
        if (PlatIsWindow(g_hl.hwnd)) PlatClientToScreen(g_hl.hwnd, &x0, &y0);
        HLFRAME f;
        f.x = rcDst.left - x0;
        f.y = rcDst.top - y0;
        f.cx = cx;
        f.cy = cy;
        // The same counter and list as PlatPresent uses, so a test sees presents of both kinds in
        // one order.
        g_hl.iPresentCount++;
        if (g_hl.bKeepFrames) {
            f.abPixels.resize((size_t)cx * cy * 3);
            for (int row = 0; row < cy; row++) {
                memcpy(&f.abPixels[(size_t)row * cx * 3],
                       &ps->abPixels[((size_t)(rcSrc.top + row) * ps->iWidth + rcSrc.left) * 3], (size_t)cx * 3);
            }
        }
        g_hl.aFrames.push_back(std::move(f));
        return PDD_OK;
    }
    if (!Inside(rcDst, pd->iWidth, pd->iHeight) || pd->abPixels.empty()) return PDD_FAILED;
    for (int row = 0; row < cy; row++) {
        // memmove and not memcpy, because both handles may name one surface and the row ranges may
        // overlap.
        memmove(&pd->abPixels[((size_t)(rcDst.top + row) * pd->iWidth + rcDst.left) * 3],
                &ps->abPixels[((size_t)(rcSrc.top + row) * ps->iWidth + rcSrc.left) * 3], (size_t)cx * 3);
    }
    return PDD_OK;
}

int PlatDdColorFill(PLATDDH hDst, const PLATRECT* prc, uint32_t dwColor) {
    HLDDSURFACE* pd = HlDdSurface(hDst);
    if (!pd || pd->abPixels.empty() || Fails("fill")) return PDD_FAILED;
    if (pd->bLost) return PDD_LOST;
    const PLATRECT rc = prc ? *prc : PLATRECT{0, 0, pd->iWidth, pd->iHeight};
    // A rectangle that reaches outside is an error and is not cut to fit, unlike in PlatDdDrawBgr.
    if (!Inside(rc, pd->iWidth, pd->iHeight)) return PDD_FAILED;
    for (int y = rc.top; y < rc.bottom; y++) {
        for (int x = rc.left; x < rc.right; x++) {
            uint8_t* p = &pd->abPixels[((size_t)y * pd->iWidth + x) * 3];
            // The lowest byte is blue: 0x00FF8000 is stored as 00, 80, FF, whatever the surface's
            // depth.
            p[0] = (uint8_t)dwColor;
            p[1] = (uint8_t)(dwColor >> 8);
            p[2] = (uint8_t)(dwColor >> 16);
        }
    }
    DD.aLog.push_back("fill " + Object(hDst)->sName);
    return PDD_OK;
}

bool PlatDdIsLost(PLATDDH hSurface) {
    const HLDDSURFACE* ps = HlDdSurface(hSurface);
    // A bad or released handle reports false, the same as an intact surface.
    return ps && ps->bLost;
}

bool PlatDdRestore(PLATDDH hSurface) {
    HLDDSURFACE* ps = HlDdSurface(hSurface);
    if (!ps || Fails("restore")) return false;
    // Works on a surface that was not lost as well, and then still empties one in video memory.
    ps->bLost = false;
    // Video memory comes back empty; system memory keeps its pixels.
    if (ps->dwCaps & PDS_VIDEOMEM) std::fill(ps->abPixels.begin(), ps->abPixels.end(), 0);
    DD.aLog.push_back("restore " + Object(hSurface)->sName);
    return true;
}

bool PlatDdFlipToGdi(PLATDDH hDD) {
    if (!IsDirectDraw(hDD) || Fails("flipgdi")) return false;
    DD.aLog.push_back("flipgdi");
    return true;
}

// ---- Direct3D ----

PLATDDH PlatD3dQuery(PLATDDH hDD) {
    if (!IsDirectDraw(hDD) || Fails("d3d")) return 0;
    return NewObject("d3d");
}

static bool IsNamed(PLATDDH h, const char* szName) {
    const HLDDOBJECT* p = Object(h);
    // Compares only the start of the name, so "device" accepts "device hal", "device mmx" and
    // "device rgb" alike.
    return p && p->sName.compare(0, strlen(szName), szName) == 0;
}

bool PlatD3dFindDevice(PLATDDH hD3D) { return IsNamed(hD3D, "d3d") && !Fails("d3d.find"); }

PLATDDH PlatD3dCreateDevice(PLATDDH hD3D, int iKind, PLATDDH hSurface) {
    static const char* const aszKind[] = {"hal", "mmx", "rgb"};
    // The range check guards the table lookup below, where iKind is the index and also picks the
    // fault name, such as "device.hal".
    if (!IsNamed(hD3D, "d3d") || iKind < PD3D_HAL || iKind > PD3D_RGB) return 0;
    const HLDDSURFACE* ps = HlDdSurface(hSurface);
    // The target must have been created with PDS_3DDEVICE. The device does not remember it, so
    // releasing the surface leaves the device alive.
    if (!ps || !(ps->dwCaps & PDS_3DDEVICE) || Fails(std::string("device.") + aszKind[iKind])) return 0;
    return NewObject(std::string("device ") + aszKind[iKind]);
}

PLATDDH PlatD3dCreateViewport(PLATDDH hD3D) {
    if (!IsNamed(hD3D, "d3d") || Fails("viewport")) return 0;
    return NewObject("viewport");
}

bool PlatD3dAddViewport(PLATDDH hDevice, PLATDDH hViewport) {
    // Only checks the two handles and the fault; no link between device and viewport is stored.
    return IsNamed(hDevice, "device") && IsNamed(hViewport, "viewport") && !Fails("viewport.add");
}

bool PlatD3dSetViewport(PLATDDH hViewport, int, int, int cx, int cy, float fMinZ, float fMaxZ) {
    // The depth range must be strictly rising, so equal limits fail. The position is ignored and
    // the values are not kept.
    return IsNamed(hViewport, "viewport") && cx > 0 && cy > 0 && fMinZ < fMaxZ && !Fails("viewport.set");
}

bool PlatD3dSetCurrentViewport(PLATDDH hDevice, PLATDDH hViewport) {
    return IsNamed(hDevice, "device") && IsNamed(hViewport, "viewport") && !Fails("viewport.current");
}
