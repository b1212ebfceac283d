// The play state: save files of every version read and written again, failed and cut-short
// saves, the lives rule, stage records, the ranking genre, the stock and the retry roll-back.
#include "data/stage.h"
#include "data/system.h"
#include "data/world_map.h"
#include "game/objects/game_flags.h"
#include "game/objects/play_data.h"
#include "game/objects/play_versions.h"
#include "tests/data/record_io.h"
#include "tests/support/test_support.h"

#include <cstring>

namespace {

// Each test starts from system defaults with 2 worlds and limited lives of 5, 6, 7 and 99 by
// category. The world map is 30 by 20 with its start at (3,4). The slot list and the play state
// are fresh, and the save folders exist.
class PlayTest : public ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        g_System.MakeSystemDefaults();
        g_System.m_nWorldCount = 2;
        g_System.m_vInfiniteLives = {0, 0, 0, 0};
        g_System.m_vLives = {5, 6, 7, 99};
        g_WorldMap.Init();
        g_WorldMap.SetSize(30, 20);
        g_WorldMap.m_nStartX = 3;
        g_WorldMap.m_nStartY = 4;
        g_SlotList.assign(kSlotCount, cSlotInfo());
        g_Play.Reset();
        g_bStartFile = 0;
        PlatCreateDirectory("user_data");
        PlatCreateDirectory("user_data\\story");
        PlatCreateDirectory("user_data\\challenge");
    }
    void TearDown() override {
        g_System.MakeSystemDefaults();
        g_WorldMap.Init();
        g_Play.Reset();
        g_SlotList.assign(kSlotCount, cSlotInfo());
        ScratchTest::TearDown();
    }
};

// --- a test-side layout of save files by version

const SAVETIME kTime = {2024, 5, 3, 15, 10, 20, 30, 0};

// The stock's character as a file of version v holds it: the base part that version
// registers, its cell, held item, 37 inheritance flags, no conditions, no flows.
std::vector<uint8_t> StockCharaBytes(int v) {
    cEdChara c;
    c.m_nGraphic = 12;
    c.m_nHP = 345;
    c.m_nAnimeSet = 2;
    Bytes o;
    // The part a version registers comes first, then two 16-bit zeros, a zero, 37 zero flag bytes
    // after their count and two empty counts.
    o.raw(BasePartAt(c, v)).i16(0).i16(0).i32(0).i32(37).raw(std::vector<uint8_t>(37, 0)).i32(0).i32(0);
    return o.v;
}

// The image of a save of version v (asWritten: the same play state as this program writes it
// back after reading that file); genre is the ranking genre the file holds.
std::vector<uint8_t> SaveImage(int v, bool asWritten, int32_t genre = 2) {
    // An image as written always uses the current layout. Fields that version v lacks then hold
    // what the reader fills in for such files: for example, a file below kSaveVerHpSpLeft comes
    // back with 0 and 0 for those two fields, and one below kSaveVerBgmLoop with 1.
    const int layout = asWritten ? kDataVersion : v;
    FieldBytes f;
    auto I = [&](int32_t x) { f.put(x, 4); };
    I(1); I(5); I(6);
    // The stored address is never kept: after reading, the map event is -1, and the play writes 0
    // here.
    I(asWritten ? 0 : 0x12345678);  // the event's address of the program that wrote it
    I(2); I(7); I(3); I(4); I(3); I(1200); I(3400); I(5600); I(99); I(88);
    if (layout >= kSaveVerHpSpLeft) { I(v < kSaveVerHpSpLeft ? 0 : 77); I(v < kSaveVerHpSpLeft ? 0 : 66); }
    I(1); I(9);
    if (layout >= kSaveVerBgmLoop) I(v < kSaveVerBgmLoop ? 1 : 0);
    if (layout >= kSaveVerMapReturn) {
        if (layout >= kSaveVerMapDir) I(v < kSaveVerMapDir ? 0 : 3);
        I(v < kSaveVerMapReturn ? 0 : 1);
        if (layout >= kSaveVerMapPrevPos) { I(v < kSaveVerMapPrevPos ? 0 : 8); I(v < kSaveVerMapPrevPos ? 0 : 9); }
    }
    I(2); I(4);
    if (layout >= kSaveVerAutoSave) I(v < kSaveVerAutoSave ? 0 : 1);
    I(1); I(genre);

    Bytes b;
    // After the version and field count come the fields, then the value 2, the stage file base and
    // the player name; the name is what the test checks after loading.
    b.i32(layout).i32(f.count).raw(f.v).i32(2).str("data\\stg4\\cave.").str("bob");
    // The save time is copied as raw struct bytes, so the image follows this build's SAVETIME
    // layout.
    b.v.insert(b.v.end(), (const uint8_t*)&kTime, (const uint8_t*)&kTime + sizeof kTime);
    if (layout >= kSaveVerStockValid) {
        b.i32(kStockCount);
        // Files older than kSaveVerStockValid read every stock group as valid, while newer files
        // here alternate 0 and 1, so the two cases give different bytes.
        for (int g = 0; g < kStockCount; g++) b.i32(v < kSaveVerStockValid ? 1 : g % 2);
    }
    b.i32(1).i32(5).i32(100).i32(50).i32(120).i32(2).i32(4).i32(0);
    if (asWritten) {
        // The character read at version v is written back in the current layout through the same
        // helpers, so the expected bytes need no layout of their own.
        cEdChara up;
        EXPECT_TRUE(ReadFrom(up, v, StockCharaBytes(v)));
        b.raw(WrittenBytes(up));
    } else {
        b.raw(StockCharaBytes(v));
    }
    b.i32(1).i32(1).i32(500).i32(1).str("data\\stg4\\cave.");
    b.i32(2).i32(2).i32(1).i32(700).i32(0).i32(2).i32(0).i32(0).i32(0);
    b.i32(kEntryCount);
    for (int i = 0; i < kEntryCount; i++) b.i32(i < 3 ? 1 : 0);
    b.i32(kCommonVars);
    // Common variables run -100, -97 and so on, so a value read into the wrong place changes the
    // bytes.
    for (int i = 0; i < kCommonVars; i++) b.i32(i * 3 - 100);
    return b.v;
}

TEST_F(PlayTest, EverySaveLayoutIsReadAndWrittenAgainInTheCurrentOne) {
    const int versions[] = {150, 166, 169, 182, 190, 191, 194, 500, 501, kDataVersion};
    for (int v : versions) {
        SCOPED_ROW(v);
        PutFile("user_data\\story\\Story03.dat", SaveImage(v, false));
        g_Play.Reset();
        // Slot 2 is the file Story03.dat, since slot files are numbered from one.
        ASSERT_EQ(g_Play.LoadSlot(2), 1);
        EXPECT_EQ(g_Play.m_nMapEvent, -1);
        EXPECT_EQ(g_Play.m_szName, "bob");
        ASSERT_EQ(g_Play.Save("again.dat"), 1);
        EXPECT_EQ(FileBytes("again.dat"), SaveImage(v, true));
    }
}

// A damaged or hand-edited save names a ranking genre that does not exist: the first one is
// taken, so that no step or drawing works on it.
TEST_F(PlayTest, RankingGenreOutOfRangeIsReadAsTheFirst) {
    struct Case { int32_t stored, read; };
    // Genres 0 to 4 are kept; 5, -1 and the two extremes all come back as 0 and are written back
    // as 0.
    const Case cases[] = {{0x7FFFFFFF, 0}, {(int32_t)0x80000000, 0}, {-1, 0}, {5, 0}, {4, 4}, {0, 0}};
    for (auto& c : cases) {
        SCOPED_ROW(c.stored);
        PutFile("user_data\\story\\Story03.dat", SaveImage(kDataVersion, false, c.stored));
        g_Play.Reset();
        ASSERT_EQ(g_Play.LoadSlot(2), 1);
        EXPECT_EQ(g_Play.m_nRankGenre, c.read);
        ASSERT_EQ(g_Play.Save("again.dat"), 1);
        EXPECT_EQ(FileBytes("again.dat"), SaveImage(kDataVersion, true, c.read));
    }
}

TEST_F(PlayTest, NewPlayStateDefaults) {
    cPlayData p;
    EXPECT_EQ(p.m_vStockValid, cIntVector(kStockCount, 0));
    EXPECT_EQ(p.m_vStock.size(), 1u);
    ASSERT_EQ(p.m_vEntryClear.size(), (size_t)kEntryCount);
    EXPECT_EQ(p.m_vEntryClear[0], 1);
    EXPECT_EQ(p.m_vEntryClear[1], 0);
    EXPECT_EQ(p.m_vCommonVars, cIntVector(kCommonVars, 0));
    EXPECT_EQ(p.m_nChallengeOpen, 1);
    EXPECT_EQ(p.m_nSlot, -1);
    EXPECT_EQ(p.m_szName, "aaa");
    EXPECT_EQ(p.MapEvent(), nullptr);
    // 28 plain fields and two strings at the current version.
    std::vector<uint8_t> bytes = WrittenBytes(p);
    int32_t fields;
    memcpy(&fields, bytes.data(), 4);
    EXPECT_EQ(fields, 28);
}

TEST_F(PlayTest, SlotFilesAreNamedByTheSlotNumberPlusOne) {
    struct Case { int slot; const char* path; };
    const Case cases[] = {{0, "user_data\\story\\Story01.dat"}, {8, "user_data\\story\\Story09.dat"},
                          {98, "user_data\\story\\Story99.dat"}};
    for (auto& c : cases) {
        SCOPED_ROW(c.slot);
        char path[260];
        cPlayData::MakeSlotPath(path, c.slot);
        EXPECT_STREQ(path, c.path);
    }
}

TEST_F(PlayTest, SaveMarksTheSlotAndScanFindsIt) {
    g_Play.m_nScore = 4321;
    // Saving slot 4 writes Story05.dat, marks list entry 4 used and copies the save time into it;
    // a non-zero year shows that a time was taken.
    ASSERT_EQ(g_Play.SaveSlot(4), 1);
    EXPECT_TRUE(FileExists("user_data\\story\\Story05.dat"));
    EXPECT_EQ(g_SlotList[4].m_bUsed, 1);
    EXPECT_EQ(memcmp(&g_SlotList[4].m_stSaveTime, &g_Play.m_stSaveTime, sizeof(SAVETIME)), 0);
    EXPECT_NE(g_Play.m_stSaveTime.wYear, 0);

    // A slot cut short is not offered.
    std::vector<uint8_t> whole = FileBytes("user_data\\story\\Story05.dat");
    // The same save with its last byte removed.
    PutFile("user_data\\story\\Story06.dat", std::vector<uint8_t>(whole.begin(), whole.end() - 1));
    cVector<cSlotInfo> list(kSlotCount);
    // Marked used with no file on disk: the scan has to clear it as well as skip the short file,
    // leaving only slot 4.
    list[7].m_bUsed = 1;  // its file is gone
    ScanSlots(list);
    for (int i = 0; i < kSlotCount; i++) EXPECT_EQ(list[(size_t)i].m_bUsed, i == 4 ? 1 : 0) << i;
    EXPECT_EQ(memcmp(&list[4].m_stSaveTime, &g_Play.m_stSaveTime, sizeof(SAVETIME)), 0);
}

TEST_F(PlayTest, FailedSaveLeavesSlotAndFileAsTheyWere) {
    struct Case { const char* name; bool saveFirst; bool challenge; };
    const Case cases[] = {{"slot in use", true, false}, {"slot never used", false, false}, {"challenge file", true, true}};
    // Each case uses a new slot (1, 2 and then 3) so no case sees files left by another; the
    // challenge case keeps its own path and its untouched list entry.
    int slot = 0;
    for (auto& c : cases) {
        SCOPED_ROW(c.name);
        slot++;
        char path[260];
        cPlayData::MakeSlotPath(path, slot);
        if (c.challenge) snprintf(path, sizeof path, "%s", "user_data\\challenge\\Challenge.dat");
        g_Play.m_nScore = 1;
        if (c.saveFirst) {
            ASSERT_EQ(c.challenge ? g_Play.SaveChallenge() : g_Play.SaveSlot(slot), 1);
        }
        const std::vector<uint8_t> before = FileBytes(path);
        const cSlotInfo header = g_SlotList[(size_t)slot];
        const SAVETIME time = g_Play.m_stSaveTime;
        const size_t lines = ReportLines().size();

        // A folder standing where the temporary file must go makes the write fail.
        std::string blocker = std::string(path) + ".tmp~";
        ASSERT_TRUE(PlatCreateDirectory(blocker.c_str()));
        g_Play.m_nScore = 2;
        EXPECT_EQ(c.challenge ? g_Play.SaveChallenge() : g_Play.SaveSlot(slot), 0);
        EXPECT_EQ(FileBytes(path), before);
        // A failed save never creates the file: it exists afterwards only if the first save made
        // it, and its bytes, list entry and save time are all unchanged.
        EXPECT_EQ(FileExists(path), c.saveFirst);
        EXPECT_EQ(g_SlotList[(size_t)slot].m_bUsed, header.m_bUsed);
        EXPECT_EQ(memcmp(&g_SlotList[(size_t)slot].m_stSaveTime, &header.m_stSaveTime, sizeof(SAVETIME)), 0);
        EXPECT_EQ(memcmp(&g_Play.m_stSaveTime, &time, sizeof(SAVETIME)), 0);
        // Each failure writes at least one report line.
        EXPECT_GT(ReportLines().size(), lines);
    }
}

TEST_F(PlayTest, CutShortOrMissingSaveIsRefusedAndThePlayStays) {
    cPlayData saved;
    saved.m_nScore = 777;
    saved.m_szName = "saved";
    saved.m_vCommonVars[5] = 55;
    ASSERT_EQ(saved.Save("user_data\\story\\Story01.dat"), 1);
    ASSERT_EQ(saved.Save("user_data\\challenge\\Challenge.dat"), 1);
    const std::vector<uint8_t> whole = FileBytes("user_data\\story\\Story01.dat");

    g_Play.m_nScore = 12;
    g_Play.m_szName = "live";
    g_Play.m_vCommonVars[5] = -5;
    const std::vector<uint8_t> live = WrittenBytes(g_Play);
    struct Case { const char* name; size_t keep; };
    // Cut points: the header alone, inside the plain fields, inside the save time, halfway through
    // the lists, and one byte short of whole.
    const Case cases[] = {{"header only", 4}, {"in the fields", 40}, {"in the save time", 145},
                          {"in the lists", whole.size() / 2}, {"last byte missing", whole.size() - 1}};
    for (auto& c : cases) {
        SCOPED_ROW(c.name);
        std::vector<uint8_t> cut(whole.begin(), whole.begin() + (long)c.keep);
        PutFile("user_data\\story\\Story01.dat", cut);
        PutFile("user_data\\challenge\\Challenge.dat", cut);
        EXPECT_EQ(g_Play.LoadSlot(0), 0);
        EXPECT_EQ(g_Play.LoadChallenge(), 0);
        // The whole play state is compared through its written bytes, so a field changed by a
        // refused read would show here.
        EXPECT_EQ(WrittenBytes(g_Play), live);
    }
    // Slot 50 was never written, so its file is missing and the load is refused in the same way.
    EXPECT_EQ(g_Play.LoadSlot(50), 0);
    PlatDeleteFile("user_data\\challenge\\Challenge.dat");
    EXPECT_EQ(g_Play.LoadChallenge(), 0);
    EXPECT_EQ(WrittenBytes(g_Play), live);

    // Whole, the file replaces the play state.
    PutFile("user_data\\story\\Story01.dat", whole);
    ASSERT_EQ(g_Play.LoadSlot(0), 1);
    EXPECT_EQ(g_Play.m_nScore, 777);
    EXPECT_EQ(g_Play.m_szName, "saved");
    EXPECT_EQ(g_Play.m_vCommonVars[5], 55);
}

TEST_F(PlayTest, CountsBeyondTheBytesLeftEndTheRead) {
    std::vector<uint8_t> image = SaveImage(kDataVersion, false);
    // The common-variable count is the last count of the file.
    const size_t at = image.size() - 4 * (size_t)kCommonVars - 4;
    // Each count exceeds the bytes left: one value too many, a negative count and the largest
    // int32. All are refused, and the vector keeps its size.
    const int32_t counts[] = {kCommonVars + 1, -1, 0x7fffffff};
    for (int32_t n : counts) {
        SCOPED_ROW(n);
        memcpy(image.data() + at, &n, 4);
        PutFile("user_data\\story\\Story01.dat", image);
        EXPECT_EQ(g_Play.LoadSlot(0), 0);
        EXPECT_EQ(g_Play.m_vCommonVars.size(), (size_t)kCommonVars);
    }
}

// Lives read from a file follow the current rules. With lives limited, a saved 999999 becomes the
// category's start lives (5 for story, 6 for challenge) while the start lives stay as saved. With
// lives unlimited, both become 999999.
TEST_F(PlayTest, LivesRuleOnLoading) {
    struct Case { int category; int unlimited; int lives; int atStart; int wantLives; int wantAtStart; };
    const Case cases[] = {
        {0, 0, 3, 4, 3, 4},            // limited, as saved
        {0, 0, 999999, 999999, 5, 999999},  // saved unlimited: the story start lives
        {1, 0, 999999, 8, 6, 8},       // the challenge's own start lives
        {0, 1, 3, 4, 999999, 999999},  // unlimited now
        {1, 1, 2, 2, 999999, 999999},
    };
    for (auto& c : cases) {
        SCOPED_ROW(&c - cases);
        cPlayData saved;
        saved.m_nLives = c.lives;
        saved.m_nLivesAtStart = c.atStart;
        ASSERT_EQ(saved.Save("user_data\\story\\Story01.dat"), 1);
        ASSERT_EQ(saved.Save("user_data\\challenge\\Challenge.dat"), 1);
        // Unlimited lives are switched on only after both files are written, so only loading sees
        // the rule; the switch is turned off again for the next case.
        g_System.m_vInfiniteLives[(size_t)c.category] = c.unlimited;
        ASSERT_EQ(c.category == 0 ? g_Play.LoadSlot(0) : g_Play.LoadChallenge(), 1);
        EXPECT_EQ(g_Play.m_nLives, c.wantLives);
        EXPECT_EQ(g_Play.m_nLivesAtStart, c.wantAtStart);
        g_System.m_vInfiniteLives = {0, 0, 0, 0};
    }
}

// X 30 lies outside a 30-wide map (columns 0 to 29), so the position goes back to the start X of
// 3. Y 19 is the last row of 20 and is kept. The challenge list grows to the 3 worlds, and the
// open count of 5 is cut to 3.
TEST_F(PlayTest, ValidateKeepsTheMapPositionAndChallengesInRange) {
    cPlayData p;
    p.m_nMapX = 30;
    p.m_nMapY = 19;
    p.m_nChallengeOpen = 5;
    g_System.m_nWorldCount = 3;
    p.Validate();
    EXPECT_EQ(p.m_nMapX, 3);
    EXPECT_EQ(p.m_nMapY, 19);
    EXPECT_EQ(p.m_vChallenge.size(), 3u);
    EXPECT_EQ(p.m_nChallengeOpen, 3);
    EXPECT_EQ(p.m_vChallenge[2].m_bClear, 0);
}

TEST_F(PlayTest, StageFileIsKeptAsItsBaseWithADot) {
    struct Case { const char* name; const char* stored; int series; };
    // A "-N" before the extension marks a series and is cut off, whatever its digits. Only the
    // last "-N" goes, as "a-1b-1" shows. The extension goes but its dot stays. A name without a
    // dot, or no name at all, is stored as empty.
    const Case cases[] = {
        {"data\\stg4\\cave-1.stg4", "data\\stg4\\cave.", 1},
        {"data\\stg4\\cave-12.stg4", "data\\stg4\\cave.", 1},
        {"a-1b-1.stg4_646", "a-1b.", 1},
        {"data\\stg4\\cave.stg4_646", "data\\stg4\\cave.", 0},
        {"cave.stg4", "cave.", 0},
        {"cave", "", 0},
        {nullptr, "", 0},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.stored);
        // The series flag starts at 7 so that each case shows it is set to 0 or 1 rather than left
        // alone.
        g_Play.m_bSeries = 7;
        g_Play.SetStageFile(c.name);
        EXPECT_EQ(g_Play.m_szStageFile, c.stored);
        EXPECT_EQ(g_Play.m_bSeries, c.series);
    }
}

// Each record keeps the higher score for its name, and names differ by case, so "a." and "A." are
// two records: 100 + 30 = 130, and then 160 + 30 = 190.
TEST_F(PlayTest, StageRecordsAndTheirTotal) {
    cPlayData& p = g_Play;
    p.SetStageScore("a.", 100);
    EXPECT_EQ(p.m_nBestTotal, 100);
    p.SetStageScore("a.", 50);  // lower: nothing
    p.SetStageScore("A.", 30);  // another name
    EXPECT_EQ(p.m_nBestTotal, 130);
    p.SetStageScore("a.", 160);
    EXPECT_EQ(p.m_nBestTotal, 190);
    EXPECT_EQ(p.GetStageScore("a."), 160);
    EXPECT_EQ(p.GetStageScore("b."), 0);
    EXPECT_EQ(p.m_vStageRecord.size(), 2u);

    // Only stages a world page names count in the recomputed total.
    cEdWorldEvent e;
    e.m_vPage.resize(3);
    e.m_vPage[0].m_nType = 0;
    e.m_vPage[0].m_szStageFile = "a-1.stg4";
    e.m_vPage[1].m_nType = 1;
    e.m_vPage[1].m_szStageFile = "A.stg4";
    e.m_vPage[2].m_nType = 0;
    e.m_vPage[2].m_szStageFile = "c.stg4";
    g_WorldMap.m_vEvent.assign(1, e);
    EXPECT_TRUE(g_WorldMap.HasStageFile("a."));
    EXPECT_TRUE(g_WorldMap.HasStageFile("c."));
    EXPECT_FALSE(g_WorldMap.HasStageFile("A."));
    p.RecalcStageTotal();
    EXPECT_EQ(p.m_nBestTotal, 160);
}

TEST_F(PlayTest, RankingGenreStepsToTheNextShownGenre) {
    struct Case { std::vector<int8_t> flags; int from; int step; int want; };
    // Steps count shown genres only, wrapping at both ends. With {1,1,0,1,1}, 1 plus 1 skips the
    // hidden 2 and lands on 3; 3 plus 2 goes through 4 to 0. A step of 0 keeps a shown genre and
    // moves a hidden one to one that is shown. An index out of range counts as 0 before the step,
    // and with nothing shown it ends as 0.
    const Case cases[] = {
        {{0, 0, 1, 0, 0}, 4, 1, 2},
        {{0, 0, 1, 0, 0}, 4, -1, 2},
        {{0, 0, 1, 0, 0}, 4, 0, 2},
        {{0, 0, 1, 0, 0}, 4, 7, 2},
        {{1, 1, 0, 1, 1}, 1, 1, 3},
        {{1, 1, 0, 1, 1}, 0, -1, 4},
        {{1, 1, 0, 1, 1}, 4, 1, 0},
        {{1, 1, 0, 1, 1}, 3, 2, 0},
        {{1, 1, 1, 1, 1}, 3, 0, 3},
        {{0, 0, 0, 0, 0}, 3, 1, 3},   // no genre shown: nothing moves
        {{0, 1, 0, 0, 0}, 9, 0, 1},   // out of range wraps
        // Out of range counts as the first genre before any step.
        {{0, 1, 0, 0, 0}, 0x7FFFFFFF, 0, 1},
        {{1, 1, 1, 1, 1}, 0x7FFFFFFF, 1, 1},
        {{0, 0, 0, 1, 0}, (int)0x80000000, -1, 3},
        {{0, 0, 0, 0, 0}, 0x7FFFFFFF, 1, 0},  // none shown: still an index the drawing can take
    };
    for (auto& c : cases) {
        SCOPED_ROW(&c - cases);
        // The steps read the genre flags of category 1.
        g_System.m_vRankItem[1].m_vGenre.assign(c.flags.begin(), c.flags.end());
        g_Play.m_nRankGenre = c.from;
        g_Play.StepRankingGenre(1, c.step);
        EXPECT_EQ(g_Play.m_nRankGenre, c.want);
    }
}

TEST_F(PlayTest, StockCarriesTheTargetGroupsToTheNextStage) {
    // Groups 0, 4, 11, 13, 21, 22, 23 and 24 are stored; of these, 11 and 22 are also reset after
    // a death.
    g_System.m_vStockFlags.assign(kStockCount, 0);
    for (int g : {0, 4, 11, 13, 21, 22, 23, 24}) g_System.m_vStockFlags[(size_t)g] = 1;
    g_System.m_vStockReset.assign(kStockCount, 0);
    g_System.m_vStockReset[11] = 1;
    g_System.m_vStockReset[22] = 1;

    cEdChara hero;
    hero.m_nGraphicKind = 0;
    hero.m_nGraphic = 17;
    hero.m_nHP = 250;  // maximum HP
    hero.m_nDefence = 9;  // not a target
    hero.m_vFlow.resize(3);
    // As the checks below show, 40 comes back as the hero's HP, 5, 2 and 1 as the start effect, 77
    // as the time limit, 4 as the lives and 6 as the music.
    g_Play.StoreClearStatus(0, hero, 40, 30, 5, 2, 1, 77, 4, 6);
    EXPECT_EQ(g_Play.m_bStock, 1);
    // The valid flags are a copy of the stock flags at the time of the clear.
    for (int g = 0; g < kStockCount; g++) EXPECT_EQ(g_Play.m_vStockValid[(size_t)g], g_System.m_vStockFlags[(size_t)g]) << g;

    cEdChara next;
    next.m_nGraphicKind = 2;
    cEdStage stage(kStageFlat);
    stage.m_nTimeLimit = 300;
    stage.m_nBgm = 1;
    g_Play.m_nLives = 9;
    g_Play.ApplyStock(0, next, stage);
    EXPECT_EQ(next.m_nGraphicKind, 1);  // kind 0 is applied as 1
    EXPECT_EQ(next.m_nGraphic, 17);
    EXPECT_EQ(next.m_nHP, 250);
    // Defence is not a stored group, so the next character keeps its default rather than the
    // hero's 9.
    EXPECT_EQ(next.m_nDefence, cEdChara().m_nDefence);
    EXPECT_EQ(next.m_nStartEffect, 5);
    EXPECT_EQ(next.m_nStartEffectRun, 2);
    EXPECT_EQ(next.m_bStartEffectLoop, 1);
    EXPECT_EQ(next.m_vFlow.size(), 3u);
    EXPECT_EQ(stage.m_nTimeLimit, 77);
    EXPECT_EQ(stage.m_nBgm, 6);
    EXPECT_EQ(g_Play.m_nLives, 4);
    int hp = 1, sp = 2;
    g_Play.GetHeroStatus(0, hp, sp);
    EXPECT_EQ(hp, 40);
    EXPECT_EQ(sp, 2);  // SP is not a target

    // After a death the reset groups come from the stage again.
    g_Play.DropStockAfterDeath();
    hp = 1;
    g_Play.GetHeroStatus(0, hp, sp);
    EXPECT_EQ(hp, 1);
    stage.m_nTimeLimit = 300;
    g_Play.ApplyStock(0, next, stage);
    EXPECT_EQ(stage.m_nTimeLimit, 300);
    EXPECT_EQ(stage.m_nBgm, 6);

    // Without a stock nothing is applied.
    cPlayData fresh;
    cEdChara untouched;
    // A new play state has no stock, so the character keeps its defaults.
    fresh.ApplyStock(0, untouched, stage);
    EXPECT_EQ(untouched.m_nGraphic, cEdChara().m_nGraphic);
}

// MarkStageStart saves the variables, lives and total score, and ResetForRetry always restores and
// returns the total (100). The variables come back unless the reset setting for the kind is off;
// the start-file setting is used when set, and the replay kind restores them with its setting at
// 0. The lives come back (3) only on a full retry.
TEST_F(PlayTest, RetryRollsBackToTheStageStart) {
    struct Case { const char* name; int full; int kind; int startFile; int setting; bool vars; int lives; };
    const Case cases[] = {
        {"full", 1, kPlayStory, 0, 0, true, 3},
        {"story, setting off", 0, kPlayStory, 0, 0, false, 1},
        {"story, setting on", 0, kPlayStory, 0, 1, true, 1},
        {"challenge, setting on", 0, kPlayChallenge, 0, 1, true, 1},
        {"free, setting on", 0, kPlayFree, 0, 1, true, 1},
        {"replay", 0, kPlayFourth, 0, 0, true, 1},
        {"start file, its setting on", 0, kPlayFree, 1, 1, true, 1},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.name);
        g_System.m_bStoryResetVars = g_System.m_bChallengeResetVars = g_System.m_bFreeResetVars = 0;
        g_System.m_bTestResetVars = 0;
        int32_t* setting = c.startFile ? &g_System.m_bTestResetVars
                         : c.kind == kPlayStory ? &g_System.m_bStoryResetVars
                         : c.kind == kPlayChallenge ? &g_System.m_bChallengeResetVars
                                                    : &g_System.m_bFreeResetVars;
        *setting = c.setting;
        g_bStartFile = c.startFile;
        g_Play.m_vCommonVars[0] = 10;
        g_Play.m_nLives = 3;
        g_Play.m_nTotalScore = 100;
        g_Play.MarkStageStart();
        g_Play.m_vCommonVars[0] = 20;
        g_Play.m_nLives = 1;
        g_Play.m_nTotalScore = 180;
        EXPECT_EQ(g_Play.ResetForRetry(c.full, c.kind), 100);
        EXPECT_EQ(g_Play.m_nTotalScore, 100);
        EXPECT_EQ(g_Play.m_vCommonVars[0], c.vars ? 10 : 20);
        EXPECT_EQ(g_Play.m_nLives, c.lives);
    }
}

TEST_F(PlayTest, NextRoundClearsEveryEntry) {
    g_Play.m_vEntryClear.Fill(1);
    g_Play.m_nMapX = 7;
    g_Play.m_nMapY = 8;
    // A new round counts up to 1, clears every entry and puts the map position back at the
    // fixture's start (3,4).
    g_Play.NextRound();
    EXPECT_EQ(g_Play.m_nRound, 1);
    EXPECT_EQ(g_Play.m_vEntryClear, cIntVector(kEntryCount, 0));
    EXPECT_EQ(g_Play.m_nMapX, 3);
    EXPECT_EQ(g_Play.m_nMapY, 4);
}

TEST_F(PlayTest, SlotListRowsShowNumberAndDate) {
    cVector<cSlotInfo> list(3);
    list[1].m_bUsed = 1;
    list[1].m_stSaveTime = kTime;
    // Rows begin at y 100 and go down 16 per row, so the second row is at 116. An unused slot has
    // no date, and the date leaves out the 3 in the time's third field. After the three slots, one
    // end row is added that is not shown but draws a line.
    cVector<SLOTROW> rows = SlotListRows(list, 100, 0, 5);
    ASSERT_EQ(rows.size(), 4u);  // three slots, then the end of the list
    EXPECT_EQ(rows[0].number, "1");
    EXPECT_EQ(rows[0].date, "");
    EXPECT_EQ(rows[1].number, "2");
    EXPECT_EQ(rows[1].date, "2024/05/15 10:20\n");
    EXPECT_EQ(rows[1].y, 116);
    EXPECT_TRUE(rows[2].shown);
    EXPECT_FALSE(rows[3].shown);
    EXPECT_TRUE(rows[3].line);

    // Starting at slot 2 and showing two rows, no end row is added and the last row draws no line.
    rows = SlotListRows(list, 0, 1, 2);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].number, "2");
    EXPECT_TRUE(rows[0].line);
    EXPECT_FALSE(rows[1].line);  // no line under the last row
}

}  // namespace
