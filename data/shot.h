// Settings of the commands that put new objects on the stage: shot, sword and the block,
// chara and item summons. One layout serves all five; some members change meaning by kind.
#pragma once
#include "common/record.h"

#include <cstdint>

class cEdShot final : public cDataRecord {
public:
    int8_t m_nCount = 0;
    int8_t m_nFormation = 0;
    int16_t m_nFormParam[3] = {};
    int8_t m_nDirection = 0;
    int8_t m_bAimTarget = 0;
    int16_t m_nAngle = 0;
    int16_t m_nAngleClone = 0;
    int8_t m_bMirrorTurn = 0;
    int16_t m_nSpread = 0;
    int8_t m_bPosByAngle = 0;
    int8_t m_nClones = 0;
    int16_t m_nOffsetX = 0;
    int16_t m_nOffsetXClone = 0;
    int16_t m_nOffsetY = 0;
    int16_t m_nOffsetYClone = 0;
    int8_t m_bMirrorX = 0;
    int8_t m_bMirrorY = 0;
    int16_t m_nGraphic = 0;
    int8_t m_nZ = 0;
    int8_t m_bTransparent = 0;
    int8_t m_bSameFaction = 0;
    int8_t m_nFaction = 0;
    int8_t m_nSpare1 = 0;
    int8_t m_nGiant = 0;
    int8_t m_nSpare2 = 0;
    int8_t m_nMoveType = 0;  // the sword type for a sword
    int16_t m_nMoveParam[3] = {};
    int8_t m_bScrollSync = 0;
    int16_t m_nSpeed = 0;
    int16_t m_nSpeedClone = 0;
    int8_t m_bAccel = 0;
    int16_t m_nAccel = 0;
    int16_t m_nAccelClone = 0;
    int8_t m_bRange = 0;
    int16_t m_nRange = 0;
    int16_t m_nRangeClone = 0;
    int8_t m_bKeepAtEnd = 0;
    int8_t m_bLifeTime = 0;
    int16_t m_nLifeTime = 0;
    int16_t m_nLifeTimeClone = 0;
    int8_t m_bPassBlock = 0;
    int8_t m_bPassChara = 0;
    int8_t m_bPassBlockChara = 0;
    int8_t m_bShotBreaks = 0;
    int8_t m_nBreakValue = 0;
    int32_t m_nPower = 0;
    int16_t m_nSpare3 = 0;
    int8_t m_nImpact = 0;
    int16_t m_nEffect = 0;
    int8_t m_nItemPalette = 0;   // 0 none, 1 common, 2 stage
    int16_t m_nItemIndex = 0;
    int8_t m_nSummonMode = 0;
    int8_t m_nSummonPalette = 0;  // 0 common, 1 stage
    int16_t m_nSummonIndex = 0;
    int8_t m_nFactionMode = 0;
    int8_t m_bFailOnHero = 0;
    int8_t m_bFailOnEnemy = 0;
    int8_t m_bZeroScore = 0;
    int8_t m_bReverseFacing = 0;

    cEdShot();
    void Init();
    void DeclareFields(int nVersion) override;
    const cFieldLayout* SharedLayout(int nVersion) override { return SharedLayoutOf(*this, nVersion); }
    void Read(cFileStream* fp) override;
    void Write(cFileStream* fp) override;
    void Validate();
    // The firing or summoning offset of clone i (facing 1: right, where the 反転 switch mirrors it).
    int OffsetX(int nClone, int nFacing) const;
    int OffsetY(int nClone, int nFacing) const;

    bool operator==(const cEdShot& o) const { return Compare(*this, o) != 0; }
    bool operator!=(const cEdShot& o) const { return !(*this == o); }
};
