// Items: file form, the upgrade of old files and the range checks.
#include "data/item.h"
#include "data/data_versions.h"
#include "data/database_refs.h"
#include "data/palette_entry.h"

cEdItem::cEdItem() {
    Init();
}

// Reset comes first, then one 0 flag per group, so a new item inherits no group. After that come
// the fields whose start value is not 0: graphic kind 2, shown on take, size 1 (not enlarged) and
// Z 6.
void cEdItem::Init() {
    Reset();
    m_bbInherit.assign(kItemInheritGroups, 0);
    m_nGraphicKind = 2;
    m_nGraphic = 0;
    m_bShowOnTake = 1;
    m_nGiant = 1;
    m_nZ = 6;
}

// The version argument is unused: every file version reads the same fields, in this order.
void cEdItem::DeclareFields(int) {
    ClearFields();
    AddByte(&m_nInheritKind);
    AddShort(&m_nInheritIndex);
    AddString(&m_szName);
    AddByte(&m_nJudgeType);
    AddByte(&m_bJudgeOnce);
    AddShort(&m_nOffsetX);
    AddShort(&m_nOffsetY);
    AddShort(&m_nGraphic);
    AddByte(&m_nGraphicKind);
    AddShort(&m_nFrame);
    AddByte(&m_nZ);
    AddByte(&m_bTransparent);
    AddByte(&m_nMarkMode);
    AddShort(&m_nMark);
    // The file keeps the show flag before the take type.
    AddByte(&m_bShowOnTake);
    AddByte(&m_nTakeMode);
    AddByte(&m_nGiant);
    AddShort(&m_nTakeSound);
}

void cEdItem::Read(cFileStream* fp) {
    cDataRecord::Read(fp);
    ReadEntryCell(fp, m_nX, m_nY);
    ReadEntryLinks(fp, m_bbInherit, m_vCondition);
    ReadCommandList(m_vCommand, fp);
    // Only shot graphics (kind 3) in files older than the version constant are renumbered, and
    // this runs before inheritance and the range checks; e.g. 5 becomes 6.
    if (g_nFileVersion < kPltVerShotGraphicAt0) UpgradeShotGraphic(m_nGraphicKind, m_nGraphic);
    ApplyInherit();
    Validate();
}

void cEdItem::Write(cFileStream* fp) {
    // Checked before writing, so the file holds only values that Validate accepts.
    Validate();
    cDataRecord::Write(fp);
    WriteEntryCell(fp, m_nX, m_nY);
    WriteEntryLinks(fp, m_bbInherit, m_vCondition);
    WriteCommandList(m_vCommand, fp);
}

void cEdItem::Validate() {
    // Type 2 selects the item lists. A size of 0 or below becomes 1, and a sound that is not in
    // the database list becomes 0.
    DropOutsideParent(m_nInheritKind, m_nInheritIndex, 2);
    if (m_nGiant <= 0) m_nGiant = 1;
    if (!InDatabaseList(m_nTakeSound, eDbList::Sound)) m_nTakeSound = 0;
    for (auto& c : m_vCondition) c.Validate();
    for (auto& c : m_vCommand) c.Validate();
}

void cEdItem::CheckPaletteRefs() {
    for (auto& c : m_vCommand) c.CheckPaletteRefs();
}

bool cEdItem::operator==(const cEdItem& o) const {
    // Two items that both have graphic 0 (no item) are equal, whatever their other fields hold.
    if (m_nGraphic == 0 && o.m_nGraphic == 0) return true;
    return Compare(*this, o) && m_bbInherit == o.m_bbInherit && m_vCondition == o.m_vCondition &&
           m_vCommand == o.m_vCommand;
}
