// Movement settings: layouts of every version, upgrades, copies and input directions.
#include "data/move.h"
#include "tests/data/record_io.h"
#include "tests/support/test_support.h"

#include <cstring>
#include <map>
#include <string>

namespace {

// The file layout: name, width, first version that stores it.
struct Slot { const char* name; int width; int from; };
// The slots are listed in file order. Widths are in bytes, and the width-8 slot is a double.
// MoveBytes writes a slot only if the version is at least its from value.
const Slot kMoveLayout[] = {
    {"DirMode", 1, 0}, {"Direction", 1, 0}, {"Angle", 2, 0}, {"AngleClone", 2, 0}, {"MirrorTurn", 1, 158},
    {"UseTargetX", 1, 0}, {"UseTargetY", 1, 0}, {"TargetX", 2, 0}, {"TargetY", 2, 0}, {"TargetDotX", 2, 0},
    {"TargetDotY", 2, 0}, {"TargetType", 1, 0}, {"UntilTarget", 1, 0}, {"NoMoveX", 1, 0}, {"NoMoveY", 1, 0},
    {"MirrorX", 1, 0}, {"MirrorY", 1, 0}, {"FlipOnTurn", 1, 0}, {"Smooth", 1, 0}, {"KeepFacing", 1, 162},
    {"TimeMode", 1, 0}, {"Speed", 2, 0}, {"SpeedClone", 2, 0}, {"Distance", 2, 0}, {"DistanceClone", 2, 0},
    {"DistanceUnit", 1, 159}, {"Radius", 2, 0}, {"RadiusClone", 2, 0}, {"Inertia", 1, 0}, {"MaxSpeed", 2, 0},
    {"TurnFactor", 8, 0}, {"NoMoveAnime", 1, 162},
};

using Values = std::map<std::string, int64_t>;

// Names missing from the values write 0. A width-8 value is given in tenths and written as the
// bits of a double, so 37 writes 3.7. The leading count is the number of slots written, followed
// by a trailing i32 0.
std::vector<uint8_t> MoveBytes(int version, const Values& values) {
    FieldBytes f;
    for (auto& s : kMoveLayout) {
        if (version < s.from) continue;
        auto it = values.find(s.name);
        int64_t x = it == values.end() ? 0 : it->second;
        if (s.width == 8) {
            double d = (double)x / 10;
            memcpy(&x, &d, 8);
        }
        f.put(x, s.width);
    }
    return Bytes().i32(f.count).raw(f.v).i32(0);
}

// The record's defaults in the layout's terms (the double in tenths).
Values Defaults() {
    // Every slot not listed defaults to 0. TurnFactor 10 stands for 1.0.
    return {{"MirrorTurn", 1}, {"UseTargetX", 1}, {"UseTargetY", 1}, {"UntilTarget", 1}, {"MirrorX", 1},
            {"FlipOnTurn", 1}, {"Speed", 10}, {"TurnFactor", 10}};
}

class MoveTest : public ScratchTest {};

TEST_F(MoveTest, DefaultsAndCurrentLayout) {
    cEdMove m;
    std::vector<uint8_t> bytes = WrittenBytes(m);
    EXPECT_EQ(bytes, MoveBytes(kDataVersion, Defaults()));
    // The 52 is the sum of all slot widths. The two i32 values around the fields add 4 bytes each.
    EXPECT_EQ(bytes.size(), 4u + 52 + 4);
    EXPECT_EQ(m.m_dTurnFactor, 1.0);
}

TEST_F(MoveTest, EveryFieldRoundTrips) {
    Values v;
    int64_t n = 1;
    // One-byte slots get small positive values and wider slots negative multiples of 37, so signed
    // 16-bit reads are tested. Angle, the third slot, gets -(3*37) = -111.
    for (auto& s : kMoveLayout) v[s.name] = s.width == 1 ? (n++ % 100) : -(n++ * 37);
    v["TurnFactor"] = 37;  // 3.7
    std::vector<uint8_t> bytes = MoveBytes(kDataVersion, v);
    cEdMove m;
    ASSERT_TRUE(ReadFrom(m, kDataVersion, bytes));
    EXPECT_EQ(m.m_nDirMode, v["DirMode"]);
    EXPECT_EQ(m.m_nAngleClone, v["AngleClone"]);
    EXPECT_EQ(m.m_nMaxSpeed, v["MaxSpeed"]);
    EXPECT_EQ(m.m_bNoMoveAnime, v["NoMoveAnime"]);
    EXPECT_DOUBLE_EQ(m.m_dTurnFactor, 3.7);
    EXPECT_EQ(WrittenBytes(m), bytes);

    // Copies are records of their own and compare equal until changed.
    cEdMove c = m;
    EXPECT_TRUE(c == m);
    cEdMove d;
    d = m;
    EXPECT_TRUE(d == m);
    d.m_dTurnFactor = 3.8;
    EXPECT_TRUE(d != m);
    EXPECT_DOUBLE_EQ(m.m_dTurnFactor, 3.7);
    // Init returns the record to exactly the default bytes. The earlier copy c still writes the
    // original bytes.
    d.Init();
    EXPECT_EQ(WrittenBytes(d), MoveBytes(kDataVersion, Defaults()));
    EXPECT_EQ(WrittenBytes(c), bytes);
}

TEST_F(MoveTest, UpgradeThresholds) {
    // Files store the gated flags set, so a kept value is told apart from a default.
    Values in = {{"MirrorTurn", 1}, {"DistanceUnit", 1}, {"KeepFacing", 1}, {"NoMoveAnime", 1}, {"Speed", 33}};
    struct Case { int version; int mirrorTurn, unit, keepFacing, noMoveAnime; };
    Case cases[] = {
        {100, 0, 0, 0, 0},
        {157, 0, 0, 0, 0},
        {158, 1, 0, 0, 0},
        {159, 1, 1, 0, 0},
        {161, 1, 1, 0, 0},
        {162, 1, 1, 1, 1},
        {kDataVersion, 1, 1, 1, 1},
    };
    // Below a slot's version, the flag reads as 0 even if it was set before the read. MirrorTurn,
    // whose default is 1, also reads as 0 below version 158. Writing always uses the current
    // 60-byte layout.
    for (auto& c : cases) {
        SCOPED_ROW(c.version);
        cEdMove m;
        m.m_nDistanceUnit = 1;  // held before the read: an old file resets it
        m.m_bKeepFacing = 1;
        m.m_bNoMoveAnime = 1;
        ASSERT_TRUE(ReadFrom(m, c.version, MoveBytes(c.version, in)));
        EXPECT_EQ(m.m_bMirrorTurn, c.mirrorTurn);
        EXPECT_EQ(m.m_nDistanceUnit, c.unit);
        EXPECT_EQ(m.m_bKeepFacing, c.keepFacing);
        EXPECT_EQ(m.m_bNoMoveAnime, c.noMoveAnime);
        EXPECT_EQ(m.m_nSpeed, 33);
        EXPECT_EQ(WrittenBytes(m).size(), 4u + 52 + 4);
    }
}

// Input 0 maps to 3 when facing right and 2 when not. Inputs 1 and 2 map to 2 and 3. Inputs 3 to 8
// map to the input plus 3 in the rows shown.
TEST_F(MoveTest, InputDirections) {
    struct Case { int input; bool right; int want; };
    Case cases[] = {
        {0, true, 3}, {0, false, 2}, {1, true, 2}, {2, false, 3}, {3, true, 6}, {4, true, 7},
        {5, true, 8}, {6, true, 9}, {7, true, 10}, {8, false, 11},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.input);
        EXPECT_EQ(ResolveInputDirection(c.input, c.right), c.want);
    }
}

}  // namespace
