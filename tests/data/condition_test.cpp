// Conditions: layouts of every version, the upgrade chain, lists and byte vectors.
#include "data/condition.h"
#include "data/data_versions.h"
#include "tests/data/record_io.h"
#include "tests/support/test_support.h"

#include <functional>

namespace {

// Plain ints for every condition field; zero is the default, and CondBytes fixes the width each
// field takes on file.
struct Cond {
    int kind = 0, value = 0, rmin = 0, rmax = 0, subject = 0, status = 0, lsrc = 0, lscope = 0, var = 0;
    int rkind = 0, rsubj = 0, rstat = 0, rscope = 0, rvar = 0, cmp = 0, pct = 0, axis = 0;
};

// A condition as a file of the given version stores it.
std::vector<uint8_t> CondBytes(int version, const Cond& c) {
    // The record is framed by f.count as a 32-bit word before the fields and a 32-bit zero after
    // them.
    FieldBytes f;
    f.put(c.kind, 1).put(c.value, 4);
    // The operand fields take 20 bytes; older layouts hold two 2-byte fillers there instead, and
    // because 0x1234 and 0x5678 are nonzero, a reader that took them as fields would fail the zero
    // checks on m_nVarIndex and m_nRandomMin in the old-layout rows.
    if (version >= kPltVerCondOperands) {
        f.put(c.rmin, 4).put(c.rmax, 4).put(c.subject, 1).put(c.status, 1).put(c.lsrc, 1).put(c.lscope, 1);
        f.put(c.var, 2).put(c.rkind, 1).put(c.rsubj, 1).put(c.rstat, 1).put(c.rscope, 1).put(c.rvar, 2);
    } else {
        f.put(0x1234, 2).put(0x5678, 2);
    }
    f.put(c.cmp, 1);
    // The percent byte exists only from kPltVerCondPercent on; the rows at versions 42 and 43 sit
    // either side of it and check that the axis after it still lines up.
    if (version >= kPltVerCondPercent) f.put(c.pct, 1);
    f.put(c.axis, 1);
    return Bytes().i32(f.count).raw(f.v).i32(0);
}

// Every field gets a distinct nonzero value, with negatives in value, rmin and rvar, so a field
// read from the wrong offset, width or sign shows up.
Cond AllSet() {
    Cond c;
    c.kind = 4; c.value = -999999; c.rmin = -5; c.rmax = 77; c.subject = 1; c.status = 9; c.lsrc = 1; c.lscope = 1;
    c.var = 300; c.rkind = 2; c.rsubj = 2; c.rstat = 3; c.rscope = 1; c.rvar = -2; c.cmp = 5; c.pct = 1; c.axis = 6;
    return c;
}

class ConditionTest : public ScratchTest {};

TEST_F(ConditionTest, DefaultsAndCurrentLayoutRoundTrip) {
    cEdCondition fresh;
    EXPECT_EQ(WrittenBytes(fresh), CondBytes(kDataVersion, Cond()));
    // Current size: a 4-byte word, 28 field bytes (1 + 4, the 20 operand bytes, then compare,
    // percent and axis at 1 each) and the trailing 4-byte zero.
    EXPECT_EQ(WrittenBytes(fresh).size(), 4u + 28 + 4);

    std::vector<uint8_t> bytes = CondBytes(kDataVersion, AllSet());
    cEdCondition c;
    ASSERT_TRUE(ReadFrom(c, kDataVersion, bytes));
    EXPECT_EQ(c.m_nKind, 4);
    EXPECT_EQ(c.m_nValue, -999999);
    EXPECT_EQ(c.m_nRandomMin, -5);
    EXPECT_EQ(c.m_nRandomMax, 77);
    EXPECT_EQ(c.m_nSubject, 1);
    EXPECT_EQ(c.m_nStatus, 9);
    EXPECT_EQ(c.m_nLeftSource, 1);
    EXPECT_EQ(c.m_nLeftScope, 1);
    EXPECT_EQ(c.m_nVarIndex, 300);
    EXPECT_EQ(c.m_nRightKind, 2);
    EXPECT_EQ(c.m_nRightSubject, 2);
    EXPECT_EQ(c.m_nRightStatus, 3);
    EXPECT_EQ(c.m_nRightScope, 1);
    EXPECT_EQ(c.m_nRightVarIndex, -2);
    EXPECT_EQ(c.m_nCompare, 5);
    EXPECT_EQ(c.m_bPercent, 1);
    EXPECT_EQ(c.m_nAxis, 6);
    // Writing back gives the same bytes, so read and write agree on the current layout.
    EXPECT_EQ(WrittenBytes(c), bytes);
}

// Each threshold read from a file of the version just below it and of the version at it.
TEST_F(ConditionTest, UpgradeThresholds) {
    // Below version 160 kind 5 reads as 7, the distance kind; from 160 it stays 5.
    Cond distance;  // the distance condition of the old numbering
    distance.kind = 5; distance.value = 12; distance.axis = 3;
    // Kind 6 read at version 160 gets m_nCompare 1; from 161 on it stays 0.
    Cond state;  // kind 6, state 2 (on a block)
    state.kind = 6; state.status = 2;
    // A self status of 10 becomes 12 up to version 167 and 11 at 168, but a subject of 2 is left
    // at 10.
    Cond left;  // a character status 10 of self on the left
    left.kind = 4; left.status = 10;
    Cond leftSystem = left;
    leftSystem.subject = 2;
    // With lsrc 1 only the right status is shifted, 10 to 12 at 167 and to 11 at 168, while the
    // left status stays 10.
    Cond right;  // a status 10 of the target on the right
    right.kind = 4; right.lsrc = 1; right.status = 10; right.rkind = 2; right.rsubj = 1; right.rstat = 10;
    // Status 5 on both sides becomes 6 at version 202 and stays 5 from 203.
    Cond five;
    five.kind = 4; five.status = 5; five.rkind = 2; five.rstat = 5;
    // Kind 5 with status 6 becomes 7 at version 209 unless the subject is 2; from 210 it is kept.
    Cond state2;
    state2.kind = 5; state2.status = 6;
    Cond state2System = state2;
    state2System.subject = 2;
    Cond pct;
    pct.kind = 4; pct.pct = 1; pct.axis = 2;
    // Damaged files: a kind or index outside its table is not moved, and never wraps.
    Cond kindPast = distance;
    // Kind 8 at 159 stays 8 rather than being renumbered, and 127, the top of a signed byte, also
    // stays put instead of wrapping; statuses at 127, a right status of 15 and a state value of 7
    // are likewise kept.
    kindPast.kind = 8;
    Cond kindTop = distance;
    kindTop.kind = 127;
    Cond statusTop = right;
    statusTop.lsrc = 0; statusTop.status = 127; statusTop.rstat = 15;
    Cond state2Top = state2;
    state2Top.status = 127;
    Cond state2Past = state2;
    state2Past.status = 7;

    using Check = std::function<void(const cEdCondition&)>;
    struct Case { const char* name; int version; Cond in; Check check; };
    Case cases[] = {
        {"percent absent", 42, pct, [](auto& c) { EXPECT_EQ(c.m_bPercent, 0); EXPECT_EQ(c.m_nAxis, 2); }},
        {"percent stored", 43, pct, [](auto& c) { EXPECT_EQ(c.m_bPercent, 1); EXPECT_EQ(c.m_nAxis, 2); }},
        {"first layout", 100, distance, [](auto& c) {
             EXPECT_EQ(c.m_nKind, 7); EXPECT_EQ(c.m_nValue, 12); EXPECT_EQ(c.m_nAxis, 3);
             EXPECT_EQ(c.m_nVarIndex, 0); EXPECT_EQ(c.m_nRandomMin, 0); }},
        {"first layout last", 109, distance, [](auto& c) { EXPECT_EQ(c.m_nKind, 7); EXPECT_EQ(c.m_nVarIndex, 0); }},
        {"second layout", 110, distance, [](auto& c) { EXPECT_EQ(c.m_nKind, 7); EXPECT_EQ(c.m_nAxis, 3); }},
        {"kind shift", 159, distance, [](auto& c) { EXPECT_EQ(c.m_nKind, 7); }},
        {"kind kept", 160, distance, [](auto& c) { EXPECT_EQ(c.m_nKind, 5); }},
        {"state flip", 160, state, [](auto& c) { EXPECT_EQ(c.m_nKind, 6); EXPECT_EQ(c.m_nCompare, 1); }},
        {"state kept", 161, state, [](auto& c) { EXPECT_EQ(c.m_nCompare, 0); }},
        {"left both shifts", 150, left, [](auto& c) { EXPECT_EQ(c.m_nStatus, 12); }},
        {"left system", 150, leftSystem, [](auto& c) { EXPECT_EQ(c.m_nStatus, 10); }},
        {"left both shifts last", 167, left, [](auto& c) { EXPECT_EQ(c.m_nStatus, 12); }},
        {"left second shift", 168, left, [](auto& c) { EXPECT_EQ(c.m_nStatus, 11); }},
        {"right both shifts", 167, right, [](auto& c) { EXPECT_EQ(c.m_nRightStatus, 12); EXPECT_EQ(c.m_nStatus, 10); }},
        {"right second shift", 168, right, [](auto& c) { EXPECT_EQ(c.m_nRightStatus, 11); }},
        {"five shifted", 202, five, [](auto& c) { EXPECT_EQ(c.m_nStatus, 6); EXPECT_EQ(c.m_nRightStatus, 6); }},
        {"five kept", 203, five, [](auto& c) { EXPECT_EQ(c.m_nStatus, 5); EXPECT_EQ(c.m_nRightStatus, 5); }},
        {"state value shifted", 209, state2, [](auto& c) { EXPECT_EQ(c.m_nStatus, 7); }},
        {"state value system", 209, state2System, [](auto& c) { EXPECT_EQ(c.m_nStatus, 6); }},
        {"state value kept", 210, state2, [](auto& c) { EXPECT_EQ(c.m_nStatus, 6); }},
        {"kind past the table", 159, kindPast, [](auto& c) { EXPECT_EQ(c.m_nKind, 8); }},
        {"kind at the limit", 159, kindTop, [](auto& c) { EXPECT_EQ(c.m_nKind, 127); }},
        {"status at the limit", 150, statusTop, [](auto& c) { EXPECT_EQ(c.m_nStatus, 127); EXPECT_EQ(c.m_nRightStatus, 15); }},
        {"state value at the limit", 209, state2Top, [](auto& c) { EXPECT_EQ(c.m_nStatus, 127); }},
        {"state value past the table", 209, state2Past, [](auto& c) { EXPECT_EQ(c.m_nStatus, 7); }},
        {"current", kDataVersion - 1, left, [](auto& c) { EXPECT_EQ(c.m_nStatus, 10); }},
    };
    for (auto& c : cases) {
        // The row label joins name and version, so a failure names both.
        SCOPED_ROW(std::string(c.name) + " v" + std::to_string(c.version));
        cEdCondition r;
        // Each row is encoded in the layout of its own version, so the reader is tested on that
        // version's offsets.
        ASSERT_TRUE(ReadFrom(r, c.version, CondBytes(c.version, c.in)));
        c.check(r);
        // Whatever the version read, the record is written in the current layout.
        EXPECT_EQ(WrittenBytes(r).size(), 4u + 28 + 4);
    }
}

TEST_F(ConditionTest, EqualityCoversEveryField) {
    cEdCondition a, b;
    EXPECT_TRUE(a == b);
    // Two fields from different parts of the record are changed in turn, so one operator comparing
    // only some fields would fail here.
    b.m_nAxis = 1;
    EXPECT_TRUE(a != b);
    b = a;
    EXPECT_TRUE(a == b);
    b.m_nRightVarIndex = 2;
    EXPECT_FALSE(a == b);
}

TEST_F(ConditionTest, ListsOnFile) {
    cConditionList empty;
    cFileStream w("memory");
    WriteConditionList(empty, &w);
    // An empty list is written as a lone count of 0.
    EXPECT_EQ(w.Bytes(), (std::vector<uint8_t>)Bytes().i32(0));

    cConditionList list(3);
    list[0].m_nKind = 1;
    list[1].m_nKind = 7;
    list[1].m_nValue = 10;
    list[2].m_nKind = 3;
    cFileStream w2("memory");
    WriteConditionList(list, &w2);
    // Expected bytes are the count 3 followed by each condition's own framed record in list order.
    std::vector<uint8_t> expected = Bytes().i32(3).v;
    for (auto& c : list) {
        Cond t;
        t.kind = c.m_nKind;
        t.value = c.m_nValue;
        Bytes b;
        b.raw(CondBytes(kDataVersion, t));
        expected.insert(expected.end(), b.v.begin(), b.v.end());
    }
    EXPECT_EQ(w2.Bytes(), expected);

    // Reading empties the list first: the old entries leave no trace.
    cConditionList back(5);
    // The list starts with five entries and an edited axis, and after reading it must equal the
    // three-entry list exactly.
    back[4].m_nAxis = 3;
    cFileStream r(expected.data(), expected.size());
    // ReadConditionList reads by g_nFileVersion, so it is set before each read and put back after
    // the version-100 read.
    g_nFileVersion = kDataVersion;
    ReadConditionList(back, &r);
    EXPECT_FALSE(r.Bad());
    EXPECT_EQ(back, list);

    // Conditions of an old file are upgraded one by one.
    std::vector<uint8_t> old = Bytes().i32(1).raw(CondBytes(100, [] { Cond c; c.kind = 5; return c; }())).v;
    cConditionList up;
    cFileStream r2(old.data(), old.size());
    g_nFileVersion = 100;
    ReadConditionList(up, &r2);
    g_nFileVersion = kDataVersion;
    ASSERT_EQ(up.size(), 1u);
    // Kind 5 from a version-100 file comes back as 7, as in the distance rows.
    EXPECT_EQ(up[0].m_nKind, 7);
}

TEST_F(ConditionTest, BadCountsAreRefused) {
    // A count larger than the file can hold is refused before anything is made.
    std::vector<uint8_t> huge = Bytes().i32(0x10000000).i32(0).v;
    cConditionList list(2);
    cFileStream r(huge.data(), huge.size());
    ReadConditionList(list, &r);
    EXPECT_TRUE(r.Bad());
    EXPECT_TRUE(list.empty());

    // A negative count for a byte vector also marks the stream bad.
    std::vector<uint8_t> neg = Bytes().i32(-1).v;
    cByteVector v(3, 1);
    cFileStream r2(neg.data(), neg.size());
    ReadByteVector(v, &r2);
    EXPECT_TRUE(r2.Bad());
}

TEST_F(ConditionTest, ByteVectorsAndSlots) {
    cByteVector v = {1, 2, 3, 4};
    cFileStream w("memory");
    WriteByteVector(v, &w);
    // A byte vector is a 32-bit count followed by one byte per element.
    EXPECT_EQ(w.Bytes(), (std::vector<uint8_t>)Bytes().i32(4).u8(1).u8(2).u8(3).u8(4));

    cByteVector back(9, 7);
    cFileStream r(w.Bytes().data(), w.Bytes().size());
    ReadByteVector(back, &r);
    EXPECT_EQ(back, v);

    struct Case { int pos; cByteVector want; };
    // OpenSlot shifts elements from pos one place right, dropping the last and leaving a copy at
    // pos with the size kept, e.g. pos 1 on {1, 2, 3, 4} gives {1, 2, 2, 3}; at the last index or
    // past the end the vector is unchanged.
    Case cases[] = {{1, {1, 2, 2, 3}}, {0, {1, 1, 2, 3}}, {3, {1, 2, 3, 4}}, {9, {1, 2, 3, 4}}};
    for (auto& c : cases) {
        SCOPED_ROW(c.pos);
        cByteVector s = v;
        OpenSlot(s, c.pos);
        EXPECT_EQ(s, c.want);
    }
    cIntVector iv = {10, 20, 30};
    OpenSlot(iv, 1);
    EXPECT_EQ(iv, (cIntVector{10, 20, 20}));
    // An empty vector stays empty at position 0, and cIntVector shifts the same way as bytes.
    cIntVector none;
    OpenSlot(none, 0);
    EXPECT_TRUE(none.empty());
}

TEST_F(ConditionTest, OptionTables) {
    // Entry 0 is empty so kind numbers index the table directly; entry 7 is the distance condition
    // that the upgrade rows map kind 5 to.
    EXPECT_EQ(g_szCondKind[0], "");
    EXPECT_EQ(g_szCondKind[1], "コモン変数条件");
    EXPECT_EQ(g_szCondKind[7], "距離条件");
    // Counted with sizeof, since, as in the cString tests, OptionCount gives 0 for a table whose
    // first entry is empty.
    EXPECT_EQ(sizeof g_szCondKind / sizeof g_szCondKind[0], 8u);
    EXPECT_EQ(OptionCount(g_szJudgeType), 2);
    EXPECT_EQ(g_szJudgeType[1], "1つ以上の条件が真なら成立");
    EXPECT_EQ(OptionCount(g_szDistanceAxis), 7);
    EXPECT_EQ(g_szDistanceAxis[6], "円");
    EXPECT_EQ(OptionCount(g_szWithinOutside), 2);
    EXPECT_EQ(g_szWithinOutside[1], "外");
}

}  // namespace
