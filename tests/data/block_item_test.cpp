// Blocks and items: file forms, the shot-graphic upgrade, checks, equality and references.
#include "data/block.h"
#include "data/item.h"
#include "data/palette_tables.h"
#include "tests/data/palette_fixture.h"
#include "tests/data/record_io.h"

namespace {

// Mirrors the field order of a block record on file for BlockBytes. The defaults equal a fresh
// cEdBlock's written bytes, except that an empty cell writes type 0. faction 255 is
// m_nIgnoreFaction -1 written as one byte.
struct Block {
    int kind = 0, index = 0, judge = 0, once = 0, graphic = 0, gkind = 0, frame = 0, front = 0, transp = 0;
    int markMode = 0, mark = 0, type = 1, faction = 255, action = 0, actionX = 0, itemKind = 0, itemIndex = 0, summon = 0;
    std::string name;
    int x = 0, y = 0;
    std::vector<uint8_t> flags = std::vector<uint8_t>(11, 0);
    // A condition list with a count of 0 and nothing after it.
    std::vector<uint8_t> conditions = Bytes().i32(0);
};

// Each field is cast to the width it has on file (u8, i16 or i32). The leading 18 and the 1 before
// the name are written exactly as a block record holds them.
std::vector<uint8_t> BlockBytes(const Block& b) {
    Bytes o;
    o.i32(18).u8((uint8_t)b.kind).i16((int16_t)b.index).u8((uint8_t)b.judge).u8((uint8_t)b.once);
    o.i16((int16_t)b.graphic).u8((uint8_t)b.gkind).i16((int16_t)b.frame).u8((uint8_t)b.front).u8((uint8_t)b.transp);
    o.u8((uint8_t)b.markMode).i16((int16_t)b.mark).u8((uint8_t)b.type).u8((uint8_t)b.faction).u8((uint8_t)b.action);
    o.i32(b.actionX).u8((uint8_t)b.itemKind).i16((int16_t)b.itemIndex).u8((uint8_t)b.summon);
    o.i32(1).str(b.name);
    // The flag count is written before the flags, so a flag vector of any length is laid out the
    // same way.
    o.i16((int16_t)b.x).i16((int16_t)b.y).i32((int32_t)b.flags.size()).raw(b.flags).raw(b.conditions);
    return o.v;
}

// The item record on file for ItemBytes. Its defaults (graphic kind 2, z 6, show 1, giant 1, 13
// flags) are those of a fresh cEdItem.
struct Item {
    int kind = 0, index = 0, judge = 0, once = 0, offX = 0, offY = 0, graphic = 0, gkind = 2, frame = 0, z = 6;
    int transp = 0, markMode = 0, mark = 0, show = 1, take = 0, giant = 1, sound = 0;
    std::string name;
    int x = 0, y = 0;
    std::vector<uint8_t> flags = std::vector<uint8_t>(13, 0);
    std::vector<uint8_t> conditions = Bytes().i32(0), commands = Bytes().i32(0);
};

std::vector<uint8_t> ItemBytes(const Item& t) {
    Bytes o;
    o.i32(17).u8((uint8_t)t.kind).i16((int16_t)t.index).u8((uint8_t)t.judge).u8((uint8_t)t.once);
    o.i16((int16_t)t.offX).i16((int16_t)t.offY).i16((int16_t)t.graphic).u8((uint8_t)t.gkind).i16((int16_t)t.frame);
    o.u8((uint8_t)t.z).u8((uint8_t)t.transp).u8((uint8_t)t.markMode).i16((int16_t)t.mark);
    o.u8((uint8_t)t.show).u8((uint8_t)t.take).u8((uint8_t)t.giant).i16((int16_t)t.sound);
    o.i32(1).str(t.name);
    o.i16((int16_t)t.x).i16((int16_t)t.y).i32((int32_t)t.flags.size()).raw(t.flags).raw(t.conditions).raw(t.commands);
    return o.v;
}

// A condition list with a count of 1, followed by one condition's own written bytes.
std::vector<uint8_t> OneCondition(int kind, int value) {
    cEdCondition c;
    c.m_nKind = (int8_t)kind;
    c.m_nValue = value;
    return Bytes().i32(1).raw(WrittenBytes(c)).v;
}

using BlockTest = PaletteTest;
using ItemTest = PaletteTest;

// Writing an empty cell, one with graphic 0, also sets m_nBlockType to 0 in the object. Init then
// resets the action, the type and the flags to 11 zeros, but keeps the position and the
// conditions.
TEST_F(BlockTest, DefaultsAndLayout) {
    cEdBlock b;
    EXPECT_EQ(b.m_nBlockType, 1);
    EXPECT_EQ(b.m_nIgnoreFaction, -1);
    EXPECT_EQ(b.m_nGraphic, 0);
    EXPECT_EQ(b.m_bbInherit, cByteVector(11, 0));
    EXPECT_TRUE(b.m_vCondition.empty());
    // An empty cell is written without a block type.
    Block want;
    want.type = 0;
    EXPECT_EQ(WrittenBytes(b), BlockBytes(want));
    EXPECT_EQ(b.m_nBlockType, 0);

    // Init leaves the cell and the conditions alone.
    b.m_nX = 4;
    b.m_vCondition.resize(2);
    b.m_nAction = 3;
    b.m_bbInherit.assign(20, 1);
    b.Init();
    EXPECT_EQ(b.m_nX, 4);
    EXPECT_EQ(b.m_vCondition.size(), 2u);
    EXPECT_EQ(b.m_nAction, 0);
    EXPECT_EQ(b.m_nBlockType, 1);
    EXPECT_EQ(b.m_bbInherit, cByteVector(11, 0));
}

// Every field is set to something other than its default, with the values chosen at the edges of
// their widths, so any field written at the wrong width or in the wrong place breaks the
// byte-for-byte comparison.
TEST_F(BlockTest, RoundTripsByteForByte) {
    FillPalette(m_CommonBlock, 4, "c");
    FillPalette(m_CommonItem, 6, "ci");
    Block in;
    in.kind = 1; in.index = 3; in.judge = 1; in.once = 1; in.graphic = 998; in.gkind = 4; in.frame = 999;
    in.front = 1; in.transp = 1; in.markMode = 2; in.mark = 119; in.type = 2; in.faction = 7; in.action = 5;
    in.actionX = -999; in.itemKind = 1; in.itemIndex = 5; in.summon = 1;
    in.name = "岩ブロック";
    in.x = 511; in.y = -2;
    in.conditions = OneCondition(7, 12);
    std::vector<uint8_t> bytes = BlockBytes(in);

    cEdBlock b;
    ASSERT_TRUE(ReadFrom(b, kDataVersion, bytes));
    EXPECT_EQ(b.m_szName, "岩ブロック");
    EXPECT_EQ(b.m_nInheritKind, 1);
    EXPECT_EQ(b.m_nInheritIndex, 3);
    EXPECT_EQ(b.m_nGraphic, 998);
    EXPECT_EQ(b.m_nIgnoreFaction, 7);
    EXPECT_EQ(b.m_nActionX, -999);
    EXPECT_EQ(b.m_nItemIndex, 5);
    EXPECT_EQ(b.m_nX, 511);
    EXPECT_EQ(b.m_nY, -2);
    ASSERT_EQ(b.m_vCondition.size(), 1u);
    EXPECT_EQ(b.m_vCondition[0].m_nValue, 12);
    EXPECT_EQ(WrittenBytes(b), bytes);

    // Copies hold every member, the cell included.
    cEdBlock copy(b);
    EXPECT_EQ(copy.m_nX, 511);
    EXPECT_EQ(WrittenBytes(copy), bytes);
    cEdBlock assigned;
    assigned = b;
    EXPECT_EQ(WrittenBytes(assigned), bytes);
}

// With kind 1 and index 1, reading takes the name "c1" and graphic 1 from the common palette
// entry. The 14 flags from the file are written back unchanged, and a single flag also keeps its
// length of 1.
TEST_F(BlockTest, FlagVectorKeepsItsFileLength) {
    // Only a damaged file holds more flags than groups; they are kept and name nothing.
    FillPalette(m_CommonBlock, 2, "c");
    Block in;
    in.graphic = 3;
    in.kind = 1;
    in.index = 1;
    in.flags = std::vector<uint8_t>(14, 1);
    cEdBlock b;
    ASSERT_TRUE(ReadFrom(b, kDataVersion, BlockBytes(in)));
    EXPECT_EQ(b.m_szName, "c1");
    EXPECT_EQ(WrittenBytes(b), BlockBytes([&] { Block w = in; w.name = "c1"; w.graphic = 1; return w; }()));

    in.flags = {1};
    ASSERT_TRUE(ReadFrom(b, kDataVersion, BlockBytes(in)));
    EXPECT_EQ(b.m_bbInherit.size(), 1u);
}

// Files before 219 counted shot graphics from 0.
template <class T, class Layout, class Fn>
void CheckShotGraphicUpgrade(Fn bytesOf) {
    // For files older than 219 with graphic kind 3, the graphic is increased by one and held at
    // 119 at most: 118 and 119 both become 119, and 32767 becomes 119. Negative values, other
    // kinds and newer versions are left as they are.
    struct Case { int version, gkind, graphic, want; };
    Case cases[] = {
        {218, 3, 119, 119}, {218, 3, 118, 119}, {218, 3, 50, 51}, {218, 3, 0, 1},
        {218, 2, 50, 50}, {219, 3, 50, 50}, {100, 3, 7, 8}, {kDataVersion, 3, 119, 119},
        {218, 3, 32767, 119}, {218, 3, -1, -1}, {218, 3, -32768, -32768},  // damaged
    };
    for (auto& c : cases) {
        SCOPED_ROW(std::to_string(c.version) + " kind " + std::to_string(c.gkind) + " graphic " + std::to_string(c.graphic));
        Layout in;
        in.gkind = c.gkind;
        in.graphic = c.graphic;
        T r;
        ASSERT_TRUE(ReadFrom(r, c.version, bytesOf(in)));
        EXPECT_EQ(r.m_nGraphic, c.want);
        EXPECT_EQ(r.m_nGraphicKind, c.gkind);
    }
}

TEST_F(BlockTest, ShotGraphicUpgrade) { CheckShotGraphicUpgrade<cEdBlock, Block>(BlockBytes); }
TEST_F(ItemTest, ShotGraphicUpgrade) { CheckShotGraphicUpgrade<cEdItem, Item>(ItemBytes); }

// Only a graphic of exactly 0 is an empty cell: its type and summon flag are written as 0. A
// graphic of -5 keeps both.
TEST_F(BlockTest, EmptyCellHasNoTypeOrSummonProof) {
    struct Case { int graphic, type, summon, wantType, wantSummon; };
    Case cases[] = {{0, 1, 1, 0, 0}, {0, 2, 0, 0, 0}, {1, 2, 1, 2, 1}, {-5, 1, 1, 1, 1}};
    for (auto& c : cases) {
        SCOPED_ROW(c.graphic);
        cEdBlock b;
        b.m_nGraphic = (int16_t)c.graphic;
        b.m_nBlockType = (int8_t)c.type;
        b.m_bSummonProof = (int8_t)c.summon;
        Block want;
        want.graphic = c.graphic;
        want.type = c.wantType;
        want.summon = c.wantSummon;
        EXPECT_EQ(WrittenBytes(b), BlockBytes(want));
    }
}

// Two empty cells are equal whatever their name, type or conditions. Cells with a graphic ignore
// their position, but differ when their flags, conditions, name or graphic differ.
TEST_F(BlockTest, Equality) {
    cEdBlock a, b;
    a.m_szName = "a";
    b.m_szName = "b";
    b.m_nBlockType = 2;
    b.m_vCondition.resize(1);
    EXPECT_TRUE(a == b);  // two empty cells

    a.m_nGraphic = b.m_nGraphic = 5;
    b = a;
    b.m_nX = 9;
    b.m_nY = 3;
    EXPECT_TRUE(a == b);
    b.m_bbInherit[10] = 1;
    EXPECT_TRUE(a != b);
    b = a;
    b.m_vCondition.resize(1);
    EXPECT_TRUE(a != b);
    b = a;
    b.m_szName = "x";
    EXPECT_TRUE(a != b);
    b = a;
    b.m_nGraphic = 0;
    EXPECT_TRUE(a != b);
}

// With 4 common items and 2 stage items, kind 1 accepts indexes 0 to 3 and kind 2 accepts 0 to 1.
// An index out of range, -1 included, resets both kind and index to 0. Kinds 0 and 3 are not
// checked.
TEST_F(BlockTest, ObtainedItemReference) {
    struct Case { int itemKind, itemIndex, commonItems, stageItems, wantKind, wantIndex; };
    Case cases[] = {
        {1, 3, 4, 2, 1, 3}, {1, 4, 4, 2, 0, 0}, {2, 1, 4, 2, 2, 1}, {2, 2, 4, 2, 0, 0},
        {1, -1, 4, 2, 0, 0}, {0, 50, 4, 2, 0, 50}, {3, 50, 4, 2, 3, 50},
    };
    for (auto& c : cases) {
        SCOPED_ROW(std::to_string(c.itemKind) + "/" + std::to_string(c.itemIndex));
        FillPalette(m_CommonItem, c.commonItems, "ci");
        FillPalette(m_StageItem, c.stageItems, "si");
        cEdBlock b;
        b.m_nItemKind = (int8_t)c.itemKind;
        b.m_nItemIndex = (int16_t)c.itemIndex;
        b.CheckPaletteRefs();
        EXPECT_EQ(b.m_nItemKind, c.wantKind);
        EXPECT_EQ(b.m_nItemIndex, c.wantIndex);
    }
    // Without palettes nothing is known to be outside.
    g_CommonPaletteLists = PALETTE_LISTS();
    cEdBlock b;
    b.m_nItemKind = 1;
    b.m_nItemIndex = 300;
    b.CheckPaletteRefs();
    EXPECT_EQ(b.m_nItemKind, 1);
    EXPECT_EQ(b.m_nItemIndex, 300);
}

TEST_F(BlockTest, SourceBeyondThePalette) {
    FillPalette(m_StageBlock, 5, "s");
    cEdBlock b;
    b.m_nGraphic = 1;
    b.m_nInheritKind = 2;
    b.m_nInheritIndex = 5;
    // Index 5 is past a 5-entry stage palette, so Validate resets both the kind and the index.
    b.Validate();
    EXPECT_EQ(b.m_nInheritKind, 0);
    EXPECT_EQ(b.m_nInheritIndex, 0);

    // Read from a file, the inheritance step drops the kind first and the index stays.
    Block in;
    in.graphic = 1;
    in.kind = 2;
    in.index = 5;
    ASSERT_TRUE(ReadFrom(b, kDataVersion, BlockBytes(in)));
    EXPECT_EQ(b.m_nInheritKind, 0);
    EXPECT_EQ(b.m_nInheritIndex, 5);

    in.index = 4;
    ASSERT_TRUE(ReadFrom(b, kDataVersion, BlockBytes(in)));
    EXPECT_EQ(b.m_nInheritKind, 2);
    EXPECT_EQ(b.m_nInheritIndex, 4);
}

TEST_F(BlockTest, TruncatedFileEndsCleanly) {
    Block in;
    in.graphic = 2;
    in.conditions = OneCondition(1, 5);
    std::vector<uint8_t> bytes = BlockBytes(in);
    // Each cut, taken every 3 bytes, is shorter than the whole record, so every one of them must
    // make the read fail.
    for (size_t cut = 0; cut < bytes.size(); cut += 3) {
        SCOPED_ROW(cut);
        std::vector<uint8_t> part(bytes.begin(), bytes.begin() + (long)cut);
        cEdBlock b;
        EXPECT_FALSE(ReadFrom(b, kDataVersion, part));
    }
}

TEST_F(ItemTest, DefaultsAndLayout) {
    cEdItem t;
    EXPECT_EQ(t.m_nGraphicKind, 2);
    EXPECT_EQ(t.m_bShowOnTake, 1);
    EXPECT_EQ(t.m_nGiant, 1);
    EXPECT_EQ(t.m_nZ, 6);
    EXPECT_EQ(t.m_bbInherit, cByteVector(13, 0));
    // A default item writes the same bytes as the default Item layout.
    EXPECT_EQ(WrittenBytes(t), ItemBytes(Item()));

    // The show flag stands before the take type on file.
    t.m_nTakeMode = 2;
    t.m_bShowOnTake = 0;
    Item want;
    want.take = 2;
    want.show = 0;
    EXPECT_EQ(WrittenBytes(t), ItemBytes(want));
}

TEST_F(ItemTest, RoundTripsWithEventCommands) {
    FillPalette(m_StageItem, 3, "s");
    cEdCommand wait;
    wait.m_bEventCmd = 1;
    wait.m_nKind = 3;  // ゲームウエイト
    wait.m_Params = {30};
    cEdCommand flows;
    flows.m_bEventCmd = 1;
    flows.m_nKind = 1;  // フローの変更, with its own flows
    flows.m_Params = {0, 2};
    flows.m_Flows.resize(1);
    flows.m_Flows[0].m_Commands.resize(1);
    flows.m_Flows[0].m_Commands[0].m_nKind = 1;
    cEdCommand take;
    take.m_bEventCmd = 1;
    take.m_nKind = 9;  // アイテムの取得
    take.m_Params = {1, 2};

    Item in;
    in.kind = 2; in.index = 2; in.judge = 1; in.once = 1; in.offX = -640; in.offY = 640; in.graphic = 77;
    in.gkind = 0; in.frame = 12; in.z = 7; in.transp = 1; in.markMode = 1; in.mark = 3; in.show = 0; in.take = 1;
    in.giant = 10; in.sound = 4; in.name = "回復アイテム"; in.x = 3; in.y = 4;
    in.conditions = OneCondition(3, -1);
    // The three event commands are written after their count of 3; the flow command carries a
    // nested flow with one command of its own.
    in.commands = Bytes().i32(3).raw(WrittenBytes(wait)).raw(WrittenBytes(flows)).raw(WrittenBytes(take)).v;
    std::vector<uint8_t> bytes = ItemBytes(in);

    cEdItem t;
    ASSERT_TRUE(ReadFrom(t, kDataVersion, bytes));
    EXPECT_EQ(t.m_nOffsetX, -640);
    EXPECT_EQ(t.m_nTakeMode, 1);
    EXPECT_EQ(t.m_bShowOnTake, 0);
    EXPECT_EQ(t.m_nGiant, 10);
    EXPECT_EQ(t.m_nTakeSound, 4);
    ASSERT_EQ(t.m_vCommand.size(), 3u);
    EXPECT_EQ(t.m_vCommand[0].m_Params, cIntVector({30}));
    ASSERT_EQ(t.m_vCommand[1].m_Flows.size(), 1u);
    EXPECT_EQ(WrittenBytes(t), bytes);

    // The copy is deep: changing one parameter of the copy leaves the original at 30. Equality
    // ignores the position, but the position is still written.
    cEdItem copy(t);
    EXPECT_TRUE(copy == t);
    copy.m_vCommand[0].m_Params[0] = 31;
    EXPECT_TRUE(copy != t);
    EXPECT_EQ(t.m_vCommand[0].m_Params[0], 30);
    copy = t;
    copy.m_nX = 100;
    EXPECT_TRUE(copy == t);
    EXPECT_EQ(WrittenBytes(copy), [&] { Item w = in; w.x = 100; return ItemBytes(w); }());

    // The obtained item of an effect command is checked against the palettes.
    g_pfnPaletteSize = PaletteListSize;
    t.m_vCommand[2].m_Params = {1, 3};
    t.CheckPaletteRefs();
    EXPECT_EQ(t.m_vCommand[2].m_Params, cIntVector({1, 1}));
    t.m_vCommand[2].m_Params = {1, 2};
    t.CheckPaletteRefs();
    EXPECT_EQ(t.m_vCommand[2].m_Params, cIntVector({1, 2}));
}

TEST_F(ItemTest, Checks) {
    struct Case { int giant, wantGiant; };
    // A giant size below 1 is read as 1; values of 1 and above are kept.
    Case cases[] = {{0, 1}, {-3, 1}, {1, 1}, {10, 10}, {127, 127}};
    for (auto& c : cases) {
        SCOPED_ROW(c.giant);
        Item in;
        in.giant = c.giant;
        cEdItem t;
        ASSERT_TRUE(ReadFrom(t, kDataVersion, ItemBytes(in)));
        EXPECT_EQ(t.m_nGiant, c.wantGiant);
    }

    FillPalette(m_CommonItem, 3, "c");
    cEdItem t;
    t.m_nInheritKind = 1;
    t.m_nInheritIndex = 3;
    // Index 3 is past a 3-entry common palette, so both the kind and the index are reset; index 2
    // keeps kind 1.
    t.Validate();
    EXPECT_EQ(t.m_nInheritKind, 0);
    EXPECT_EQ(t.m_nInheritIndex, 0);
    t.m_nInheritKind = 1;
    t.m_nInheritIndex = 2;
    t.Validate();
    EXPECT_EQ(t.m_nInheritKind, 1);
}

TEST_F(ItemTest, Equality) {
    cEdItem a, b;
    b.m_szName = "x";
    b.m_vCommand.resize(2);
    // Items with graphic 0 are equal whatever their name or commands. Once they have a graphic,
    // the command count and the take sound count.
    EXPECT_TRUE(a == b);
    a.m_nGraphic = b.m_nGraphic = 1;
    b = a;
    EXPECT_TRUE(a == b);
    b.m_vCommand.resize(1);
    EXPECT_TRUE(a != b);
    b = a;
    b.m_nTakeSound = 2;
    EXPECT_TRUE(a != b);
}

// OptionCount gives the number of choices in each option table, and a few entries are checked by
// their text.
TEST(PaletteTables, Texts) {
    EXPECT_EQ(OptionCount(g_szInheritKindPlaced), 3);
    EXPECT_EQ(OptionCount(g_szInheritKindStage), 2);
    EXPECT_EQ(OptionCount(g_szInheritKindCommon), 1);
    EXPECT_EQ(g_szInheritKindDefault[1], "ステージパレット");
    EXPECT_EQ(OptionCount(g_szGraphicKind), 5);
    EXPECT_EQ(g_szBlockGraphicKind[4], "専用bmp");
    EXPECT_EQ(OptionCount(g_szIgnoreFaction), 9);
    EXPECT_EQ(g_szIgnoreFaction[0], "なし");
    EXPECT_EQ(g_szIgnoreFaction[8], "7");
    EXPECT_EQ(OptionCount(g_szBlockAction), 6);
    EXPECT_EQ(g_szBlockAction[3], "移動速度変更 X=％");
    EXPECT_EQ(OptionCount(g_szEnlarge), 10);
    EXPECT_EQ(g_szEnlarge[9], "×100");
    EXPECT_EQ(OptionCount(g_szGiantSize), 9);
    EXPECT_EQ(g_szGiantSize[0], "×4");
    EXPECT_EQ(OptionCount(g_szItemFlowId), 27);
    EXPECT_EQ(g_szItemFlowId[26], "Z");
    EXPECT_EQ(OptionCount(g_szItemFlowOp), 3);
    EXPECT_EQ(OptionCount(g_szTakeType), 3);
    EXPECT_EQ(OptionCount(g_szSightShape), 5);
    EXPECT_EQ(g_szRamRange[3], "32×32");
    EXPECT_EQ(OptionCount(g_szActJudge), 3);
    EXPECT_EQ(OptionCount(g_szFlying), 4);
    EXPECT_EQ(OptionCount(g_szInvincible), 3);
    EXPECT_EQ(OptionCount(g_szControl), 2);
    EXPECT_EQ(OptionCount(g_szPlayerNo), 1);
}

}  // namespace
