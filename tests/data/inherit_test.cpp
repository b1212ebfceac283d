// Inheritance: which members each property group takes from the parent, the resolution of the
// parent, the default flow of the flow group, and the setting of a new parent.
#include "data/inherit.h"
#include "tests/data/palette_fixture.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <set>

namespace {

using Members = std::vector<const void*>;
using Lists = std::vector<std::pair<const void*, size_t>>;

// Every registered member of a record set to one byte value.
template <class T>
void FillFields(T& r, int byte) {
    // DeclareFields fills m_Field with a data pointer, count and element size for each stored
    // member of this version. Setting every byte of those members to one value lets the memcmp
    // checks tell the parent's members (2) from the child's (1).
    r.DeclareFields(kDataVersion);
    for (auto& f : r.m_Field) memset(f.data, byte, (size_t)f.count * f.size);
}

// A distinct ID tells the flows apart after copying. The single command gives a nested list whose
// copy can later be checked for sharing with the parent.
cEdFlow FlowWithCommand(int id) {
    cEdFlow f;
    f.m_nID = (int8_t)id;
    f.m_Commands.resize(1);
    f.m_Commands[0].m_nKind = 1;
    return f;
}

// For one record type, the groups are listed in the same order as the type's inherit table, so
// groups[g] describes the members that flag g copies.
template <class T>
struct KindInfo {
    std::vector<std::function<Members(T&)>> groups;  // the members each group copies
    std::function<Lists(T&)> lists;                 // list members with their sizes
    std::function<void(T&, int)> sizeLists;         // gives every list n entries
};

// For each group alone: the members of the group equal the parent's, every other member keeps
// its own value; and the groups together cover every member but the inheritance source.
template <class T, size_t N>
void CheckEveryGroup(cVector<T>& common, const KindInfo<T>& info, const INHERIT_GROUP<T> (&table)[N]) {
    // One lambda per table row is needed, or group g and flag g would not name the same group.
    ASSERT_EQ(info.groups.size(), N);
    // Index 1 is used as the parent because index 0 means no parent. Entry 0 stays a default
    // record.
    common.assign(2, T());
    T& parent = common[1];
    FillFields(parent, 2);
    parent.m_szName = "parent";
    // m_nX is outside every group. Different values in parent and child (9 and 7) show that it is
    // never copied.
    parent.m_nX = 9;
    // Lists of length 2 in the parent and 1 in the child show which side a list came from after
    // ApplyInherit.
    info.sizeLists(parent, 2);

    std::multiset<const void*> covered;
    for (size_t g = 0; g < N; g++) {
        SCOPED_ROW(table[g].szLabel);
        T child;
        FillFields(child, 1);
        child.m_szName = "child";
        child.m_nX = 7;
        info.sizeLists(child, 1);
        child.m_nInheritKind = kInheritCommon;
        child.m_nInheritIndex = 1;
        // Only flag g is set, so any member that changes must belong to group g.
        child.m_bbInherit.assign(N, 0);
        child.m_bbInherit[g] = 1;
        // A snapshot taken before ApplyInherit is the reference for members the group must leave
        // alone.
        T before = child;
        child.ApplyInherit();

        Members members = info.groups[g](child);
        EXPECT_FALSE(members.empty());
        auto in = [&](const void* p) { return std::find(members.begin(), members.end(), p) != members.end(); };
        // The fields are declared again on each object so every m_Field entry points into that
        // object. The k-th entries of child, before and parent then refer to the same member.
        child.DeclareFields(kDataVersion);
        before.DeclareFields(kDataVersion);
        parent.DeclareFields(kDataVersion);
        for (size_t k = 0; k < child.m_Field.size(); k++) {
            const FIELDDATA& f = child.m_Field[k];
            size_t n = (size_t)f.count * f.size;
            if (in(f.data)) EXPECT_EQ(memcmp(f.data, parent.m_Field[k].data, n), 0) << "field " << k;
            else EXPECT_EQ(memcmp(f.data, before.m_Field[k].data, n), 0) << "field " << k;
        }
        // The name and the lists are not byte fields, so they are checked by value: the name reads
        // "parent" and a list has length 2 only if the group holds that member.
        EXPECT_EQ(child.m_szName, in(&child.m_szName) ? "parent" : "child");
        for (auto& l : info.lists(child)) EXPECT_EQ(l.second, in(l.first) ? 2u : 1u);
        EXPECT_EQ(child.m_nX, 7);
        // The inherit source itself must survive ApplyInherit unchanged.
        EXPECT_EQ(child.m_nInheritKind, kInheritCommon);
        EXPECT_EQ(child.m_nInheritIndex, 1);

        // Offsets into the child stand for members in the coverage count.
        for (const void* p : members) covered.insert((const char*)nullptr + ((const char*)p - (const char*)&child));
    }
    // A fresh record lists every member that can take part: every declared field except the two
    // inherit source fields, plus the name and the lists. A multiset is used so that a member
    // claimed by two groups is counted twice and breaks the equality.
    T probe;
    probe.DeclareFields(kDataVersion);
    auto offset = [&](const void* p) { return (const char*)nullptr + ((const char*)p - (const char*)&probe); };
    std::multiset<const void*> all;
    for (auto& f : probe.m_Field) {
        if (f.data != &probe.m_nInheritKind && f.data != &probe.m_nInheritIndex) all.insert(offset(f.data));
    }
    all.insert(offset(&probe.m_szName));
    for (auto& l : info.lists(probe)) all.insert(offset(l.first));
    EXPECT_TRUE(covered == all) << "each member in exactly one group";
}

TEST_F(PaletteTest, BlockGroups) {
    KindInfo<cEdBlock> info;
    info.groups = {
        [](cEdBlock& b) { return Members{&b.m_szName}; },
        [](cEdBlock& b) { return Members{&b.m_vCondition, &b.m_nJudgeType, &b.m_bJudgeOnce}; },
        [](cEdBlock& b) { return Members{&b.m_nGraphicKind, &b.m_nGraphic, &b.m_nFrame}; },
        [](cEdBlock& b) { return Members{&b.m_bFront}; },
        [](cEdBlock& b) { return Members{&b.m_bTransparent}; },
        [](cEdBlock& b) { return Members{&b.m_nMarkMode, &b.m_nMark}; },
        [](cEdBlock& b) { return Members{&b.m_nBlockType}; },
        [](cEdBlock& b) { return Members{&b.m_nIgnoreFaction}; },
        [](cEdBlock& b) { return Members{&b.m_nAction, &b.m_nActionX}; },
        [](cEdBlock& b) { return Members{&b.m_nItemKind, &b.m_nItemIndex}; },
        [](cEdBlock& b) { return Members{&b.m_bSummonProof}; },
    };
    // Blocks have a single list, the conditions, which travel with the judge type and judge-once
    // byte in group 1.
    info.lists = [](cEdBlock& b) { return Lists{{&b.m_vCondition, b.m_vCondition.size()}}; };
    info.sizeLists = [](cEdBlock& b, int n) { b.m_vCondition.resize((size_t)n); };
    CheckEveryGroup(m_CommonBlock, info, g_BlockInheritGroups);
    // Checking one label by index pins the table's order against the lambda order above.
    EXPECT_STREQ(g_BlockInheritGroups[10].szLabel, "ブロック召喚を無効化");
}

TEST_F(PaletteTest, ItemGroups) {
    KindInfo<cEdItem> info;
    info.groups = {
        [](cEdItem& t) { return Members{&t.m_szName}; },
        [](cEdItem& t) { return Members{&t.m_vCondition, &t.m_nJudgeType, &t.m_bJudgeOnce}; },
        [](cEdItem& t) { return Members{&t.m_nOffsetX}; },
        [](cEdItem& t) { return Members{&t.m_nOffsetY}; },
        [](cEdItem& t) { return Members{&t.m_nGraphicKind, &t.m_nGraphic, &t.m_nFrame}; },
        [](cEdItem& t) { return Members{&t.m_nZ}; },
        [](cEdItem& t) { return Members{&t.m_bTransparent}; },
        [](cEdItem& t) { return Members{&t.m_nMarkMode, &t.m_nMark}; },
        [](cEdItem& t) { return Members{&t.m_nGiant}; },
        [](cEdItem& t) { return Members{&t.m_nTakeMode}; },
        [](cEdItem& t) { return Members{&t.m_bShowOnTake}; },
        [](cEdItem& t) { return Members{&t.m_nTakeSound}; },
        [](cEdItem& t) { return Members{&t.m_vCommand}; },
    };
    // Items have two lists. Conditions belong to group 1 and commands to the last group, 12.
    info.lists = [](cEdItem& t) {
        return Lists{{&t.m_vCondition, t.m_vCondition.size()}, {&t.m_vCommand, t.m_vCommand.size()}};
    };
    info.sizeLists = [](cEdItem& t, int n) {
        t.m_vCondition.resize((size_t)n);
        t.m_vCommand.resize((size_t)n);
    };
    CheckEveryGroup(m_CommonItem, info, g_ItemInheritGroups);
    EXPECT_STREQ(g_ItemInheritGroups[10].szLabel, "取得時、キャラの頭上にアイテムを表示");
}

// Characters have 37 groups. The flows are the last group, index 36, the flag that FlowGroup sets.
TEST_F(PaletteTest, CharaGroups) {
    KindInfo<cEdChara> info;
    info.groups = {
        [](cEdChara& c) { return Members{&c.m_szName}; },
        [](cEdChara& c) { return Members{&c.m_nControl, &c.m_nPlayerNo}; },
        [](cEdChara& c) { return Members{&c.m_nFaction}; },
        [](cEdChara& c) { return Members{&c.m_nCharaId}; },
        [](cEdChara& c) { return Members{&c.m_vCondition, &c.m_nJudgeType, &c.m_bJudgeOnce}; },
        [](cEdChara& c) { return Members{&c.m_bFaceRight}; },
        [](cEdChara& c) { return Members{&c.m_nClones}; },
        [](cEdChara& c) { return Members{&c.m_nShiftX, &c.m_nShiftStepX, &c.m_bMirrorShiftX}; },
        [](cEdChara& c) { return Members{&c.m_nShiftY, &c.m_nShiftStepY, &c.m_bMirrorShiftY}; },
        [](cEdChara& c) { return Members{&c.m_nGraphicKind, &c.m_nGraphic, &c.m_nFrame}; },
        [](cEdChara& c) { return Members{&c.m_nAnimeSet}; },
        [](cEdChara& c) { return Members{&c.m_nZ}; },
        [](cEdChara& c) { return Members{&c.m_bTransparent}; },
        [](cEdChara& c) { return Members{&c.m_nStartEffect, &c.m_nStartEffectRun, &c.m_bStartEffectLoop}; },
        [](cEdChara& c) { return Members{&c.m_nDeathEffect, &c.m_nDeathEffectRun}; },
        [](cEdChara& c) { return Members{&c.m_nMarkMode, &c.m_nMark}; },
        [](cEdChara& c) { return Members{&c.m_bFixedFacing}; },
        [](cEdChara& c) { return Members{&c.m_nFlying}; },
        [](cEdChara& c) { return Members{&c.m_nInvincible, &c.m_nInvincibleEffect}; },
        [](cEdChara& c) { return Members{&c.m_bBlock}; },
        [](cEdChara& c) { return Members{&c.m_nGiant}; },
        [](cEdChara& c) { return Members{&c.m_bScrollSync}; },
        [](cEdChara& c) { return Members{&c.m_nSightShape, &c.m_nSightRange}; },
        [](cEdChara& c) { return Members{&c.m_nHP}; },
        [](cEdChara& c) { return Members{&c.m_nSP}; },
        [](cEdChara& c) { return Members{&c.m_nRamRange}; },
        [](cEdChara& c) { return Members{&c.m_nRamPower}; },
        [](cEdChara& c) { return Members{&c.m_nRamImpact}; },
        [](cEdChara& c) { return Members{&c.m_nRamEffect}; },
        [](cEdChara& c) { return Members{&c.m_nDefence}; },
        [](cEdChara& c) { return Members{&c.m_nImpactResist}; },
        [](cEdChara& c) { return Members{&c.m_nStopEase}; },
        [](cEdChara& c) { return Members{&c.m_nActRange, &c.m_nActJudge}; },
        [](cEdChara& c) { return Members{&c.m_bGrouped, &c.m_nGroupNo}; },
        [](cEdChara& c) { return Members{&c.m_nScore}; },
        [](cEdChara& c) { return Members{&c.m_bHoldItem}; },
        [](cEdChara& c) { return Members{&c.m_vFlow}; },
    };
    info.lists = [](cEdChara& c) {
        return Lists{{&c.m_vCondition, c.m_vCondition.size()}, {&c.m_vFlow, c.m_vFlow.size()}};
    };
    info.sizeLists = [](cEdChara& c, int n) {
        c.m_vCondition.resize((size_t)n);
        // Parent flows get ID 2 and child flows ID 1. Only the list length is checked here.
        c.m_vFlow.assign((size_t)n, FlowWithCommand(n));
    };
    CheckEveryGroup(m_CommonChara, info, g_CharaInheritGroups);
    EXPECT_STREQ(g_CharaInheritGroups[25].szLabel, "体当たりの当たり判定範囲");
    EXPECT_STREQ(g_CharaInheritGroups[36].szLabel, "行動");
}

// Kind 1 takes the parent from the common blocks and kind 2 from the stage blocks, both filled
// fresh for each row. An index of 0, or kind 0, takes nothing and keeps the source. An index at or
// past the list's size, or a negative one, takes nothing, resets the kind to 0 and keeps the
// index. Kind 3 takes nothing but is kept. With the palettes unset, nothing is taken and kind 1 is
// kept.
TEST_F(PaletteTest, ParentResolution) {
    struct Case {
        const char* name;
        int kind, index;
        // Flags past the table's eleven groups take nothing, and missing flags of a short vector
        // count as clear. For example, flags 0 and 6 with 16 entries copy c3's name and block type
        // 1 but not its graphic.
        std::vector<int> flags;  // flags set; 11 flags unless the row gives more
        size_t flagCount;
        bool wired;
        std::string wantName;
        int wantGraphic, wantType, wantKind, wantIndex;
    };
    Case cases[] = {
        {"name and graphic from common 3", 1, 3, {0, 2}, 11, true, "c3", 12, 2, 1, 3},
        {"no flags take nothing", 1, 3, {}, 11, true, "own", 5, 2, 1, 3},
        {"stage entry", 2, 1, {0}, 11, true, "s1", 5, 2, 2, 1},
        {"index 0 is no parent", 2, 0, {0, 2, 6}, 11, true, "own", 5, 2, 2, 0},
        {"kind 0 is no parent", 0, 3, {0, 2, 6}, 11, true, "own", 5, 2, 0, 3},
        {"common index at the size", 1, 9, {0}, 11, true, "own", 5, 2, 0, 9},
        {"stage index beyond", 2, 4, {0}, 11, true, "own", 5, 2, 0, 4},
        {"negative index", 1, -2, {0}, 11, true, "own", 5, 2, 0, -2},
        {"another kind copies nothing", 3, 1, {0}, 11, true, "own", 5, 2, 3, 1},
        {"extra flags name nothing", 1, 3, {0, 6, 11, 15}, 16, true, "c3", 5, 1, 1, 3},
        {"short flag vector", 1, 3, {0}, 1, true, "c3", 5, 2, 1, 3},
        {"palettes not set", 1, 3, {0, 2}, 11, false, "own", 5, 2, 1, 3},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.name);
        FillPalette(m_CommonBlock, 9, "c");
        FillPalette(m_StageBlock, 4, "s");
        m_CommonBlock[3].m_nGraphic = 12;
        m_CommonBlock[3].m_nGraphicKind = 4;
        m_CommonBlock[3].m_nFrame = 8;
        if (!c.wired) g_CommonPaletteLists = PALETTE_LISTS();
        cEdBlock b;
        b.m_szName = "own";
        b.m_nGraphic = 5;
        b.m_nBlockType = 2;
        b.m_nInheritKind = (int8_t)c.kind;
        b.m_nInheritIndex = (int16_t)c.index;
        b.m_bbInherit.assign(c.flagCount, 0);
        for (int i : c.flags) b.m_bbInherit[(size_t)i] = 1;
        b.ApplyInherit();
        EXPECT_EQ(b.m_szName, c.wantName);
        EXPECT_EQ(b.m_nGraphic, c.wantGraphic);
        // Flag 2 copies the graphic, graphic kind and frame together. When the graphic stays the
        // block's own 5, the other two stay at 0.
        EXPECT_EQ(b.m_nGraphicKind, c.wantGraphic == 12 ? 4 : 0);
        EXPECT_EQ(b.m_nFrame, c.wantGraphic == 12 ? 8 : 0);
        EXPECT_EQ(b.m_nBlockType, c.wantType);
        EXPECT_EQ(b.m_nInheritKind, c.wantKind);
        EXPECT_EQ(b.m_nInheritIndex, c.wantIndex);
        // The check that follows leaves an index whose kind is gone.
        b.Validate();
        EXPECT_EQ(b.m_nInheritIndex, c.wantIndex);
        // The wiring is restored at the end of each row, because the palettes-not-set row clears
        // it and later rows and tests need it.
        g_CommonPaletteLists = {&m_CommonBlock, &m_CommonChara, &m_CommonItem};
    }
}

// Flag 1 brings the stage item's two conditions, judge type and judge-once together. The commands
// (group 12) and the name (group 0) stay the record's own empty values. The default flag vector is
// indexed here without resizing.
TEST_F(PaletteTest, ItemTakesConditionsTogether) {
    FillPalette(m_StageItem, 3, "s");
    m_StageItem[2].m_vCondition.resize(2);
    m_StageItem[2].m_vCondition[1].m_nKind = 7;
    m_StageItem[2].m_nJudgeType = 1;
    m_StageItem[2].m_bJudgeOnce = 1;
    m_StageItem[2].m_vCommand.resize(1);
    cEdItem t;
    t.m_nInheritKind = 2;
    t.m_nInheritIndex = 2;
    t.m_bbInherit[1] = 1;
    t.ApplyInherit();
    ASSERT_EQ(t.m_vCondition.size(), 2u);
    EXPECT_EQ(t.m_vCondition[1].m_nKind, 7);
    EXPECT_EQ(t.m_nJudgeType, 1);
    EXPECT_EQ(t.m_bJudgeOnce, 1);
    EXPECT_TRUE(t.m_vCommand.empty());
    EXPECT_EQ(t.m_szName, "");
}

TEST_F(PaletteTest, FlowGroup) {
    struct Case { const char* name; int parentFlows, ownFlows; bool flag; std::vector<int> wantIds; };
    Case cases[] = {
        {"parent without flows gives one default flow", 0, 2, true, {0}},
        {"group clear keeps the own flows", 0, 2, false, {10, 11}},
        {"parent flows replace the own", 3, 2, true, {1, 2, 3}},
        {"parent flows into none", 1, 0, true, {1}},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.name);
        FillPalette(m_CommonChara, 2, "c");
        // The parent is common entry 1. FillPalette runs for each row, so flows pushed in one row
        // do not carry into the next.
        for (int i = 0; i < c.parentFlows; i++) m_CommonChara[1].m_vFlow.push_back(FlowWithCommand(i + 1));
        cEdChara ch;
        for (int i = 0; i < c.ownFlows; i++) ch.m_vFlow.push_back(FlowWithCommand(i + 10));
        ch.m_nInheritKind = 1;
        ch.m_nInheritIndex = 1;
        ch.m_bbInherit[36] = c.flag ? 1 : 0;
        ch.ApplyInherit();
        std::vector<int> ids;
        for (auto& f : ch.m_vFlow) ids.push_back(f.m_nID);
        EXPECT_EQ(ids, c.wantIds);
        // With the flow flag set and no parent flows, the child's own flows are dropped and one
        // default flow takes their place.
        if (c.parentFlows == 0 && c.flag) {
            EXPECT_TRUE(ch.m_vFlow[0] == cEdFlow());
        }
    }
    // Copies are the parent's flows element by element, not shared with it.
    cEdChara ch;
    ch.m_nInheritKind = 1;
    ch.m_nInheritIndex = 1;
    ch.m_bbInherit[36] = 1;
    ch.ApplyInherit();
    ch.m_vFlow[0].m_Commands[0].m_nTime = 50;
    EXPECT_EQ(m_CommonChara[1].m_vFlow[0].m_Commands[0].m_nTime, 0);
}

TEST_F(PaletteTest, ReadAppliesInheritanceBeforeTheCheck) {
    FillPalette(m_CommonChara, 3, "c");
    m_CommonChara[2].m_nHP = 500;
    cEdChara src;
    src.m_nInheritKind = 1;
    src.m_nInheritIndex = 2;
    // Flags 0 and 23 are the name and HP groups in the character table order. The graphic group is
    // clear, so the record's own graphic 3 must survive the read.
    src.m_bbInherit[0] = src.m_bbInherit[23] = 1;
    src.m_nHP = 1;
    src.m_nGraphic = 3;
    cFileStream out("memory");
    src.Write(&out);
    cEdChara c;
    cFileStream in(out.Bytes().data(), out.Bytes().size());
    // Read takes the file version from the global, so it is set before reading.
    g_nFileVersion = kDataVersion;
    c.Read(&in);
    EXPECT_EQ(c.m_szName, "c2");
    EXPECT_EQ(c.m_nHP, 500);
    EXPECT_EQ(c.m_nGraphic, 3);
}

TEST_F(PaletteTest, SetInheritParent) {
    // Eleven flags matching the block table; flags 0, 2 and 6 are set.
    const cByteVector def = {1, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0};
    struct Case { const char* name; int kind, index; cByteVector flags; int wantKind, wantIndex; cByteVector wantFlags; std::string wantName; int wantGraphic; };
    Case cases[] = {
        {"common entry", 1, 2, def, 1, 2, def, "c2", 1},
        {"common at the size", 1, 3, def, 0, 0, cByteVector(11, 0), "own", 5},
        {"stage entry", 2, 1, def, 2, 1, def, "s1", 1},
        {"stage beyond", 2, 2, def, 0, 0, cByteVector(11, 0), "own", 5},
        {"negative", 2, -1, def, 0, 0, cByteVector(11, 0), "own", 5},
        {"no palette", 0, 4, def, 0, 4, def, "own", 5},
        {"index 0", 1, 0, def, 1, 0, def, "own", 5},
        {"default flags of another size", 1, 2, cByteVector{1, 0, 1}, 1, 2, cByteVector{1, 0, 1}, "c2", 1},
    };
    // The recording platform collects any message boxes raised during the rows below.
    cRecordingPlatform rp;
    for (auto& c : cases) {
        SCOPED_ROW(c.name);
        FillPalette(m_CommonBlock, 3, "c");
        FillPalette(m_StageBlock, 2, "s");
        cEdBlock b;
        b.m_szName = "own";
        b.m_nGraphic = 5;
        // Every flag starts at 1, so the results show the call replaces the whole vector rather
        // than merging into it.
        b.m_bbInherit.assign(11, 1);
        SetInheritParent(b, c.kind, (int16_t)c.index, c.flags);
        EXPECT_EQ(b.m_nInheritKind, c.wantKind);
        EXPECT_EQ(b.m_nInheritIndex, c.wantIndex);
        EXPECT_EQ(b.m_bbInherit, c.wantFlags);
        EXPECT_EQ(b.m_szName, c.wantName);
        EXPECT_EQ(b.m_nGraphic, c.wantGraphic);
    }
    // The mismatch box is a debug box, off in both programs.
    EXPECT_TRUE(rp.boxes.empty());

    // The record's class names the list.
    FillPalette(m_CommonChara, 2, "cc");
    FillPalette(m_StageItem, 4, "si");
    cEdChara ch;
    cByteVector charaFlags(37, 0);
    charaFlags[0] = 1;
    SetInheritParent(ch, 1, 1, charaFlags);
    EXPECT_EQ(ch.m_szName, "cc1");
    // The common character list has two entries, so index 2 equals its size and the parent is
    // dropped.
    SetInheritParent(ch, 1, 2, charaFlags);
    EXPECT_EQ(ch.m_nInheritKind, 0);
    cEdItem t;
    cByteVector itemFlags(13, 0);
    itemFlags[0] = 1;
    SetInheritParent(t, 2, 3, itemFlags);
    EXPECT_EQ(t.m_szName, "si3");
    EXPECT_EQ(t.m_nInheritKind, 2);
}

TEST_F(PaletteTest, ListSizes) {
    FillPalette(m_CommonBlock, 3, "c");
    FillPalette(m_StageItem, 5, "s");
    // The first argument selects common (0) or stage (1), and the second selects block, character
    // or item in the order g_CommonPaletteLists is wired. The unfilled common character list gives
    // 0.
    EXPECT_EQ(PaletteListSize(0, 0), 3);
    EXPECT_EQ(PaletteListSize(0, 1), 0);
    EXPECT_EQ(PaletteListSize(1, 2), 5);
    // An out-of-range selector, or stage lists that are not wired, give INT_MAX rather than a
    // size.
    EXPECT_EQ(PaletteListSize(2, 0), INT_MAX);
    EXPECT_EQ(PaletteListSize(0, 3), INT_MAX);
    g_StagePaletteLists = PALETTE_LISTS();
    EXPECT_EQ(PaletteListSize(1, 2), INT_MAX);
    // InheritLists takes the record's inherit kind, 1 or 2, while PaletteListSize takes a 0-based
    // list selector. Any other kind gives null.
    EXPECT_EQ(InheritLists(1), &g_CommonPaletteLists);
    EXPECT_EQ(InheritLists(2), &g_StagePaletteLists);
    EXPECT_EQ(InheritLists(0), nullptr);
    EXPECT_EQ(InheritLists(3), nullptr);
}

}  // namespace
