// Movement settings.
#include "data/move.h"
#include "data/data_versions.h"

cEdMove::cEdMove() {
    Init();
}

// After Reset, only the fields with non-zero start values are set: the six flags, speed 10 and
// turn factor 1.0.
void cEdMove::Init() {
    Reset();
    m_bMirrorTurn = 1;
    m_bUseTargetX = 1;
    m_bUseTargetY = 1;
    m_bUntilTarget = 1;
    m_bMirrorX = 1;
    m_bFlipOnTurn = 1;
    m_nSpeed = 10;
    m_dTurnFactor = 1.0;
}

// A field gated by a version constant is absent from older files, so the next field follows it
// directly in those files. kPltVerKeepFacing gates two bytes at separate places.
void cEdMove::DeclareFields(int v) {
    ClearFields();
    AddByte(&m_nDirMode);
    AddByte(&m_nDirection);
    AddShort(&m_nAngle);
    AddShort(&m_nAngleClone);
    if (v >= kPltVerMirrorTurn) AddByte(&m_bMirrorTurn);
    AddByte(&m_bUseTargetX);
    AddByte(&m_bUseTargetY);
    AddShort(&m_nTargetX);
    AddShort(&m_nTargetY);
    AddShort(&m_nTargetDotX);
    AddShort(&m_nTargetDotY);
    AddByte(&m_nTargetType);
    AddByte(&m_bUntilTarget);
    AddByte(&m_bNoMoveX);
    AddByte(&m_bNoMoveY);
    AddByte(&m_bMirrorX);
    AddByte(&m_bMirrorY);
    AddByte(&m_bFlipOnTurn);
    AddByte(&m_bSmooth);
    if (v >= kPltVerKeepFacing) AddByte(&m_bKeepFacing);
    AddByte(&m_nTimeMode);
    AddShort(&m_nSpeed);
    AddShort(&m_nSpeedClone);
    AddShort(&m_nDistance);
    AddShort(&m_nDistanceClone);
    if (v >= kPltVerDistanceUnit) AddByte(&m_nDistanceUnit);
    AddShort(&m_nRadius);
    AddShort(&m_nRadiusClone);
    AddByte(&m_bInertia);
    AddShort(&m_nMaxSpeed);
    AddDouble(&m_dTurnFactor);
    if (v >= kPltVerKeepFacing) AddByte(&m_bNoMoveAnime);
}

void cEdMove::Read(cFileStream* fp) {
    cDataRecord::Read(fp);
    const int v = g_nFileVersion;
    // Current files skip this block. For older ones, each byte the file lacked is set to 0
    // explicitly, whatever start value the record had.
    if (v < kDataVersion) {
        // Older movements knew neither the mirrored turn nor the dot unit, and always turned
        // the character and played its movement animation.
        if (v < kPltVerMirrorTurn) m_bMirrorTurn = 0;
        if (v < kPltVerDistanceUnit) m_nDistanceUnit = 0;
        if (v < kPltVerKeepFacing) {
            m_bKeepFacing = 0;
            m_bNoMoveAnime = 0;
        }
    }
    Validate();
}

void cEdMove::Write(cFileStream* fp) {
    Validate();
    cDataRecord::Write(fp);
}

int ResolveInputDirection(int nInputDir, bool bFacingRight) {
    // Index 0 is never read, because input 0 and any value outside 1-8 fall through to the facing.
    // E.g. input 4 (↓) gives kDir[4] = 7, and input 9 while facing left gives 2.
    static const int kDir[9] = {0, 2, 3, 6, 7, 8, 9, 10, 11};
    if (nInputDir >= 1 && nInputDir <= 8) return kDir[nInputDir];
    return bFacingRight ? 3 : 2;
}
