// An item: common or stage palette entry, item placed in a stage cell, or the project's default
// item, with the event commands that run when it is taken.
#pragma once
#include "common/record.h"
#include "data/command.h"
#include "data/condition.h"
#include "data/cstring.h"
#include "data/record_lists.h"

#include <cstdint>

constexpr int kItemInheritGroups = 13;

class cEdItem final : public cDataRecord {
public:
    int16_t m_nX = 0;  // cell of a placed item; written after the base part
    int16_t m_nY = 0;
    int8_t m_nInheritKind = 0;
    int16_t m_nInheritIndex = 0;
    cByteVector m_bbInherit;
    cString m_szName;
    cConditionList m_vCondition;
    int8_t m_nJudgeType = 0;
    int8_t m_bJudgeOnce = 0;
    int16_t m_nOffsetX = 0;  // dots
    int16_t m_nOffsetY = 0;
    int16_t m_nGraphic = 0;  // 0: no item
    int8_t m_nGraphicKind = 0;
    int16_t m_nFrame = 0;
    int8_t m_nZ = 0;
    int8_t m_bTransparent = 0;
    int8_t m_nMarkMode = 0;
    int16_t m_nMark = 0;
    int8_t m_nTakeMode = 0;
    int8_t m_bShowOnTake = 0;
    int8_t m_nGiant = 0;  // 1 none, 2-10 enlarged
    int16_t m_nTakeSound = 0;
    cCommandList m_vCommand;  // event commands run when the item is taken

    cEdItem();
    void Init();
    void DeclareFields(int nVersion) override;
    const cFieldLayout* SharedLayout(int nVersion) override { return SharedLayoutOf(*this, nVersion); }
    void Read(cFileStream* fp) override;
    void Write(cFileStream* fp) override;
    void Validate();
    void CheckPaletteRefs();
    void ApplyInherit();

    bool operator==(const cEdItem& o) const;
    bool operator!=(const cEdItem& o) const { return !(*this == o); }
};
