// Movement settings of the movement commands (straight, ground turn, circle, rush, homing,
// off-screen evasion, movement off, warp).
#pragma once
#include "common/record.h"

#include <cstdint>

class cEdMove final : public cDataRecord {
public:
    int8_t m_nDirMode = 0;
    int8_t m_nDirection = 0;
    int16_t m_nAngle = 0;
    int16_t m_nAngleClone = 0;
    int8_t m_bMirrorTurn = 0;
    int8_t m_bUseTargetX = 0;
    int8_t m_bUseTargetY = 0;
    int16_t m_nTargetX = 0;
    int16_t m_nTargetY = 0;
    int16_t m_nTargetDotX = 0;
    int16_t m_nTargetDotY = 0;
    int8_t m_nTargetType = 0;
    int8_t m_bUntilTarget = 0;
    int8_t m_bNoMoveX = 0;
    int8_t m_bNoMoveY = 0;
    int8_t m_bMirrorX = 0;
    int8_t m_bMirrorY = 0;
    int8_t m_bFlipOnTurn = 0;
    int8_t m_bSmooth = 0;
    int8_t m_bKeepFacing = 0;
    int8_t m_nTimeMode = 0;
    int16_t m_nSpeed = 0;
    int16_t m_nSpeedClone = 0;
    int16_t m_nDistance = 0;
    int16_t m_nDistanceClone = 0;
    int8_t m_nDistanceUnit = 0;  // 0 hbl, 1 dot
    int16_t m_nRadius = 0;
    int16_t m_nRadiusClone = 0;
    int8_t m_bInertia = 0;
    int16_t m_nMaxSpeed = 0;
    double m_dTurnFactor = 0;
    int8_t m_bNoMoveAnime = 0;

    cEdMove();
    void Init();
    void DeclareFields(int nVersion) override;
    const cFieldLayout* SharedLayout(int nVersion) override { return SharedLayoutOf(*this, nVersion); }
    void Read(cFileStream* fp) override;
    void Write(cFileStream* fp) override;
    void Validate() {}

    bool operator==(const cEdMove& o) const { return Compare(*this, o) != 0; }
    bool operator!=(const cEdMove& o) const { return !(*this == o); }
};

// Direction value 12 (入力方向) made concrete: input 0 (no direction key) gives 3 右 or 2 左 by
// the facing; inputs 1-8 (←, →, ↑, ↓, ←↑, ←↓, →↑, →↓) give 2, 3, 6, 7, 8, 9, 10, 11.
int ResolveInputDirection(int nInputDir, bool bFacingRight);
