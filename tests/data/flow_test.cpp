// Flows and key conditions: file forms, upgrades, equality, lists and test-play-only flows.
#include "data/flow.h"
#include "tests/data/record_io.h"
#include "tests/support/test_support.h"

namespace {

struct Flow {
    int id = 0, group = 0, testOnly = 0, judge = 0, latch = 0, timing = 0, ease = 3, hold = 0;
    std::vector<uint8_t> conditions = Bytes().i32(0), keyConds = Bytes().i32(0), commands = Bytes().i32(0);
};

// The leading 8 equals the count of one-byte fields written after it, as 5 does in KeyCondBytes.
// The three lists follow the fields in the order conditions, key conditions, commands. Each list
// is already a count followed by its entries.
std::vector<uint8_t> FlowBytes(const Flow& f) {
    Bytes b;
    b.i32(8).u8((uint8_t)f.id).u8((uint8_t)f.group).u8((uint8_t)f.testOnly).u8((uint8_t)f.judge);
    b.u8((uint8_t)f.latch).u8((uint8_t)f.timing).u8((uint8_t)f.ease).u8((uint8_t)f.hold).i32(0);
    return b.raw(f.conditions).raw(f.keyConds).raw(f.commands).v;
}

// The presses are written as 16-bit values, so a maximum of 999 fits. The key-state count is
// written before the bytes, so a vector of any length can be described, not only the default 19.
std::vector<uint8_t> KeyCondBytes(int frontBack, int pmin, int pmax, int endless, int judge, const std::vector<uint8_t>& keys) {
    Bytes b;
    b.i32(5).u8((uint8_t)frontBack).i16((int16_t)pmin).i16((int16_t)pmax).u8((uint8_t)endless).u8((uint8_t)judge).i32(0);
    b.i32((int32_t)keys.size()).raw(keys);
    return b.v;
}

// The test-play flags set in TestPlayOnlyFlows are global, so they are reset here to keep them
// from reaching later tests.
class FlowTest : public ScratchTest {
protected:
    void TearDown() override {
        g_TestPlayFlows = TESTPLAYFLOWS();
        ScratchTest::TearDown();
    }
};

// A default cEdFlow writes exactly the bytes of a default Flow: ease 3, every other one-byte field
// 0 and three empty lists. A default cEdKeyCond holds 19 zero key states.
TEST_F(FlowTest, DefaultsAndLayouts) {
    cEdFlow f;
    EXPECT_EQ(f.m_nInputEase, 3);
    EXPECT_EQ(WrittenBytes(f), FlowBytes(Flow()));

    cEdKeyCond k;
    ASSERT_EQ(k.m_bbKeyState.size(), 19u);
    EXPECT_EQ(WrittenBytes(k), KeyCondBytes(0, 0, 0, 0, 0, std::vector<uint8_t>(19, 0)));

    // Init keeps the lists and resizes the key states.
    f.m_Commands.resize(2);
    // The timing is set before Init so the reset of plain fields can be told apart from the
    // commands list, which Init leaves at two entries.
    f.m_nTiming = 4;
    f.Init();
    EXPECT_EQ(f.m_Commands.size(), 2u);
    EXPECT_EQ(f.m_nTiming, 0);
    // Twenty-five states of 1 come back as nineteen states of 1, so Init cuts the vector to its
    // fixed length and keeps the values it holds.
    k.m_bbKeyState.assign(25, 1);
    k.Init();
    EXPECT_EQ(k.m_bbKeyState, cByteVector(19, 1));
}

TEST_F(FlowTest, FlowRoundTripsByteForByte) {
    Flow in;
    in.id = 26; in.group = 3; in.testOnly = 1; in.judge = 1; in.latch = 1; in.timing = 0; in.ease = 10; in.hold = 1;
    std::vector<uint8_t> keys(19, 0);
    keys[2] = 1;
    keys[11] = 2;
    // Two key conditions: the first has presses 5 to 999 and judge 2, the second 1 to 1 with the
    // endless byte set. Both use a key vector with index 2 = 1 and index 11 = 2.
    in.keyConds = Bytes().i32(2).raw(KeyCondBytes(1, 5, 999, 0, 2, keys)).raw(KeyCondBytes(0, 1, 1, 1, 0, keys)).v;
    cEdCondition cond;
    cond.m_nKind = 7;
    cond.m_nValue = 10;
    in.conditions = Bytes().i32(1).raw(WrittenBytes(cond)).v;
    cEdCommand wait;
    wait.m_nKind = 1;
    wait.m_nTime = 5;
    cEdCommand move;
    move.m_nKind = 3;
    move.NewMove();
    in.commands = Bytes().i32(2).raw(WrittenBytes(wait)).raw(WrittenBytes(move)).v;
    std::vector<uint8_t> bytes = FlowBytes(in);

    cEdFlow f;
    // The read uses the current version, so no upgrade rule alters the timing or the group before
    // the checks.
    ASSERT_TRUE(ReadFrom(f, kDataVersion, bytes));
    EXPECT_EQ(f.m_nID, 26);
    EXPECT_EQ(f.m_nGroup, 3);
    EXPECT_EQ(f.m_bTestPlayOnly, 1);
    EXPECT_EQ(f.m_nInputEase, 10);
    ASSERT_EQ(f.m_KeyConds.size(), 2u);
    EXPECT_EQ(f.m_KeyConds[0].m_nPressMax, 999);
    EXPECT_EQ(f.m_KeyConds[0].m_bbKeyState[11], 2);
    ASSERT_EQ(f.m_Conditions.size(), 1u);
    EXPECT_EQ(f.m_Conditions[0].m_nKind, 7);
    ASSERT_EQ(f.m_Commands.size(), 2u);
    EXPECT_TRUE(f.m_Commands[1].m_pMove);
    // Writing the record back must give every byte, including the nested move record of the second
    // command.
    EXPECT_EQ(WrittenBytes(f), bytes);

    // Copies are deep and equal until one side changes.
    cEdFlow copy(f);
    EXPECT_TRUE(copy == f);
    // The copy's move can change without touching the original, so each flow has its own move. Yet
    // the two compared equal before the change, so equality looks at the move's values.
    copy.m_Commands[1].m_pMove->m_nSpeed = 1;
    EXPECT_TRUE(copy != f);
    // Speed 10 is the move record's default, the same value the Defaults() list in move_test uses.
    EXPECT_EQ(f.m_Commands[1].m_pMove->m_nSpeed, 10);
    cEdFlow assigned;
    assigned = f;
    EXPECT_TRUE(assigned == f);
    // Each reassignment starts again from an equal flow and changes one part: a key state, a
    // condition field, the length of the key list, and a plain byte. Equality must catch each of
    // them.
    assigned.m_KeyConds[1].m_bbKeyState[0] = 1;
    EXPECT_TRUE(assigned != f);
    assigned = f;
    assigned.m_Conditions[0].m_nAxis = 1;
    EXPECT_TRUE(assigned != f);
    assigned = f;
    assigned.m_KeyConds.pop_back();
    EXPECT_TRUE(assigned != f);
    assigned = f;
    assigned.m_bHoldRepeat = 0;
    EXPECT_TRUE(assigned != f);
}

// Unlike Init, reading keeps the length given in the file: four states stay four. Writing returns
// them unchanged.
TEST_F(FlowTest, KeyStateVectorKeepsTheFileLength) {
    std::vector<uint8_t> keys = {1, 2, 0, 1};
    cEdKeyCond k;
    ASSERT_TRUE(ReadFrom(k, kDataVersion, KeyCondBytes(0, 3, 4, 0, 1, keys)));
    ASSERT_EQ(k.m_bbKeyState.size(), 4u);
    EXPECT_EQ(k.m_bbKeyState[1], 2);
    EXPECT_EQ(WrittenBytes(k), KeyCondBytes(0, 3, 4, 0, 1, keys));
}

// Each row writes a flow with the given version and reads it back with the same version. The
// timing shifts stack up the older the file is. Timing 11 becomes 13 at version 132 and 14 at
// version 131. At 163, timing 5 becomes 7 while 4 stays. Below 163 the group is cleared unless the
// timing is 0. Timing 255 comes back as -1, so it is read as a signed byte, and that value is left
// as it is.
TEST_F(FlowTest, UpgradeRules) {
    struct Case { int version, timing, group; int wantTiming, wantGroup; };
    Case cases[] = {
        {164, 7, 3, 7, 3},
        {163, 7, 3, 9, 3},
        {162, 7, 3, 9, 0},
        {162, 0, 5, 0, 5},   // the group of 常時 is kept
        {163, 4, 0, 4, 0},
        {163, 5, 0, 7, 0},
        {131, 11, 0, 14, 0},
        {120, 11, 2, 14, 0},
        {131, 10, 0, 12, 0},
        {132, 11, 0, 13, 0},
        {132, 4, 0, 4, 0},
        {100, 17, 0, 20, 0},
        {100, 20, 0, 20, 0},   // damaged: past the timings, not moved
        {100, 127, 0, 127, 0},
        {131, 255, 0, -1, 0},
        {kDataVersion, 11, 2, 11, 2},
    };
    for (auto& c : cases) {
        SCOPED_ROW(std::to_string(c.version) + " timing " + std::to_string(c.timing));
        Flow in;
        in.timing = c.timing;
        in.group = c.group;
        cEdFlow f;
        ASSERT_TRUE(ReadFrom(f, c.version, FlowBytes(in)));
        EXPECT_EQ(f.m_nTiming, c.wantTiming);
        EXPECT_EQ(f.m_nGroup, c.wantGroup);
    }
}

TEST_F(FlowTest, ListsOnFile) {
    cFlowList empty;
    cFileStream w("memory");
    WriteFlowList(empty, &w);
    EXPECT_EQ(w.Bytes(), (std::vector<uint8_t>)Bytes().i32(0));

    cFlowList list(3);
    list[1].m_nTiming = 19;
    list[2].m_KeyConds.resize(1);
    cFileStream w2("memory");
    WriteFlowList(list, &w2);

    // Reading empties the list first: old entries and their lists leave nothing behind.
    cFlowList back(5);
    back[0].m_Commands.resize(3);
    cFileStream r(w2.Bytes().data(), w2.Bytes().size());
    // ReadFlowList reads straight from the stream, so the file version it checks is set globally
    // here rather than passed in.
    g_nFileVersion = kDataVersion;
    ReadFlowList(back, &r);
    EXPECT_FALSE(r.Bad());
    EXPECT_TRUE(back == list);
    // The old first entry had three commands and now has none, so the entries are rebuilt from the
    // file rather than merged into.
    EXPECT_TRUE(back[0].m_Commands.empty());

    cFileStream z(w.Bytes().data(), w.Bytes().size());
    // A count of 0 leaves the list empty even though it held three flows.
    ReadFlowList(back, &z);
    EXPECT_TRUE(back.empty());
}

TEST_F(FlowTest, TestPlayOnlyFlows) {
    cFlowList flows(5);
    // The IDs 1 to 5 let the surviving flows be named after removal.
    for (int i = 0; i < 5; i++) flows[i].m_nID = (int8_t)(i + 1);
    flows[1].m_bTestPlayOnly = 1;
    flows[2].m_bTestPlayOnly = 1;
    flows[4].m_bTestPlayOnly = 2;
    cFlowList kept = flows;
    // Both the values 1 and 2 count as test-play-only. Removal leaves IDs 1 and 4 in their first
    // order.
    RemoveTestPlayOnlyFlows(kept);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].m_nID, 1);
    EXPECT_EQ(kept[1].m_nID, 4);

    struct Case { int game, testPlay, always; size_t left; };
    // Among these six rows, flows are dropped only when the game flag is set and both the
    // test-play and always flags are clear. Only that row leaves two flows.
    Case cases[] = {{0, 0, 0, 5}, {0, 1, 1, 5}, {1, 0, 0, 2}, {1, 1, 0, 5}, {1, 0, 1, 5}, {1, 1, 1, 5}};
    for (auto& c : cases) {
        SCOPED_ROW(std::to_string(c.game) + std::to_string(c.testPlay) + std::to_string(c.always));
        g_TestPlayFlows.bGame = c.game;
        g_TestPlayFlows.bTestPlay = c.testPlay;
        g_TestPlayFlows.bAlways = c.always;
        // Each row works on a fresh copy, so every row starts from all five flows.
        cFlowList f = flows;
        DropTestPlayOnlyFlows(f);
        EXPECT_EQ(f.size(), c.left);
    }
}

}  // namespace
