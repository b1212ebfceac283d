// A character: common or stage palette entry, character placed in a stage cell, or the
// project's default chara, with its flows.
#pragma once
#include "common/record.h"
#include "data/condition.h"
#include "data/cstring.h"
#include "data/flow.h"
#include "data/record_lists.h"

#include <cstdint>

constexpr int kCharaInheritGroups = 37;

class cEdChara final : public cDataRecord {
public:
    int16_t m_nX = 0;  // cell of a placed chara; written after the base part
    int16_t m_nY = 0;
    int32_t m_nHeldItem = 0;  // placed charas: link to the item under it (-1 none)
    int8_t m_nInheritKind = 0;
    int16_t m_nInheritIndex = 0;
    cByteVector m_bbInherit;
    cString m_szName;
    cConditionList m_vCondition;
    int8_t m_nJudgeType = 0;
    int8_t m_bJudgeOnce = 0;
    int8_t m_bFaceRight = 0;
    int8_t m_nClones = 0;
    int16_t m_nShiftX = 0;
    int16_t m_nShiftStepX = 0;  // added per clone
    int16_t m_nShiftY = 0;
    int16_t m_nShiftStepY = 0;
    int8_t m_bMirrorShiftX = 0;
    int8_t m_bMirrorShiftY = 0;
    int16_t m_nGraphic = 0;  // 0: no chara
    int8_t m_nGraphicKind = 0;
    int16_t m_nFrame = 0;
    int16_t m_nAnimeSet = 0;
    int8_t m_nZ = 0;
    int8_t m_bTransparent = 0;
    int16_t m_nStartEffect = 0;
    int8_t m_nStartEffectRun = 0;
    int8_t m_bStartEffectLoop = 0;
    int16_t m_nDeathEffect = 0;
    int8_t m_nDeathEffectRun = 0;
    int8_t m_nMarkMode = 0;
    int16_t m_nMark = 0;
    int8_t m_nControl = 0;  // 0 player, 1 computer
    int8_t m_nPlayerNo = 0;
    int8_t m_nFaction = 0;
    int8_t m_nCharaId = 0;
    int8_t m_nFlying = 0;
    int8_t m_bFixedFacing = 0;
    int8_t m_nInvincible = 0;
    int8_t m_nInvincibleEffect = 0;
    int8_t m_bBlock = 0;
    int8_t m_nGiant = 0;
    int8_t m_bScrollSync = 0;
    int8_t m_nSightShape = 0;
    int8_t m_nSightRange = 0;
    int32_t m_nHP = 0;
    int32_t m_nSP = 0;
    int16_t m_nStopEase = 0;
    int8_t m_nRamRange = 0;
    int32_t m_nRamPower = 0;
    int8_t m_nRamImpact = 0;
    int16_t m_nRamEffect = 0;
    int32_t m_nDefence = 0;
    int8_t m_nImpactResist = 0;
    int32_t m_nScore = 0;
    int8_t m_bHoldItem = 0;
    int8_t m_bGrouped = 0;
    int16_t m_nGroupNo = 0;
    int8_t m_nActRange = 0;
    int8_t m_nActJudge = 0;
    cFlowList m_vFlow;

    cEdChara();
    void Init();
    void DeclareFields(int nVersion) override;
    const cFieldLayout* SharedLayout(int nVersion) override { return SharedLayoutOf(*this, nVersion); }
    void Read(cFileStream* fp) override;
    void Write(cFileStream* fp) override;
    void Validate();
    void CheckPaletteRefs();
    void ApplyInherit();

    // Empty cells are equal whatever they hold; cell and held item are not compared.
    bool operator==(const cEdChara& o) const;
    bool operator!=(const cEdChara& o) const { return !(*this == o); }

    // Game only: where clone i sits relative to its cell (dots), mirrored for a chara placed
    // facing right (nFacing 1) when the axis's mirror switch is on.
    double OffsetX(int nClone, int nFacing) const;
    double OffsetY(int nClone, int nFacing) const;

private:
    void Upgrade(int nVersion);
    void InsertInheritFlag(int nIndex);
};
