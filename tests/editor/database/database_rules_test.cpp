// The database window's rules: list lines, the sample's sequence and ranges, the name that
// follows a file and the effect kinds' defaults and notes.
#include "editor/database/database_rules.h"
#include "tests/support/test_support.h"

#include <string>

// The line reads as: direction word, offset in brackets, width, height and time. A direction
// outside the known ones (7 here) prints "?".
TEST(DatabaseRules, SwordPositionLine) {
    struct Case { int line, dir, x, y, w, h, t; const char* want; };
    const Case cases[] = {
        {__LINE__, 2, 8, -4, 24, 16, 2, "上(8,-4) 横24 縦16 時間2"},
        {__LINE__, 0, 0, 0, 0, 0, 0, "前(0,0) 横0 縦0 時間0"},
        {__LINE__, 3, -320, 240, 640, 480, 999, "下(-320,240) 横640 縦480 時間999"},
        {__LINE__, 7, 1, 2, 3, 4, 5, "?(1,2) 横3 縦4 時間5"},  // a direction from a damaged file
    };
    for (const Case& c : cases) {
        SCOPED_ROW_AT(c.line, c.want);
        cEdSwordPos p;
        // The comma operator sets all six fields in one statement.
        p.m_nDir = c.dir, p.m_nOffsetX = c.x, p.m_nOffsetY = c.y, p.m_nWidth = c.w, p.m_nHeight = c.h, p.m_nTime = c.t;
        cString s;
        SwordPosLine(s, p);
        EXPECT_EQ(s, c.want);
    }
}

// The same s is reused, and each call replaces its text: the second AnimeFrameLine gives only the
// prefixed line. The prefix appears only when m_bExecCommand is set.
TEST(DatabaseRules, FrameAndActionLines) {
    cEdAnimeFrame f;
    f.m_nFrame = 3, f.m_nTime = 12;
    cString s;
    AnimeFrameLine(s, f);
    EXPECT_EQ(s, "3-12");
    f.m_bExecCommand = 1;
    AnimeFrameLine(s, f);
    EXPECT_EQ(s, "実行 3-12");
    cEdEffectFrame e;
    e.m_nFrame = 640, e.m_nTime = 0;
    EffectFrameLine(s, e);
    EXPECT_EQ(s, "640-0");
    cEdAnime a;
    a.m_strName = "飛行";
    a.m_vFrame.resize(3);
    // ActionLine writes the name followed by the count of frames.
    ActionLine(s, a);
    EXPECT_EQ(s, "飛行 ×3");
}

// The frame the sample shows after each of n steps.
std::string Frames(const cEdAnime& a, int n) {
    ANIMESEQS seqs;
    BuildAnimePreview(seqs, a);
    cAnimePlayer p;
    p.SetData(seqs);
    std::string out;
    for (int i = 0; i < n; i++) out += (char)('0' + p.Step());
    return out;
}

// Times are in tenths of a second, and each tenth is 6 steps. Step returns the frame after it
// advances, so the first pass shows frame 0 for 17 steps instead of 18. From then on every span is
// whole: 12, 18, 12, and then frame 0 again.
TEST(DatabaseRules, SampleStepsSixPerTenth) {
    cEdAnime a;
    a.m_vFrame.resize(2);
    a.m_vFrame[0].m_nFrame = 0, a.m_vFrame[0].m_nTime = 3;
    a.m_vFrame[1].m_nFrame = 1, a.m_vFrame[1].m_nTime = 2;
    // Display time 3 lasts 18 steps, 2 lasts 12, then the sequence starts again.
    EXPECT_EQ(Frames(a, 60), std::string(17, '0') + std::string(12, '1') + std::string(18, '0') +
                                 std::string(12, '1') + "0");
    ANIMESEQS seqs;
    BuildAnimePreview(seqs, a);
    // One sequence of three entries: the two frames, then an ANIME_LOOP marker that sends playback
    // back to the start.
    ASSERT_EQ(seqs.size(), 1u);
    ASSERT_EQ(seqs[0].size(), 3u);
    EXPECT_EQ(seqs[0][0].time, 18);
    EXPECT_EQ(seqs[0][2].frame, ANIME_LOOP);
}

// Kinds 0-3 take frames 0-19, numbers 1-119 and the list, and only kind 1 turns the frame on. Kind
// 4 takes frames 0-239 and no list, and its number runs from 1 to bmps - 1 (5 gives 4). With one
// file or none the number is off and its maximum stays 1.
TEST(DatabaseRules, SampleRangesByKind) {
    struct Case { int line, kind, bmps; bool frameOn; int fmax; bool numOn; int nmax; bool list; };
    const Case cases[] = {
        {__LINE__, 0, 5, false, 19, true, 119, true},
        {__LINE__, 1, 5, true, 19, true, 119, true},
        {__LINE__, 2, 5, false, 19, true, 119, true},
        {__LINE__, 3, 5, false, 19, true, 119, true},
        {__LINE__, 4, 5, true, 239, true, 4, false},
        {__LINE__, 4, 2, true, 239, true, 1, false},
        {__LINE__, 4, 1, true, 239, false, 1, false},  // only the "none" record: nothing to pick
        {__LINE__, 4, 0, true, 239, false, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_ROW_AT(c.line, c.kind);
        SAMPLE_RANGE r = SampleRange(c.kind, c.bmps);
        EXPECT_EQ(r.bFrameOn, c.frameOn);
        EXPECT_EQ(r.nFrameMin, 0);
        EXPECT_EQ(r.nFrameMax, c.fmax);
        EXPECT_EQ(r.bNumberOn, c.numOn);
        EXPECT_EQ(r.nNumberMin, 1);
        EXPECT_EQ(r.nNumberMax, c.nmax);
        EXPECT_EQ(r.bListOn, c.list);
    }
}

// The name becomes the file name without its last extension ("town.theme.ogg" gives "town.theme").
// With no dot in the file name itself, the name is left alone and the call returns false.
TEST(DatabaseRules, NameFollowsFileName) {
    struct Case { int line; const char* path; bool changed; const char* want; };
    const Case cases[] = {
        {__LINE__, "bmp\\chara_sp\\boss.bmp", true, "boss"},
        {__LINE__, "bgm\\town.theme.ogg", true, "town.theme"},
        {__LINE__, "wave\\表示.wav", true, "表示"},
        {__LINE__, "bmp\\picture\\noext", false, "old"},
        {__LINE__, "", false, "old"},
        {__LINE__, "dir.v2\\file", false, "old"},  // the dot is the folder's
    };
    for (const Case& c : cases) {
        SCOPED_ROW_AT(c.line, c.path);
        cString name = "old";
        EXPECT_EQ(NameFromPath(name, c.path), c.changed);
        EXPECT_EQ(name, c.want);
    }
}

// A parameter with an empty label is unused. Kind 0 and an out-of-range kind (99) give all zeros
// and no labels.
TEST(DatabaseRules, EffectKindDefaults) {
    struct Case { int line; const EFFECT_KINDS* k; int kind; int32_t want[5]; bool used[5]; };
    const Case cases[] = {
        {__LINE__, &g_CharaEffectKinds, 4, {5, 0, 32, 2, 2}, {true, true, true, true, true}},
        {__LINE__, &g_CharaEffectKinds, 6, {10, 2, 0, 0, 0}, {true, true, false, false, false}},
        {__LINE__, &g_CharaEffectKinds, 13, {10, 1, 1, 16, 0}, {true, true, true, true, false}},
        {__LINE__, &g_CharaEffectKinds, 0, {0, 0, 0, 0, 0}, {false, false, false, false, false}},
        {__LINE__, &g_CharaEffectKinds, 99, {0, 0, 0, 0, 0}, {false, false, false, false, false}},
        {__LINE__, &g_ScrEffectKinds, 1, {10, 0, 0, 640, 0}, {true, true, true, true, true}},
        {__LINE__, &g_ScrEffectKinds, 13, {10, 1, 60, 0, 0}, {true, true, true, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_ROW_AT(c.line, c.kind);
        int32_t got[5];
        EffectDefaults(*c.k, c.kind, got);
        for (int i = 0; i < 5; i++) {
            EXPECT_EQ(got[i], c.want[i]) << "parameter " << i + 1;
            // EffectParam counts parameters from 1, hence i + 1.
            EXPECT_EQ(!EffectParam(*c.k, c.kind, i + 1).label.empty(), c.used[i]) << "parameter " << i + 1;
        }
    }
    EXPECT_EQ(EffectParam(g_CharaEffectKinds, 16, 2).max, 1);  // ぼかし starts at strength 1 only
}

// 255 as the old kind means none was set yet, so the page's first kind does not reset. Choosing
// the same kind again does not either; only a different kind does.
TEST(DatabaseRules, EffectKindResetsOnRealChange) {
    EXPECT_FALSE(EffectKindResets(255, 3));  // the page's first kind
    EXPECT_FALSE(EffectKindResets(1, 1));
    EXPECT_TRUE(EffectKindResets(1, 3));
}

TEST(DatabaseRules, EffectNoteOfItsOwnKind) {
    // Notes are numbered from kind 1, so kind 7 reads entry 6. Kinds 0, 17 and -1 fall outside and
    // give an empty note.
    EXPECT_EQ(EffectNote(g_CharaEffectKinds, 7), cEdCharaEffectNotes[6]);
    EXPECT_NE(EffectNote(g_CharaEffectKinds, 7).find("回転Aと回転Bは同じ"), std::string::npos);
    EXPECT_NE(EffectNote(g_CharaEffectKinds, 8).find("回転Aと回転Bは同じ"), std::string::npos);
    EXPECT_NE(EffectNote(g_CharaEffectKinds, 16).find("16bit色以上でのみ有効"), std::string::npos);
    EXPECT_NE(EffectNote(g_ScrEffectKinds, 13).find("16bit色以上だと遅過ぎ"), std::string::npos);
    EXPECT_EQ(EffectNote(g_CharaEffectKinds, 0), "");
    EXPECT_EQ(EffectNote(g_CharaEffectKinds, 17), "");
    EXPECT_EQ(EffectNote(g_ScrEffectKinds, -1), "");
}
