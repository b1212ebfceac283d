// Database references of items and charas: indices beyond the project database are reset.
#include "data/chara.h"
#include "data/database.h"
#include "data/database_refs.h"
#include "data/item.h"
#include "tests/data/palette_fixture.h"
#include "tests/data/record_io.h"

#include <functional>

namespace {

// The fixture points the record checks at m_Db through SetReferenceDatabase, on top of the palette
// lists that PaletteTest installs. The base is set up first and torn down last, so the palette
// globals outlive the database pointer.
class PaletteRefsTest : public PaletteTest {
protected:
    void SetUp() override {
        PaletteTest::SetUp();
        // Lists of distinct sizes, so that a check against the wrong list shows.
        m_Db.m_vAnimeSet.resize(5);
        m_Db.m_vBmpCharaExc.resize(3);
        m_Db.m_vEffect.resize(4);
        m_Db.m_vCharaEffect.resize(6);
        m_Db.m_vSound.resize(40);
        // The database is passed by address, so m_Db has to stay alive until TearDown clears the
        // pointer again.
        SetReferenceDatabase(&m_Db);
    }
    void TearDown() override {
        // The pointer is cleared before the base teardown, so no later test reads a pointer to
        // this fixture's destroyed m_Db.
        SetReferenceDatabase(nullptr);
        PaletteTest::TearDown();
    }
    cEdDatabase m_Db;
};

// Sound references are checked against the 40 sounds of m_Db. Index 39 is the last valid one and
// stays, while 40, -1 and 32767 (the int16 maximum) all become 0. Both the written source and the
// record read back must hold the reset value, so writing resets the source's field in place too.
TEST_F(PaletteRefsTest, ItemTakeSound) {
    struct Case { int sound, want; };
    for (Case c : {Case{40, 0}, Case{39, 39}, Case{0, 0}, Case{-1, 0}, Case{32767, 0}}) {
        SCOPED_ROW(c.sound);
        cEdItem t;
        t.m_nTakeSound = (int16_t)c.sound;
        cEdItem back;
        ASSERT_TRUE(ReadFrom(back, kDataVersion, WrittenBytes(t)));
        EXPECT_EQ(t.m_nTakeSound, c.want);
        EXPECT_EQ(back.m_nTakeSound, c.want);
    }
}

// Each case sets one reference, runs Validate and reads the field back. The bounds follow the
// sizes set in SetUp: 5 animation sets, 6 chara effects for start and death, 4 effects for the ram
// effect, and 3 dedicated bitmaps for graphic kind 4. For graphic kind 4 an outside index becomes
// 1 rather than 0. Other graphic kinds are not held against m_Db, so 999 survives.
TEST_F(PaletteRefsTest, CharaReferences) {
    struct Case {
        const char* name;
        std::function<void(cEdChara&)> set;
        std::function<int(const cEdChara&)> get;
        int want;
    };
    Case cases[] = {
        {"animation set at the count", [](cEdChara& c) { c.m_nAnimeSet = 5; }, [](const cEdChara& c) { return c.m_nAnimeSet; }, 0},
        {"animation set inside", [](cEdChara& c) { c.m_nAnimeSet = 4; }, [](const cEdChara& c) { return c.m_nAnimeSet; }, 4},
        {"negative animation set", [](cEdChara& c) { c.m_nAnimeSet = -1; }, [](const cEdChara& c) { return c.m_nAnimeSet; }, 0},
        {"start effect", [](cEdChara& c) { c.m_nStartEffect = 6; }, [](const cEdChara& c) { return c.m_nStartEffect; }, 0},
        {"start effect inside", [](cEdChara& c) { c.m_nStartEffect = 5; }, [](const cEdChara& c) { return c.m_nStartEffect; }, 5},
        {"death effect", [](cEdChara& c) { c.m_nDeathEffect = 6; }, [](const cEdChara& c) { return c.m_nDeathEffect; }, 0},
        {"death effect inside", [](cEdChara& c) { c.m_nDeathEffect = 5; }, [](const cEdChara& c) { return c.m_nDeathEffect; }, 5},
        {"ram effect", [](cEdChara& c) { c.m_nRamEffect = 4; }, [](const cEdChara& c) { return c.m_nRamEffect; }, 0},
        {"ram effect inside", [](cEdChara& c) { c.m_nRamEffect = 3; }, [](const cEdChara& c) { return c.m_nRamEffect; }, 3},
        {"dedicated bitmap beyond", [](cEdChara& c) { c.m_nGraphicKind = 4; c.m_nGraphic = 3; }, [](const cEdChara& c) { return c.m_nGraphic; }, 1},
        {"dedicated bitmap negative", [](cEdChara& c) { c.m_nGraphicKind = 4; c.m_nGraphic = -7; }, [](const cEdChara& c) { return c.m_nGraphic; }, 1},
        {"dedicated bitmap inside", [](cEdChara& c) { c.m_nGraphicKind = 4; c.m_nGraphic = 2; }, [](const cEdChara& c) { return c.m_nGraphic; }, 2},
        {"other sheets keep large numbers", [](cEdChara& c) { c.m_nGraphicKind = 1; c.m_nGraphic = 999; }, [](const cEdChara& c) { return c.m_nGraphic; }, 999},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.name);
        cEdChara ch;
        c.set(ch);
        ch.Validate();
        EXPECT_EQ(c.get(ch), c.want);
    }

    // Without a database nothing is known to be outside.
    SetReferenceDatabase(nullptr);
    // With the database pointer cleared, Validate has no bound to test against, and 300 stays as
    // it is.
    cEdChara ch;
    ch.m_nAnimeSet = 300;
    ch.Validate();
    EXPECT_EQ(ch.m_nAnimeSet, 300);
}

}  // namespace
