// The database window's rules that need no window.
#include "editor/database/database_rules.h"

#include "common/paths.h"

#include <cstring>

// Template, caption, list, first shown, most, least kept.
const DB_PAGE_INFO g_DbPages[kDbPages] = {
    {212, "基本アニメセット", 1159, 0, 999, 1}, {226, "アニメ", 1160, 1, 999, 2},
    {141, "キャラの専用bmp", 1054, 1, 999, 2},  {222, "ソードタイプ", 1207, 0, 99, 1},
    {211, "エフェクト", 1158, 1, 999, 2},       {210, "キャラエフェクト", 1157, 1, 999, 2},
    {235, "画面エフェクト", 1224, 1, 999, 2},   {237, "ピクチャー", 1232, 1, 999, 2},
    {199, "効果音", 1057, 1, 999, 2},           {220, "BGM", 1198, 1, 999, 2},
};

void SwordPosLine(cString& out, const cEdSwordPos& p) {
    // The direction index is checked against the four entries of g_szSwordDir before it is read,
    // so a direction of 4 or -1 prints "?" instead of reading past the names.
    const char* dir = p.m_nDir >= 0 && p.m_nDir < 4 ? g_szSwordDir[p.m_nDir].c_str() : "?";
    out.Format("%s(%d,%d) 横%d 縦%d 時間%d", dir, (int)p.m_nOffsetX, (int)p.m_nOffsetY, (int)p.m_nWidth,
               (int)p.m_nHeight, (int)p.m_nTime);
}

void AnimeFrameLine(cString& out, const cEdAnimeFrame& f) {
    if (f.m_bExecCommand) out.Format("実行 %d-%d", (int)f.m_nFrame, (int)f.m_nTime);
    else out.Format("%d-%d", (int)f.m_nFrame, (int)f.m_nTime);
}

void EffectFrameLine(cString& out, const cEdEffectFrame& f) { out.Format("%d-%d", (int)f.m_nFrame, (int)f.m_nTime); }

void ActionLine(cString& out, const cEdAnime& a) { out.Format("%s ×%d", a.m_strName.c_str(), (int)a.m_vFrame.size()); }

void BuildAnimePreview(ANIMESEQS& out, const cEdAnime& anime) {
    // assign drops any earlier sequences and leaves exactly one empty sequence to fill.
    out.assign(1, ANIMESEQ());
    ANIMESEQ& seq = out[0];
    // Stored times are tenths and the player counts sixtieths, so a time of 5 becomes 30; the
    // third field is always 0 here.
    for (const cEdAnimeFrame& f : anime.m_vFrame) seq.push_back({f.m_nFrame, f.m_nTime * 6, 0});
    // The ANIME_LOOP entry closes the sequence so the player starts over at the first frame; an
    // animation with no frames yields a sequence of this entry alone.
    seq.push_back({ANIME_LOOP, 0, 0});
}

SAMPLE_RANGE SampleRange(int kind, int bmpCount) {
    // These defaults apply to every kind except 1 and 4: start frame off with range 0-19, graphic
    // number 1-119 on, list button on.
    SAMPLE_RANGE r = {false, 0, 19, true, 1, 119, true};
    if (kind == kSampleChara) {
        r.bFrameOn = true;
    } else if (kind == kSampleCharaExc) {
        r.bFrameOn = true;
        // Dedicated bitmaps allow start frames up to 239, and the number runs to the last record
        // index: with bmpCount 5 the range is 1-4.
        r.nFrameMax = 239;
        r.nNumberMax = bmpCount - 1;
        r.bListOn = false;
        // One record is the "none" entry alone: nothing to choose.
        if (r.nNumberMax < r.nNumberMin) {
            // Collapsing the range to 1-1 keeps it from being inverted, e.g. bmpCount 0 would give
            // a maximum of -1.
            r.nNumberMax = r.nNumberMin;
            r.bNumberOn = false;
        }
    }
    return r;
}

bool NameFromPath(cString& name, const char* path) {
    // A null path is read as an empty string rather than building a std::string from null.
    std::string file = path ? path : "";
    GetFileName(file);
    if (!RemoveExt(file)) return false;
    // name is assigned only after the extension was removed, so a failure leaves it untouched.
    name = file;
    return true;
}

const EFFECT_KINDS g_CharaEffectKinds = {kCharaEffectKinds, cEdCharaEffectKindTable, cEdCharaEffectNotes};
const EFFECT_KINDS g_ScrEffectKinds = {kScrEffectKinds, cEdScrEffectKindTable, cEdScrEffectNotes};

const EFFECTPARAM& EffectParam(const EFFECT_KINDS& k, int kind, int i) {
    // Any out-of-range kind or parameter number falls back to kind 0, parameter 1, so the index
    // always stays inside the (nKinds + 1) rows of the table.
    if (kind < 0 || kind > k.nKinds || i < 1 || i > kEffectParams) kind = 0, i = 1;
    // Descriptors are laid out kEffectParams per kind: with five per kind, kind 2 parameter 3
    // reads entry 5 × 2 + 3 - 1 = 12.
    return k.lpTable[kEffectParams * kind + i - 1];
}

const cString& EffectNote(const EFFECT_KINDS& k, int kind) {
    // A static empty string lets kinds without a note still be returned by reference.
    static const cString none;
    if (kind < 1 || kind > k.nKinds) return none;
    // Notes start at kind 1, so kind 1 reads lpNotes[0].
    return k.lpNotes[kind - 1];
}

void EffectDefaults(const EFFECT_KINDS& k, int kind, int32_t out[kEffectParams]) {
    for (int i = 1; i <= kEffectParams; i++) {
        const EFFECTPARAM& p = EffectParam(k, kind, i);
        // A parameter with an empty label is unused by the kind and gets 0; out-of-range kinds go
        // through EffectParam's fallback.
        out[i - 1] = p.label.empty() ? 0 : p.def;
    }
}
