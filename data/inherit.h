// Inheritance of palette records: the property groups a block, item or chara can take from its
// parent entry in the common or the stage palette, and the setting of a new parent.
#pragma once
#include "data/block.h"
#include "data/chara.h"
#include "data/item.h"
#include "data/palette_lists.h"
#include "data/record_lists.h"

#include <cstdint>

// One property group: the label of its 継承 check box and the copy from the parent. Plain
// pointers, so that the tables are ready before any global record is built.
template <class T>
struct INHERIT_GROUP {
    const char* szLabel;
    void (*pfnCopy)(T& rec, const T& parent);
};

// Indexed by flag number of m_bbInherit.
extern const INHERIT_GROUP<cEdBlock> g_BlockInheritGroups[kBlockInheritGroups];
extern const INHERIT_GROUP<cEdItem> g_ItemInheritGroups[kItemInheritGroups];
extern const INHERIT_GROUP<cEdChara> g_CharaInheritGroups[kCharaInheritGroups];

// Gives a record the parent nIndex of palette nKind (1 common, 2 stage) with the project's
// default flags for its role, then applies them. A parent beyond the palette's list leaves the
// record without parent and flags. The record's class is the palette list it names.
void SetInheritParent(cEdBlock& rec, int nKind, int16_t nIndex, const cByteVector& defFlags);
void SetInheritParent(cEdChara& rec, int nKind, int16_t nIndex, const cByteVector& defFlags);
void SetInheritParent(cEdItem& rec, int nKind, int16_t nIndex, const cByteVector& defFlags);
