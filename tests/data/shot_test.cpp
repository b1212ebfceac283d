// Shot settings: layouts of every version, upgrades, copies and validation.
#include "data/shot.h"
#include "tests/data/record_io.h"
#include "tests/support/test_support.h"

#include <map>
#include <string>

namespace {

// One field of the shot record as the test lays it out: its name, its width in bytes, and the
// first version that stores it (0 when every version does).
struct Slot { const char* name; int width; int from; };
// File order, with the three-int16 parameter runs as one 6-byte slot each.
const Slot kShotLayout[] = {
    {"Count", 1, 0}, {"Formation", 1, 0}, {"FormParam", 6, 0}, {"Direction", 1, 0}, {"AimTarget", 1, 0},
    {"Angle", 2, 0}, {"AngleClone", 2, 0}, {"MirrorTurn", 1, 158}, {"Spread", 2, 0}, {"PosByAngle", 1, 0},
    {"Clones", 1, 0}, {"OffsetX", 2, 0}, {"OffsetXClone", 2, 0}, {"OffsetY", 2, 0}, {"OffsetYClone", 2, 0},
    {"MirrorX", 1, 0}, {"MirrorY", 1, 0}, {"Graphic", 2, 0}, {"Z", 1, 0}, {"Transparent", 1, 0},
    {"SameFaction", 1, 0}, {"Faction", 1, 0}, {"Spare1", 1, 0}, {"Giant", 1, 0}, {"Spare2", 1, 0},
    {"MoveType", 1, 0}, {"MoveParam", 6, 0}, {"ScrollSync", 1, 211}, {"Speed", 2, 0}, {"SpeedClone", 2, 0},
    {"Accel", 1, 213}, {"AccelValue", 2, 213}, {"AccelClone", 2, 213}, {"Range", 2, 0}, {"RangeOn", 1, 0},
    {"RangeClone", 2, 0}, {"KeepAtEnd", 1, 0}, {"LifeTimeOn", 1, 0}, {"LifeTime", 2, 0}, {"LifeTimeClone", 2, 0},
    {"PassBlock", 1, 0}, {"PassChara", 1, 0}, {"PassBlockChara", 1, 636}, {"ShotBreaks", 1, 0}, {"BreakValue", 1, 0},
    {"Power", 4, 0}, {"Spare3", 2, 0}, {"Impact", 1, 0}, {"Effect", 2, 0}, {"ItemPalette", 1, 0},
    {"ItemIndex", 2, 0}, {"SummonMode", 1, 0}, {"FailOnHero", 1, 0}, {"FailOnEnemy", 1, 197}, {"SummonPalette", 1, 0},
    {"SummonIndex", 2, 0}, {"FactionMode", 1, 0}, {"ZeroScore", 1, 0}, {"ReverseFacing", 1, 0},
};

using Values = std::map<std::string, int64_t>;

// Builds a shot record as a file of the given version holds it: the field count, the little-endian
// field bytes, and a string count of 0. Fields newer than the version are left out, and a field
// with no value is written as 0.
std::vector<uint8_t> ShotBytes(int version, const Values& values) {
    FieldBytes f;
    for (auto& s : kShotLayout) {
        if (version < s.from) continue;
        auto it = values.find(s.name);
        int64_t x = it == values.end() ? 0 : it->second;
        if (s.width == 6) {  // three int16: x, x + 1, x + 2 when given, else zeros
            int64_t step = it == values.end() ? 0 : 1;
            f.put(x, 2).put(x + step, 2).put(x + 2 * step, 2);
            // put counted three entries, but the three int16 form one field, so two are taken
            // back.
            f.count -= 2;
        } else {
            f.put(x, s.width);
        }
    }
    // For the current version all 59 slots count, which gives the first byte of 59 that
    // DefaultsAndLayout checks.
    return Bytes().i32(f.count).raw(f.v).i32(0);
}

// These are the fields whose defaults are 1; every other default is 0.
Values Defaults() { return {{"MirrorTurn", 1}, {"MirrorX", 1}, {"SameFaction", 1}, {"Giant", 1}}; }

std::vector<uint8_t> DefaultBytes() { return ShotBytes(kDataVersion, Defaults()); }

class ShotTest : public ScratchTest {};

TEST_F(ShotTest, DefaultsAndCurrentLayout) {
    cEdShot s;
    std::vector<uint8_t> bytes = WrittenBytes(s);
    EXPECT_EQ(bytes, DefaultBytes());
    // The sizes are 4 bytes of field count, 92 of fields and 4 of string count.
    EXPECT_EQ(bytes.size(), 4u + 92 + 4);
    EXPECT_EQ(bytes[0], 59);
}

TEST_F(ShotTest, EveryFieldRoundTrips) {
    Values v;
    int n = 1;
    // One-byte fields get 1 to 90, so each fits an int8 and none is 0; wider fields get 1000 +
    // 10n, which differs for every slot. For example, Count takes n = 1, giving 1 % 90 + 1 = 2,
    // and n moves on to 2.
    for (auto& s : kShotLayout) v[s.name] = s.width == 1 ? (n++ % 90) + 1 : 1000 + 10 * n++;
    // A negative value in the four-byte field shows that the sign survives the read.
    v["Power"] = -999999;
    std::vector<uint8_t> bytes = ShotBytes(kDataVersion, v);
    cEdShot s;
    ASSERT_TRUE(ReadFrom(s, kDataVersion, bytes));
    // FormParam was given x, so its third part holds x + 2.
    EXPECT_EQ(s.m_nFormParam[2], v["FormParam"] + 2);
    EXPECT_EQ(s.m_nMoveParam[0], v["MoveParam"]);
    EXPECT_EQ(s.m_nRange, v["Range"]);
    EXPECT_EQ(s.m_bRange, v["RangeOn"]);
    EXPECT_EQ(s.m_nPower, -999999);
    EXPECT_EQ(s.m_nSpare3, v["Spare3"]);
    EXPECT_EQ(s.m_nSummonPalette, v["SummonPalette"]);
    EXPECT_EQ(s.m_bReverseFacing, v["ReverseFacing"]);
    EXPECT_EQ(WrittenBytes(s), bytes);

    cEdShot copy(s);
    EXPECT_TRUE(copy == s);
    cEdShot assigned;
    assigned = s;
    EXPECT_TRUE(assigned == s);
    // Changing only a spare field must still make the records differ, so the comparison covers
    // spare fields too.
    assigned.m_nSpare1 = 0;
    EXPECT_TRUE(assigned != s);
    EXPECT_EQ(WrittenBytes(copy), bytes);
}

TEST_F(ShotTest, UpgradeThresholds) {
    struct Case { const char* name; int version; Values in; Values want; };
    // Below 158 MirrorTurn reads as 0. Below 197 FailOnEnemy copies FailOnHero. Below 212
    // ScrollSync follows the move type: types 4 and 7 turn it on, and types 3 and 8 turn it off
    // even when 1 is stored. From 212 the stored flag stands. Accel values are 0 below 213, and
    // below 636 PassBlockChara copies PassChara.
    Case cases[] = {
        {"mirror turn absent", 157, {{"MirrorTurn", 1}}, {{"MirrorTurn", 0}}},
        {"mirror turn stored", 158, {{"MirrorTurn", 1}}, {{"MirrorTurn", 1}}},
        {"fail flags joined", 196, {{"FailOnHero", 1}}, {{"FailOnHero", 1}, {"FailOnEnemy", 1}}},
        {"fail flags apart", 197, {{"FailOnHero", 1}}, {{"FailOnHero", 1}, {"FailOnEnemy", 0}}},
        {"homing syncs", 210, {{"MoveType", 4}}, {{"ScrollSync", 1}}},
        {"homing syncs last", 211, {{"MoveType", 7}, {"ScrollSync", 0}}, {{"ScrollSync", 1}}},
        {"other type stored flag dropped", 211, {{"MoveType", 8}, {"ScrollSync", 1}}, {{"ScrollSync", 0}}},
        {"aimed type", 211, {{"MoveType", 3}, {"ScrollSync", 1}}, {{"ScrollSync", 0}}},
        {"sync stored", 212, {{"MoveType", 8}, {"ScrollSync", 1}}, {{"ScrollSync", 1}}},
        {"sync stored homing", 212, {{"MoveType", 5}, {"ScrollSync", 0}}, {{"ScrollSync", 0}}},
        {"accel absent", 212, {}, {{"Accel", 0}, {"AccelValue", 0}, {"AccelClone", 0}}},
        {"accel stored", 213, {{"Accel", 1}, {"AccelValue", 50}, {"AccelClone", -3}},
         {{"Accel", 1}, {"AccelValue", 50}, {"AccelClone", -3}}},
        {"pass block chara copied", 635, {{"PassChara", 1}}, {{"PassBlockChara", 1}}},
        {"pass block chara copied off", 635, {{"PassChara", 0}}, {{"PassBlockChara", 0}}},
        {"pass block chara stored", 636, {{"PassChara", 1}, {"PassBlockChara", 0}}, {{"PassBlockChara", 0}}},
    };
    for (auto& c : cases) {
        SCOPED_ROW(std::string(c.name) + " v" + std::to_string(c.version));
        cEdShot s;
        // Values held before the read that an old file must not leave behind.
        s.m_bAccel = 1;
        s.m_nAccel = 9;
        s.m_nAccelClone = 9;
        s.m_bPassBlockChara = 1;
        s.m_bFailOnEnemy = 1;
        s.m_bScrollSync = 1;
        Values in = c.in;
        in["Giant"] = 1;
        // Each case's file is laid out in its own version, so the gated fields are truly absent.
        ASSERT_TRUE(ReadFrom(s, c.version, ShotBytes(c.version, in)));
        std::map<std::string, int> got = {
            {"MirrorTurn", s.m_bMirrorTurn}, {"FailOnHero", s.m_bFailOnHero}, {"FailOnEnemy", s.m_bFailOnEnemy},
            {"ScrollSync", s.m_bScrollSync}, {"Accel", s.m_bAccel}, {"AccelValue", s.m_nAccel},
            {"AccelClone", s.m_nAccelClone}, {"PassBlockChara", s.m_bPassBlockChara},
        };
        for (auto& w : c.want) EXPECT_EQ(got.at(w.first), w.second) << w.first;
        // Whatever version was read, the record writes the current 100-byte layout.
        EXPECT_EQ(WrittenBytes(s).size(), 4u + 92 + 4);
    }
}

// Giant values below 1 become 1, both in the bytes written from a record and in a record read from
// bytes; 10 stays 10.
TEST_F(ShotTest, GiantIsAtLeastOne) {
    struct Case { int giant, want; };
    Case cases[] = {{-3, 1}, {0, 1}, {1, 1}, {10, 10}};
    for (auto& c : cases) {
        SCOPED_ROW(c.giant);
        cEdShot s;
        s.m_nGiant = (int8_t)c.giant;
        EXPECT_EQ(WrittenBytes(s), [&] { Values d = Defaults(); d["Giant"] = c.want; return ShotBytes(kDataVersion, d); }());
        cEdShot back;
        ASSERT_TRUE(ReadFrom(back, kDataVersion, ShotBytes(kDataVersion, {{"Giant", c.giant}})));
        EXPECT_EQ(back.m_nGiant, c.want);
    }
}

}  // namespace
