// Blocks: file form, the upgrade of old files and the range checks.
#include "data/block.h"
#include "data/data_versions.h"
#include "data/palette_entry.h"

cEdBlock::cEdBlock() {
    Init();
}

// Reset runs first so that the defaults set after it stick: all 11 inherit flags start at 0, the
// block is solid (1), it ignores no faction (-1), and the graphic 0 leaves it an empty cell.
void cEdBlock::Init() {
    Reset();
    m_bbInherit.assign(kBlockInheritGroups, 0);
    m_nBlockType = 1;
    m_nIgnoreFaction = -1;
    m_nGraphic = 0;
}

// The add order is the order of the fields in the file. The version is ignored, so every file
// version has the same block layout; the cell and the links are outside this list.
void cEdBlock::DeclareFields(int) {
    ClearFields();
    AddByte(&m_nInheritKind);
    AddShort(&m_nInheritIndex);
    AddString(&m_szName);
    AddByte(&m_nJudgeType);
    AddByte(&m_bJudgeOnce);
    AddShort(&m_nGraphic);
    AddByte(&m_nGraphicKind);
    AddShort(&m_nFrame);
    AddByte(&m_bFront);
    AddByte(&m_bTransparent);
    AddByte(&m_nMarkMode);
    AddShort(&m_nMark);
    AddByte(&m_nBlockType);
    AddByte(&m_nIgnoreFaction);
    AddByte(&m_nAction);
    AddInt(&m_nActionX);
    AddByte(&m_nItemKind);
    AddShort(&m_nItemIndex);
    AddByte(&m_bSummonProof);
}

// Old files are upgraded before ApplyInherit, so the parent's properties come over on top of the
// upgraded graphic. Validate then checks the merged result.
void cEdBlock::Read(cFileStream* fp) {
    cDataRecord::Read(fp);
    ReadEntryCell(fp, m_nX, m_nY);
    ReadEntryLinks(fp, m_bbInherit, m_vCondition);
    if (g_nFileVersion < kPltVerShotGraphicAt0) UpgradeShotGraphic(m_nGraphicKind, m_nGraphic);
    ApplyInherit();
    Validate();
}

void cEdBlock::Write(cFileStream* fp) {
    // Validate runs before anything is written, so a parent link or condition out of range is
    // never stored. The write order must match the read order in Read.
    Validate();
    cDataRecord::Write(fp);
    WriteEntryCell(fp, m_nX, m_nY);
    WriteEntryLinks(fp, m_bbInherit, m_vCondition);
}

void cEdBlock::Validate() {
    DropOutsideParent(m_nInheritKind, m_nInheritIndex, 0);
    for (auto& c : m_vCondition) c.Validate();
    // An empty cell is never solid or summon-proof, whatever an old file holds.
    if (m_nGraphic == 0) {
        m_nBlockType = 0;
        m_bSummonProof = 0;
    }
}

void cEdBlock::CheckPaletteRefs() {
    // An item link that lies outside the palette falls back to no item (kind 0, index 0).
    if (OutsidePalette(m_nItemKind, m_nItemIndex, 2)) {
        m_nItemKind = 0;
        m_nItemIndex = 0;
    }
}

bool cEdBlock::operator==(const cEdBlock& o) const {
    // Two empty cells are equal even when their other fields differ.
    if (m_nGraphic == 0 && o.m_nGraphic == 0) return true;
    return Compare(*this, o) && m_bbInherit == o.m_bbInherit && m_vCondition == o.m_vCondition;
}
