// Charas: file form, the upgrade chain of old files with its flag insertions, checks, equality
// and the game's dropping of test-play flows.
#include "data/chara.h"
#include "tests/data/palette_fixture.h"
#include "tests/data/record_io.h"

#include <cstring>
#include <set>

namespace {

// A chara file image of a version: the base part as that version registers it, then the
// trailing data.
std::vector<uint8_t> CharaBytes(cEdChara& c, int version, const std::vector<uint8_t>& flags,
                                const std::vector<uint8_t>& conditions = Bytes().i32(0),
                                const std::vector<uint8_t>& flows = Bytes().i32(0)) {
    // Lays out the chara as a file of that version stores it. First comes the base part BasePartAt
    // gives for the version. Then the cell as two 16-bit values, the held item as 32 bits, and a
    // 32-bit flag count with one byte per flag. Last come the conditions and flows lists as
    // passed, each defaulting to a lone zero count.
    Bytes o;
    o.raw(BasePartAt(c, version)).i16(c.m_nX).i16(c.m_nY).i32(c.m_nHeldItem);
    return o.i32((int32_t)flags.size()).raw(flags).raw(conditions).raw(flows).v;
}

// One byte per flag: 1 at each listed index, 0 elsewhere, and each index must be below size. The
// default of 37 matches a fresh chara's flag vector, so FlagsWith({20, 23, 30}) is 37 bytes with
// three ones.
std::vector<uint8_t> FlagsWith(std::initializer_list<int> set, size_t size = 37) {
    std::vector<uint8_t> f(size, 0);
    for (int i : set) f[(size_t)i] = 1;
    return f;
}

// Turns a flag vector into the set of its non-zero positions, so a test can compare where flags
// moved, whatever the vector's length.
std::set<int> SetFlags(const cByteVector& v) {
    std::set<int> s;
    for (size_t i = 0; i < v.size(); i++) {
        if (v[i]) s.insert((int)i);
    }
    return s;
}

// A flow holding one command of kind 1 is not empty, so Validate keeps it, unlike a default flow.
// The ID tells flows apart after dropping.
cEdFlow FlowWithCommand(int id) {
    cEdFlow f;
    f.m_nID = (int8_t)id;
    f.m_Commands.resize(1);
    f.m_Commands[0].m_nKind = 1;
    return f;
}

using CharaTest = PaletteTest;

TEST_F(CharaTest, DefaultsAndLayout) {
    cEdChara c;
    EXPECT_EQ(c.m_nControl, 1);
    EXPECT_EQ(c.m_nGraphicKind, 1);
    EXPECT_EQ(c.m_bbInherit, cByteVector(37, 0));
    EXPECT_EQ(c.m_nHeldItem, 0);

    // The expected image is built member by member in write order, so a change in the width or
    // order of any written member fails this comparison.
    Bytes want;
    want.i32(53).u8(0).i16(0);                                  // inheritance source
    want.u8(0).u8(0).u8(0).u8(0);                               // judge, once, facing, clones
    want.i16(0).i16(0).i16(0).i16(0).u8(0).u8(0);               // shifts
    want.i16(0).u8(1).i16(0).i16(0).u8(3).u8(0);                // graphic .. transparency
    want.i16(0).u8(0).u8(1).i16(0).u8(0);                       // start and death effects
    want.u8(0).i16(0).u8(1).u8(0).u8(1).u8(0);                  // mark, control .. chara ID
    want.u8(0).u8(1).u8(0).u8(0).u8(0).u8(1).u8(0).u8(0).u8(0); // flying .. sight range
    want.i32(10).i32(0).i16(10).u8(0).i32(0).u8(0).i16(0);      // HP .. ram effect
    want.i32(0).u8(0).i32(0).u8(1).u8(0).i16(0).u8(0).u8(0);    // defence .. act judge
    want.i32(1).str("");
    // The trailing part in the layout CharaBytes uses: cell, held item, a count of 37 with 37 zero
    // flags, then empty condition and flow lists.
    want.i16(0).i16(0).i32(0).i32(37).raw(std::vector<uint8_t>(37, 0)).i32(0).i32(0);
    EXPECT_EQ(WrittenBytes(c), want.v);

    // Init clears the held item but keeps the cell and the lists.
    c.m_nX = 5;
    c.m_nHeldItem = 7;
    c.m_vFlow.resize(1);
    // HP is lowered so the check below shows Init restoring the default of 10 seen in the image
    // above.
    c.m_nHP = 1;
    c.Init();
    EXPECT_EQ(c.m_nX, 5);
    EXPECT_EQ(c.m_nHeldItem, 0);
    EXPECT_EQ(c.m_vFlow.size(), 1u);
    EXPECT_EQ(c.m_nHP, 10);
}

TEST_F(CharaTest, RoundTripsByteForByte) {
    // Every registered member gets its own value.
    cEdChara src;
    // DeclareFields registers each member's pointer, count and width for this version. Filling
    // each with its own byte value (1, 2, 3, ...) makes a member read into the wrong place show up
    // as a wrong value.
    src.DeclareFields(kDataVersion);
    int k = 0;
    for (auto& f : src.m_Field) memset(f.data, ++k, (size_t)f.count * f.size);
    src.m_nInheritKind = 0;
    src.m_szName = "スライム";
    src.m_nX = 12;
    src.m_nY = 34;
    src.m_nHeldItem = -1;
    cEdCondition cond;
    cond.m_nKind = 2;
    std::vector<uint8_t> conditions = Bytes().i32(1).raw(WrittenBytes(cond)).v;
    cEdFlow keyFlow;
    keyFlow.m_KeyConds.resize(1);
    keyFlow.m_nTiming = 3;
    cEdFlow cmdFlow = FlowWithCommand(4);
    // Two flows that each hold something, a key condition and a command, so a dropping of empty
    // flows cannot change the count of two.
    std::vector<uint8_t> flows = Bytes().i32(2).raw(WrittenBytes(keyFlow)).raw(WrittenBytes(cmdFlow)).v;
    std::vector<uint8_t> bytes = CharaBytes(src, kDataVersion, FlagsWith({0, 36}), conditions, flows);

    cEdChara c;
    ASSERT_TRUE(ReadFrom(c, kDataVersion, bytes));
    EXPECT_EQ(c.m_szName, "スライム");
    EXPECT_EQ(c.m_nActJudge, src.m_nActJudge);
    EXPECT_EQ(c.m_nDefence, src.m_nDefence);
    EXPECT_EQ(c.m_nHeldItem, -1);
    EXPECT_EQ(SetFlags(c.m_bbInherit), (std::set<int>{0, 36}));
    ASSERT_EQ(c.m_vFlow.size(), 2u);
    EXPECT_EQ(c.m_vFlow[0].m_nTiming, 3);
    ASSERT_EQ(c.m_vCondition.size(), 1u);
    // Writing the read chara back must reproduce the input byte for byte, so every byte read is
    // kept in some member.
    EXPECT_EQ(WrittenBytes(c), bytes);

    cEdChara copy(c);
    EXPECT_EQ(WrittenBytes(copy), bytes);
    cEdChara assigned;
    assigned = c;
    EXPECT_EQ(WrittenBytes(assigned), bytes);
}

TEST_F(CharaTest, UpgradeChain) {
    // Stored flags 20, 23 and 30 show where the insertions of each version move them.
    struct Case { int version; int defence, runs, ram, sync, graphic, invEffect; std::set<int> flags; };
    // Worked for a version-150 file: the three insertions come in set at 21, 25 and 29, so stored
    // 20 stays, 23 moves up one to 24 and 30 moves up three to 33. Files from 168 have only the
    // insertions at 21 and 25, files from 201 only the one at 21, and from 210 on the stored flags
    // stay put.
    const std::set<int> three = {20, 21, 24, 25, 29, 33}, two = {20, 21, 24, 25, 32}, one = {20, 21, 24, 31};
    const std::set<int> none = {20, 23, 30};
    // Rows come in pairs around each threshold. Defence reads 0 through 167, the effect runs read
    // 0 through 195, scroll sync 0 through 209 and the invincible effect 1 through 284. A ram
    // range of 2 reads as 3 in 201 to 205 files, and graphic 50 on kind 3 reads as 51 through 218.
    Case cases[] = {
        {150, 0, 0, 0, 0, 51, 1, three},
        {167, 0, 0, 0, 0, 51, 1, three},
        {168, 77, 0, 0, 0, 51, 1, two},
        {195, 77, 0, 0, 0, 51, 1, two},
        {196, 77, 2, 0, 0, 51, 1, two},
        {200, 77, 2, 0, 0, 51, 1, two},
        {201, 77, 2, 3, 0, 51, 1, one},
        {205, 77, 2, 3, 0, 51, 1, one},
        {206, 77, 2, 2, 0, 51, 1, one},
        {209, 77, 2, 2, 0, 51, 1, one},
        {210, 77, 2, 2, 1, 51, 1, none},
        {218, 77, 2, 2, 1, 51, 1, none},
        {219, 77, 2, 2, 1, 50, 1, none},
        {284, 77, 2, 2, 1, 50, 1, none},
        {285, 77, 2, 2, 1, 50, 5, none},
        {645, 77, 2, 2, 1, 50, 5, none},
        {kDataVersion, 77, 2, 2, 1, 50, 5, none},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.version);
        cEdChara src;
        src.m_nDefence = 77;
        src.m_nStartEffectRun = src.m_nDeathEffectRun = 2;
        src.m_nRamRange = 2;
        src.m_bScrollSync = 1;
        src.m_nInvincibleEffect = 5;
        src.m_nGraphicKind = 3;
        src.m_nGraphic = 50;
        // The record read into holds the newer members already: the upgrade sets them.
        cEdChara r = src;
        ASSERT_TRUE(ReadFrom(r, c.version, CharaBytes(src, c.version, FlagsWith({20, 23, 30}))));
        EXPECT_EQ(r.m_nDefence, c.defence);
        EXPECT_EQ(r.m_nStartEffectRun, c.runs);
        EXPECT_EQ(r.m_nDeathEffectRun, c.runs);
        EXPECT_EQ(r.m_nRamRange, c.ram);
        EXPECT_EQ(r.m_bScrollSync, c.sync);
        EXPECT_EQ(r.m_nGraphic, c.graphic);
        EXPECT_EQ(r.m_nInvincibleEffect, c.invEffect);
        EXPECT_EQ(r.m_bbInherit.size(), 37u);
        EXPECT_EQ(SetFlags(r.m_bbInherit), c.flags);
    }
}

// Before version 210 the stored count does not matter: 34, 0 and 40 stored flags all come out as
// 37 with the inserted flags set, so short vectors are padded and long ones trimmed. From 210 on,
// the vector keeps the count the file stored, 30 or 40.
TEST_F(CharaTest, OldFlagVectorsTakeTheGroupCount) {
    struct Case { int version; size_t stored; size_t want; std::set<int> flags; };
    Case cases[] = {
        {150, 37, 37, {21, 25, 29}},
        {150, 34, 37, {21, 25, 29}},
        {150, 0, 37, {21, 25, 29}},
        {150, 40, 37, {21, 25, 29}},
        {209, 30, 37, {21}},
        {210, 30, 30, {}},  // no insertion, kept as stored
        {kDataVersion, 40, 40, {}},
    };
    for (auto& c : cases) {
        SCOPED_ROW(std::to_string(c.version) + " with " + std::to_string(c.stored));
        cEdChara src, r;
        // All stored flags are 0, so the set flags are exactly the inserted ones: 21, 25 and 29
        // for a 150 file, only 21 for a 209 file.
        ASSERT_TRUE(ReadFrom(r, c.version, CharaBytes(src, c.version, std::vector<uint8_t>(c.stored, 0))));
        EXPECT_EQ(r.m_bbInherit.size(), c.want);
        EXPECT_EQ(SetFlags(r.m_bbInherit), c.flags);
    }
}

// In a 203 file a ram range of 2 or 3 goes up one while 1 stays, and in a 205 file 4 and above
// stay. With graphic kind 3, graphic 118 becomes 119 and anything higher, up to 32767, ends at
// 119, while negative values and kind 2 are left alone.
TEST_F(CharaTest, RamRangeAndShotGraphic) {
    struct Case { int version, ram, wantRam, gkind, graphic, wantGraphic; };
    Case cases[] = {
        {203, 2, 3, 3, 119, 119}, {203, 1, 1, 3, 118, 119}, {203, 3, 4, 2, 50, 50},
        {206, 3, 3, 3, 119, 119}, {218, 0, 0, 3, 119, 119}, {219, 0, 0, 3, 119, 119},
        // Damaged: a range past its table stays; a graphic past the sheet takes its last, a
        // negative one stays.
        {205, 4, 4, 3, -1, -1}, {205, 127, 127, 3, 32767, 119}, {205, -1, -1, 3, -32768, -32768},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.version);
        cEdChara src, r;
        src.m_nRamRange = (int8_t)c.ram;
        src.m_nGraphicKind = (int8_t)c.gkind;
        src.m_nGraphic = (int16_t)c.graphic;
        ASSERT_TRUE(ReadFrom(r, c.version, CharaBytes(src, c.version, FlagsWith({}))));
        EXPECT_EQ(r.m_nRamRange, c.wantRam);
        EXPECT_EQ(r.m_nGraphic, c.wantGraphic);
    }
}

// Validate removes flows with no command, condition or key condition. Flows holding any of these
// stay in their original order, as IDs 1 and 4 in the third row show.
TEST_F(CharaTest, EmptyFlowsAreDropped) {
    cEdFlow empty;
    cEdFlow cond;
    cond.m_Conditions.resize(1);
    cEdFlow keys;
    keys.m_KeyConds.resize(1);
    struct Case { std::vector<cEdFlow> flows; std::vector<int> wantIds; };
    auto id = [](cEdFlow f, int n) { f.m_nID = (int8_t)n; return f; };
    Case cases[] = {
        {{id(empty, 1)}, {}},
        {{id(empty, 1), id(empty, 2), FlowWithCommand(3)}, {3}},
        {{FlowWithCommand(1), id(empty, 2), id(empty, 3), FlowWithCommand(4), id(empty, 5)}, {1, 4}},
        {{id(cond, 1), id(keys, 2), id(empty, 3)}, {1, 2}},
    };
    int row = 0;
    for (auto& c : cases) {
        SCOPED_ROW(row++);
        cEdChara ch;
        ch.m_vFlow.assign(c.flows.begin(), c.flows.end());
        ch.Validate();
        std::vector<int> ids;
        for (auto& f : ch.m_vFlow) ids.push_back(f.m_nID);
        EXPECT_EQ(ids, c.wantIds);
    }
}

TEST_F(CharaTest, Checks) {
    struct Case { int giant, want; };
    // Giant values below 1 (0 and -1) are raised to 1, while 1 and 10 stay.
    for (Case c : {Case{0, 1}, Case{-1, 1}, Case{1, 1}, Case{10, 10}}) {
        SCOPED_ROW(c.giant);
        cEdChara ch;
        ch.m_nGiant = (int8_t)c.giant;
        ch.Validate();
        EXPECT_EQ(ch.m_nGiant, c.want);
    }
    // With m_StageChara filled by FillPalette, Validate resets an inheritance source of kind 2 at
    // index 2, or at a negative index, to kind 0 and index 0.
    FillPalette(m_StageChara, 2, "s");
    cEdChara ch;
    ch.m_nInheritKind = 2;
    ch.m_nInheritIndex = 2;
    ch.Validate();
    EXPECT_EQ(ch.m_nInheritKind, 0);
    EXPECT_EQ(ch.m_nInheritIndex, 0);
    ch.m_nInheritKind = 2;
    ch.m_nInheritIndex = -4;
    ch.Validate();
    EXPECT_EQ(ch.m_nInheritKind, 0);
    EXPECT_EQ(ch.m_nInheritIndex, 0);
}

TEST_F(CharaTest, Equality) {
    // Name, three default flows, held item and cell can differ while the charas still compare
    // equal. An extra flow with a command, one changed flag or a changed act judge makes them
    // unequal.
    cEdChara a, b;
    b.m_szName = "x";
    b.m_vFlow.resize(3);
    EXPECT_TRUE(a == b);
    a.m_nGraphic = 4;
    b = a;
    b.m_nHeldItem = 9;
    b.m_nX = 1;
    b.m_nY = 1;
    EXPECT_TRUE(a == b);
    b.m_vFlow.push_back(FlowWithCommand(1));
    EXPECT_TRUE(a != b);
    b = a;
    b.m_bbInherit[36] = 1;
    EXPECT_TRUE(a != b);
    b = a;
    b.m_nActJudge = 2;
    EXPECT_TRUE(a != b);
}

TEST_F(CharaTest, GameDropsTestPlayFlows) {
    cEdFlow test = FlowWithCommand(2);
    test.m_bTestPlayOnly = 1;
    cEdFlow plain = FlowWithCommand(1);
    cEdChara src;
    std::vector<uint8_t> flows = Bytes().i32(2).raw(WrittenBytes(plain)).raw(WrittenBytes(test)).v;
    std::vector<uint8_t> bytes = CharaBytes(src, kDataVersion, FlagsWith({}), Bytes().i32(0), flows);

    cEdChara editor;
    ASSERT_TRUE(ReadFrom(editor, kDataVersion, bytes));
    EXPECT_EQ(editor.m_vFlow.size(), 2u);

    // With bGame set, the flow marked m_bTestPlayOnly is dropped while reading, leaving only the
    // plain flow with ID 1.
    g_TestPlayFlows.bGame = 1;
    cEdChara game;
    ASSERT_TRUE(ReadFrom(game, kDataVersion, bytes));
    ASSERT_EQ(game.m_vFlow.size(), 1u);
    EXPECT_EQ(game.m_vFlow[0].m_nID, 1);

    // Setting bTestPlay as well keeps the test-play flow again. Reading into the same chara gives
    // two flows, not three, so a read replaces the flow list rather than appending to it.
    g_TestPlayFlows.bTestPlay = 1;
    ASSERT_TRUE(ReadFrom(game, kDataVersion, bytes));
    EXPECT_EQ(game.m_vFlow.size(), 2u);
}

}  // namespace
