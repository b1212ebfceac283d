// Steps that blocks, items and charas share: the frame of their records, the check of their
// inheritance source and of the palette entries they name, and the renumbering of shot
// graphics in old files.
#pragma once
#include "data/condition.h"
#include "data/record_lists.h"

#include <cstdint>

class cFileStream;

// A palette entry's record: the base part, the cell, what the entry's kind adds there, then the
// inheritance flags and the appearance conditions.
void ReadEntryCell(cFileStream* fp, int16_t& nX, int16_t& nY);
void WriteEntryCell(cFileStream* fp, int16_t nX, int16_t nY);
void ReadEntryLinks(cFileStream* fp, cByteVector& bbInherit, cConditionList& vCondition);
void WriteEntryLinks(cFileStream* fp, const cByteVector& bbInherit, cConditionList& vCondition);

// A parent beyond its palette's list (OutsidePalette) is dropped: no parent.
void DropOutsideParent(int8_t& nKind, int16_t& nIndex, int nType);

// Whether a source kind (1 common, 2 stage palette) names an entry beyond that palette's list
// of the type (0 block, 1 chara, 2 item); compared unsigned, so a negative index is outside.
// Other kinds name nothing and are never outside.
bool OutsidePalette(int nKind, int nIndex, int nType);

// Files before 219 counted shot graphics from 0: one up, 119 at most; a negative number names
// no graphic and stays.
int32_t ShotGraphicFrom0(int32_t nGraphic);
void UpgradeShotGraphic(int8_t nGraphicKind, int16_t& nGraphic);
