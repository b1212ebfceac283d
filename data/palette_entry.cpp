// Shared steps of the palette records.
#include "data/palette_entry.h"
#include "common/file_stream.h"
#include "data/palette_lists.h"

bool OutsidePalette(int nKind, int nIndex, int nType) {
    // Kinds other than 1 and 2 name nothing. E.g. with a stage list of 5 items, index 5 is
    // outside, and -1 compares as a huge unsigned value, so it is outside too. An unset list
    // reports INT_MAX, so nothing is outside it.
    if (nKind != kInheritCommon && nKind != kInheritStage) return false;
    return (unsigned)nIndex >= (unsigned)PaletteListSize(nKind - 1, nType);
}

int32_t ShotGraphicFrom0(int32_t nGraphic) {
    // E.g. 0 gives 1, 118 gives 119, and 119 or more gives 119.
    if (nGraphic < 0) return nGraphic;
    return nGraphic < 119 ? nGraphic + 1 : 119;
}

void UpgradeShotGraphic(int8_t nGraphicKind, int16_t& nGraphic) {
    if (nGraphicKind == 3) nGraphic = (int16_t)ShotGraphicFrom0(nGraphic);
}

void ReadEntryCell(cFileStream* fp, int16_t& nX, int16_t& nY) {
    fp->ReadBytes(&nX, 2);
    fp->ReadBytes(&nY, 2);
}

void WriteEntryCell(cFileStream* fp, int16_t nX, int16_t nY) {
    fp->WriteBytes(&nX, 2);
    fp->WriteBytes(&nY, 2);
}

void ReadEntryLinks(cFileStream* fp, cByteVector& bbInherit, cConditionList& vCondition) {
    ReadByteVector(bbInherit, fp);
    ReadConditionList(vCondition, fp);
}

void WriteEntryLinks(cFileStream* fp, const cByteVector& bbInherit, cConditionList& vCondition) {
    WriteByteVector(bbInherit, fp);
    WriteConditionList(vCondition, fp);
}

void DropOutsideParent(int8_t& nKind, int16_t& nIndex, int nType) {
    // Both fields go to 0, the no-parent kind.
    if (!OutsidePalette(nKind, nIndex, nType)) return;
    nKind = 0;
    nIndex = 0;
}
