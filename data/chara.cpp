// Charas: file form, the upgrades of old files and the range checks.
#include "data/chara.h"
#include "data/data_versions.h"
#include "data/database_refs.h"
#include "data/palette_entry.h"
#include "data/palette_tables.h"

#include <iterator>

cEdChara::cEdChara() {
    Init();
}

void cEdChara::Init() {
    // m_nHeldItem is not one of the declared fields, so it gets its value here. The other defaults
    // are set after Reset so that they stick.
    m_nHeldItem = 0;
    Reset();
    m_bbInherit.assign(kCharaInheritGroups, 0);
    m_nControl = 1;
    m_nFaction = 1;
    m_nZ = 3;
    m_bStartEffectLoop = 1;
    m_nHP = 10;
    m_nDefence = 0;
    m_nGraphicKind = 1;
    m_nGraphic = 0;
    m_nGiant = 1;
    m_nStopEase = 10;
    m_bFixedFacing = 1;
    m_bHoldItem = 1;
}

// Fields added in later versions are declared only when the file is that new. For example, a file
// older than kPltVerDefence has no m_nDefence, and Upgrade gives it 0.
void cEdChara::DeclareFields(int v) {
    ClearFields();
    AddByte(&m_nInheritKind);
    AddShort(&m_nInheritIndex);
    AddString(&m_szName);
    AddByte(&m_nJudgeType);
    AddByte(&m_bJudgeOnce);
    AddByte(&m_bFaceRight);
    AddByte(&m_nClones);
    AddShort(&m_nShiftX);
    AddShort(&m_nShiftStepX);
    AddShort(&m_nShiftY);
    AddShort(&m_nShiftStepY);
    AddByte(&m_bMirrorShiftX);
    AddByte(&m_bMirrorShiftY);
    AddShort(&m_nGraphic);
    AddByte(&m_nGraphicKind);
    AddShort(&m_nFrame);
    AddShort(&m_nAnimeSet);
    AddByte(&m_nZ);
    AddByte(&m_bTransparent);
    AddShort(&m_nStartEffect);
    if (v >= kPltVerEffectRun) AddByte(&m_nStartEffectRun);
    AddByte(&m_bStartEffectLoop);
    AddShort(&m_nDeathEffect);
    if (v >= kPltVerEffectRun) AddByte(&m_nDeathEffectRun);
    AddByte(&m_nMarkMode);
    AddShort(&m_nMark);
    AddByte(&m_nControl);
    AddByte(&m_nPlayerNo);
    AddByte(&m_nFaction);
    AddByte(&m_nCharaId);
    AddByte(&m_nFlying);
    AddByte(&m_bFixedFacing);
    AddByte(&m_nInvincible);
    if (v >= kPltVerInvincibleEffect) AddByte(&m_nInvincibleEffect);
    AddByte(&m_bBlock);
    AddByte(&m_nGiant);
    if (v >= kPltVerScrollSync) AddByte(&m_bScrollSync);
    AddByte(&m_nSightShape);
    AddByte(&m_nSightRange);
    AddInt(&m_nHP);
    AddInt(&m_nSP);
    AddShort(&m_nStopEase);
    if (v >= kPltVerRamRange) AddByte(&m_nRamRange);
    AddInt(&m_nRamPower);
    AddByte(&m_nRamImpact);
    AddShort(&m_nRamEffect);
    if (v >= kPltVerDefence) AddInt(&m_nDefence);
    AddByte(&m_nImpactResist);
    AddInt(&m_nScore);
    AddByte(&m_bHoldItem);
    AddByte(&m_bGrouped);
    AddShort(&m_nGroupNo);
    AddByte(&m_nActRange);
    AddByte(&m_nActJudge);
}

void cEdChara::Read(cFileStream* fp) {
    cDataRecord::Read(fp);
    ReadEntryCell(fp, m_nX, m_nY);
    // The held-item link is a raw 4-byte value between the cell and the links, outside the
    // declared fields.
    fp->ReadBytes(&m_nHeldItem, 4);
    ReadEntryLinks(fp, m_bbInherit, m_vCondition);
    ReadFlowList(m_vFlow, fp);
    // Flows that only apply in test play are dropped at load. Only files older than kDataVersion
    // are upgraded.
    DropTestPlayOnlyFlows(m_vFlow);
    if (g_nFileVersion < kDataVersion) Upgrade(g_nFileVersion);
    ApplyInherit();
    Validate();
}

void cEdChara::Write(cFileStream* fp) {
    // Validate runs first so that only checked values are written, in the same order that Read
    // reads them.
    Validate();
    cDataRecord::Write(fp);
    WriteEntryCell(fp, m_nX, m_nY);
    fp->WriteBytes(&m_nHeldItem, 4);
    WriteEntryLinks(fp, m_bbInherit, m_vCondition);
    WriteFlowList(m_vFlow, fp);
}

// A group that came in later takes its flag from the parent, as it did when it had none. The
// index is the group's number at that time; later insertions below it move it up.
void cEdChara::InsertInheritFlag(int nIndex) {
    // The vector is padded to the full group count before the slot is opened.
    m_bbInherit.resize(kCharaInheritGroups, 0);
    OpenSlot(m_bbInherit, nIndex);
    m_bbInherit.CheckedAt(nIndex) = 1;
}

// Each step touches only files older than its version. It gives the fields that file lacked the
// value that reproduces the old behaviour; for example, an old invincibility gets effect 1. The
// flag insertions run from index 27 down to 21, so a lower insertion moves the flags above it up:
// the flag put at 27 ends at 29 after the insertions at 24 and 21.
void cEdChara::Upgrade(int v) {
    if (v < kPltVerDefence) {
        m_nDefence = 0;
        InsertInheritFlag(27);
    }
    if (v < kPltVerEffectRun) {
        m_nStartEffectRun = 0;
        m_nDeathEffectRun = 0;
    }
    if (v < kPltVerRamRange) {
        m_nRamRange = 0;
        InsertInheritFlag(24);
    }
    // A hit range came in at 2.
    if (v < kPltVerRamHitRange) ShiftIndex(m_nRamRange, 2, (int)std::size(g_szRamRange) - 1);
    if (v < kPltVerScrollSync) {
        m_bScrollSync = 0;
        InsertInheritFlag(21);
    }
    if (v < kPltVerShotGraphicAt0) UpgradeShotGraphic(m_nGraphicKind, m_nGraphic);
    if (v < kPltVerInvincibleEffect) m_nInvincibleEffect = 1;
}

void cEdChara::Validate() {
    DropOutsideParent(m_nInheritKind, m_nInheritIndex, 1);
    // With graphic kind 4 the graphic must be in the exception list; otherwise it falls back to 1.
    if (m_nGraphicKind == 4 && !InDatabaseList(m_nGraphic, eDbList::BmpCharaExc)) m_nGraphic = 1;
    // A size of zero or less, such as 0 or -3, becomes 1.
    if (m_nGiant <= 0) m_nGiant = 1;
    // Database references that lie outside their lists become 0 (none).
    if (!InDatabaseList(m_nAnimeSet, eDbList::AnimeSet)) m_nAnimeSet = 0;
    if (!InDatabaseList(m_nStartEffect, eDbList::CharaEffect)) m_nStartEffect = 0;
    if (!InDatabaseList(m_nDeathEffect, eDbList::CharaEffect)) m_nDeathEffect = 0;
    if (!InDatabaseList(m_nRamEffect, eDbList::Effect)) m_nRamEffect = 0;
    for (auto& c : m_vCondition) c.Validate();
    // A flow with nothing in it does nothing and is dropped.
    for (size_t i = 0; i < m_vFlow.size();) {
        cEdFlow& f = m_vFlow[i];
        f.Validate();
        // Erasing keeps i where it is, so the flow moved into slot i is checked next. Only a kept
        // flow advances i.
        if (f.m_Conditions.empty() && f.m_KeyConds.empty() && f.m_Commands.empty()) m_vFlow.Erase((unsigned)i);
        else i++;
    }
}

void cEdChara::CheckPaletteRefs() {
    // Only the flows carry palette references to check here.
    for (auto& f : m_vFlow) f.CheckPaletteRefs();
}

// Clone n sits at base plus n steps. For example, base 8, step 4 and clone 2 give 16, or -16 when
// the chara faces right (1) and the mirror switch is on.
static double CloneOffset(int nBase, int nStep, int bMirror, int nClone, int nFacing) {
    int32_t d = nBase + nClone * nStep;
    if (nFacing == 1 && bMirror) d = -d;
    return (double)d;
}

double cEdChara::OffsetX(int nClone, int nFacing) const {
    return CloneOffset(m_nShiftX, m_nShiftStepX, m_bMirrorShiftX, nClone, nFacing);
}

double cEdChara::OffsetY(int nClone, int nFacing) const {
    return CloneOffset(m_nShiftY, m_nShiftStepY, m_bMirrorShiftY, nClone, nFacing);
}

bool cEdChara::operator==(const cEdChara& o) const {
    // As with blocks, two empty cells are equal. Otherwise the flows are compared as well.
    if (m_nGraphic == 0 && o.m_nGraphic == 0) return true;
    return Compare(*this, o) && m_bbInherit == o.m_bbInherit && m_vCondition == o.m_vCondition && m_vFlow == o.m_vFlow;
}
