// Commands: file form, presence flags, upgrades of both numberings, copies and the records
// that movement and shot kinds always hold.
#include "data/flow.h"
#include "tests/data/record_io.h"
#include "tests/support/test_support.h"

#include <functional>

namespace {

// A command as a file of any version stores it (the command's own layout never changed).
struct Cmd {
    // Mirrors the stored fields in write order. Silent defaults to 1 to match a fresh command's
    // m_bSilentOffscreen, and flows default to an empty list.
    int event = 0, kind = 0, time = 0, timeClone = 0, parallel = 0, sound = 0, silent = 1, anime = 0;
    std::string text;
    bool hasMove = false, hasShot = false;
    std::vector<uint8_t> move, shot;
    std::vector<uint8_t> flows = Bytes().i32(0);
    std::vector<int32_t> params;
};

// Lays out a command in this order. First a count from FieldBytes and the fields packed at the
// widths given, 12 bytes for these eight. Then a 32-bit 1 and the text, the movement flag and
// record, and the shot flag and record. Last come the flows and the parameter count, with each
// parameter as 32 bits. PresenceFlags relies on this order to find the movement flag.
std::vector<uint8_t> CmdBytes(const Cmd& c) {
    FieldBytes f;
    f.put(c.event, 1).put(c.kind, 1).put(c.time, 2).put(c.timeClone, 2).put(c.parallel, 1);
    f.put(c.sound, 2).put(c.silent, 1).put(c.anime, 2);
    Bytes b;
    b.i32(f.count).raw(f.v).i32(1).str(c.text);
    b.i32(c.hasMove ? 1 : 0);
    if (c.hasMove) b.raw(c.move);
    b.i32(c.hasShot ? 1 : 0);
    if (c.hasShot) b.raw(c.shot);
    b.raw(c.flows).i32((int32_t)c.params.size());
    for (int32_t p : c.params) b.i32(p);
    return b.v;
}

// Gives n consecutive values from first, so Seq(3) is {100, 101, 102}. The distinct values let a
// test see which parameters were kept, moved or added.
std::vector<int32_t> Seq(int n, int first = 100) {
    std::vector<int32_t> v;
    for (int i = 0; i < n; i++) v.push_back(first + i);
    return v;
}

// Copies the parameters into a plain vector so they can be compared against literal lists.
std::vector<int32_t> Params(const cEdCommand& c) { return std::vector<int32_t>(c.m_Params.begin(), c.m_Params.end()); }

class CommandTest : public ScratchTest {
protected:
    // Restores the default switches so the game and test-play settings made in NestedTestPlayFlows
    // do not reach later tests.
    void TearDown() override {
        g_TestPlayFlows = TESTPLAYFLOWS();
        ScratchTest::TearDown();
    }
};

TEST_F(CommandTest, DefaultsAndLayout) {
    cEdCommand fresh;
    EXPECT_EQ(fresh.m_nKind, 0);
    EXPECT_EQ(fresh.m_bSilentOffscreen, 1);
    EXPECT_FALSE(fresh.m_pMove);
    EXPECT_FALSE(fresh.m_pShot);
    // A fresh command has no records, so it writes exactly as a default Cmd with both presence
    // flags 0.
    EXPECT_EQ(WrittenBytes(fresh), CmdBytes(Cmd()));

    Cmd wait;
    // A negative clone time and a text with a line break and non-ASCII characters must survive the
    // round trip unchanged.
    wait.kind = 1; wait.time = 25; wait.timeClone = -500; wait.parallel = 1; wait.sound = 3; wait.silent = 0;
    wait.anime = 2; wait.text = "テキスト\r\n2行目";
    std::vector<uint8_t> bytes = CmdBytes(wait);
    cEdCommand c;
    ASSERT_TRUE(ReadFrom(c, kDataVersion, bytes));
    EXPECT_EQ(c.m_nTime, 25);
    EXPECT_EQ(c.m_nTimeClone, -500);
    EXPECT_EQ(c.m_strText, "テキスト\r\n2行目");
    EXPECT_EQ(WrittenBytes(c), bytes);
}

// A list of every sort of command, nested flows included, is written and read back byte for
// byte.
TEST_F(CommandTest, ListRoundTrip) {
    cCommandList list(6);
    list[0].m_nKind = 19;
    list[0].m_strText = "こんにちは";
    list[0].m_Params.assign(17, 7);
    list[0].m_nTime = 10;
    list[1].m_nKind = 2;
    list[1].NewMove();
    list[1].m_pMove->m_nSpeed = -200;
    list[1].m_pMove->m_dTurnFactor = 0.3;
    list[2].m_nKind = 11;
    list[2].NewShot();
    list[2].m_pShot->m_nGraphic = 120;
    list[2].m_pShot->m_nPower = 123456;
    list[3].m_bEventCmd = 1;
    list[3].m_nKind = 1;
    list[3].m_Params = {1, 2};
    list[3].m_Flows.resize(2);
    list[3].m_Flows[0].m_nID = 3;
    list[3].m_Flows[0].m_Commands.resize(1);
    list[3].m_Flows[0].m_Commands[0].m_nKind = 9;
    list[3].m_Flows[1].m_bTestPlayOnly = 1;
    list[4].m_bEventCmd = 1;
    list[4].m_nKind = 5;
    list[4].NewMove();
    list[5].m_nKind = 36;
    list[5].m_strText = "code";

    cFileStream w("memory");
    WriteCommandList(list, &w);
    std::vector<uint8_t> bytes = w.Bytes();
    // The nested-flow counts: 0 for a flow command without flows.
    EXPECT_EQ(list[0].m_Params.size(), 17u);
    EXPECT_EQ(list[3].m_Flows[0].m_Commands[0].m_Params.size(), 1u);  // sized by its kind

    // back starts with two commands; the read replaces them, leaving the six written.
    cCommandList back(2);
    cFileStream r(bytes.data(), bytes.size());
    ReadCommandList(back, &r);
    EXPECT_FALSE(r.Bad());
    // Nothing left over shows the read consumed exactly the bytes written.
    EXPECT_EQ(r.Left(), 0u);
    ASSERT_EQ(back.size(), 6u);
    EXPECT_TRUE(back == list);
    EXPECT_EQ(back[3].m_Flows.size(), 2u);
    EXPECT_EQ(back[3].m_Flows[0].m_Commands[0].m_nKind, 9);
    EXPECT_DOUBLE_EQ(back[1].m_pMove->m_dTurnFactor, 0.3);
    EXPECT_EQ(back[2].m_pShot->m_nPower, 123456);
    cFileStream w2("memory");
    // Writing what was read gives the same bytes, so the read and write agree on every field,
    // record and nested flow.
    WriteCommandList(back, &w2);
    EXPECT_EQ(w2.Bytes(), bytes);

    // The wait command's bytes in the middle of a flow: flags, records and counts as laid out.
    Cmd code;
    code.kind = 36;
    code.text = "code";
    std::vector<uint8_t> tail = CmdBytes(code);
    ASSERT_GE(bytes.size(), tail.size());
    // The kind-36 command is last in the list, so its bytes, with no records, flows or parameters,
    // must end the stream.
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), bytes.end() - (long)tail.size()));
}

TEST_F(CommandTest, PresenceFlags) {
    cEdMove move;
    move.m_nSpeed = 77;
    cEdShot shot;
    shot.m_nCount = 5;

    // A movement flag of 0 leaves no record, whatever the command held before.
    Cmd plain;
    plain.kind = 1;
    cEdCommand c;
    // The records made here are discarded by the read, because the file's flags are 0.
    c.NewMove();
    c.NewShot();
    ASSERT_TRUE(ReadFrom(c, kDataVersion, CmdBytes(plain)));
    EXPECT_FALSE(c.m_pMove);
    EXPECT_FALSE(c.m_pShot);

    // A flag of 1 gives a new record read from the file; any non-zero flag counts.
    Cmd withMove;
    withMove.kind = 2;
    withMove.hasMove = true;
    withMove.move = WrittenBytes(move);
    std::vector<uint8_t> bytes = CmdBytes(withMove);
    bytes[4 + 12 + 4 + 4] = 7;  // the movement flag, after the fields and the empty text
    cEdCommand m;
    m.NewMove();
    // Keeps the old record to show the read builds a new one rather than filling the one already
    // held.
    std::shared_ptr<cEdMove> held = m.m_pMove;
    ASSERT_TRUE(ReadFrom(m, kDataVersion, bytes));
    ASSERT_TRUE(m.m_pMove);
    EXPECT_NE(m.m_pMove, held);
    EXPECT_EQ(m.m_pMove->m_nSpeed, 77);
    // The rewrite stores the flag as 1, so it matches the bytes as they were before the flag was
    // changed to 7.
    EXPECT_EQ(WrittenBytes(m), CmdBytes(withMove));

    Cmd withShot;
    withShot.kind = 14;
    withShot.hasShot = true;
    withShot.shot = WrittenBytes(shot);
    cEdCommand s;
    ASSERT_TRUE(ReadFrom(s, kDataVersion, CmdBytes(withShot)));
    ASSERT_TRUE(s.m_pShot);
    EXPECT_EQ(s.m_pShot->m_nCount, 5);
    EXPECT_EQ(WrittenBytes(s), CmdBytes(withShot));
}

// Movement and shot kinds whose file holds no record get a default one, so that upgrades,
// checks and the game find it.
TEST_F(CommandTest, MissingRecordsAreGiven) {
    struct Case { int event, kind; bool move, shot; int version; };
    // Normal kinds 2, 8 and 20 and event kind 5 get a movement record, and normal kinds 11, 12 and
    // 15 get a shot record. In older files, a 513 file's normal kind 5 gets a movement record and
    // a 219 file's kind 11 a shot. Normal kind 9 and event kinds 20 and 11 get neither.
    Case cases[] = {
        {0, 2, true, false, kDataVersion}, {0, 8, true, false, kDataVersion}, {0, 20, true, false, kDataVersion},
        {1, 5, true, false, kDataVersion}, {0, 11, false, true, kDataVersion}, {0, 12, false, true, kDataVersion},
        {0, 15, false, true, kDataVersion}, {0, 5, true, false, 513}, {0, 11, false, true, 219},
        {0, 9, false, false, kDataVersion}, {1, 20, false, false, kDataVersion}, {1, 11, false, false, 219},
    };
    for (auto& c : cases) {
        SCOPED_ROW(std::to_string(c.event) + "/" + std::to_string(c.kind) + " v" + std::to_string(c.version));
        Cmd in;
        in.event = c.event;
        in.kind = c.kind;
        cEdCommand cmd;
        ASSERT_TRUE(ReadFrom(cmd, c.version, CmdBytes(in)));
        EXPECT_EQ((bool)cmd.m_pMove, c.move);
        EXPECT_EQ((bool)cmd.m_pShot, c.shot);
        // Written with the record it now holds.
        cEdCommand back;
        // Reading back what was written gives an equal command, so the given record is written
        // along with it.
        ASSERT_TRUE(ReadFrom(back, kDataVersion, WrittenBytes(cmd)));
        EXPECT_TRUE(back == cmd);
    }
    // A command built without its record is written with one.
    cEdCommand sword;
    sword.m_nKind = 12;
    WrittenBytes(sword);
    EXPECT_TRUE(sword.m_pShot);
}

TEST_F(CommandTest, ValidateFixesParameterCounts) {
    struct Case { int event, kind; size_t given, want; };
    // The count follows the kind alone. Normal 22 gets 18, 19 gets 17 and 1 gets 0, while event 1
    // gets 2 and event 4 gets 17; kinds 0, 37 and -3, and events 21 and 22, get none. Kept
    // parameters keep their values and added ones are 0, so normal 22 given four ends with 100 to
    // 103, then fourteen zeros.
    Case cases[] = {
        {0, 22, 4, 18}, {0, 1, 3, 0}, {0, 19, 20, 17}, {0, 36, 1, 0}, {1, 1, 0, 2}, {1, 4, 0, 17},
        {1, 21, 5, 0}, {0, 0, 2, 0}, {0, 37, 2, 0}, {0, -3, 2, 0}, {1, 22, 2, 0},
    };
    for (auto& c : cases) {
        SCOPED_ROW(std::to_string(c.event) + "/" + std::to_string(c.kind));
        Cmd in;
        in.event = c.event;
        in.kind = c.kind;
        in.params = Seq((int)c.given);
        cEdCommand cmd;
        ASSERT_TRUE(ReadFrom(cmd, kDataVersion, CmdBytes(in)));
        ASSERT_EQ(cmd.m_Params.size(), c.want);
        for (size_t i = 0; i < c.want; i++) EXPECT_EQ(cmd.m_Params[i], i < c.given ? 100 + (int)i : 0) << i;
    }
}

// Every upgrade rule, read from a file of the version just below its threshold and of the
// version at it, in both numberings where the rule has both.
TEST_F(CommandTest, UpgradeRules) {
    using Check = std::function<void(const cEdCommand&)>;
    // Each case reads one command from a file of the given version and runs its check. The loop
    // also asserts the count ends at ParamCount for the kind.
    struct Case { const char* name; int version; int event, kind; std::vector<int32_t> params; Check check; };
    auto eq = [](std::vector<int32_t> want) { return [want](const cEdCommand& c) { EXPECT_EQ(Params(c), want); }; };
    auto at = [](int i, int want) { return [i, want](const cEdCommand& c) { EXPECT_EQ(c.m_Params.at((size_t)i), want) << "p" << i; }; };
    std::vector<int32_t> status(18, 0);  // kind 22: p4 and p13 are status indices
    status[4] = 10;
    status[6] = 2;
    status[13] = 10;
    std::vector<int32_t> status5 = status;
    status5[4] = status5[13] = 5;
    std::vector<int32_t> statusVar = status;
    statusVar[0] = 1;   // the left side is a variable
    statusVar[12] = 2;  // the operand is a system status
    // Damaged files: an index outside its table is not moved, whatever its value.
    std::vector<int32_t> statusMax = status;
    statusMax[4] = statusMax[13] = INT32_MAX;
    std::vector<int32_t> statusPast = status;
    statusPast[4] = 15;
    statusPast[13] = INT32_MIN;
    std::vector<int32_t> message(17, 9);
    message[0] = 7;
    std::vector<int32_t> picture(14, 9);

    // Status rows: with p0 and p12 at 0, the indices in p4 and p13 move from 10 to 12 in a 167
    // file and to 11 in a 168 file. An index of 5 moves to 6 in a 202 file but stays in a 203
    // file. statusVar keeps both at 10.
    Case cases[] = {
        {"clear resized", 144, 0, 17, {1, 2, 3}, eq({1, 2, 3, 0, 0})},
        {"clear", 145, 0, 17, {1, 2, 3, 4, 5, 6}, eq({1, 2, 3, 4, 5})},
        {"bgm repeat", 165, 0, 35, {4}, eq({4, 1})},
        {"bgm repeat event", 165, 1, 20, {4, 0}, eq({4, 1})},
        {"bgm kept", 166, 0, 35, {4, 0}, eq({4, 0})},
        {"status both shifts", 167, 0, 22, status, [](auto& c) { EXPECT_EQ(c.m_Params[4], 12); EXPECT_EQ(c.m_Params[13], 12); }},
        {"status both shifts event", 167, 1, 7, status, [](auto& c) { EXPECT_EQ(c.m_Params[4], 12); EXPECT_EQ(c.m_Params[13], 12); }},
        {"status variable sides", 167, 0, 22, statusVar, [](auto& c) { EXPECT_EQ(c.m_Params[4], 10); EXPECT_EQ(c.m_Params[13], 10); }},
        {"status second shift", 168, 0, 22, status, [](auto& c) { EXPECT_EQ(c.m_Params[4], 11); EXPECT_EQ(c.m_Params[13], 11); }},
        {"status five shifted", 202, 1, 7, status5, [](auto& c) { EXPECT_EQ(c.m_Params[4], 6); EXPECT_EQ(c.m_Params[13], 6); }},
        {"status five kept", 203, 0, 22, status5, [](auto& c) { EXPECT_EQ(c.m_Params[4], 5); EXPECT_EQ(c.m_Params[13], 5); }},
        {"status at the limit", 167, 0, 22, statusMax, eq(statusMax)},
        {"status at the limit event", 202, 1, 7, statusMax, eq(statusMax)},
        {"status past the table", 167, 0, 22, statusPast, eq(statusPast)},
        {"target slot", 188, 0, 21, Seq(9), eq({100, 101, 0, 102, 103, 104, 105, 106, 107, 108})},
        {"target slot event", 188, 1, 6, Seq(9), eq({100, 101, 0, 102, 103, 104, 105, 106, 107, 108})},
        {"target kept", 189, 0, 21, Seq(10), eq(Seq(10))},
        {"picture slot", 193, 0, 31, Seq(13), [](auto& c) {
             // A 193 picture gains p6 = 1, so 105 stays at p5 and 106 moves to p7, p10 holds 109
             // and p11 ends at 0. Just above, a 188 target gains a 0 at p2, so nine parameters
             // become ten.
             EXPECT_EQ(c.m_Params[5], 105); EXPECT_EQ(c.m_Params[6], 1); EXPECT_EQ(c.m_Params[7], 106);
             EXPECT_EQ(c.m_Params[10], 109); EXPECT_EQ(c.m_Params[11], 0); }},
        {"picture slot event", 193, 1, 16, Seq(13), at(6, 1)},
        {"picture kept", 194, 0, 31, Seq(14), [](auto& c) { EXPECT_EQ(c.m_Params[6], 106); EXPECT_EQ(c.m_Params[7], 107); }},
        {"chara effect slot", 194, 0, 29, {5, 2}, eq({5, 0, 2})},
        {"screen effect slot event", 194, 1, 15, {5, 2}, eq({5, 0, 2})},
        {"effect kept", 195, 0, 30, {5, 2}, eq({5, 2, 0})},
        {"summon emptied", 202, 0, 14, {1, 2, 3}, eq({})},
        {"flow op resized", 202, 0, 16, {1, 2, 3, 4}, eq({1, 2, 3})},
        {"event 14 not emptied", 202, 1, 14, {5, 1, 1}, eq({5, 1, 1})},
        {"state shifted", 209, 0, 23, {0, 6, 1}, eq({0, 7, 1})},
        {"state shifted event", 209, 1, 8, {1, 6, 1}, eq({1, 7, 1})},
        {"state system", 209, 0, 23, {2, 6, 1}, eq({2, 6, 1})},
        {"state kept", 210, 0, 23, {0, 6, 1}, eq({0, 6, 1})},
        {"state past the table", 209, 0, 23, {0, 7, 1}, eq({0, 7, 1})},
        {"state at the limit", 209, 1, 8, {1, INT32_MAX, 1}, eq({1, INT32_MAX, 1})},
        {"shot graphic", 218, 0, 25, {3, 50, 0}, eq({3, 51, 0})},
        {"shot graphic capped", 218, 1, 10, {3, 119, 0}, eq({3, 119, 0})},
        {"other sheet", 218, 0, 25, {1, 50, 0}, eq({1, 50, 0})},
        {"graphic kept", 219, 0, 25, {3, 50, 0}, eq({3, 50, 0})},
        {"shot graphic at the limit", 218, 0, 25, {3, INT32_MAX, 0}, eq({3, 119, 0})},
        {"shot graphic negative", 218, 1, 10, {3, -1, 0}, eq({3, -1, 0})},
        {"shot graphic lowest", 218, 0, 25, {3, INT32_MIN, 0}, eq({3, INT32_MIN, 0})},
        {"message position", 544, 0, 19, message, [](auto& c) {
             // A 544 message with p0 = 7 sets p10 to 1, p11 to 0 and p14 to 1. Above, a 209 state
             // of 6 in p1 becomes 7 unless p0 is 2, while 7 and above stay. A sheet-3 shot graphic
             // of 50 becomes 51 in a 218 file, capped at 119, and negative values and other sheets
             // are left alone.
             EXPECT_EQ(c.m_Params[10], 1); EXPECT_EQ(c.m_Params[11], 0); EXPECT_EQ(c.m_Params[14], 1); }},
        {"picture p11", 544, 0, 31, picture, [](auto& c) { EXPECT_EQ(c.m_Params[11], 0); EXPECT_EQ(c.m_Params[12], 0); }},
        {"picture p11 event", 544, 1, 16, picture, at(11, 0)},
        {"picture p11 kept", 545, 0, 31, picture, [](auto& c) { EXPECT_EQ(c.m_Params[11], 9); EXPECT_EQ(c.m_Params[12], 0); }},
        {"message pause", 545, 0, 19, message, at(10, 1)},
        {"message pause off", 545, 1, 4, [&] { auto m = message; m[0] = 3; return m; }(), at(10, 0)},
        {"message pause centre", 545, 0, 19, [&] { auto m = message; m[0] = 0; return m; }(), at(10, 1)},
        {"message pause kept", 546, 0, 19, [&] { auto m = message; m[0] = 3; return m; }(), at(10, 9)},
        {"message fields", 546, 0, 19, message, [](auto& c) {
             // In a 546 file the message's p10 keeps its 9, p11 to p13 and p15 are zeroed, and p14
             // and p16 are set to 1.
             EXPECT_EQ(c.m_Params[10], 9); EXPECT_EQ(c.m_Params[11], 0); EXPECT_EQ(c.m_Params[12], 0);
             EXPECT_EQ(c.m_Params[13], 0); EXPECT_EQ(c.m_Params[14], 1); EXPECT_EQ(c.m_Params[15], 0);
             EXPECT_EQ(c.m_Params[16], 1); }},
        {"picture ids", 546, 1, 16, picture, [](auto& c) {
             EXPECT_EQ(c.m_Params[11], 9); EXPECT_EQ(c.m_Params[12], 0); EXPECT_EQ(c.m_Params[13], 0); }},
        {"message fields kept", 547, 0, 19, message, [](auto& c) {
             EXPECT_EQ(c.m_Params[11], 9); EXPECT_EQ(c.m_Params[14], 9); EXPECT_EQ(c.m_Params[16], 1); }},
        {"picture ids kept", 547, 0, 31, picture, [](auto& c) { EXPECT_EQ(c.m_Params[12], 9); }},
        {"message last", 555, 1, 4, message, [](auto& c) { EXPECT_EQ(c.m_Params[16], 1); EXPECT_EQ(c.m_Params[15], 9); }},
        {"message last kept", 556, 0, 19, message, at(16, 9)},
        {"message of 500", 500, 0, 19, Seq(10), [](auto& c) {
             // A 500 message of ten parameters is padded to seventeen, and the later rules leave
             // p14 and p16 at 1 and the other checked slots at 0.
             ASSERT_EQ(c.m_Params.size(), 17u);
             EXPECT_EQ(c.m_Params[10], 0);  // p0 was 100
             for (int i : {11, 12, 13, 15}) EXPECT_EQ(c.m_Params[i], 0) << i;
             EXPECT_EQ(c.m_Params[14], 1);
             EXPECT_EQ(c.m_Params[16], 1); }},
        {"current", kDataVersion, 0, 19, message, eq(message)},
    };
    for (auto& c : cases) {
        SCOPED_ROW(std::string(c.name) + " v" + std::to_string(c.version));
        Cmd in;
        in.event = c.event;
        in.kind = c.kind;
        in.params = c.params;
        cEdCommand cmd;
        ASSERT_TRUE(ReadFrom(cmd, c.version, CmdBytes(in)));
        c.check(cmd);
        // Whatever the upgrades inserted or removed, each case ends with exactly the count its
        // kind takes now.
        EXPECT_EQ((int)cmd.m_Params.size(), cmd.ParamCount());
    }
}

// The two rules that change the records of the kind.
TEST_F(CommandTest, UpgradeRulesOfRecords) {
    struct Case { int version, graphic, want; };
    // In a 219 file a shot's graphic of 50 becomes 51, anything from 119 up becomes 119, and -1
    // stays; a 220 file keeps the value.
    Case shots[] = {{219, 50, 51}, {219, 119, 119}, {219, 120, 119}, {220, 50, 50}, {219, INT16_MAX, 119}, {219, -1, -1}};
    for (auto& c : shots) {
        SCOPED_ROW(std::to_string(c.version) + " graphic " + std::to_string(c.graphic));
        cEdShot shot;
        shot.m_nGraphic = (int16_t)c.graphic;
        Cmd in;
        in.kind = 11;
        in.hasShot = true;
        // The shot record is laid out as that version stores it, so the read applies that
        // version's upgrades to it.
        in.shot = BasePartAt(shot, c.version);
        cEdCommand cmd;
        ASSERT_TRUE(ReadFrom(cmd, c.version, CmdBytes(in)));
        EXPECT_EQ(cmd.m_pShot->m_nGraphic, c.want);
    }
    // A sword's graphic is not a shot's.
    {
        cEdShot shot;
        shot.m_nGraphic = 50;
        Cmd in;
        in.kind = 12;
        in.hasShot = true;
        in.shot = BasePartAt(shot, 219);
        cEdCommand cmd;
        ASSERT_TRUE(ReadFrom(cmd, 219, CmdBytes(in)));
        EXPECT_EQ(cmd.m_pShot->m_nGraphic, 50);
    }

    struct MoveCase { int version, kind; bool reset; };
    // Only kind 5 from a 513 file has its move reset, with angle and clone angle set to 0 and
    // mirror turn to 1. A 514 file, or kind 2, keeps 30, 2 and 0.
    MoveCase moves[] = {{513, 5, true}, {514, 5, false}, {513, 2, false}};
    for (auto& c : moves) {
        SCOPED_ROW(std::to_string(c.version) + " kind " + std::to_string(c.kind));
        cEdMove move;
        move.m_nAngle = 30;
        move.m_nAngleClone = 2;
        move.m_bMirrorTurn = 0;
        Cmd in;
        in.kind = c.kind;
        in.hasMove = true;
        in.move = BasePartAt(move, c.version);
        cEdCommand cmd;
        ASSERT_TRUE(ReadFrom(cmd, c.version, CmdBytes(in)));
        EXPECT_EQ(cmd.m_pMove->m_nAngle, c.reset ? 0 : 30);
        EXPECT_EQ(cmd.m_pMove->m_nAngleClone, c.reset ? 0 : 2);
        EXPECT_EQ(cmd.m_pMove->m_bMirrorTurn, c.reset ? 1 : 0);
    }
}

TEST_F(CommandTest, CopiesOwnTheirRecords) {
    cEdCommand a;
    a.m_nKind = 11;
    a.NewShot();
    a.m_pShot->m_nSpeed = 20;
    a.m_Params = {1};
    a.m_Flows.resize(1);
    a.m_Flows[0].m_nID = 2;

    // A copy owns a separate record: the copy's shot is a different object, and changing it leaves
    // the source alone.
    cEdCommand b(a);
    EXPECT_TRUE(b == a);
    ASSERT_TRUE(b.m_pShot);
    EXPECT_NE(b.m_pShot, a.m_pShot);
    b.m_pShot->m_nSpeed = 30;
    EXPECT_EQ(a.m_pShot->m_nSpeed, 20);
    EXPECT_TRUE(b != a);

    cEdCommand c;
    c.NewMove();
    // Assignment replaces c's own movement record with the source's lack of one.
    c = a;
    EXPECT_FALSE(c.m_pMove);
    EXPECT_TRUE(c == a);
    c.m_Flows[0].m_nID = 3;
    EXPECT_EQ(a.m_Flows[0].m_nID, 2);
    EXPECT_TRUE(c != a);

    // One side without a record is not equal to one with a default record.
    cEdCommand d, e;
    e.NewMove();
    EXPECT_TRUE(d != e);
    d.NewMove();
    EXPECT_TRUE(d == e);
    // An added parameter makes them unequal even though its value is 0.
    d.m_Params = {0};
    EXPECT_TRUE(d != e);
}

TEST_F(CommandTest, NestedTestPlayFlows) {
    cEdCommand c;
    c.m_bEventCmd = 1;
    c.m_nKind = 1;
    c.m_Flows.resize(4);
    for (int i = 0; i < 4; i++) c.m_Flows[i].m_nID = (int8_t)(i + 1);
    c.m_Flows[0].m_bTestPlayOnly = 1;
    c.m_Flows[2].m_bTestPlayOnly = 1;
    // Written once with all four flows; which ones survive depends only on the switches at read
    // time.
    std::vector<uint8_t> bytes = WrittenBytes(c);

    struct Case { int game, testPlay, always; std::vector<int> ids; };
    // The game drops flows 1 and 3, marked test-play only, unless bTestPlay or bAlways is set. A
    // version-300 file is filtered the same way.
    Case cases[] = {
        {0, 0, 0, {1, 2, 3, 4}},  // the editor keeps every flow
        {1, 0, 0, {2, 4}},
        {1, 1, 0, {1, 2, 3, 4}},
        {1, 0, 1, {1, 2, 3, 4}},
    };
    for (auto& k : cases) {
        SCOPED_ROW(std::to_string(k.game) + std::to_string(k.testPlay) + std::to_string(k.always));
        g_TestPlayFlows.bGame = k.game;
        g_TestPlayFlows.bTestPlay = k.testPlay;
        g_TestPlayFlows.bAlways = k.always;
        for (int version : {kDataVersion, 300}) {
            cEdCommand back;
            ASSERT_TRUE(ReadFrom(back, version, bytes));
            std::vector<int> ids;
            for (auto& f : back.m_Flows) ids.push_back(f.m_nID);
            EXPECT_EQ(ids, k.ids) << version;
        }
    }
}

TEST_F(CommandTest, DeepNestingIsRefused) {
    // Each level: an event command holding one flow that holds one such command.
    std::vector<uint8_t> inner = Bytes().i32(0).v;  // innermost: no flows
    // Forty levels is deeper than the read accepts, so reading must fail partway.
    for (int level = 0; level < 40; level++) {
        Cmd c;
        c.event = 1;
        c.kind = 1;
        Bytes flow;
        flow.i32(8).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(3).u8(0).i32(0);
        flow.i32(0).i32(0).i32(1).raw(CmdBytes([&] { Cmd x = c; x.flows = inner; return x; }()));
        inner = Bytes().i32(1).raw(flow.v).v;
    }
    cFlowList flows;
    // The list is read directly rather than through ReadFrom, so the global file version is set
    // first.
    g_nFileVersion = kDataVersion;
    cFileStream r(inner.data(), inner.size());
    ReadFlowList(flows, &r);
    // The over-deep read marks the stream bad and reports the nesting message checked below.
    EXPECT_TRUE(r.Bad());
    bool logged = false;
    for (auto& l : ReportLines()) logged |= l.find("フローの入れ子が深すぎます") != std::string::npos;
    EXPECT_TRUE(logged);
}

}  // namespace
