// World map: the default file image, round trips, size changes, clamping, event placement and
// numbering, older pages, damaged files, and the editor's undo store.
#include "common/log.h"
#include "data/data_versions.h"
#include "data/world_map.h"
#include "data/world_map_edit.h"
#include "tests/support/test_support.h"

#include <memory>
#include <string>
#include <vector>

namespace {

class WorldMapTest : public ScratchTest {};

// Writes the current g_nDataVersion as a 4-byte int ahead of the map body, the same layout as the
// file on disk, and returns the bytes held in memory.
std::vector<uint8_t> WriteToBytes(cEdWorldMap& m) {
    cFileStream out("unused");
    out.WriteInt(g_nDataVersion);
    m.Write(&out);
    return out.Bytes();
}

// Takes the first 4 bytes as the file version and stores it in g_nFileVersion, then reads the
// rest. Success means no stream error and every byte used. The input must be at least 4 bytes
// long.
bool ReadFromBytes(cEdWorldMap& m, const std::vector<uint8_t>& file) {
    int32_t v;
    memcpy(&v, file.data(), 4);
    g_nFileVersion = v;
    cFileStream in(file.data() + 4, file.size() - 4, "WorldMap.dat");
    m.Read(&in);
    return !in.Bad() && in.Left() == 0;
}

// Cells are stored row by row with a stride of 1 << m_nPitchShift, not the width. For example,
// with shift 5, cell (3, 2) is at index (2 << 5) + 3 = 67. There is no bounds check.
int Cell(const cEdWorldMap& m, int x, int y) { return m.m_vGrid[((size_t)y << m.m_nPitchShift) + (size_t)x]; }
void SetCell(cEdWorldMap& m, int x, int y, int chip) { m.m_vGrid[((size_t)y << m.m_nPitchShift) + (size_t)x] = chip; }

// Builds an event at (x, y) named "e" plus the number, setting the first page's type and world
// number. This relies on a new event having at least one page.
cEdWorldEvent WorldEvent(int x, int y, int number, int type = 0) {
    cEdWorldEvent e;
    e.m_nX = x;
    e.m_nY = y;
    e.m_szName.Set(("e" + std::to_string(number)).c_str());
    e.m_vPage[0].m_nType = type;
    e.m_vPage[0].m_nWorldNo = number;
    return e;
}

// A page as a file of version v stores it.
void PageBytes(Bytes& b, int v, int type, int number, int score, const char* world, const char* stage) {
    // The leading count is 11 when the score field follows and 10 when it does not. The fixed
    // values include the 3 and -6 that the version test reads back as the compare and value
    // fields.
    b.i32(v >= kMapVerNeedScore ? 11 : 10).i32(type).i32(3).i32(number).i32(1).i32(0).i32(2).i32(4).i32(5).i32(-6).i32(3);
    if (v >= kMapVerNeedScore) b.i32(score);
    b.i32(2).str(world).str(stage);
}

// A newly constructed map saves to exactly this image: a 20x15 grid with pitch 32 and shift 5, ten
// chips, 480 zero cells, no placed events and one template. Loading the image into a map with
// another name and size, then saving again, gives the same bytes, so Load replaces all of that
// state.
TEST_F(WorldMapTest, DefaultsWriteTheirExactImage) {
    Bytes b;
    b.i32(646);
    b.i32(8).i32(20).i32(15).i32(32).i32(5).i32(9).i32(7).i32(16).i32(0).i32(2).str("ワールド").str("");
    b.i32(10);
    for (int i = 0; i < 10; i++) b.i32(3).i32(0).i32(i < 5 ? 1 : 0).i32(i).i32(2).str("").str(i < 5 ? "通行不可" : "通行可");
    // The cell count is pitch times height, 32 * 15 = 480. This includes the padding columns 20 to
    // 31 of each row.
    b.i32(32 * 15);
    for (int i = 0; i < 32 * 15; i++) b.i32(0);
    b.i32(0);  // no placed events
    b.i32(1).i32(2).i32(0).i32(0).i32(1).str("デフォルト");
    b.i32(1).i32(11);
    for (int i = 0; i < 11; i++) b.i32(0);
    b.i32(2).str("").str("");

    cEdWorldMap m;
    ASSERT_EQ(m.Save("WorldMap.dat"), 1);
    EXPECT_EQ(FileBytes("WorldMap.dat"), b.v);

    cEdWorldMap r;
    r.m_szName = "other";
    r.SetSize(40, 20);
    ASSERT_EQ(r.Load("WorldMap.dat"), 1);
    EXPECT_TRUE(cDataRecord::LastReadComplete());
    ASSERT_EQ(r.Save("again.dat"), 1);
    EXPECT_EQ(FileBytes("again.dat"), b.v);
}

// After resizing to 40x30 (pitch 64), the corner cell (39, 29) checks that the last row and column
// survive. The read map must also write back byte for byte.
TEST_F(WorldMapTest, EditedMapRoundTrips) {
    cEdWorldMap m;
    m.SetSize(40, 30);
    SetCell(m, 39, 29, 7);
    SetCell(m, 0, 1, 3);
    m.m_vChip[2].m_nAttr = 5;
    m.m_vChip[2].m_szNote = "note";
    m.m_szBackImage = "bmp\\WorldBack.bmp";
    m.m_bBackImage = 1;
    cEdWorldEvent e = WorldEvent(39, 29, 4);
    e.m_vPage.resize(2);
    e.m_vPage[1].m_nNeedScore = 123456;
    e.m_vPage[1].m_szStageFile = "stg4\\w1.stg4_646";
    // PutEvent gives the event the cell's position and stores it in m_vEvent.
    m.PutEvent(e, 39, 29);
    m.m_vTemplate.push_back(WorldEvent(0, 0, 0, 2));
    std::vector<uint8_t> first = WriteToBytes(m);

    cEdWorldMap r;
    ASSERT_TRUE(ReadFromBytes(r, first));
    EXPECT_EQ(Cell(r, 39, 29), 7);
    EXPECT_EQ(Cell(r, 0, 1), 3);
    EXPECT_EQ(r.m_vChip[2].m_szNote, "note");
    ASSERT_EQ(r.m_vEvent.size(), 1u);
    EXPECT_EQ(r.m_vEvent[0].m_vPage[1].m_nNeedScore, 123456);
    // Two templates: the one a new map starts with plus the one pushed above.
    EXPECT_EQ(r.m_vTemplate.size(), 2u);
    EXPECT_EQ(WriteToBytes(r), first);
}

// The pitch is the smallest power of two that is at least the width. For example, 1 gives 1 (shift
// 0), 40 gives 64 (shift 6) and 65 gives 128 (shift 7). The grid becomes pitch times height. A
// cell inside both the old and the new size keeps its value, and no other cell becomes nonzero.
TEST_F(WorldMapTest, SetSizeKeepsTheSharedCells) {
    struct Case { int w, h, pitch, shift; };
    const Case cases[] = {{1, 1, 1, 0}, {20, 15, 32, 5}, {40, 15, 64, 6}, {64, 10, 64, 6}, {65, 15, 128, 7},
                          {200, 150, 256, 8}};
    for (auto& c : cases) {
        SCOPED_ROW(std::to_string(c.w) + "x" + std::to_string(c.h));
        cEdWorldMap m;
        SetCell(m, 0, 0, 1);
        SetCell(m, 19, 14, 2);
        SetCell(m, 5, 3, 3);
        ASSERT_EQ(m.SetSize(c.w, c.h), 1);
        EXPECT_EQ(m.m_nWidth, c.w);
        EXPECT_EQ(m.m_nHeight, c.h);
        EXPECT_EQ(m.m_nPitch, c.pitch);
        EXPECT_EQ(m.m_nPitchShift, c.shift);
        ASSERT_EQ(m.m_vGrid.size(), (size_t)c.pitch * c.h);
        EXPECT_EQ(Cell(m, 0, 0), 1);
        if (c.w > 19 && c.h > 14) {
            EXPECT_EQ(Cell(m, 19, 14), 2);
        }
        if (c.w > 5 && c.h > 3) {
            EXPECT_EQ(Cell(m, 5, 3), 3);
        }
        int nonzero = 0;
        for (int x : m.m_vGrid) nonzero += x != 0;
        // Cell (0, 0) always survives; the other two count only when they fit inside the new size.
        EXPECT_EQ(nonzero, 1 + (c.w > 19 && c.h > 14) + (c.w > 5 && c.h > 3));
    }

    // Shrinking drops a cell for good; growing again shows it as 0.
    cEdWorldMap m;
    // (15, 3) lies outside a width of 10, whose pitch is 16, so the shrink removes it.
    SetCell(m, 15, 3, 9);
    ASSERT_EQ(m.SetSize(10, 15), 1);
    EXPECT_EQ(m.m_nPitch, 16);
    ASSERT_EQ(m.SetSize(20, 15), 1);
    EXPECT_EQ(Cell(m, 15, 3), 0);
}

// A zero or negative dimension makes SetSize return 0 and leaves the width, the pitch and every
// cell as they were. An error box appears only when the log was set up with its flag on.
TEST_F(WorldMapTest, SetSizeOfZeroChangesNothing) {
    cRecordingPlatform plat;
    const struct { int w, h; bool ec; } cases[] = {{0, 15, false}, {20, 0, false}, {0, 15, true}, {-3, 5, true}};
    for (auto& c : cases) {
        SCOPED_ROW(std::to_string(c.w) + "x" + std::to_string(c.h));
        ECLogInit(c.ec, "EC_Test.txt");
        plat.boxes.clear();
        cEdWorldMap m;
        SetCell(m, 3, 3, 4);
        std::vector<int32_t> before(m.m_vGrid.begin(), m.m_vGrid.end());
        EXPECT_EQ(m.SetSize(c.w, c.h), 0);
        EXPECT_EQ(m.m_nWidth, 20);
        EXPECT_EQ(m.m_nPitch, 32);
        EXPECT_EQ(std::vector<int32_t>(m.m_vGrid.begin(), m.m_vGrid.end()), before);
        if (c.ec) {
            ASSERT_EQ(plat.boxes.size(), 1u);
            EXPECT_EQ(plat.boxes[0].text, "SetSize()で 0 を指定しました！");
            EXPECT_EQ(plat.boxes[0].caption, "エラー");
        } else {
            EXPECT_TRUE(plat.boxes.empty());
        }
    }
    // The size report of a resize goes the same way.
    ECLogInit(TRUE, "EC_Test.txt");
    plat.boxes.clear();
    cEdWorldMap m;
    ASSERT_EQ(m.SetSize(40, 15), 1);
    ASSERT_EQ(plat.boxes.size(), 1u);
    EXPECT_EQ(plat.boxes[0].text, "nBeforeWidth = 20,nBeforePitch = 32,nBeforePitch_Shift = 5");
    ECLogInit(FALSE, "EC_Test.txt");
}

// The events stand at (3,3), (9,9), (10,10), (12,12) and (19,4). After narrowing to width 10,
// Clamp moves start X from 15 to 9 and removes the events with X of 10 or more, keeping 3 and 9 in
// their original order.
TEST_F(WorldMapTest, ClampKeepsStartAndEventsInsideTheGrid) {
    cEdWorldMap m;
    m.m_nStartX = 15;
    m.m_nStartY = 14;
    for (int x : {3, 9, 10, 12, 19}) {
        cEdWorldEvent e = WorldEvent(x, x % 15, x);
        m.PutEvent(e, x, x % 15);
    }
    ASSERT_EQ(m.SetSize(10, 15), 1);
    EXPECT_EQ(m.m_vEvent.size(), 5u);  // the resize alone keeps them until the next clamp
    m.Clamp();
    EXPECT_EQ(m.m_nStartX, 9);
    EXPECT_EQ(m.m_nStartY, 14);
    ASSERT_EQ(m.m_vEvent.size(), 2u);
    EXPECT_EQ(m.m_vEvent[0].m_nX, 3);
    EXPECT_EQ(m.m_vEvent[1].m_nX, 9);

    // Writing clamps too, so the events outside are never stored.
    ASSERT_EQ(m.SetSize(5, 5), 1);
    cEdWorldMap r;
    ASSERT_TRUE(ReadFromBytes(r, WriteToBytes(m)));
    ASSERT_EQ(r.m_vEvent.size(), 1u);
    EXPECT_EQ(r.m_vEvent[0].m_nX, 3);
    EXPECT_EQ(r.m_nStartX, 4);
    EXPECT_EQ(r.m_nStartY, 4);
}

// Events with a negative X or Y are removed, and a negative start X becomes 0.
TEST_F(WorldMapTest, ClampRemovesEventsAtNegativeCellsAndFixesANegativeStart) {
    cEdWorldMap m;
    m.m_nStartX = -1;
    m.m_vEvent.push_back(WorldEvent(-1, 0, 1));
    m.m_vEvent.push_back(WorldEvent(2, 2, 2));
    m.m_vEvent.push_back(WorldEvent(0, -5, 3));
    m.Clamp();
    EXPECT_EQ(m.m_nStartX, 0);
    ASSERT_EQ(m.m_vEvent.size(), 1u);
    EXPECT_EQ(m.m_vEvent[0].m_nX, 2);
}

// PutEvent also writes the new position into the event passed in. Putting an event on an occupied
// cell replaces the one there, and passing an element of m_vEvent moves it rather than copying it.
// RemoveEventsAt removes every event on the cell and reports whether there were any. RemoveEvent
// matches by address.
TEST_F(WorldMapTest, PlacingFindingAndRemovingEvents) {
    cEdWorldMap m;
    cEdWorldEvent a = WorldEvent(0, 0, 1), b = WorldEvent(0, 0, 2);
    m.PutEvent(a, 4, 5);
    EXPECT_EQ(a.m_nX, 4);
    EXPECT_EQ(a.m_nY, 5);
    m.PutEvent(b, 4, 5);  // replaces what stood on the cell
    ASSERT_EQ(m.m_vEvent.size(), 1u);
    EXPECT_EQ(m.m_vEvent[0].m_szName, "e2");
    EXPECT_TRUE(m.HasEventAt(4, 5));
    EXPECT_FALSE(m.HasEventAt(5, 4));
    ASSERT_NE(m.FindEventAt(4, 5), nullptr);
    EXPECT_EQ(m.FindEventAt(4, 5)->m_szName, "e2");
    EXPECT_EQ(m.FindEventAt(0, 0), nullptr);

    // A placed event put on another cell moves there.
    m.PutEvent(m.m_vEvent[0], 7, 7);
    ASSERT_EQ(m.m_vEvent.size(), 1u);
    EXPECT_FALSE(m.HasEventAt(4, 5));
    EXPECT_TRUE(m.HasEventAt(7, 7));
    // And put on its own cell it stays once.
    m.PutEvent(m.m_vEvent[0], 7, 7);
    EXPECT_EQ(m.m_vEvent.size(), 1u);

    // Pushed directly to bypass PutEvent's replacement, so two events share one cell.
    m.m_vEvent.push_back(WorldEvent(7, 7, 3));  // a second one on the same cell
    m.m_vEvent.push_back(WorldEvent(1, 1, 4));
    EXPECT_TRUE(m.RemoveEventsAt(7, 7));
    EXPECT_FALSE(m.RemoveEventsAt(7, 7));
    ASSERT_EQ(m.m_vEvent.size(), 1u);
    cEdWorldEvent copy = m.m_vEvent[0];
    EXPECT_FALSE(m.RemoveEvent(&copy));  // an equal copy is not that very event
    EXPECT_TRUE(m.RemoveEvent(&m.m_vEvent[0]));
    EXPECT_TRUE(m.m_vEvent.empty());
}

// The world numbers in use are 1, 2 and 4; the 3 belongs to an event of type 1, which is skipped.
// The lowest free number is therefore 3. Passing an event leaves its own number free, so the event
// holding 2 gets 2. With 1 to 999 all taken the result is 0, and leaving event 500 (which holds
// 501) free gives 501.
TEST_F(WorldMapTest, WorldNumbers) {
    cEdWorldMap m;
    m.m_vEvent.push_back(WorldEvent(1, 1, 1));
    m.m_vEvent.push_back(WorldEvent(2, 1, 2));
    m.m_vEvent.push_back(WorldEvent(3, 1, 4));
    m.m_vEvent.push_back(WorldEvent(4, 1, 3, 1));  // a road's number does not count
    EXPECT_EQ(m.NextWorldNumber(nullptr), 3);
    EXPECT_EQ(m.NextWorldNumber(&m.m_vEvent[1]), 2);

    cEdWorldEvent e = WorldEvent(0, 0, 0);
    e.m_vPage.resize(3);
    e.m_vPage[1].m_nType = 2;
    e.m_vPage[1].m_nWorldNo = 77;
    // The page of type 2 keeps its 77, and the other two pages get the next free number, 3.
    // Leaving event 0 free lets page 0 take 1.
    m.NumberEventPages(e, nullptr);
    EXPECT_EQ(e.m_vPage[0].m_nWorldNo, 3);
    EXPECT_EQ(e.m_vPage[1].m_nWorldNo, 77);
    EXPECT_EQ(e.m_vPage[2].m_nWorldNo, 3);
    m.NumberEventPages(e, &m.m_vEvent[0]);
    EXPECT_EQ(e.m_vPage[0].m_nWorldNo, 1);

    cEdWorldMap full;
    for (int n = 1; n <= 999; n++) full.m_vEvent.push_back(WorldEvent(0, 0, n));
    EXPECT_EQ(full.NextWorldNumber(nullptr), 0);
    EXPECT_EQ(full.NextWorldNumber(&full.m_vEvent[500]), 501);
}

// A file older than kMapVerNeedScore has no score field, so Read sets the score to 0, even over
// the 55 the map held before. A newer file gives 700. The one stored chip replaces the ten a new
// map has.
TEST_F(WorldMapTest, PagesOfVersion208HaveNoScore) {
    for (int v : {kMapVerNeedScore - 1, kMapVerNeedScore}) {
        SCOPED_ROW(v);
        Bytes b;
        b.i32(v);
        b.i32(8).i32(20).i32(15).i32(32).i32(5).i32(1).i32(2).i32(20).i32(1).i32(2).str("w").str("bmp\\b.bmp");
        b.i32(1).i32(3).i32(0).i32(1).i32(6).i32(2).str("").str("x");
        b.i32(32 * 15);
        for (int i = 0; i < 32 * 15; i++) b.i32(0);
        b.i32(1).i32(2).i32(2).i32(3).i32(1).str("ev").i32(1);
        PageBytes(b, v, 0, 5, 700, "一面", "stg4\\a.stg4_646");
        b.i32(1).i32(2).i32(0).i32(0).i32(1).str("t").i32(1);
        PageBytes(b, v, 1, 0, 800, "", "");

        cEdWorldMap m;
        m.m_vEvent.push_back(WorldEvent(1, 1, 1));
        m.m_vEvent[0].m_vPage[0].m_nNeedScore = 55;
        ASSERT_TRUE(ReadFromBytes(m, b.v));
        ASSERT_EQ(m.m_vEvent.size(), 1u);
        const cEdWorldEventPage& p = m.m_vEvent[0].m_vPage[0];
        EXPECT_EQ(p.m_nNeedScore, v < kMapVerNeedScore ? 0 : 700);
        EXPECT_EQ(p.m_nWorldNo, 5);
        EXPECT_EQ(p.m_nNeedCompare, 3);
        EXPECT_EQ(p.m_nNeedValue, -6);
        EXPECT_EQ(p.m_szWorldName, "一面");
        EXPECT_EQ(m.m_vTemplate[0].m_vPage[0].m_nNeedScore, v < kMapVerNeedScore ? 0 : 800);
        EXPECT_EQ(m.m_szBackImage, "bmp\\b.bmp");
        ASSERT_EQ(m.m_vChip.size(), 1u);

        // Written in the current layout, a score set now is kept.
        m.m_vEvent[0].m_vPage[0].m_nNeedScore = 900;
        cEdWorldMap r;
        ASSERT_TRUE(ReadFromBytes(r, WriteToBytes(m)));
        EXPECT_EQ(r.m_vEvent[0].m_vPage[0].m_nNeedScore, 900);
    }
}

TEST_F(WorldMapTest, InconsistentSizesGetAConsistentGrid) {
    struct Case { int w, h, pitch, shift, cells; int wantW, wantH, wantPitch; };
    const Case cases[] = {
        {20, 15, 32, 5, 100, 20, 15, 32},             // too few cells
        {20, 15, 16, 4, 16 * 15, 20, 15, 32},         // pitch below the width
        {0, 15, 1, 0, 0, 1, 15, 1},                   // no width
        {20, -2, 32, 5, 0, 20, 1, 32},                // negative height
        {20, 15, 32, 40, 480, 20, 15, 32},            // a shift no int holds
        {100000, 100000, 131072, 17, 3, 200, 150, 256},  // huge, with a grid of 3 cells
    };
    // Read turns each inconsistent header into a consistent map. Width and height are at least 1,
    // and the pitch is a power of two at least the width that matches its shift; for example,
    // pitch 16 under width 20 becomes 32. The grid is pitch times height, and the start lies
    // inside it. A huge size becomes 200x150 with pitch 256, and the bad size is logged. Each file
    // is still read to its last byte.
    for (auto& c : cases) {
        SCOPED_ROW(std::to_string(c.w) + "x" + std::to_string(c.h));
        Bytes b;
        b.i32(646).i32(8).i32(c.w).i32(c.h).i32(c.pitch).i32(c.shift).i32(9).i32(7).i32(16).i32(0).i32(2).str("").str("");
        b.i32(0).i32(c.cells);
        for (int i = 0; i < c.cells; i++) b.i32(1);
        b.i32(0).i32(0);
        cEdWorldMap m;
        EXPECT_TRUE(ReadFromBytes(m, b.v));
        EXPECT_EQ(m.m_nWidth, c.wantW);
        EXPECT_EQ(m.m_nHeight, c.wantH);
        EXPECT_EQ(m.m_nPitch, c.wantPitch);
        EXPECT_EQ(m.m_nPitch, 1 << m.m_nPitchShift);
        EXPECT_EQ(m.m_vGrid.size(), (size_t)m.m_nPitch * m.m_nHeight);
        EXPECT_LT(m.m_nStartX, m.m_nWidth);
        EXPECT_LT(m.m_nStartY, m.m_nHeight);
    }
    bool logged = false;
    for (auto& l : ReportLines()) logged |= l.find("ワールドマップのサイズが不正です") != std::string::npos;
    EXPECT_TRUE(logged);
}

// Each prefix of a valid file, taken in steps of 5 bytes, leaves the stream marked bad. The grid
// still matches pitch times height, and the map can still be written.
TEST_F(WorldMapTest, CutFilesNeverCrash) {
    cEdWorldMap d;
    d.m_vEvent.push_back(WorldEvent(1, 1, 1));
    std::vector<uint8_t> full = WriteToBytes(d);
    for (size_t len = 4; len < full.size(); len += 5) {
        g_nFileVersion = 646;
        cFileStream in(full.data() + 4, len - 4, "WorldMap.dat");
        cEdWorldMap m;
        m.Read(&in);
        EXPECT_TRUE(in.Bad()) << len;
        EXPECT_EQ(m.m_vGrid.size(), (size_t)m.m_nPitch * m.m_nHeight) << len;
        EXPECT_GT(WriteToBytes(m).size(), 8u);
    }
}

// OptionCount reports 3 entries in each table.
TEST_F(WorldMapTest, OptionTables) {
    EXPECT_EQ(OptionCount(g_szEventType), 3);
    EXPECT_EQ(g_szEventType[2], "壁");
    EXPECT_EQ(OptionCount(g_szClearAction), 3);
    EXPECT_EQ(g_szClearAction[1], "2周目へ突入");
}

// ------------------------------------------------------------------ the editor's state

class WorldMapEditTest : public ScratchTest {
protected:
    // s_pfnFreeMemory is pointed at a lambda that returns s_nFree, so each test decides how much
    // free memory is reported; UINT64_MAX means no limit. The lambda captures nothing, so it
    // converts to the function pointer. TearDown restores the old pointer.
    void SetUp() override {
        ScratchTest::SetUp();
        s_nFree = UINT64_MAX;
        m_pOld = cEdWorldMapEdit::s_pfnFreeMemory;
        cEdWorldMapEdit::s_pfnFreeMemory = [] { return s_nFree; };
    }
    void TearDown() override {
        cEdWorldMapEdit::s_pfnFreeMemory = m_pOld;
        ScratchTest::TearDown();
    }
    // One change of the map, with its undo snapshot taken first as the window does.
    void Change(cEdWorldMapEdit& ed, cEdWorldMap& m, int chip) {
        // Clearing the redo lists after the snapshot mirrors a fresh edit. Chip n sets cell (0, 0)
        // and places an event at (n, 0), so n changes leave n events on distinct cells.
        ed.PushUndo(ed.m_lUndoChips, ed.m_lUndoEvents, m.m_vGrid, m.m_vEvent);
        ed.m_lRedoChips.clear();
        ed.m_lRedoEvents.clear();
        SetCell(m, 0, 0, chip);
        cEdWorldEvent e = WorldEvent(0, 0, chip);
        m.PutEvent(e, chip, 0);
    }
    static uint64_t s_nFree;
    uint64_t (*m_pOld)() = nullptr;
};
uint64_t WorldMapEditTest::s_nFree;

// After four changes only three snapshots are kept, because the oldest is dropped. Undo steps back
// to the states after changes 3, 2 and 1, and a fourth Undo returns 0 without touching the map.
// Redo then restores 2, 3 and 4.
TEST_F(WorldMapEditTest, ThreeLevelsOfUndoAndRedo) {
    cEdWorldMap m;
    auto ed = std::make_unique<cEdWorldMapEdit>();
    ed->Reset(m);
    for (int chip = 1; chip <= 4; chip++) Change(*ed, m, chip);
    EXPECT_EQ(ed->m_lUndoChips.size(), 3u);
    EXPECT_EQ(ed->m_lUndoEvents.size(), 3u);

    // Back through 3, 2, 1; the state before the first change is gone.
    for (int want = 3; want >= 1; want--) {
        SCOPED_ROW(want);
        EXPECT_EQ(ed->Undo(m.m_vGrid, m.m_vEvent), 1);
        EXPECT_EQ(Cell(m, 0, 0), want);
        EXPECT_EQ(m.m_vEvent.size(), (size_t)want);
    }
    EXPECT_EQ(ed->Undo(m.m_vGrid, m.m_vEvent), 0);
    EXPECT_EQ(Cell(m, 0, 0), 1);
    EXPECT_EQ(ed->m_lRedoChips.size(), 3u);

    for (int want = 2; want <= 4; want++) {
        SCOPED_ROW(want);
        EXPECT_EQ(ed->Redo(m.m_vGrid, m.m_vEvent), 1);
        EXPECT_EQ(Cell(m, 0, 0), want);
        EXPECT_EQ(m.m_vEvent.size(), (size_t)want);
    }
    EXPECT_EQ(ed->Redo(m.m_vGrid, m.m_vEvent), 0);
    EXPECT_EQ(ed->m_lUndoChips.size(), 3u);

    // A new change empties the redo side.
    ed->Undo(m.m_vGrid, m.m_vEvent);
    Change(*ed, m, 9);
    EXPECT_TRUE(ed->m_lRedoChips.empty());
    EXPECT_EQ(ed->Redo(m.m_vGrid, m.m_vEvent), 0);
    EXPECT_EQ(Cell(m, 0, 0), 9);
}

// After two changes and one undo, the map holds one event of one page. Its snapshot is 1920 bytes
// of cells plus 76 plus 16, 2012 in all.
TEST_F(WorldMapEditTest, TooLittleMemoryEmptiesEveryList) {
    cEdWorldMap m;
    auto ed = std::make_unique<cEdWorldMapEdit>();
    Change(*ed, m, 1);
    Change(*ed, m, 2);
    EXPECT_EQ(ed->Undo(m.m_vGrid, m.m_vEvent), 1);
    // One snapshot: 480 cells of 4 bytes, one event of one page.
    EXPECT_EQ(cEdWorldMapEdit::SnapshotSize(m.m_vGrid, m.m_vEvent), 480u * 4 + 76 + 16);

    // Free memory equal to the snapshot size is refused, because it must be strictly larger. A
    // refusal empties both the undo and the redo lists.
    s_nFree = cEdWorldMapEdit::SnapshotSize(m.m_vGrid, m.m_vEvent);  // not larger: refused
    EXPECT_EQ(ed->PushUndo(ed->m_lUndoChips, ed->m_lUndoEvents, m.m_vGrid, m.m_vEvent), 0);
    EXPECT_TRUE(ed->m_lUndoChips.empty());
    EXPECT_TRUE(ed->m_lRedoChips.empty());

    // An undo whose redo snapshot does not fit leaves the map as it is.
    s_nFree = UINT64_MAX;
    Change(*ed, m, 3);
    // With only 10 bytes free, Undo cannot store the redo snapshot. It returns 0, leaves the cell
    // at 3 and empties every list.
    s_nFree = 10;
    EXPECT_EQ(ed->Undo(m.m_vGrid, m.m_vEvent), 0);
    EXPECT_EQ(Cell(m, 0, 0), 3);
    EXPECT_TRUE(ed->m_lUndoChips.empty());
    EXPECT_TRUE(ed->m_lUndoEvents.empty());
    EXPECT_TRUE(ed->m_lRedoEvents.empty());
}

// A new editor starts with a 1x1 brush on each palette and no anchor (-1). Reset selects palette 0
// and selection 0, clears the clip flag and the undo lists, and copies template 0 as the current
// one. With no templates, palette 1 gets selection -1 and a 0x0 brush.
TEST_F(WorldMapEditTest, ResetAndPaletteStates) {
    auto ed = std::make_unique<cEdWorldMapEdit>();
    EXPECT_EQ(ed->m_aPaletteState[0].nBrushW, 1);
    EXPECT_EQ(ed->m_aPaletteState[1].nBrushH, 1);
    EXPECT_EQ(ed->m_nAnchorX, -1);

    cEdWorldMap m;
    m.m_vTemplate[0].m_szName = "tmpl";
    ed->m_nPalette = 1;
    ed->m_nSelIndex = 5;
    ed->m_bClipFull = 1;
    ed->m_lUndoChips.push_back(m.m_vGrid);
    ed->m_lUndoEvents.push_back(m.m_vEvent);
    ed->Reset(m);
    EXPECT_EQ(ed->m_nPalette, 0);
    EXPECT_EQ(ed->m_nSelIndex, 0);
    EXPECT_EQ(ed->m_bClipFull, 0);
    EXPECT_EQ(ed->m_nBrushW, 1);
    EXPECT_EQ(ed->m_CurTemplate.m_szName, "tmpl");
    EXPECT_EQ(ed->m_aPaletteState[1].nSelIndex, 0);
    EXPECT_TRUE(ed->m_lUndoChips.empty());

    m.m_vTemplate.clear();
    ed->Reset(m);
    EXPECT_EQ(ed->m_aPaletteState[1].nSelIndex, -1);
    EXPECT_EQ(ed->m_aPaletteState[1].nSelLine, -1);
    EXPECT_EQ(ed->m_aPaletteState[1].nBrushW, 0);
    EXPECT_EQ(ed->m_aPaletteState[1].nBrushH, 0);

    // Switching palettes keeps each one's selection and brush.
    ed->m_nSelIndex = 4;
    ed->m_nBrushW = 3;
    ed->SavePaletteState(0);
    ed->LoadPaletteState(1);
    EXPECT_EQ(ed->m_nSelIndex, -1);
    EXPECT_EQ(ed->m_nBrushW, 0);
    ed->LoadPaletteState(0);
    EXPECT_EQ(ed->m_nSelIndex, 4);
    EXPECT_EQ(ed->m_nBrushW, 3);
    ed->SavePaletteState(2);  // no such palette
    ed->m_bRangeSelect = 1;
    ed->SetFlag(0);
    EXPECT_EQ(ed->m_bRangeSelect, 0);
}

}  // namespace
