// The layer command: decodes its records by parameter id, loads or finds the
// layer, applies the effect list and the attributes in a fixed order and
// raises the redraw request when something visible changed.
#include "layer/layer_cmd.h"

#include <cstring>

#include "base/redraw.h"
#include "base/sys.h"
#include "layer/layer.h"
#include "script/cmd_args.h"
#include "script/cmd_names.h"
#include "script/opcodes.h"

int32_t iFxCount;
int32_t aiFxType[FX_LIST_SIZE];
int32_t aaiFxParam[FX_LIST_SIZE][4];

#define LAYER_MAX 256

#define MSG_CELL_LOW "%s[%s]\n\n0 または 0 未満のレイヤーは指定出来ません。"
#define MSG_CELL_HIGH "%s[%s]\n\n最大使用可能レイヤー数 %d を超える\nレイヤー %d が指定されました。"
#define MSG_CELL_NEGATIVE "%s[%s]\n\n0 未満のレイヤーは指定出来ません。"
#define MSG_RANGE_1 "%s[%s]\n\n設定できる値は 0 ～ 1 です。"
#define MSG_RANGE_2 "%s[%s]\n\n設定できる値は 0 ～ 2 です。"
#define MSG_RANGE_128 "%s[%s]\n\n設定できる値は 0 ～ 128 です。"
#define MSG_RANGE_256 "%s[%s]\n\n設定できる値は 0 ～ 256 です。"
#define MSG_RANGE_360 "%s[%s]\n\n設定できる値は 0 ～ 360 です。"
#define MSG_RANGE_RGB "%s[%s]\n\n設定できる値は 0 ～ 0xffffff(16777215) です。"
#define MSG_ALPHA "%s[%s]\n\n設定できる値は 0 ～ 256 です。\n\n= %d"
#define MSG_NO_LAYER "%s[]\n\nX=%d Y=%d\n\n存在しないレイヤーに対して属性変更をしようとしました。"
#define MSG_TEXT_LAYER "エラー\n\nテキストレイヤーに対して%s[]命令は指定できません。\n%s[]命令を使用してください。"

// Parameter ids.
enum {
    LP_GROUP = 0,
    LP_INDEX = 1,
    LP_FILE = 2,
    LP_VISIBLE = 3,
    LP_MASK_GROUP = 4,
    LP_MASK_INDEX = 5,
    LP_ALPHA = 6,
    LP_RULE = 7,
    LP_RULE_GROUP = 8,
    LP_RULE_INDEX = 9,
    LP_RULE_SOFT = 10,
    LP_X = 11,
    LP_Y = 12,
    LP_BLEND = 13,
    LP_COUNT = 30
};

// How a parameter is decoded and tested.
enum {
    LA_NONE,     // not read (id 14)
    LA_TEXT,     // the file name
    LA_ANY,      // any value
    LA_RANGE,    // iMin..iMax, szError on a bad value
    LA_ALPHA,    // 0..256, the message shows the value
    LA_CELL,     // 1..256: a group or index of a picture or mask cell
    LA_RULECELL  // 0..256: a group or index of the rule cell
};

struct LAYERPARAM {
    int iHow;
    int32_t iMin, iMax;
    const char* szError;
    int32_t iFxType;  // an effect entry of this type (0: none)
    int32_t iFxMode;  // the entry's sub-mode
};

static const LAYERPARAM aParams[LP_COUNT] = {
    {LA_CELL, 1, LAYER_MAX, nullptr, 0, 0},               // 0 group
    {LA_CELL, 1, LAYER_MAX, nullptr, 0, 0},               // 1 index
    {LA_TEXT, 0, 0, nullptr, 0, 0},                       // 2 file name
    {LA_RANGE, 0, 1, MSG_RANGE_1, 0, 0},                  // 3 visible
    {LA_CELL, 1, LAYER_MAX, nullptr, 0, 0},               // 4 mask group
    {LA_CELL, 1, LAYER_MAX, nullptr, 0, 0},               // 5 mask index
    {LA_ALPHA, 0, 256, MSG_ALPHA, 0, 0},                  // 6 opacity
    {LA_RANGE, 0, 256, MSG_RANGE_256, 0, 0},              // 7 rule progress
    {LA_RULECELL, 0, LAYER_MAX, nullptr, 0, 0},           // 8 rule group
    {LA_RULECELL, 0, LAYER_MAX, nullptr, 0, 0},           // 9 rule index
    {LA_RANGE, 0, 256, MSG_RANGE_256, 0, 0},              // 10 rule softness
    {LA_ANY, 0, 0, nullptr, 0, 0},                        // 11 x
    {LA_ANY, 0, 0, nullptr, 0, 0},                        // 12 y
    {LA_RANGE, 0, 2, MSG_RANGE_2, 0, 0},                  // 13 blend
    {LA_NONE, 0, 0, nullptr, 0, 0},                       // 14 not read
    {LA_RANGE, 0, 256, MSG_RANGE_256, FX_SATURATION, 0},  // 15
    {LA_RANGE, 0, 0xFFFFFF, MSG_RANGE_RGB, FX_COLORBALANCE, 0},
    {LA_RANGE, 0, 256, MSG_RANGE_256, FX_BRIGHTNESS, 0},  // 17
    {LA_RANGE, 0, 256, MSG_RANGE_256, FX_THRESHOLD, 0},   // 18
    {LA_RANGE, 0, 360, MSG_RANGE_360, 6, 0},              // 19
    {LA_RANGE, 0, 1, MSG_RANGE_1, FX_VFLIP, 0},           // 20
    {LA_RANGE, 0, 1, MSG_RANGE_1, FX_MIRROR, 0},          // 21
    {LA_RANGE, 0, 128, MSG_RANGE_128, 10, 0},             // 22
    {LA_RANGE, 0, 128, MSG_RANGE_128, 9, 0},              // 23
    {LA_RANGE, 0, 256, MSG_RANGE_256, FX_MOSAIC, 0},      // 24
    {LA_RANGE, 0, 256, MSG_RANGE_256, 12, 0},             // 25
    {LA_RANGE, 0, 256, MSG_RANGE_256, FX_SCATTER, 0},     // 26
    {LA_RANGE, 0, 256, MSG_RANGE_256, 14, 1},             // 27
    {LA_RANGE, 0, 256, MSG_RANGE_256, 15, 1},             // 28
    {LA_RANGE, 0, 1, MSG_RANGE_1, FX_NEGATIVE, 0},        // 29
};

// The range test of one value; false after the command error.
static bool TestValue(const LAYERPARAM& p, int iParam, int32_t v) {
    switch (p.iHow) {
    case LA_RANGE:
        if (v >= p.iMin && v <= p.iMax) return true;
        CmdError(p.szError, iParam);
        return false;
    case LA_ALPHA:
        if (v >= p.iMin && v <= p.iMax) return true;
        CmdErrorArgs(p.szError, iParam, v);
        return false;
    case LA_CELL:
    case LA_RULECELL:
        if (v > LAYER_MAX) {
            CmdErrorArgs(MSG_CELL_HIGH, iParam, LAYER_MAX, v);
            return false;
        }
        if (v >= p.iMin) return true;
        CmdError(p.iHow == LA_CELL ? MSG_CELL_LOW : MSG_CELL_NEGATIVE, iParam);
        return false;
    default:
        return true;
    }
}

// Decodes every record in order: values evaluated and tested at once, the
// file name copied, effects appended. False after any report.
static bool DecodeLayerArgs(ARGMAP abArgMap, char* szFile) {
    if (!CmdArgBegin(abArgMap)) return false;
    for (int i = 0; i < iArgCount; i++) {
        if (!CmdArgRecord(i, abArgMap)) return false;
        int iParam = aiArgParam[i];
        // Ids the command does not know are only mapped.
        if (iParam < 0 || iParam >= LP_COUNT) continue;
        const LAYERPARAM& p = aParams[iParam];
        if (p.iHow == LA_NONE) continue;
        if (p.iHow == LA_TEXT) {
            memcpy(szFile, szArgText, (size_t)aiArgLen[i] + 1);
            continue;
        }
        int32_t v = CmdArgInt(i);
        if (p.iFxType != 0) {
            // At most 128 records, so the list cannot run over.
            aiFxType[iFxCount] = p.iFxType;
            aaiFxParam[iFxCount][0] = v;
            aaiFxParam[iFxCount][1] = p.iFxMode;
        }
        if (!TestValue(p, iParam, v)) return false;
        if (p.iFxType != 0) iFxCount++;
    }
    return true;
}

bool LayerOpResult(int iOp, int64_t a, int64_t v, int64_t* pr) {
    switch (iOp) {
    case 0:
        *pr = v;
        return true;
    case 1:
        *pr = a + v;
        return true;
    case 2:
        *pr = a - v;
        return true;
    case 3:
        *pr = a * v;
        return true;
    case 4:
        if (v == 0) return false;
        *pr = a / v;
        return true;
    default:
        return false;
    }
}

static int16_t Clamp256(int64_t v) { return (int16_t)(v < 0 ? 0 : (v > 256 ? 256 : v)); }

// Opacity or rule progress by the record's operator, limited to 0..256.
static void OpRanged(int16_t* ps, int iRec) {
    int64_t r;
    if (LayerOpResult(aiArgOp[iRec], *ps, aiArgValue[iRec], &r)) *ps = Clamp256(r);
}

// A position by the record's operator, saturated to 32 bits.
static void OpPosition(int32_t* pi, int iRec) {
    int64_t r;
    if (LayerOpResult(aiArgOp[iRec], *pi, aiArgValue[iRec], &r)) *pi = LayerSat32(r);
}

// Whether any attribute the command writes differs between two records.
static bool VisiblyDiffers(const LAYER& a, const LAYER& b) {
    return a.bVisible != b.bVisible || a.sAlpha != b.sAlpha || a.sRuleProgress != b.sRuleProgress ||
           a.sRuleGroup != b.sRuleGroup || a.sRuleIndex != b.sRuleIndex || a.sRuleSoft != b.sRuleSoft ||
           a.sMaskGroup != b.sMaskGroup || a.sMaskIndex != b.sMaskIndex || a.iX != b.iX || a.iY != b.iY ||
           a.cBlend != b.cBlend;
}

void LayerClearEffects() {
    iFxCount = 0;
    memset(aiFxType, 0, sizeof(aiFxType));
    memset(aaiFxParam, 0, sizeof(aaiFxParam));
}

void CmdLayer() {
    LayerClearEffects();

    ARGMAP m;
    static char szFile[CMD_MAX_TEXT];
    szFile[0] = 0;
    if (!DecodeLayerArgs(m, szFile)) return;
    auto Value = [&](int iParam) { return aiArgValue[m[iParam]]; };
    auto Has = [&](int iParam) { return m[iParam] != ARG_ABSENT; };

    // The group has no default: a missing one reads as the refused group 0.
    if (!Has(LP_GROUP)) {
        CmdError(MSG_CELL_LOW, LP_GROUP);
        return;
    }
    int iGroup = Value(LP_GROUP);
    int iIndex = Has(LP_INDEX) ? Value(LP_INDEX) : 1;

    bool bChanged = false;
    if (Has(LP_FILE)) {
        if (LayerLoad(szFile, iGroup, iIndex) != 0) return;
        bChanged = true;
    } else {
        const LAYER* pl = LayerAt(iGroup, iIndex);
        if (!pl || !LayerPixelsAt(iGroup, iIndex)) {
            SysFail(MSG_NO_LAYER, CmdName(iOpcode), iGroup, iIndex);
            return;
        }
        if (pl->cKind == LAYER_TEXT) {
            SysFail(MSG_TEXT_LAYER, CmdName(OP_LAYER), CmdName(OP_TEXT_LAYER));
            return;
        }
    }
    int32_t id = aaiLayerCell[iGroup][iIndex];
    LAYER* pl = LayerAt(iGroup, iIndex);
    if (!pl) return;

    if (iFxCount > 0) {
        LayerApplyEffects(id);
        bChanged = true;
    }

    const LAYER before = *pl;
    if (Has(LP_VISIBLE)) pl->bVisible = (uint8_t)Value(LP_VISIBLE);
    if (Has(LP_ALPHA)) OpRanged(&pl->sAlpha, m[LP_ALPHA]);
    if (Has(LP_RULE)) OpRanged(&pl->sRuleProgress, m[LP_RULE]);
    if (Has(LP_RULE_GROUP)) {
        pl->sRuleGroup = (int16_t)Value(LP_RULE_GROUP);
        pl->sRuleIndex = (int16_t)(Has(LP_RULE_INDEX) ? Value(LP_RULE_INDEX) : 1);
    }
    if (Has(LP_RULE_SOFT)) pl->sRuleSoft = (int16_t)Value(LP_RULE_SOFT);
    if (Has(LP_MASK_GROUP)) {
        pl->sMaskGroup = (int16_t)Value(LP_MASK_GROUP);
        pl->sMaskIndex = (int16_t)(Has(LP_MASK_INDEX) ? Value(LP_MASK_INDEX) : 1);
    }
    if (Has(LP_X)) OpPosition(&pl->iX, m[LP_X]);
    if (Has(LP_Y)) OpPosition(&pl->iY, m[LP_Y]);
    if (Has(LP_BLEND)) pl->cBlend = (uint8_t)Value(LP_BLEND);

    if (bChanged || VisiblyDiffers(before, *pl)) bRedraw = 1;
}
