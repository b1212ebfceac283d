// The game's checked access on its own element types, the music a request chooses, the surface
// table and the player options record.
#include "common/checked.h"
#include "data/command.h"
#include "data/flow.h"
#include "game/shell/bgm_request.h"
#include "game/shell/globals.h"
#include "game/shell/option.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

// Checks four parts of the game shell, each in its own test, and reads back the report lines the
// scratch fixture collects. A bad index into a vector or list must hand back element 0, or a
// shared spare when the container is empty. It must also write one report line and post once to
// the platform. ChooseBgm is traced through a table of requests against a four-entry System music
// list. The surface table is checked row by row after LinkSurfaceSources, and the options record
// is checked for its defaults and for the bytes that Save writes and Load reads back.
class ShellCoreTest : public ScratchTest {};

TEST_F(ShellCoreTest, BadIndexLogsClosesAndYieldsElementZeroOrTheSpare) {
    cRecordingPlatform plat;
    cVector<cEdCommand> commands(3);
    commands[0].m_nKind = 7;
    // Index -1 into a three-element vector yields element 0, and its kind of 7 shows it is not a
    // spare.
    EXPECT_EQ(7, commands.CheckedAt(-1).m_nKind);
    cVector<int32_t> none;
    none.CheckedAt(0) = 5;  // the spare takes the write; nothing outside the vector is touched
    cList<cEdFlow> flows;
    cEdFlow& spare = flows.At(0);
    // Each bad index into an empty list returns the same spare object, so indexes 0 and 2 share
    // one address.
    EXPECT_EQ(&spare, &flows.At(2));
    EXPECT_EQ(4, plat.posts);

    auto lines = ReportLines();
    ASSERT_EQ(4u, lines.size());
    // Each report line gives the index, the element count and the element size: here -1, 3 and the
    // size of cEdCommand, and 0, 0 and 4 for the empty int vector.
    EXPECT_EQ("err V[-1] ( 3 , " + std::to_string(sizeof(cEdCommand)) + " )", lines[0]);
    EXPECT_EQ("err V[0] ( 0 , 4 )", lines[1]);
    EXPECT_EQ("err L[0] ( 0 , " + std::to_string(sizeof(cEdFlow)) + " )", lines[2]);
    EXPECT_EQ("err L[2] ( 0 , " + std::to_string(sizeof(cEdFlow)) + " )", lines[3]);
}

TEST_F(ShellCoreTest, MusicRequestsChooseTheirSlotNumberLoopAndRestart) {
    cRecordingPlatform plat;
    cEdSystem sys;
    sys.m_vBgm = {3, 4, 5, 6};
    sys.m_vBgmLoop = {1, 0, 1, 0};
    struct Case {
        int kind, number, stageLoop, scene, prev;
        BGMCHOICE want;
    } cases[] = {
        {0, 0, 0, 0, 0, {0, 3, 1, 1, 0}},
        {1, 0, 0, 1, 0, {1, 4, 0, 1, 0}},  // from the title: the map music restarts
        {1, 0, 0, 1, 2, {1, 4, 0, 0, 0}},  // back from the map menu: it goes on
        {1, 0, 0, 2, 1, {1, 4, 0, 0, 0}},
        {3, 0, 0, 5, 0, {3, 6, 0, 1, 0}},
        {4, 9, 1, 4, 1, {4, 9, 1, 1, 0}},
        {4, 0, 1, 4, 1, {4, 0, 1, 1, 1}},  // stage music 0 stops the music
    };
    for (const Case& c : cases) {
        // The trace value combines kind and previous scene, so kind 1 with prev 2 shows as 102.
        SCOPED_TRACE(c.kind * 100 + c.prev);
        // Kinds 0 to 3 take the number and loop flag from entry kind of m_vBgm and m_vBgmLoop, so
        // kind 3 gives 6 and 0. Kind 4 takes the number and loop passed in.
        BGMCHOICE got = ChooseBgm(sys, c.kind, c.number, c.stageLoop, c.scene, c.prev);
        EXPECT_EQ(c.want.nSlot, got.nSlot);
        EXPECT_EQ(c.want.nNumber, got.nNumber);
        EXPECT_EQ(c.want.bLoop, got.bLoop);
        EXPECT_EQ(c.want.bRestart, got.bRestart);
        EXPECT_EQ(c.want.bStop, got.bStop);
    }
    EXPECT_EQ(0, plat.posts);
    // A kind outside the System lists uses entry 0 of both lists and closes the game.
    EXPECT_EQ(3, ChooseBgm(sys, 7, 0, 0, 0, 0).nNumber);
    // One post for each of the two lists read out of range.
    EXPECT_EQ(2, plat.posts);
}

TEST_F(ShellCoreTest, SurfaceTableRowsAndTheirSources) {
    struct Case {
        int row;
        const char* file;
        int key, sys, kind, optional, mirrorW, w, h, source;
    } cases[] = {
        {0, "bmp\\plt\\Palette.bmp", 0, 1, 0, 0, 0, 0, 0, -1},
        {5, "bmp\\Character1.bmp", 1, 0, 0, 0, 32, 0, 0, 4},
        {19, "bmp\\Character8.bmp", 1, 0, 0, 1, 32, 0, 0, 18},
        {21, "bmp\\Shot.bmp", 1, 0, 0, 0, 16, 0, 0, 20},
        {37, "bmp\\Character8.bmp", 1, 1, 0, 1, 32, 0, 0, 18},
        {39, "bmp\\Shot.bmp", 1, 1, 0, 0, 16, 0, 0, 20},
        {53, "bmp\\WorldEvent.bmp", 1, 1, 0, 0, 0, 0, 0, -1},
        {62, "背景その8.bmp", 1, 0, 0, 1, 0, 0, 0, -1},
        {64, "E", 1, 1, 0, 0, 32, 256, 960, 63},
        {69, "E", 1, 0, 2, 0, 0, 1024, 1024, -1},
        {70, "E", 1, 1, 1, 0, 0, 1024, 1024, -1},
    };
    // The lpMirrorSrc pointers into g_Surface are checked only after this call has linked them.
    LinkSurfaceSources();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const DDSURFACEDEF& d = g_SurfaceDef[c.row];
        EXPECT_STREQ(c.file, d.szFileName);
        EXPECT_EQ(c.key, d.bTransmit);
        EXPECT_EQ(c.sys, d.bSystemMemory);
        EXPECT_EQ(c.kind, d.nMemType);
        EXPECT_EQ(c.optional, d.bOptional);
        EXPECT_EQ(c.mirrorW, d.nMirrorWidth);
        EXPECT_EQ(c.w, d.nWidth);
        EXPECT_EQ(c.h, d.nHeight);
        // A source of -1 means the row mirrors nothing and its pointer is null; otherwise it
        // points at that g_Surface entry, as row 5 points at entry 4.
        EXPECT_EQ(c.source < 0 ? nullptr : &g_Surface[c.source], d.lpMirrorSrc);
    }
    for (const DDSURFACEDEF& d : g_DigitSurfaceDef) {
        EXPECT_STREQ("", d.szFileName);
        EXPECT_EQ(1, d.bTransmit);
    }
    EXPECT_EQ(1u, g_Cursor.m_vStack.size());
}

TEST_F(ShellCoreTest, OptionsStartAsThePlayerExpectsAndRoundTrip) {
    cOption o;
    EXPECT_EQ(0, o.m_nPalette);
    EXPECT_EQ(1, o.m_bBgm);
    EXPECT_EQ(7, o.m_nVolume);
    EXPECT_EQ(0, o.m_nRankingMode);
    EXPECT_EQ("aaa", o.m_strName);
    o.m_nVolume = 10;
    o.m_strName = "ゆうしゃ";
    ASSERT_EQ(1, o.Save("Option.dat"));
    // The volume of 10 set above sits among the 32-bit values, and the name comes last.
    EXPECT_EQ(Bytes().i32(646).i32(4).i32(0).i32(1).i32(10).i32(0).i32(1).str("ゆうしゃ").v, FileBytes("Option.dat"));
    cOption back;
    ASSERT_EQ(1, back.Load("Option.dat"));
    EXPECT_EQ(10, back.m_nVolume);
    EXPECT_EQ("ゆうしゃ", back.m_strName);
    back.m_nVolume = 42;  // a damaged file: the volume table is never read outside
    // VolumeIndex keeps the index inside the table, so a volume of 42 gives 10.
    EXPECT_EQ(10, back.VolumeIndex());
}
