// Per-project editor settings (data\PrjOption.dat): the default records new palette entries
// start from, the default parents and inheritance flags, the test-play program and what saving
// a stage does with files of older data versions. The game never reads it.
#pragma once
#include "common/record.h"
#include "data/block.h"
#include "data/chara.h"
#include "data/cstring.h"
#include "data/item.h"
#include "data/record_lists.h"

// Roles of the default parents and flags; each has one entry per record kind (block, chara, item).
enum { kRoleStage = 0, kRoleCommonToPlaced = 1, kRoleStageToPlaced = 2 };
enum { kKindBlock = 0, kKindChara = 1, kKindItem = 2 };

class cEdPrjOption : public cDataRecord {
public:
    cEdBlock m_DefBlock;
    cEdChara m_DefChara;
    cEdItem m_DefItem;
    int m_nDefParent[9];           // role * 3 + kind
    cByteVector m_bbDefInherit[9];  // role * 3 + kind
    int m_bAutoGameProgram;
    cString m_szGameProgram;
    int m_nStageMigration;  // 0 move to old_ver, 1 keep, 2 delete

    cEdPrjOption();
    void Init();
    void DeclareFields(int nVersion) override;
    void Read(cFileStream* fp) override;
    void Write(cFileStream* fp) override;
    void Validate() {}

    int& DefParent(int role, int kind) { return m_nDefParent[role * 3 + kind]; }
    cByteVector& DefInherit(int role, int kind) { return m_bbDefInherit[role * 3 + kind]; }
};

// Group counts of the flag vectors per record kind.
int InheritGroupCount(int kind);
// The default flags of a role for a record kind.
cByteVector DefaultInheritFlags(int role, int kind);

extern const cString g_StageMigrationText[];
extern const char* const g_szStageMigrationNote;
