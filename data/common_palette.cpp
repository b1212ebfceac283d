// Common palette.
#include "data/common_palette.h"
#include "data/prj_option.h"
#include "data/record_lists.h"

// Loads, stores and repairs the common palette's three lists. Read reinitialises entry 0 of each
// list, clears every entry's inherit flags and then normalizes: each list is padded to two
// entries, and every entry is validated and has its palette references checked. Write normalizes
// first, so a stored palette always has both entries. When g_pNormalizeDefaults is set, it
// supplies entry 1 of a padded list.
cEdPrjOption* g_pNormalizeDefaults = nullptr;

cEdCommonPalette::cEdCommonPalette() {
    DeclareFields(kDataVersion);
    MakeCommonPaletteDefaults();
}

void cEdCommonPalette::MakeCommonPaletteDefaults() {
    cDataRecord::Reset();
    m_vBlock.assign(1, cEdBlock());
    m_vChara.assign(1, cEdChara());
    m_vItem.assign(1, cEdItem());
}

// A list with two or more entries is untouched. A list of 1 keeps entry 0 and gets entry 1 from
// the project default, or a default-constructed entry when there is none.
template <class T>
static void GrowToTwo(cVector<T>& v, const T* projectDefault) {
    if (v.size() >= 2) return;
    v.resize(2);
    if (projectDefault) v[1] = *projectDefault;
}

void cEdCommonPalette::Normalize() {
    cEdPrjOption* opt = g_pNormalizeDefaults;
    GrowToTwo(m_vBlock, opt ? &opt->m_DefBlock : nullptr);
    GrowToTwo(m_vChara, opt ? &opt->m_DefChara : nullptr);
    GrowToTwo(m_vItem, opt ? &opt->m_DefItem : nullptr);
    // References are checked here because every list now has at least two entries.
    ValidateAll(true);
}

void cEdCommonPalette::ValidateAll(bool bRefs) {
    for (auto& b : m_vBlock) { b.Validate(); if (bRefs) b.CheckPaletteRefs(); }
    for (auto& c : m_vChara) { c.Validate(); if (bRefs) c.CheckPaletteRefs(); }
    for (auto& i : m_vItem) { i.Validate(); if (bRefs) i.CheckPaletteRefs(); }
}

template <class T>
static void ResetFirstAndFlags(cVector<T>& v) {
    // A damaged file may leave a list empty: there is no entry 0 to reset then, and
    // Normalize gives it its two entries.
    if (!v.empty()) v[0].Init();
    for (auto& e : v) e.m_bbInherit.Fill(0);
}

void cEdCommonPalette::Read(cFileStream* fp) {
    cDataRecord::Read(fp);
    ReadRecordVector(m_vBlock, fp, "ブロック");
    ReadRecordVector(m_vChara, fp, "キャラ");
    ReadRecordVector(m_vItem, fp, "アイテム");
    ResetFirstAndFlags(m_vBlock);
    ResetFirstAndFlags(m_vChara);
    ResetFirstAndFlags(m_vItem);
    Normalize();
}

void cEdCommonPalette::Write(cFileStream* fp) {
    Normalize();
    cDataRecord::Write(fp);
    WriteRecordVector(m_vBlock, fp);
    WriteRecordVector(m_vChara, fp);
    WriteRecordVector(m_vItem, fp);
}
