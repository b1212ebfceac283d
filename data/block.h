// A block: common or stage palette entry, block placed in a stage cell, or the project's default
// block. An empty cell holds a block whose graphic is 0.
#pragma once
#include "common/record.h"
#include "data/condition.h"
#include "data/cstring.h"
#include "data/record_lists.h"

#include <cstdint>

constexpr int kBlockInheritGroups = 11;

class cEdBlock final : public cDataRecord {
public:
    int16_t m_nX = 0;  // cell of a placed block; written after the base part
    int16_t m_nY = 0;
    int8_t m_nInheritKind = 0;    // 0 none, 1 common palette, 2 stage palette
    int16_t m_nInheritIndex = 0;  // parent entry; 0: none
    cByteVector m_bbInherit;      // per property group: taken from the parent
    cString m_szName;
    cConditionList m_vCondition;  // appearance conditions
    int8_t m_nJudgeType = 0;
    int8_t m_bJudgeOnce = 0;
    int16_t m_nGraphic = 0;  // 0: no block
    int8_t m_nGraphicKind = 0;
    int16_t m_nFrame = 0;
    int8_t m_bFront = 0;
    int8_t m_bTransparent = 0;
    int8_t m_nMarkMode = 0;
    int16_t m_nMark = 0;
    int8_t m_nBlockType = 0;       // 0 not solid, 1 solid, 2 kills the hero
    int8_t m_nIgnoreFaction = 0;   // -1 (255): none
    int8_t m_nAction = 0;
    int32_t m_nActionX = 0;
    int8_t m_nItemKind = 0;        // obtained item: 0 none, 1 common, 2 stage palette
    int16_t m_nItemIndex = 0;
    int8_t m_bSummonProof = 0;

    cEdBlock();
    void Init();
    void DeclareFields(int nVersion) override;
    const cFieldLayout* SharedLayout(int nVersion) override { return SharedLayoutOf(*this, nVersion); }
    void Read(cFileStream* fp) override;
    void Write(cFileStream* fp) override;
    void Validate();
    void CheckPaletteRefs();
    void ApplyInherit();

    // Empty cells are equal whatever they hold; the cell position is not compared.
    bool operator==(const cEdBlock& o) const;
    bool operator!=(const cEdBlock& o) const { return !(*this == o); }

    // Game only: how the block stops a body of the faction in play (0 none, 1 solid, 2 deadly);
    // a block whose appearance conditions fail is absent.
    int8_t IsSolidFor(int nFaction);
};
