// The compositor on a typical frame, against pixman doing the same frame with
// its closest operations. The frame: an opaque background, a second one
// cross-fading at opacity 128 (or through a rule image), three 320 x 480
// masked sprites (one translucent, two half off the screen), a full-screen
// tint (multiply, or screen), a translucent 600 x 140 message window, a text
// layer and five small masked buttons. pixman draws into x8r8g8b8 (its
// fastest paths) and into r8g8b8 (the screen layer's own 24-bit layout).
// After the runs a table gives each frame's time, its memory floor and the
// ratios.
//
// The floor: the bytes the compositor reads and writes for the frame, timed
// at the bandwidth of a memcpy between two of the frame's own screen-sized
// buffers in the same run. Each layer reads its bytes over its visible part,
// and its mask or rule image there, and reads and writes the screen's bytes
// (an opaque plain layer only writes them). The least: the floor less what a
// mask spares, all but the mask byte where it is 255 (closed), the screen
// read where an opaque layer's mask byte is 0 (the layer's byte results).
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "base/config.h"
#include "base/sys.h"
#include "bench/bench_times.h"
#include "blit/blit.h"
#include "layer/layer.h"

namespace {

typedef std::vector<uint8_t> Bytes;

// The frame's variants: the cross-fade with a multiply tint, the same through
// a rule image, the cross-fade with a screen tint, and the cross-fade without
// a tint (pixman's multiply and screen take its general path, which would
// otherwise dominate its time).
enum { FRAME_FADE, FRAME_RULE, FRAME_SCREEN, FRAME_NOTINT, FRAME_COUNT };
const char* const aszFrame[FRAME_COUNT] = {"fade", "rule", "screen", "notint"};
const int aiSizes[][2] = {{640, 480}, {1024, 768}};

const int kSpriteW = 320, kSpriteH = 480;
const int kWindowW = 600, kWindowH = 140;
const int kButtonW = 64, kButtonH = 32;

// ---- pictures, shared by both sides (bottom-up BGR24 as the layers hold them) ----

uint32_t dwSeed = 12345;
uint8_t Noise() {
    dwSeed = dwSeed * 214013u + 2531011u;
    return (uint8_t)(dwSeed >> 16);
}

Bytes Picture(int w, int h, int iBase) {
    Bytes ab((size_t)w * h * 3);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            uint8_t* p = &ab[((size_t)y * w + x) * 3];
            p[0] = (uint8_t)(iBase + x / 3 + (Noise() & 15));
            p[1] = (uint8_t)(iBase * 2 + y / 2 + (Noise() & 15));
            p[2] = (uint8_t)(iBase * 3 + (x + y) / 4 + (Noise() & 15));
        }
    return ab;
}

Bytes Flat(int w, int h, uint8_t b, uint8_t g, uint8_t r) {
    Bytes ab((size_t)w * h * 3);
    for (size_t i = 0; i < ab.size(); i += 3) ab[i] = b, ab[i + 1] = g, ab[i + 2] = r;
    return ab;
}

// An engine mask (0 shows the layer, 255 the screen): an ellipse with a soft
// edge, the same byte in all three channels.
Bytes EllipseMask(int w, int h) {
    Bytes ab((size_t)w * h * 3);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            double dx = (x - w / 2.0) / (w / 2.0), dy = (y - h / 2.0) / (h / 2.0);
            double d = dx * dx + dy * dy;
            uint8_t m = d < 0.8 ? 0 : (d > 1.0 ? 255 : (uint8_t)((d - 0.8) / 0.2 * 255));
            memset(&ab[((size_t)y * w + x) * 3], m, 3);
        }
    return ab;
}

// A text mask of the game size: closed (255) but for rows of glyph-like
// openings over the message window.
Bytes TextMask(int W, int H) {
    Bytes ab((size_t)W * H * 3, 255);
    for (int line = 0; line < 4; line++) {
        int y0 = H - 130 + line * 30;
        for (int y = y0; y < y0 + 22 && y < H; y++)
            for (int x = 40; x < 40 + 26 * 22 && x < W; x++) {
                bool bInk = ((x * 7 + y * 13) % 11) < 5 && (x - 40) % 26 < 22;
                memset(&ab[((size_t)(H - 1 - y) * W + x) * 3], bInk ? 0 : 255, 3);
            }
    }
    return ab;
}

// A rule image: a diagonal sweep with noise.
Bytes RuleImage(int w, int h) {
    Bytes ab((size_t)w * h * 3);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            memset(&ab[((size_t)y * w + x) * 3], (uint8_t)((x + y) * 255 / (w + h) ^ (Noise() & 7)), 3);
    return ab;
}

// One layer of the frame, as both sides see it.
struct FRAMELAYER {
    int iX, iY;  // top-left on the screen
    int iWidth, iHeight;
    Bytes abPixels;
    int iAlpha = 256;
    int iBlend = BLEND_NORMAL;
    const Bytes* pMask = nullptr;  // engine mask of the layer's size
    bool bText = false;
};

struct FRAME {
    int W, H;
    int iKind;
    std::vector<FRAMELAYER> aLayers;
    Bytes abSpriteMask, abButtonMask, abTextMask, abRule;
};

// The typical frame, bottom to top.
void BuildFrame(FRAME* f, int W, int H, int iKind) {
    dwSeed = 12345;
    f->W = W;
    f->H = H;
    f->iKind = iKind;
    f->abSpriteMask = EllipseMask(kSpriteW, kSpriteH);
    f->abButtonMask = EllipseMask(kButtonW, kButtonH);
    f->abTextMask = TextMask(W, H);
    f->abRule = RuleImage(W, H);
    auto Add = [&](int x, int y, int w, int h, Bytes ab) -> FRAMELAYER& {
        FRAMELAYER l;
        l.iX = x, l.iY = y, l.iWidth = w, l.iHeight = h, l.abPixels = std::move(ab);
        f->aLayers.push_back(std::move(l));
        return f->aLayers.back();
    };
    Add(0, 0, W, H, Picture(W, H, 10));
    FRAMELAYER& bg2 = Add(0, 0, W, H, Picture(W, H, 90));
    if (iKind != FRAME_RULE) bg2.iAlpha = 128;
    const int ySprite = H - kSpriteH;
    FRAMELAYER& s1 = Add(W / 2 - kSpriteW / 2, ySprite, kSpriteW, kSpriteH, Picture(kSpriteW, kSpriteH, 40));
    s1.pMask = &f->abSpriteMask;
    s1.iAlpha = 160;
    FRAMELAYER& s2 = Add(-kSpriteW / 2, ySprite, kSpriteW, kSpriteH, Picture(kSpriteW, kSpriteH, 60));
    s2.pMask = &f->abSpriteMask;
    FRAMELAYER& s3 = Add(W - kSpriteW / 2, ySprite, kSpriteW, kSpriteH, Picture(kSpriteW, kSpriteH, 70));
    s3.pMask = &f->abSpriteMask;
    if (iKind != FRAME_NOTINT) {
        FRAMELAYER& tint = Add(0, 0, W, H, iKind == FRAME_SCREEN ? Flat(W, H, 60, 40, 20) : Flat(W, H, 255, 210, 230));
        tint.iBlend = iKind == FRAME_SCREEN ? BLEND_SCREEN : BLEND_MULTIPLY;
    }
    FRAMELAYER& win =
        Add((W - kWindowW) / 2, H - kWindowH - 10, kWindowW, kWindowH, Flat(kWindowW, kWindowH, 80, 20, 10));
    win.iAlpha = 192;
    FRAMELAYER& text = Add(0, 0, W, H, Flat(W, H, 255, 255, 255));
    text.bText = true;
    text.pMask = &f->abTextMask;
    for (int i = 0; i < 5; i++) {
        FRAMELAYER& b = Add(W - 6 * (kButtonW + 4) + i * (kButtonW + 4), H - kButtonH - 4, kButtonW, kButtonH,
                            Picture(kButtonW, kButtonH, 120 + i * 10));
        b.pMask = &f->abButtonMask;
    }
}

// ---- our side ----

// Cells: the frame's layers in groups 10, 11, ... one each; masks and the rule
// image in group 5, below the background, so that they are never visited.
const int kFirstGroup = 10;

int32_t PutLayer(int g, int i, int x, int y, int w, int h, const Bytes& ab) {
    int32_t id = LayerFindFreeId();
    if (!apLayer[id]) apLayer[id] = (LAYER*)malloc(sizeof(LAYER));
    LayerInitRecord(apLayer[id]);
    LAYER* pl = apLayer[id];
    pl->iX = x, pl->iY = y, pl->iWidth = w, pl->iHeight = h;
    apbLayerPixels[id] = (uint8_t*)malloc(ab.size());
    memcpy(apbLayerPixels[id], ab.data(), ab.size());
    aaiLayerCell[g][i] = id;
    aiGroupLayerCount[g]++;
    return id;
}

// Builds the engine's store for the frame. False when a compose of it fails.
bool SetUpOurs(FRAME* f) {
    LayerFreeAll();
    LayerInitStore();
    iScreenWidth = f->W;
    iScreenHeight = f->H;
    bQuitRequest = 0;
    LayerLoad("", 0, 0);
    bTextVisible = 1;
    PutLayer(5, 1, 0, 0, kSpriteW, kSpriteH, f->abSpriteMask);
    PutLayer(5, 2, 0, 0, kButtonW, kButtonH, f->abButtonMask);
    PutLayer(5, 3, 0, 0, f->W, f->H, f->abRule);
    int g = kFirstGroup;
    for (FRAMELAYER& l : f->aLayers) {
        int32_t id = PutLayer(g, 1, l.iX, l.iY, l.iWidth, l.iHeight, l.abPixels);
        LAYER* pl = apLayer[id];
        pl->sAlpha = (int16_t)l.iAlpha;
        pl->cBlend = (uint8_t)l.iBlend;
        if (l.bText) {
            pl->cKind = LAYER_TEXT;
            pl->pbLayerMask = f->abTextMask.data();
            pl->iMaskWidth = f->W;
            pl->iMaskHeight = f->H;
        } else if (l.pMask) {
            pl->sMaskGroup = 5;
            pl->sMaskIndex = l.pMask == &f->abSpriteMask ? 1 : 2;
        }
        g++;
    }
    if (f->iKind == FRAME_RULE) {
        LAYER* pl = LayerAt(kFirstGroup + 1, 1);
        pl->sRuleGroup = 5;
        pl->sRuleIndex = 3;
        pl->sRuleProgress = 128;
        pl->sRuleSoft = 64;
    }
    LayerCompose();
    return bQuitRequest == 0 && iDirtyCount == (int)f->aLayers.size();
}

void BM_Ours(benchmark::State& state, int W, int H, int iKind, int iVec) {
    FRAME f;
    BuildFrame(&f, W, H, iKind);
    BltInitBlendTables();
    BltInitRoutineTable();
    if (BltSetVectorLevel(iVec) != iVec) {
        state.SkipWithError("vector level not available");
        return;
    }
    if (!SetUpOurs(&f)) {
        state.SkipWithError("the frame did not compose");
        return;
    }
    for (auto _ : state) {
        LayerCompose();
        benchmark::DoNotOptimize(apbLayerPixels[0][0]);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * (int64_t)W * H * 3);
    LayerFreeAll();
}

// The frame's memory floor in bytes, or its least (see the top of the file).
double FloorBytes(const FRAME& f, bool bLeast) {
    double n = 0;
    for (size_t k = 0; k < f.aLayers.size(); k++) {
        const FRAMELAYER& l = f.aLayers[k];
        const Bytes* pAux = l.pMask;
        if (k == 1 && f.iKind == FRAME_RULE) pAux = &f.abRule;
        const bool bOpaqueNormal = l.iAlpha >= 256 && l.iBlend == BLEND_NORMAL;
        for (int y = std::max(0, l.iY); y < std::min(f.H, l.iY + l.iHeight); y++) {
            for (int x = std::max(0, l.iX); x < std::min(f.W, l.iX + l.iWidth); x++) {
                // Top-down (x, y) on the screen; the layer's buffers are bottom-up.
                const size_t i = ((size_t)(l.iHeight - 1 - (y - l.iY)) * l.iWidth + (x - l.iX)) * 3;
                for (int c = 0; c < 3; c++) {
                    const int m = pAux ? (*pAux)[i + c] : -1;
                    if (pAux) n += 1;
                    if (bLeast && l.pMask && m == 255) continue;
                    const bool bCopy = bOpaqueNormal && (!pAux || (bLeast && l.pMask && m == 0));
                    n += bCopy ? 2 : 3;
                }
            }
        }
    }
    return n;
}

// A memcpy between the background's buffer and the screen layer, each
// W x H x 3 bytes, with the frame set up as for BM_Ours.
void BM_Memcpy(benchmark::State& state, int W, int H) {
    FRAME f;
    BuildFrame(&f, W, H, FRAME_FADE);
    BltInitBlendTables();
    BltInitRoutineTable();
    if (!SetUpOurs(&f)) {
        state.SkipWithError("the frame did not compose");
        return;
    }
    const uint8_t* pbFrom = LayerPixelsAt(kFirstGroup, 1);
    uint8_t* pbTo = LayerPixelsAt(iScreenGroup, 0);
    for (auto _ : state) {
        memcpy(pbTo, pbFrom, (size_t)W * H * 3);
        benchmark::DoNotOptimize(pbTo[0]);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * (int64_t)W * H * 3);
    LayerFreeAll();
}

// ---- pixman's side ----

struct PIXOP {
    pixman_op_t op;
    pixman_image_t* pSrc;
    pixman_image_t* pMask;
    int iX, iY, iWidth, iHeight;
};

struct PIXFRAME {
    std::vector<pixman_image_t*> apImages;
    std::vector<PIXOP> aOps;
    pixman_image_t* pDst = nullptr;
    ~PIXFRAME() {
        for (pixman_image_t* p : apImages) pixman_image_unref(p);
    }
    pixman_image_t* Keep(pixman_image_t* p) {
        apImages.push_back(p);
        return p;
    }
};

// An image of the layer's pixels, top-down, in the given format: x8r8g8b8 or
// r8g8b8 (which is the engine's byte order, blue first).
pixman_image_t* PixPicture(PIXFRAME* pf, const Bytes& ab, int w, int h, pixman_format_code_t fmt) {
    pixman_image_t* p = pf->Keep(pixman_image_create_bits(fmt, w, h, nullptr, 0));
    uint8_t* pb = (uint8_t*)pixman_image_get_data(p);
    int iStride = pixman_image_get_stride(p);
    for (int y = 0; y < h; y++) {
        const uint8_t* s = &ab[((size_t)(h - 1 - y) * w) * 3];
        uint8_t* d = pb + (size_t)y * iStride;
        for (int x = 0; x < w; x++) {
            if (fmt == PIXMAN_r8g8b8) {
                memcpy(d + x * 3, s + x * 3, 3);
            } else {
                uint32_t v = 0xFF000000u | (uint32_t)s[x * 3 + 2] << 16 | (uint32_t)s[x * 3 + 1] << 8 | s[x * 3];
                memcpy(d + x * 4, &v, 4);
            }
        }
    }
    return p;
}

// A component-alpha mask from an engine mask (255 - m per channel), scaled
// by the opacity, so that one OVER does the masked translucent draw.
pixman_image_t* PixComponentMask(PIXFRAME* pf, const Bytes& abMask, int w, int h, int iAlpha) {
    Bytes ab(abMask.size());
    for (size_t i = 0; i < ab.size(); i++) ab[i] = (uint8_t)((255 - abMask[i]) * iAlpha / 256);
    pixman_image_t* p = PixPicture(pf, ab, w, h, PIXMAN_x8r8g8b8);
    // a8r8g8b8 view of the same bits: alpha 255 over the channels.
    pixman_image_t* pMask =
        pf->Keep(pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, pixman_image_get_data(p), pixman_image_get_stride(p)));
    pixman_image_set_component_alpha(pMask, 1);
    return pMask;
}

pixman_image_t* PixSolidAlpha(PIXFRAME* pf, int iAlpha) {
    pixman_color_t c{0, 0, 0, (uint16_t)(iAlpha >= 256 ? 0xFFFF : iAlpha * 257)};
    return pf->Keep(pixman_image_create_solid_fill(&c));
}

// The rule image as a unified a8 mask: the nearest pixman has to a threshold
// transition.
pixman_image_t* PixA8(PIXFRAME* pf, const Bytes& ab, int w, int h) {
    pixman_image_t* p = pf->Keep(pixman_image_create_bits(PIXMAN_a8, w, h, nullptr, 0));
    uint8_t* pb = (uint8_t*)pixman_image_get_data(p);
    int iStride = pixman_image_get_stride(p);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) pb[(size_t)y * iStride + x] = ab[((size_t)(h - 1 - y) * w + x) * 3];
    return p;
}

void SetUpPixman(PIXFRAME* pf, const FRAME& f, pixman_format_code_t fmt) {
    pf->pDst = pf->Keep(pixman_image_create_bits(fmt, f.W, f.H, nullptr, 0));
    for (size_t k = 0; k < f.aLayers.size(); k++) {
        const FRAMELAYER& l = f.aLayers[k];
        PIXOP op{PIXMAN_OP_OVER, PixPicture(pf, l.abPixels, l.iWidth, l.iHeight, fmt), nullptr, l.iX, l.iY, l.iWidth,
                 l.iHeight};
        if (l.iBlend == BLEND_MULTIPLY) {
            op.op = PIXMAN_OP_MULTIPLY;
        } else if (l.iBlend == BLEND_SCREEN) {
            op.op = PIXMAN_OP_SCREEN;
        } else if (l.pMask) {
            op.pMask = PixComponentMask(pf, *l.pMask, l.iWidth, l.iHeight, l.iAlpha);
        } else if (k == 1 && f.iKind == FRAME_RULE) {
            op.pMask = PixA8(pf, f.abRule, f.W, f.H);
        } else if (l.iAlpha < 256) {
            op.pMask = PixSolidAlpha(pf, l.iAlpha);
        } else {
            op.op = PIXMAN_OP_SRC;
        }
        pf->aOps.push_back(op);
    }
}

void BM_Pixman(benchmark::State& state, int W, int H, int iKind, pixman_format_code_t fmt) {
    FRAME f;
    BuildFrame(&f, W, H, iKind);
    PIXFRAME pf;
    SetUpPixman(&pf, f, fmt);
    for (auto _ : state) {
        for (const PIXOP& op : pf.aOps) {
            pixman_image_composite32(op.op, op.pSrc, op.pMask, pf.pDst, 0, 0, 0, 0, op.iX, op.iY, op.iWidth,
                                     op.iHeight);
        }
        benchmark::DoNotOptimize(pixman_image_get_data(pf.pDst)[0]);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * (int64_t)W * H * 3);
}

// ---- the table after the runs ----

std::string Name(const char* szSide, int W, int H, int iKind) {
    char sz[96];
    snprintf(sz, sizeof sz, "%s/%dx%d/%s", szSide, W, H, aszFrame[iKind]);
    return sz;
}

std::string MemcpyName(int W, int H) {
    char sz[96];
    snprintf(sz, sizeof sz, "memcpy/%dx%d", W, H);
    return sz;
}

void PrintTable(const BenchTimes& rep) {
    auto Get = [&](const std::string& s) { return rep.Get(s); };
    printf("\n%-18s %10s %10s %8s %7s %8s %7s %15s %6s %13s %6s\n", "median us/frame", "ours avx2", "ours sse2",
           "floor", "/floor", "least", "/least", "pixman x8r8g8b8", "ratio", "pixman r8g8b8", "ratio");
    for (const auto& size : aiSizes) {
        const double dCopy = Get(MemcpyName(size[0], size[1]));
        for (int k = 0; k < FRAME_COUNT; k++) {
            FRAME f;
            BuildFrame(&f, size[0], size[1], k);
            const double dPerByte = dCopy / (2.0 * size[0] * size[1] * 3);
            const double dFloor = dCopy > 0 ? FloorBytes(f, false) * dPerByte : -1;
            const double dLeast = dCopy > 0 ? FloorBytes(f, true) * dPerByte : -1;
            double us = Get(Name("ours_avx2", size[0], size[1], k));
            double us2 = Get(Name("ours_sse2", size[0], size[1], k));
            double px = Get(Name("pixman_x8r8g8b8", size[0], size[1], k));
            double p24 = Get(Name("pixman_r8g8b8", size[0], size[1], k));
            if (us < 0 && us2 < 0 && px < 0 && p24 < 0) continue;
            double best = us > 0 ? us : us2;
            printf("%4dx%-4d %-8s %10.1f %10.1f %8.1f %6.2fx %8.1f %6.2fx %15.1f %5.2fx %13.1f %5.2fx\n", size[0],
                   size[1], aszFrame[k], us, us2, dFloor, best > 0 && dFloor > 0 ? best / dFloor : 0.0, dLeast,
                   best > 0 && dLeast > 0 ? best / dLeast : 0.0, px, best > 0 && px > 0 ? px / best : 0.0, p24,
                   best > 0 && p24 > 0 ? p24 / best : 0.0);
        }
    }
    printf(
        "floor, least: the frame's bytes at the memcpy bandwidth of the same run (see the file's top); /floor,\n"
        "/least: ours over them.\n");
    printf("ratio: pixman's time over ours; above 1 means the compositor is faster.\n");
}

}  // namespace

int main(int argc, char** argv) {
    for (const auto& size : aiSizes) {
        const int W = size[0], H = size[1];
        benchmark::RegisterBenchmark(MemcpyName(W, H).c_str(), BM_Memcpy, W, H)
            ->Unit(benchmark::kMicrosecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
        for (int k = 0; k < FRAME_COUNT; k++) {
            benchmark::RegisterBenchmark(Name("ours_avx2", W, H, k).c_str(), BM_Ours, W, H, k, BLT_VEC_AVX2)
                ->Unit(benchmark::kMicrosecond)
                ->Repetitions(5)
                ->ReportAggregatesOnly(true);
            benchmark::RegisterBenchmark(Name("ours_sse2", W, H, k).c_str(), BM_Ours, W, H, k, BLT_VEC_SSE2)
                ->Unit(benchmark::kMicrosecond)
                ->Repetitions(5)
                ->ReportAggregatesOnly(true);
            benchmark::RegisterBenchmark(Name("pixman_x8r8g8b8", W, H, k).c_str(), BM_Pixman, W, H, k, PIXMAN_x8r8g8b8)
                ->Unit(benchmark::kMicrosecond)
                ->Repetitions(5)
                ->ReportAggregatesOnly(true);
            benchmark::RegisterBenchmark(Name("pixman_r8g8b8", W, H, k).c_str(), BM_Pixman, W, H, k, PIXMAN_r8g8b8)
                ->Unit(benchmark::kMicrosecond)
                ->Repetitions(5)
                ->ReportAggregatesOnly(true);
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    BenchTimes rep;
    benchmark::RunSpecifiedBenchmarks(&rep);
    PrintTable(rep);
    benchmark::Shutdown();
    return 0;
}
