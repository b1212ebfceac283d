// Database and palette references of commands and shots: out-of-range indices are reset.
#include "data/database.h"
#include "data/database_refs.h"
#include "data/flow.h"
#include "tests/data/record_io.h"
#include "tests/support/test_support.h"

namespace {

class CommandRefsTest : public ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        // Lists of distinct sizes, so that a check against the wrong list shows.
        m_Db.m_vAnimeSet.resize(2);
        m_Db.m_vAnime.resize(3);
        m_Db.m_vSwordType.resize(4);
        m_Db.m_vEffect.resize(5);
        m_Db.m_vCharaEffect.resize(6);
        m_Db.m_vScrEffect.resize(7);
        m_Db.m_vPicture.resize(8);
        m_Db.m_vSound.resize(9);
        m_Db.m_vBgm.resize(10);
        SetTimes(0, {3, 4});
        SetTimes(1, {5000, 6000});
        SetTimes(2, {9999});
        SetTimes(3, {65536 + 5, 2});  // each time counts with its low 16 bits
        // Checks use the database set here. TearDown clears it and the palette size hook so no
        // later test sees them.
        SetReferenceDatabase(&m_Db);
    }
    void TearDown() override {
        SetReferenceDatabase(nullptr);
        g_pfnPaletteSize = nullptr;
        ScratchTest::TearDown();
    }
    // Replaces one sword type's positions with one entry per given time.
    void SetTimes(int type, std::vector<int32_t> times) {
        auto& pos = m_Db.m_vSwordType[(size_t)type].m_vPos;
        pos.resize(times.size());
        for (size_t i = 0; i < times.size(); i++) pos[i].m_nTime = times[i];
    }
    cEdDatabase m_Db;
};

TEST_F(CommandRefsTest, AnimeAndSound) {
    struct Case { int anime, sound, wantAnime, wantSound; };
    // Anime is checked against the three-entry list and sound against the nine-entry one. So 2 and
    // 8 stay, 3 and 9 reset to 0, and so do -1 and an anime of 32767.
    Case cases[] = {{2, 8, 2, 8}, {3, 9, 0, 0}, {-1, -1, 0, 0}, {0, 0, 0, 0}, {32767, 5, 0, 5}};
    for (auto& c : cases) {
        SCOPED_ROW(std::to_string(c.anime) + "," + std::to_string(c.sound));
        cEdCommand cmd;
        cmd.m_nKind = 1;
        cmd.m_nAnime = (int16_t)c.anime;
        cmd.m_nSound = (int16_t)c.sound;
        cEdCommand back;
        ASSERT_TRUE(ReadFrom(back, kDataVersion, WrittenBytes(cmd)));
        // The written command itself is corrected, since WrittenBytes checks its source in place,
        // and the read-back copy sees the same value.
        EXPECT_EQ(cmd.m_nAnime, c.wantAnime);
        EXPECT_EQ(cmd.m_nSound, c.wantSound);
        EXPECT_EQ(back.m_nAnime, c.wantAnime);
    }
}

TEST_F(CommandRefsTest, SwordTimeFollowsItsType) {
    struct Case { int type, wantType, wantTime; };
    // A sword's time becomes the sum of its move type's position times, capped at 9999. Type 0
    // gives 3 + 4 = 7, type 1 gives 11000, capped to 9999, and type 3 gives 5 + 2 = 7 from the low
    // 16 bits of 65541. A type outside the four is reset to 0 and takes type 0's time of 7.
    Case cases[] = {{0, 0, 7}, {1, 1, 9999}, {2, 2, 9999}, {3, 3, 7}, {4, 0, 7}, {-1, 0, 7}};
    for (auto& c : cases) {
        SCOPED_ROW(c.type);
        cEdCommand cmd;
        cmd.m_nKind = 12;
        cmd.NewShot();
        cmd.m_pShot->m_nMoveType = (int8_t)c.type;
        cmd.m_nTime = 1234;
        cmd.Validate();
        EXPECT_EQ(cmd.m_pShot->m_nMoveType, c.wantType);
        EXPECT_EQ(cmd.m_nTime, c.wantTime);
    }
    // Without sword types a swing keeps its time.
    m_Db.m_vSwordType.clear();
    cEdCommand cmd;
    cmd.m_nKind = 12;
    cmd.m_nTime = 40;
    cmd.Validate();
    EXPECT_EQ(cmd.m_nTime, 40);
    // Even with no sword types, Validate still gives a kind-12 command its shot record.
    EXPECT_TRUE(cmd.m_pShot);
}

TEST_F(CommandRefsTest, FirstParameterReferences) {
    struct Case { int event, kind, bad, good, reset; };
    // Each bad value equals one list's size from SetUp, and the event kind is the normal kind less
    // 15 (26 and 11, 35 and 20). An out-of-range or negative p0 is reset to 0 for kinds using the
    // two-entry list and to 1 for the rest; a value one below the size stays.
    Case cases[] = {
        {0, 26, 2, 1, 0}, {0, 27, 3, 2, 1}, {0, 28, 5, 4, 1}, {0, 29, 6, 5, 1}, {0, 30, 7, 6, 1},
        {0, 31, 8, 7, 1}, {0, 34, 9, 8, 1}, {0, 35, 10, 9, 1},
        {1, 11, 2, 1, 0}, {1, 12, 3, 2, 1}, {1, 13, 5, 4, 1}, {1, 14, 6, 5, 1}, {1, 15, 7, 6, 1},
        {1, 16, 8, 7, 1}, {1, 19, 9, 8, 1}, {1, 20, 10, 9, 1},
    };
    for (auto& c : cases) {
        SCOPED_ROW(std::to_string(c.event) + "/" + std::to_string(c.kind));
        cEdCommand cmd;
        cmd.m_bEventCmd = (int8_t)c.event;
        cmd.m_nKind = (int8_t)c.kind;
        cmd.m_Params = {c.bad};
        cmd.Validate();
        EXPECT_EQ(cmd.m_Params.at(0), c.reset);
        cmd.m_Params.at(0) = -5;
        cmd.Validate();
        EXPECT_EQ(cmd.m_Params.at(0), c.reset);
        cmd.m_Params.at(0) = c.good;
        cmd.Validate();
        EXPECT_EQ(cmd.m_Params.at(0), c.good);
    }
    // Kinds without a database reference in p[0] keep it.
    for (int kind : {17, 32, 33}) {
        cEdCommand cmd;
        cmd.m_nKind = (int8_t)kind;
        cmd.m_Params = {500};
        cmd.Validate();
        EXPECT_EQ(cmd.m_Params.at(0), 500) << kind;
    }
}

TEST_F(CommandRefsTest, NestedFlowsAreChecked) {
    cEdCommand outer;
    outer.m_bEventCmd = 1;
    outer.m_nKind = 1;
    outer.m_Flows.resize(1);
    outer.m_Flows[0].m_Commands.resize(1);
    cEdCommand& inner = outer.m_Flows[0].m_Commands[0];
    inner.m_nKind = 11;
    inner.NewShot();
    inner.m_pShot->m_nEffect = 5;
    inner.m_nSound = 9;
    cEdCommand back;
    // The write checks the command inside the nested flow. Effect 5 is past the five-entry list
    // and sound 9 past the nine-entry list, so both read back as 0.
    ASSERT_TRUE(ReadFrom(back, kDataVersion, WrittenBytes(outer)));
    EXPECT_EQ(back.m_Flows[0].m_Commands[0].m_pShot->m_nEffect, 0);
    EXPECT_EQ(back.m_Flows[0].m_Commands[0].m_nSound, 0);
}

TEST_F(CommandRefsTest, ShotEffect) {
    struct Case { int effect, want; };
    // The shot's effect must be below the five list entries, so writing the shot resets 5 and -2
    // to 0.
    Case cases[] = {{4, 4}, {5, 0}, {-2, 0}};
    for (auto& c : cases) {
        SCOPED_ROW(c.effect);
        cEdShot s;
        s.m_nEffect = (int16_t)c.effect;
        WrittenBytes(s);
        EXPECT_EQ(s.m_nEffect, c.want);
    }
}

TEST_F(CommandRefsTest, NothingIsResetWithoutADatabase) {
    // With no reference database, no index is checked: the out-of-range anime and p0 stay, and a
    // sword keeps its time.
    SetReferenceDatabase(nullptr);
    cEdCommand cmd;
    cmd.m_nKind = 31;
    cmd.m_nAnime = 300;
    cmd.m_Params = {400};
    cmd.Validate();
    EXPECT_EQ(cmd.m_nAnime, 300);
    EXPECT_EQ(cmd.m_Params.at(0), 400);
    cEdCommand sword;
    sword.m_nKind = 12;
    sword.m_nTime = 50;
    sword.Validate();
    EXPECT_EQ(sword.m_nTime, 50);
}

TEST_F(CommandRefsTest, PaletteReferences) {
    // Sizes: common 10 + type, stage 20 + type (type 0 block, 1 chara, 2 item).
    g_pfnPaletteSize = [](int palette, int type) { return (palette ? 20 : 10) + type; };

    struct ItemCase { int kind, palette, index; int wantPalette, wantIndex; };
    // Item palette 1 checks against the common palette and 2 against the stage one, both with type
    // 2, so common holds 12 and stage 22. An index past the end or negative resets both palette
    // and index to 0. Palette 0, and kind 13, are not checked.
    ItemCase items[] = {
        {11, 1, 11, 1, 11}, {11, 1, 12, 0, 0}, {12, 2, 21, 2, 21}, {12, 2, 22, 0, 0},
        {11, 2, -1, 0, 0}, {11, 0, 99, 0, 99}, {13, 1, 99, 1, 99},
    };
    for (auto& c : items) {
        SCOPED_ROW("item " + std::to_string(c.kind) + "/" + std::to_string(c.palette) + "/" + std::to_string(c.index));
        cEdCommand cmd;
        cmd.m_nKind = (int8_t)c.kind;
        cmd.NewShot();
        cmd.m_pShot->m_nItemPalette = (int8_t)c.palette;
        cmd.m_pShot->m_nItemIndex = (int16_t)c.index;
        cmd.CheckPaletteRefs();
        EXPECT_EQ(cmd.m_pShot->m_nItemPalette, c.wantPalette);
        EXPECT_EQ(cmd.m_pShot->m_nItemIndex, c.wantIndex);
    }

    struct SummonCase { int kind, palette, index, want; };
    // Summon kinds 13, 14 and 15 check against types 0, 1 and 2, with palette 0 common and 1
    // stage, so kind 13 on common allows 0 to 9 and 10 becomes 1. Any bad index resets to 1, and
    // palette 2 or kind 11 goes unchecked.
    SummonCase summons[] = {
        {13, 0, 9, 9}, {13, 0, 10, 1}, {14, 0, 10, 10}, {14, 0, 11, 1}, {15, 1, 21, 21}, {15, 1, 22, 1},
        {15, 1, -3, 1}, {13, 2, 99, 99}, {11, 0, 99, 99},
    };
    for (auto& c : summons) {
        SCOPED_ROW("summon " + std::to_string(c.kind) + "/" + std::to_string(c.palette) + "/" + std::to_string(c.index));
        cEdCommand cmd;
        cmd.m_nKind = (int8_t)c.kind;
        cmd.NewShot();
        cmd.m_pShot->m_nSummonPalette = (int8_t)c.palette;
        cmd.m_pShot->m_nSummonIndex = (int16_t)c.index;
        cmd.CheckPaletteRefs();
        EXPECT_EQ(cmd.m_pShot->m_nSummonIndex, c.want);
    }

    struct GainCase { int event, kind, palette, index, want; };
    // Normal kind 24 and event kind 9 take p0 as the palette (0 common, 1 stage) and check p1
    // against type 2, giving common 12 entries and stage 22. Bad indices become 1, while palette 2
    // or event kind 24 is not checked.
    GainCase gains[] = {
        {0, 24, 0, 11, 11}, {0, 24, 0, 12, 1}, {1, 9, 1, 22, 1}, {1, 9, 1, 21, 21}, {0, 24, 2, 99, 99},
        {1, 24, 0, 99, 99},
    };
    for (auto& c : gains) {
        SCOPED_ROW("gain " + std::to_string(c.event) + "/" + std::to_string(c.kind) + "/" + std::to_string(c.palette));
        cEdCommand cmd;
        cmd.m_bEventCmd = (int8_t)c.event;
        cmd.m_nKind = (int8_t)c.kind;
        cmd.m_Params = {c.palette, c.index};
        cmd.CheckPaletteRefs();
        EXPECT_EQ(cmd.m_Params.at(1), c.want);
    }

    // Through the nested flows, and through a flow's commands.
    cEdFlow flow;
    flow.m_Commands.resize(1);
    flow.m_Commands[0].m_bEventCmd = 1;
    flow.m_Commands[0].m_nKind = 1;
    flow.m_Commands[0].m_Flows.resize(1);
    flow.m_Commands[0].m_Flows[0].m_Commands.resize(1);
    cEdCommand& gain = flow.m_Commands[0].m_Flows[0].m_Commands[0];
    gain.m_nKind = 24;
    gain.m_Params = {0, 50};
    // Calling the check on the outer flow reaches the gain two levels down: 50 is past the common
    // palette's 12 entries, so it becomes 1.
    flow.CheckPaletteRefs();
    EXPECT_EQ(gain.m_Params.at(1), 1);
}

}  // namespace
