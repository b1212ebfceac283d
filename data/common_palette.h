// The common palette (data\CommonPalette.cplt4): the block, chara and item entries every stage
// can use, and the root of inheritance. Entry 0 of each list stands for "no entry".
#pragma once
#include "common/checked.h"
#include "common/record.h"
#include "data/block.h"
#include "data/chara.h"
#include "data/item.h"

class cEdPrjOption;

class cEdCommonPalette : public cDataRecord {
public:
    cVector<cEdBlock> m_vBlock;
    cVector<cEdChara> m_vChara;
    cVector<cEdItem> m_vItem;

    cEdCommonPalette();
    void DeclareFields(int) override { ClearFields(); }
    void Read(cFileStream* fp) override;
    void Write(cFileStream* fp) override;

    // One default record per list.
    void MakeCommonPaletteDefaults();
    // At least two entries per list (entry 1 taken from the project's default record where the
    // program has project options), then every entry validated.
    void Normalize();
    void ValidateAll(bool bRefs);
};

// The project options that new entries copy; null in the game, which fills with plain defaults.
extern cEdPrjOption* g_pNormalizeDefaults;
