// Shot, sword and summon settings.
#include "data/shot.h"
#include "data/data_versions.h"
#include "data/database_refs.h"

cEdShot::cEdShot() {
    Init();
}

// New shots start with these four set. Read gives a file older than kPltVerMirrorTurn 0 for the
// turn flag instead, because such a file does not store it.
void cEdShot::Init() {
    Reset();
    m_bMirrorTurn = 1;
    m_bMirrorX = 1;
    m_bSameFaction = 1;
    m_nGiant = 1;
}

// The order of the Add calls is the order on file. A field behind a version check is read only
// from files of that version on; otherwise it keeps the value it had before the read.
void cEdShot::DeclareFields(int v) {
    ClearFields();
    AddByte(&m_nCount);
    AddByte(&m_nFormation);
    AddShort(m_nFormParam, 3);
    AddByte(&m_nDirection);
    AddByte(&m_bAimTarget);
    AddShort(&m_nAngle);
    AddShort(&m_nAngleClone);
    if (v >= kPltVerMirrorTurn) AddByte(&m_bMirrorTurn);
    AddShort(&m_nSpread);
    AddByte(&m_bPosByAngle);
    AddByte(&m_nClones);
    AddShort(&m_nOffsetX);
    AddShort(&m_nOffsetXClone);
    AddShort(&m_nOffsetY);
    AddShort(&m_nOffsetYClone);
    AddByte(&m_bMirrorX);
    AddByte(&m_bMirrorY);
    AddShort(&m_nGraphic);
    AddByte(&m_nZ);
    AddByte(&m_bTransparent);
    AddByte(&m_bSameFaction);
    AddByte(&m_nFaction);
    AddByte(&m_nSpare1);
    AddByte(&m_nGiant);
    AddByte(&m_nSpare2);
    AddByte(&m_nMoveType);
    AddShort(m_nMoveParam, 3);
    if (v >= kPltVerShotScrollSync) AddByte(&m_bScrollSync);
    AddShort(&m_nSpeed);
    AddShort(&m_nSpeedClone);
    if (v >= kPltVerShotAccel) {
        AddByte(&m_bAccel);
        AddShort(&m_nAccel);
        AddShort(&m_nAccelClone);
    }
    AddShort(&m_nRange);
    AddByte(&m_bRange);
    AddShort(&m_nRangeClone);
    AddByte(&m_bKeepAtEnd);
    AddByte(&m_bLifeTime);
    AddShort(&m_nLifeTime);
    AddShort(&m_nLifeTimeClone);
    AddByte(&m_bPassBlock);
    AddByte(&m_bPassChara);
    if (v >= kPltVerPassBlockChara) AddByte(&m_bPassBlockChara);
    AddByte(&m_bShotBreaks);
    AddByte(&m_nBreakValue);
    AddInt(&m_nPower);
    AddShort(&m_nSpare3);
    AddByte(&m_nImpact);
    AddShort(&m_nEffect);
    AddByte(&m_nItemPalette);
    AddShort(&m_nItemIndex);
    AddByte(&m_nSummonMode);
    AddByte(&m_bFailOnHero);
    if (v >= kPltVerFailOnEnemy) AddByte(&m_bFailOnEnemy);
    AddByte(&m_nSummonPalette);
    AddShort(&m_nSummonIndex);
    AddByte(&m_nFactionMode);
    AddByte(&m_bZeroScore);
    AddByte(&m_bReverseFacing);
}

void cEdShot::Read(cFileStream* fp) {
    cDataRecord::Read(fp);
    const int v = g_nFileVersion;
    // Each step fills a field the older layout lacked, using the fields that once did its work.
    // Files of the current version skip them all.
    if (v < kDataVersion) {
        if (v < kPltVerMirrorTurn) m_bMirrorTurn = 0;
        // One flag used to stop a block summon for heroes and enemies alike.
        if (v < kPltVerFailOnEnemy) m_bFailOnEnemy = m_bFailOnHero;
        // The homing movements used to follow the auto-scroll on their own.
        if (v < kPltVerHomingScrollSync) m_bScrollSync = (m_nMoveType >= 4 && m_nMoveType <= 7) ? 1 : 0;
        // Acceleration is absent before kPltVerShotAccel, so its switch and both amounts are
        // cleared.
        if (v < kPltVerShotAccel) {
            m_bAccel = 0;
            m_nAccel = 0;
            m_nAccelClone = 0;
        }
        if (v < kPltVerPassBlockChara) m_bPassBlockChara = m_bPassChara;
    }
    Validate();
}

void cEdShot::Write(cFileStream* fp) {
    Validate();
    cDataRecord::Write(fp);
}

// Giant size is kept at least 1, and an effect that the database's effect list does not hold
// becomes 0. Read and Write both pass through here.
void cEdShot::Validate() {
    if (m_nGiant <= 0) m_nGiant = 1;
    if (!InDatabaseList(m_nEffect, eDbList::Effect)) m_nEffect = 0;
}

// Clone i sits i clone steps from the base: base 8, step 4 and clone 2 give 16, or -16 facing 1
// with the X switch on.
int cEdShot::OffsetX(int nClone, int nFacing) const {
    const int v = nClone * m_nOffsetXClone + m_nOffsetX;
    return nFacing == 1 && m_bMirrorX ? -v : v;
}

int cEdShot::OffsetY(int nClone, int nFacing) const {
    const int v = nClone * m_nOffsetYClone + m_nOffsetY;
    return nFacing == 1 && m_bMirrorY ? -v : v;
}
