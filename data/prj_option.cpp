// Project options.
#include "data/prj_option.h"
#include "data/data_versions.h"
#include "data/edit_config.h"

const cString g_StageMigrationText[] = {
    "旧バージョンのステージファイルを「old_ver」フォルダへ移動(推奨)",
    "旧バージョンのステージファイルをそのまま残す",
    "旧バージョンのステージファイルを削除",
    "",
};
const char* const g_szStageMigrationNote = "※「stg4」フォルダにステージを保存していないとこの設定は機能しません。";

// Any kind other than block or chara counts as an item.
int InheritGroupCount(int kind) {
    switch (kind) {
    case kKindBlock: return kBlockInheritGroups;
    case kKindChara: return kCharaInheritGroups;
    default: return kItemInheritGroups;
    }
}

cByteVector DefaultInheritFlags(int role, int kind) {
    cByteVector v((size_t)InheritGroupCount(kind), 0);
    // A stage palette entry inherits nothing by default. For the two placement roles every group
    // starts on; e.g. an item's 13 flags are all 1 except flag 1.
    if (role == kRoleStage) return v;
    v.Fill(1);
    // Placed objects keep their own appearance conditions, facing, group and held item.
    if (kind == kKindChara) {
        for (int g : {4, 5, 33, 35}) v[(size_t)g] = 0;
    } else {
        v[1] = 0;
    }
    return v;
}

cEdPrjOption::cEdPrjOption() {
    // The current field layout is declared once, before Init sets the values.
    DeclareFields(kDataVersion);
    Init();
}

void cEdPrjOption::Init() {
    Reset();
    m_bAutoGameProgram = 1;
    m_szGameProgram.clear();
    m_DefBlock.Init();
    m_DefChara.Init();
    m_DefItem.Init();
    m_DefBlock.m_nGraphic = 1;
    m_DefChara.m_nGraphic = 1;
    m_DefItem.m_nGraphic = 1;
    // The parent kind equals the role number, which gives 0 none, 1 common and 2 stage for the
    // three roles.
    for (int role = 0; role < 3; role++)
        for (int kind = 0; kind < 3; kind++) {
            DefParent(role, kind) = role;  // stage: none, placements: their own palette
            DefInherit(role, kind) = DefaultInheritFlags(role, kind);
        }
}

void cEdPrjOption::DeclareFields(int v) {
    ClearFields();
    // Older files start with an int and three strings, which are read into dummies and dropped.
    if (v < kPrjVerEditorPartsOut) {
        AddInt(&g_nDummy);
        AddString(&g_strDummy);
        AddString(&g_strDummy);
        AddString(&g_strDummy);
    }
    // One run per role: stage, common to placed (from version 70), stage to placed.
    if (v >= kPrjVerDefParent) {
        // Each run holds three ints, one per kind, starting at role * 3. Files between the two
        // version constants lack the common-to-placed run, so indexes 3-5 are not read from them.
        AddInt(&m_nDefParent[0], 3);
        if (v >= kPrjVerCommonToPlaced) AddInt(&m_nDefParent[3], 3);
        AddInt(&m_nDefParent[6], 3);
    }
    AddInt(&m_bAutoGameProgram);
    AddString(&m_szGameProgram);
    if (v >= kPrjVerStageMigration) AddInt(&m_nStageMigration);
}

// Resizes v to the kind's group count and inserts value at index i (the last flag drops out).
static void InsertFlag(cByteVector& v, int kind, int i, int8_t value) {
    v.resize((size_t)InheritGroupCount(kind), 0);
    OpenSlot(v, i);
    v[(size_t)i] = value;
}

void cEdPrjOption::Read(cFileStream* fp) {
    cDataRecord::Read(fp);
    const int version = g_nFileVersion;
    if (version >= kPrjVerDefaultRecords) {
        m_DefBlock.Read(fp);
        m_DefChara.Read(fp);
        m_DefItem.Read(fp);
    }
    // Files in this version range hold window positions. They are read into a throwaway record so
    // that the data after them is found at its place.
    if (version >= kPrjVerWindowPos && version < kPrjVerEditorPartsOut) {
        cEdWindowPos dropped;
        for (int i = 0; i < WP_COUNT; i++) dropped.Read(fp);
    }
    if (version >= kPrjVerDefInherit) {
        for (int role = 0; role < 3; role++) {
            // Files before the common-to-placed version hold only the stage and stage-to-placed
            // flag runs.
            if (role == kRoleCommonToPlaced && version < kPrjVerCommonToPlaced) continue;
            for (int kind = 0; kind < 3; kind++) ReadByteVector(DefInherit(role, kind), fp);
        }
    }
    if (version < kDataVersion) {
        // Applies f to all three roles of a kind, passing 0 for the stage role and 1 for
        // placements. This way a newly added group inherits by default only where placements
        // already did.
        auto each = [&](int kind, auto f) {
            for (int role = 0; role < 3; role++) f(DefInherit(role, kind), role == kRoleStage ? 0 : 1);
        };
        if (version < kPrjVerCharaGroups) each(kKindChara, [](cByteVector& v, int) { v.resize(kCharaInheritGroups, 0); });
        if (version < kPrjVerMarkGroups) {
            // The steps run oldest first, since each insertion index counts in the layout left by
            // the earlier steps. E.g. for a 12-flag item vector, resize adds a 0, the shift drops
            // it, and flag 7 gets the role value.
            each(kKindBlock, [](cByteVector& v, int val) { InsertFlag(v, kKindBlock, 5, (int8_t)val); });
            each(kKindChara, [](cByteVector& v, int val) { InsertFlag(v, kKindChara, 14, (int8_t)val); });
            each(kKindItem, [](cByteVector& v, int val) { InsertFlag(v, kKindItem, 7, (int8_t)val); });
        }
        if (version < kPrjVerBlockGroups) each(kKindBlock, [](cByteVector& v, int) { v.resize(kBlockInheritGroups, 0); });
        if (version < kPrjVerCharaIdGroup) each(kKindChara, [](cByteVector& v, int val) { InsertFlag(v, kKindChara, 3, (int8_t)val); });
        // Files without the migration field get 0, which moves old stage files to old_ver.
        if (version < kPrjVerStageMigration) m_nStageMigration = 0;
        if (version < kPrjVerDefenceGroup) each(kKindChara, [](cByteVector& v, int val) { InsertFlag(v, kKindChara, 27, (int8_t)val); });
        if (version < kPrjVerRamRangeGroup) each(kKindChara, [](cByteVector& v, int val) { InsertFlag(v, kKindChara, 24, (int8_t)val); });
        if (version < kPrjVerScrollSyncGroup) each(kKindChara, [](cByteVector& v, int val) { InsertFlag(v, kKindChara, 21, (int8_t)val); });
    }
    // Every stored vector keeps its kind's group count, whatever the file held.
    for (int role = 0; role < 3; role++)
        for (int kind = 0; kind < 3; kind++) DefInherit(role, kind).resize((size_t)InheritGroupCount(kind), 0);
    // The default records never inherit.
    m_DefBlock.m_bbInherit.Fill(0);
    m_DefChara.m_bbInherit.Fill(0);
    m_DefItem.m_bbInherit.Fill(0);
    Validate();
}

void cEdPrjOption::Write(cFileStream* fp) {
    // Always writes the current layout: the default records, then all nine flag vectors in role *
    // 3 + kind order, which is the order Read uses.
    Validate();
    cDataRecord::Write(fp);
    m_DefBlock.Write(fp);
    m_DefChara.Write(fp);
    m_DefItem.Write(fp);
    for (auto& v : m_bbDefInherit) WriteByteVector(v, fp);
}
