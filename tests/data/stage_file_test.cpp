// Stage files: the layout of every version read and written again, the trailer, the held-item
// link, the game's placement form, stage palette files, the repair of broken files and the
// threaded load.
#include "data/data_versions.h"
#include "data/loader_wait.h"
#include "tests/data/record_io.h"
#include "tests/data/stage_fixture.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

// --- a test-side layout of stage files by version

void PutDouble(FieldBytes& f, double d) {
    // Copies the double's bits into an int64, so put writes its bit pattern low byte first, as the
    // reader expects a double.
    int64_t bits;
    memcpy(&bits, &d, 8);
    f.put(bits, 8);
}

Bytes BaseBytes(int v, const cEdStage& s) {
    FieldBytes f;
    auto I = [&](int32_t x) { f.put(x, 4); };
    // A box is two ints, so it counts as two entries.
    auto pair = [&](const int32_t* p) { I(p[0]); I(p[1]); };
    I(s.m_nWidth); I(s.m_nPitch); I(s.m_nPitchShift); I(s.m_nHeight);
    I(s.m_bScrollMinX); I(s.m_bScrollMaxX); I(s.m_bScrollMinY); I(s.m_bScrollMaxY);
    I(s.m_nScrollMinX); I(s.m_nScrollMaxX); I(s.m_nScrollMinY); I(s.m_nScrollMaxY);
    I(s.m_nFrameRate); I(s.m_bTimeLimit); I(s.m_nTimeLimit); I(s.m_nWarnTime);
    I(s.m_bAutoScrollX); I(s.m_bAutoScrollY); I(s.m_nAutoScrollSpeedX); I(s.m_nAutoScrollSpeedY);
    PutDouble(f, s.m_dGravitySetting);
    I(s.m_nHitLevel); I(s.m_nShotHitPrecision); I(s.m_nBgm);
    if (v >= kStgVerBgmLoop) I(s.m_bBgmLoop);
    if (v >= kStgVerBgmKeep) I(s.m_bBgmKeep);
    I(s.m_bUseZ); I(s.m_bStockLoad); I(s.m_bStockSave);
    if (v >= kStgVerShowStatus) I(s.m_bShowStatus);
    if (v >= kStgVerSkipClearWait) I(s.m_bSkipClearWait);
    I(s.m_bShowStageX);
    if (v >= kStgVerShowReady) I(s.m_bShowReady);
    I(s.m_bShowClear); I(s.m_bShowGameOver);
    // Hero and enemy boxes 0 and 1 came in at kStgVerFirstBoxes and box 3 at kStgVerFourthBox. Box
    // 2 is in every layout, and so are hero boxes 4 and 5 and enemy box 4.
    if (v >= kStgVerFirstBoxes) { pair(s.m_aHeroBox[0]); pair(s.m_aHeroBox[1]); }
    pair(s.m_aHeroBox[2]);
    if (v >= kStgVerFourthBox) pair(s.m_aHeroBox[3]);
    pair(s.m_aHeroBox[4]); pair(s.m_aHeroBox[5]);
    if (v >= kStgVerFirstBoxes) { I(s.m_aHeroBoxPos[0]); I(s.m_aHeroBoxPos[1]); }
    if (v >= kStgVerFourthBox) { I(s.m_aHeroBoxPos[2]); I(s.m_aHeroBoxPos[3]); }
    if (v >= kStgVerFirstBoxes) I(s.m_aHeroBoxShow[0]);
    I(s.m_aHeroBoxShow[1]); I(s.m_aHeroBoxShow[2]); I(s.m_aHeroBoxShow[3]);
    if (v >= kStgVerFirstBoxes) I(s.m_aHeroBoxColour[0]);
    I(s.m_aHeroBoxColour[1]); I(s.m_aHeroBoxColour[2]); I(s.m_aHeroBoxColour[3]);
    if (v >= kStgVerFirstBoxes) { pair(s.m_aEnemyBox[0]); pair(s.m_aEnemyBox[1]); }
    pair(s.m_aEnemyBox[2]);
    if (v >= kStgVerFourthBox) pair(s.m_aEnemyBox[3]);
    pair(s.m_aEnemyBox[4]);
    if (v >= kStgVerFirstBoxes) { I(s.m_aEnemyBoxPos[0]); I(s.m_aEnemyBoxPos[1]); }
    if (v >= kStgVerFourthBox) { I(s.m_aEnemyBoxPos[2]); I(s.m_aEnemyBoxPos[3]); }
    for (int i = 0; i < 5; i++) pair(s.m_aOtherBox[i]);
    I(s.m_nUndoLevels);
    I(s.m_nPixelWidth); I(s.m_nPixelHeight); I(s.m_nFrameFactor);
    PutDouble(f, s.m_dFrameScale); PutDouble(f, s.m_dFrameScaleSq); PutDouble(f, s.m_dSpeedLimitFrame);
    PutDouble(f, s.m_dGravity); PutDouble(f, s.m_dSpeedLimit);
    I(s.m_nFrameFactor8); I(s.m_bNoDamageOffscreen);
    I(s.m_nImmuneTimePlayer); I(s.m_nInvincibleTimePlayer); I(s.m_nImmuneTimeComputer); I(s.m_nInvincibleTimeComputer);
    Bytes b;
    b.i32(f.count).raw(f.v).i32(1).str(s.m_strName);
    return b;
}

// Before kStgVerVanishSides an area holds only its left flag and four numbers (5 entries); from
// that version on it holds all four flags (8 entries). A zero string count ends it.
Bytes VanishBytes(int v, const cEdVanishArea& a) {
    Bytes b;
    b.i32(v >= kStgVerVanishSides ? 8 : 5).i32(a.m_bLeft);
    if (v >= kStgVerVanishSides) b.i32(a.m_bRight).i32(a.m_bTop).i32(a.m_bBottom);
    b.i32(a.m_nLeft).i32(a.m_nRight).i32(a.m_nTop).i32(a.m_nBottom).i32(0);
    return b;
}

// Before kStgVerBackScroll, two placeholder ints stand where the scroll fields go. Below
// kStgVerBackAutoPos, from kStgVerBackScroll on, two more stand where the auto positions go.
// ExpectedAfterRead gives defaults for those fields, so the reader has to skip the placeholders,
// and their distinct values 1000 to 1003 would show if any were taken as data.
Bytes BackBytes(int v, const cEdStageBack& k) {
    FieldBytes f;
    if (v >= kStgVerBackAutoPos) f.put(k.m_bShowAtStart, 4);
    f.put(k.m_bUseColour, 4).put(k.m_nColour, 4).put(k.m_bFront, 4);
    if (v >= kStgVerBackScroll) {
        PutDouble(f, k.m_dScrollX);
        PutDouble(f, k.m_dScrollY);
        f.put(k.m_bAutoScrollX, 4).put(k.m_bAutoScrollY, 4);
    } else {
        f.put(1000, 4).put(1001, 4);  // dropped on reading
    }
    if (v >= kStgVerBackAutoPos) {
        PutDouble(f, k.m_dAutoPosX);
        PutDouble(f, k.m_dAutoPosY);
    } else if (v >= kStgVerBackScroll) {
        f.put(1002, 4).put(1003, 4);
    }
    Bytes b;
    b.i32(f.count).raw(f.v).i32(1).str(k.m_strImage);
    return b;
}

// Takes the record by value, so a temporary or const record can be passed on to WrittenBytes,
// which needs one it can write.
template <class T>
std::vector<uint8_t> RecordBytes(T r) {
    return WrittenBytes(r);
}

struct Sections {
    Bytes palette;  // three lists
    Bytes layers;   // three placement sections
};

// Assembles a whole stage file of version v in order: version, base part, ranking count and
// entries, the five vanish areas, the caller's palette and layer sections, backgrounds, and
// variable names (each a record with no fields and one string). From kStgVerTrailer on, the
// trailer int follows, and a caller can pass another value to make a broken file.
std::vector<uint8_t> StageFileBytes(int v, const cEdStage& s, const Sections& sec, int32_t trailer = kStageTrailer) {
    Bytes b;
    b.i32(v).raw(BaseBytes(v, s));
    b.i32((int32_t)s.m_vRanking.size());
    for (int32_t r : s.m_vRanking) b.i32(r);
    for (auto& a : s.m_VanishArea) b.raw(VanishBytes(v, a));
    b.raw(sec.palette).raw(sec.layers);
    b.i32((int32_t)s.m_vBack.size());
    for (auto& k : s.m_vBack) b.raw(BackBytes(v, k));
    b.i32((int32_t)s.m_vVarName.size());
    for (auto& n : s.m_vVarName) b.i32(0).i32(1).str(n.m_strName);
    if (v >= kStgVerTrailer) b.i32(trailer);
    return b;
}

// A stage whose settings all differ from the defaults and from the upgrade values.
cEdStage SourceStage() {
    cEdStage s;
    s.m_strName = "テスト面";
    s.m_bScrollMinX = 1; s.m_bScrollMaxX = 0; s.m_bScrollMinY = 1; s.m_bScrollMaxY = 1;
    s.m_nScrollMinX = 0; s.m_nScrollMaxX = 17; s.m_nScrollMinY = 0; s.m_nScrollMaxY = 13;
    s.m_nFrameRate = 45; s.m_bTimeLimit = 1; s.m_nTimeLimit = 150; s.m_nWarnTime = 25;
    s.m_bAutoScrollX = 1; s.m_bAutoScrollY = 0; s.m_nAutoScrollSpeedX = -30; s.m_nAutoScrollSpeedY = 40;
    s.m_dGravitySetting = 0.5;
    s.m_nHitLevel = 12;
    s.SetHitLevel(12);
    s.m_nFrameFactor6 = 0;  // not on file
    s.m_nShotHitPrecision = 3;
    s.m_nBgm = 2; s.m_bBgmLoop = 0; s.m_bBgmKeep = 1;
    s.m_bUseZ = 0; s.m_bStockLoad = 1; s.m_bStockSave = 1;
    s.m_bShowStatus = 0; s.m_bSkipClearWait = 1; s.m_bShowStageX = 1; s.m_bShowReady = 1;
    s.m_bShowClear = 0; s.m_bShowGameOver = 0;
    for (int i = 0; i < 6; i++) { s.m_aHeroBox[i][0] = 40 + 2 * i; s.m_aHeroBox[i][1] = 41 + 2 * i; }
    for (int i = 0; i < 5; i++) {
        s.m_aEnemyBox[i][0] = 60 + 2 * i; s.m_aEnemyBox[i][1] = 61 + 2 * i;
        s.m_aOtherBox[i][0] = 80 + 2 * i; s.m_aOtherBox[i][1] = 81 + 2 * i;
    }
    // These per-box values differ from the ones that ExpectedAfterRead gives an old file.
    const int32_t heroPos[4] = {1, 1, 1, 1}, show[4] = {2, 1, 2, 1}, colour[4] = {3, 4, 6, 7}, enemyPos[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; i++) {
        s.m_aHeroBoxPos[i] = heroPos[i];
        s.m_aHeroBoxShow[i] = show[i];
        s.m_aHeroBoxColour[i] = colour[i];
        s.m_aEnemyBoxPos[i] = enemyPos[i];
    }
    s.m_nUndoLevels = 4;
    s.m_bNoDamageOffscreen = 0;
    s.m_nImmuneTimePlayer = 11; s.m_nInvincibleTimePlayer = 12;
    s.m_nImmuneTimeComputer = 13; s.m_nInvincibleTimeComputer = 14;
    s.m_vRanking = {1, 0, 1, 1, 0};
    // Each area gets flags 1, 0, 1, 0 and numbers i+1 to i+4, so no two areas are alike.
    for (int i = 0; i < 5; i++) s.m_VanishArea[i].Set(1, 0, 1, 0, i + 1, i + 2, i + 3, i + 4);
    s.m_vBack.assign(1, cEdStageBack());
    cEdStageBack& k = s.m_vBack[0];
    k.m_bShowAtStart = 0; k.m_bUseColour = 1; k.m_nColour = 100; k.m_bFront = 1;
    k.m_dScrollX = 0.25; k.m_dScrollY = -0.5; k.m_bAutoScrollX = 1; k.m_bAutoScrollY = 1;
    k.m_strImage = "bg.bmp"; k.m_dAutoPosX = 3.5; k.m_dAutoPosY = 4.5;
    s.m_vVarName.resize(2);
    s.m_vVarName[1].m_strName = "鍵";
    return s;
}

// What reading the source stage from a file of version v gives.
cEdStage ExpectedAfterRead(int v, const cEdStage& src) {
    // Starts from the source and, gate by gate, overrides what a file of version v cannot hold
    // with what the reader puts there.
    cEdStage e = src;
    cEdStage fresh;
    // Before the fourth box, box 3 takes box 2's size, and positions 2 and 3 become 0.
    if (v < kStgVerFourthBox) {
        e.m_aHeroBox[3][0] = e.m_aHeroBox[2][0]; e.m_aHeroBox[3][1] = e.m_aHeroBox[2][1];
        e.m_aEnemyBox[3][0] = e.m_aEnemyBox[2][0]; e.m_aEnemyBox[3][1] = e.m_aEnemyBox[2][1];
        e.m_aHeroBoxPos[2] = e.m_aHeroBoxPos[3] = 0;
        e.m_aEnemyBoxPos[2] = e.m_aEnemyBoxPos[3] = 0;
    }
    if (v < kStgVerBgmLoop) e.m_bBgmLoop = 1;
    // GateFile stores three entries for such versions, and the read pads them to five with zeros,
    // so {1, 0, 1} becomes {1, 0, 1, 0, 0}.
    if (v < kStgVerRankHpSp) e.m_vRanking = {1, 0, 1, 0, 0};
    if (v < kStgVerShowStatus) e.m_bShowStatus = 1;
    if (v < kStgVerSkipClearWait) e.m_bSkipClearWait = 0;
    if (v < kStgVerBgmKeep) e.m_bBgmKeep = 0;
    // These are the fixed sizes, positions, visibility and colour that the reader gives boxes 0
    // and 1 when the file lacks them.
    if (v < kStgVerFirstBoxes) {
        e.m_aHeroBox[0][0] = 16; e.m_aHeroBox[0][1] = 24; e.m_aHeroBox[1][0] = 16; e.m_aHeroBox[1][1] = 16;
        e.m_aHeroBoxPos[0] = 1; e.m_aHeroBoxPos[1] = 0; e.m_aHeroBoxShow[0] = 0; e.m_aHeroBoxColour[0] = 5;
        e.m_aEnemyBox[0][0] = 16; e.m_aEnemyBox[0][1] = 30; e.m_aEnemyBox[1][0] = 16; e.m_aEnemyBox[1][1] = 30;
        e.m_aEnemyBoxPos[0] = 1; e.m_aEnemyBoxPos[1] = 1;
    }
    if (v < kStgVerShowReady) e.m_bShowReady = 0;
    // Only the left flag is on file, so the other three flags keep a fresh area's values.
    if (v < kStgVerVanishSides) {
        for (int i = 0; i < 5; i++) {
            e.m_VanishArea[i].m_bRight = fresh.m_VanishArea[i].m_bRight;
            e.m_VanishArea[i].m_bTop = fresh.m_VanishArea[i].m_bTop;
            e.m_VanishArea[i].m_bBottom = fresh.m_VanishArea[i].m_bBottom;
        }
    }
    cEdStageBack def;
    cEdStageBack& k = e.m_vBack[0];
    if (v < kStgVerBackAutoPos) {
        k.m_bShowAtStart = def.m_bShowAtStart;
        k.m_dAutoPosX = def.m_dAutoPosX;
        k.m_dAutoPosY = def.m_dAutoPosY;
    }
    if (v < kStgVerBackScroll) {
        k.m_dScrollX = def.m_dScrollX;
        k.m_dScrollY = def.m_dScrollY;
        k.m_bAutoScrollX = k.m_bAutoScrollY = 0;
    }
    return e;
}

cEdBlock PaletteBlock() {
    cEdBlock b = Placed<cEdBlock>(3, "p1");
    b.m_nFrame = 2;
    return b;
}

cEdBlock LayerBlock() {
    cEdBlock b = Placed<cEdBlock>(5, "b");
    b.m_nX = 3;
    b.m_nY = 2;
    return b;
}

// The palette and layers of the gate files: two blocks in the palette (entry 0 is made anew on
// reading), empty chara and item lists, one block at column 3, row 2 (cell 2 * 32 + 3 = 67).
Sections GateFileSections() {
    Sections s;
    cEdBlock p0 = Placed<cEdBlock>(9, "p0");
    // The palette section is a block count of 2 with two records, then zero counts for charas and
    // items. The layer section is one block at cell 67, then zero counts for the chara and item
    // layers.
    s.palette.i32(2).raw(RecordBytes(p0)).raw(RecordBytes(PaletteBlock())).i32(0).i32(0);
    s.layers.i32(1).i32(67).raw(RecordBytes(LayerBlock())).i32(0).i32(0);
    return s;
}

// What the stage writes after reading them: entry 0 a default record, and two entries in every
// list of the palette.
Sections GateWrittenSections() {
    Sections s;
    // The empty chara and item lists come back with two default entries each, and block entry 0 is
    // a default record in place of "p0".
    s.palette.i32(2).raw(RecordBytes(cEdBlock())).raw(RecordBytes(PaletteBlock()));
    s.palette.i32(2).raw(RecordBytes(cEdChara())).raw(RecordBytes(cEdChara()));
    s.palette.i32(2).raw(RecordBytes(cEdItem())).raw(RecordBytes(cEdItem()));
    s.layers.i32(1).i32(67).raw(RecordBytes(LayerBlock())).i32(0).i32(0);
    return s;
}

// Reads bytes as a stage file into s (made live for the read); true when read whole.
bool ReadStage(cEdStage& s, const std::vector<uint8_t>& bytes) {
    PutFile("stage.bin", bytes);
    // The file is opened through cDataRecord::FileOpenRead, the same way the program opens data
    // files.
    cFileStream* fp = cDataRecord::FileOpenRead("stage.bin");
    if (!fp) return false;
    {
        // The scope makes s the live stage only while Read runs, and it ends before the stream is
        // examined.
        cLiveStageScope live(&s);
        s.Read(fp);
    }
    // Whole means the stream had no error and every byte was consumed, so a file with bytes left
    // over fails just as a cut one does.
    bool whole = !fp->Bad() && fp->Left() == 0;
    cDataRecord::FileClose(fp);
    return whole;
}

// Writes s in the current layout behind a version header, as StageFileBytes starts with one. s is
// live while Write runs, and Write may change s itself, as the held-item link and the cell stamp
// of later tests show.
std::vector<uint8_t> WrittenStage(cEdStage& s) {
    cFileStream out("memory");
    out.WriteInt(kDataVersion);
    cLiveStageScope live(&s);
    s.Write(&out);
    return out.Bytes();
}

// The versions the layout tests read: each gate of the stage list and the version before it,
// and the current version and the one before.
std::vector<int> GateVersions() {
    std::vector<int> v;
    for (const VERSION_GATE& g : kStageVersions) {
        v.push_back(g.nVersion - 1);
        v.push_back(g.nVersion);
    }
    v.push_back(kDataVersion - 1);
    v.push_back(kDataVersion);
    // Sorting and removing repeats reads each version once when one gate directly follows another:
    // gates g and g + 1 give g - 1, g, g, g + 1, which end up as g - 1, g, g + 1.
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
}

// A file of version v: the source stage in that version's layout, with the gate sections.
std::vector<uint8_t> GateFile(int v, int32_t trailer = kStageTrailer) {
    cEdStage file = SourceStage();
    // The ranking held three entries before kStgVerRankHpSp.
    if (v < kStgVerRankHpSp) file.m_vRanking = {1, 0, 1};
    return StageFileBytes(v, file, GateFileSections(), trailer);
}

// The bytes with another version in their header.
std::vector<uint8_t> WithVersion(std::vector<uint8_t> b, int32_t v) {
    // The bytes need at least four; only the header changes, so the body keeps the layout of the
    // version it was made for.
    memcpy(b.data(), &v, 4);
    return b;
}

TEST_F(StageTest, EveryLayoutIsReadAndWrittenAgainInTheCurrentOne) {
    const cEdStage src = SourceStage();
    for (int v : GateVersions()) {
        SCOPED_ROW(v);
        // A trailer from before the check is read but not examined.
        std::vector<uint8_t> bytes = GateFile(v, v < kStgVerTrailerChecked ? 0 : kStageTrailer);
        cEdStage s;
        // The wheel direction is not in BaseBytes at all. A file from kStgVerWheelDir on leaves
        // the 1 set here, while an older file resets it to 0.
        s.m_nWheelDir = 1;
        ASSERT_TRUE(ReadStage(s, bytes));
        EXPECT_EQ(s.m_nWheelDir, v < kStgVerWheelDir ? 0 : 1);
        EXPECT_EQ(s.m_vRanking.size(), 5u);
        // Cell 67 is column 3, row 2 with a pitch of 32.
        EXPECT_EQ(s.m_vBlock[67].m_nGraphic, 5);
        // Palette entry 0 is made anew, so the file's "p0" is gone while entry 1 keeps "p1".
        EXPECT_EQ(s.m_vPltBlock[0].m_szName, "");
        EXPECT_EQ(s.m_vPltBlock[1].m_szName, "p1");
        cEdStage want = ExpectedAfterRead(v, src);
        EXPECT_EQ(s.m_bBgmLoop, want.m_bBgmLoop);
        EXPECT_EQ(s.m_aHeroBox[3][1], want.m_aHeroBox[3][1]);
        EXPECT_EQ(s.m_aEnemyBoxPos[0], want.m_aEnemyBoxPos[0]);
        // Every layout, read and written again, must give exactly the current file of the expected
        // stage.
        EXPECT_EQ(WrittenStage(s), StageFileBytes(kDataVersion, want, GateWrittenSections()));
    }
}

TEST_F(StageTest, GateTableCoversEveryVersionTest) {
    // The layouts this test knows must be what the stage registers: at every gate the number
    // of entries of the base part matches.
    for (int v : GateVersions()) {
        SCOPED_ROW(v);
        cEdStage s;
        // DeclareFields(v) registers the fields of version v. The count that BaseBytes writes
        // first must match it, or the test's layout and the reader's disagree.
        s.DeclareFields(v);
        Bytes b = BaseBytes(v, s);
        int32_t n;
        memcpy(&n, b.v.data(), 4);
        EXPECT_EQ((size_t)n, s.m_Field.size());
    }
}

// One row per gate of the stage list: what a file shows of the gate, which differs between the
// version before it and its own. A gate added to the list without a row here fails.
TEST_F(StageTest, EveryGateOfTheStageListHasARowThatSeesIt) {
    // The stage read from the gate file of version v, its wheel direction set beforehand.
    auto read = [](int v) {
        auto s = std::make_unique<cEdStage>();
        // The wheel direction is set to 1 so that its row sees 0 before the gate and 1 from it.
        s->m_nWheelDir = 1;
        EXPECT_TRUE(ReadStage(*s, GateFile(v)));
        return s;
    };
    struct Row {
        int gate;
        std::function<int(int v)> seen;
    };
    // Each row returns a value that differs between a file one version before its gate and one at
    // the gate, as ExpectedAfterRead lays out.
    const Row rows[] = {
        {kStgVerBackScroll, [&](int v) { return read(v)->m_vBack[0].m_bAutoScrollX; }},
        {kStgVerBackAutoPos, [&](int v) { return read(v)->m_vBack[0].m_bShowAtStart; }},
        {kStgVerVanishSides, [&](int v) { return read(v)->m_VanishArea[0].m_bTop; }},
        {kStgVerFourthBox, [&](int v) { return read(v)->m_aHeroBox[3][1]; }},
        {kStgVerBgmLoop, [&](int v) { return read(v)->m_bBgmLoop; }},
        // A file that ends with a trailer is read whole only from the gate on.
        {kStgVerTrailer,
         [](int v) {
             // Before the gate the reader expects no trailer, so its four bytes are left unread
             // and ReadStage gives 0.
             cEdStage s;
             return (int)ReadStage(s, WithVersion(GateFile(kStgVerTrailer), v));
         }},
        // A file whose trailer is wrong is broken only from the gate on.
        {kStgVerTrailerChecked, [](int v) { return StageFileState(GateFile(v, 0)); }},
        {kStgVerRankHpSp, [&](int v) { return read(v)->m_vRanking[3]; }},
        {kStgVerShowStatus, [&](int v) { return read(v)->m_bShowStatus; }},
        {kStgVerSkipClearWait, [&](int v) { return read(v)->m_bSkipClearWait; }},
        {kStgVerBgmKeep, [&](int v) { return read(v)->m_bBgmKeep; }},
        {kStgVerFirstBoxes, [&](int v) { return read(v)->m_aHeroBox[0][0]; }},
        {kStgVerWheelDir, [&](int v) { return read(v)->m_nWheelDir; }},
        {kStgVerShowReady, [&](int v) { return read(v)->m_bShowReady; }},
    };
    // The loop runs over the gate list, so a gate without a row fails the ASSERT, and a row whose
    // value is the same on both sides of its gate fails the EXPECT.
    for (const VERSION_GATE& g : kStageVersions) {
        SCOPED_ROW(g.szName);
        auto row = std::find_if(std::begin(rows), std::end(rows), [&](const Row& r) { return r.gate == g.nVersion; });
        ASSERT_NE(row, std::end(rows)) << g.szName << " has no row";
        EXPECT_NE(row->seen(g.nVersion - 1), row->seen(g.nVersion));
    }
}

TEST_F(StageTest, EmptyStageWritesThreeZeroCountsAndTheTrailer) {
    // g_Stage is used as the fixture leaves it, with nothing placed.
    cEdStage& s = g_Stage;
    ASSERT_EQ(s.Save("empty.stg4_646"), 1);
    std::vector<uint8_t> bytes = FileBytes("empty.stg4_646");
    ASSERT_GE(bytes.size(), 4u);
    int32_t trailer;
    memcpy(&trailer, bytes.data() + bytes.size() - 4, 4);
    EXPECT_EQ(trailer, kStageTrailer);

    Sections sec;
    // The saved palette holds two default entries per list, the entries that Validate gives empty
    // lists.
    sec.palette.i32(2).raw(RecordBytes(cEdBlock())).raw(RecordBytes(cEdBlock()));
    sec.palette.i32(2).raw(RecordBytes(cEdChara())).raw(RecordBytes(cEdChara()));
    sec.palette.i32(2).raw(RecordBytes(cEdItem())).raw(RecordBytes(cEdItem()));
    sec.layers.i32(0).i32(0).i32(0);
    EXPECT_EQ(bytes, StageFileBytes(kDataVersion, s, sec));

    cEdStage back;
    // The stage read into is 40 by 40 and holds a block. This shows that the read resizes it to
    // the file's stage, 20 wide with a pitch of 32 and 15 rows (32 * 15 = 480 cells), and clears
    // every placement.
    back.SetSize(40, 40, 0, 0);
    back.m_vBlock[3].m_nGraphic = 1;
    ASSERT_TRUE(ReadStage(back, bytes));
    EXPECT_EQ(back.m_vBlock.size(), 480u);
    EXPECT_EQ(back.m_vChara.size(), 480u);
    for (auto& b : back.m_vBlock) EXPECT_EQ(b.m_nGraphic, 0);
}

TEST_F(StageTest, OneBlockIsWrittenWithItsCellIndex) {
    cEdStage& s = g_Stage;
    s.m_vBlock[(size_t)s.CellIndex(3, 2)] = Placed<cEdBlock>(7);
    ASSERT_EQ(s.Save("one.stg4_646"), 1);
    ASSERT_EQ(s.SavePalette("one.plt4"), 1);
    std::vector<uint8_t> stage = FileBytes("one.stg4_646"), palette = FileBytes("one.plt4");
    // The palette section of a stage is a palette file without its header.
    size_t at = 4 + BaseBytes(kDataVersion, s).v.size() + 4 + 5 * 4 + 5 * 40;
    ASSERT_GT(stage.size(), at + palette.size());
    EXPECT_TRUE(std::equal(palette.begin() + 4, palette.end(), stage.begin() + (long)at));
    // Skipping the palette section (the palette file less its 4-byte header) reaches the block
    // layer's count and first cell.
    at += palette.size() - 4;
    int32_t count, cell;
    memcpy(&count, stage.data() + at, 4);
    memcpy(&cell, stage.data() + at + 4, 4);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(cell, 67);
    EXPECT_EQ(s.m_vBlock[67].m_nX, 3);  // the writer stamps the cell
    EXPECT_EQ(s.m_vBlock[67].m_nY, 2);
}

// A stage with every kind of content, for round trips.
void Populate(cEdStage& s) {
    s.m_strName = "満載";
    // A width of 45 needs a pitch of 64 (checked after the load), so cells and padding differ from
    // the default.
    s.SetSize(45, 20, 0, 0);
    s.m_vPltBlock.resize(3);
    s.m_vPltBlock[2] = Placed<cEdBlock>(4, "pb");
    s.m_vPltChara.resize(3);
    s.m_vPltChara[2] = Placed<cEdChara>(5, "pc");
    s.m_vPltChara[2].m_vFlow.resize(2);
    s.m_vPltItem.resize(2);
    s.m_vPltItem[1] = Placed<cEdItem>(6, "pi");
    s.m_vPltItem[1].m_vCommand.resize(1);
    for (int y = 0; y < s.m_nHeight; y++)
        for (int x = 0; x < s.m_nWidth; x++) {
            size_t i = (size_t)s.CellIndex(x, y);
            // Blocks fill every third diagonal, and their graphic follows x.
            if ((x + y) % 3 == 0) s.m_vBlock[i] = Placed<cEdBlock>(1 + x, "blk");
            // Charas go where x*y leaves 1 modulo 7, such as (1,1). They inherit from stage
            // palette entry 2 with only flag 0, the name, set.
            if ((x * y) % 7 == 1) {
                s.m_vChara[i] = Placed<cEdChara>(2 + y);
                s.m_vChara[i].m_nInheritKind = kInheritStage;
                s.m_vChara[i].m_nInheritIndex = 2;
                s.m_vChara[i].m_bbInherit[0] = 1;  // the name
            }
            if ((x + 2 * y) % 5 == 0) s.m_vItem[i] = Placed<cEdItem>(3);
        }
    // The hero sits at (0,0), which is also the first placement in row-major order.
    s.m_vChara[(size_t)s.CellIndex(0, 0)] = Hero(9);
    s.m_vBack.resize(3);
    s.m_vBack[1].m_strImage = "山.bmp";
    // Index 254 fills the last of the 255 variable names.
    s.m_vVarName[254].m_strName = "最後";
}

TEST_F(StageTest, WrittenStageReadsBackByteForByte) {
    Populate(g_Stage);
    ASSERT_EQ(g_Stage.Save("full.stg4_646"), 1);
    std::vector<uint8_t> first = FileBytes("full.stg4_646");
    int32_t trailer;
    memcpy(&trailer, first.data() + first.size() - 4, 4);
    EXPECT_EQ(trailer, kStageTrailer);

    g_Stage.Reset();
    ASSERT_EQ(g_Stage.Load("full.stg4_646"), 1);
    EXPECT_TRUE(cDataRecord::LastReadComplete());
    EXPECT_EQ(g_Stage.m_nWidth, 45);
    EXPECT_EQ(g_Stage.m_nPitch, 64);
    // The chara at (1,1) was placed with only a graphic, and its name comes from palette entry 2
    // after the load.
    EXPECT_EQ(g_Stage.m_vChara[(size_t)g_Stage.CellIndex(1, 1)].m_szName, "pc");  // inherited
    ASSERT_EQ(g_Stage.Save("again.stg4_646"), 1);
    // Saving the loaded stage again must give the same bytes, so the load neither loses nor adds
    // anything.
    EXPECT_EQ(FileBytes("again.stg4_646"), first);
}

TEST_F(StageTest, HeldItemLinkNamesTheItemsPlace) {
    struct Case {
        const char* name;
        int control, hold;
        bool itemBelow;
        int32_t want;
    };
    const Case cases[] = {
        {"computer holding", 1, 1, true, 2},
        {"nothing below", 1, 1, false, -1},
        {"not holding", 1, 0, true, -1},
        {"player", 0, 1, true, -1},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.name);
        cEdStage& s = g_Stage;
        s.Reset();
        // Items at (1,0), (8,3), (4,5) and (9,9) take places 0, 1, 2 and 3 in row-major order, so
        // the item in the chara's cell (4,5) is at place 2. When itemBelow is false, the chara's
        // cell holds no item.
        s.m_vItem[(size_t)s.CellIndex(1, 0)] = Placed<cEdItem>(2);
        s.m_vItem[(size_t)s.CellIndex(8, 3)] = Placed<cEdItem>(2);
        if (c.itemBelow) s.m_vItem[(size_t)s.CellIndex(4, 5)] = Placed<cEdItem>(2);
        s.m_vItem[(size_t)s.CellIndex(9, 9)] = Placed<cEdItem>(2);
        cEdChara ch = Placed<cEdChara>(3);
        ch.m_nControl = (int8_t)c.control;
        ch.m_bHoldItem = (int8_t)c.hold;
        ch.m_nHeldItem = 77;
        s.m_vChara[(size_t)s.CellIndex(4, 5)] = ch;
        // Writing sets the held-item link in g_Stage itself, replacing the 77. A computer chara
        // (control 1) that holds an item with an item in its own cell gets that item's place;
        // every other case gets -1.
        WrittenStage(s);
        EXPECT_EQ(s.m_vChara[(size_t)s.CellIndex(4, 5)].m_nHeldItem, c.want);

        // The game finds the item by that place in its flat list.
        cEdStage game(kStageFlat);
        // In the flat form the one chara and the items come as lists, and the link must index the
        // item at (4,5).
        ASSERT_TRUE(ReadStage(game, WrittenStage(s)));
        ASSERT_EQ(game.m_vChara.size(), 1u);
        if (c.want >= 0) {
            ASSERT_LT((size_t)c.want, game.m_vItem.size());
            EXPECT_EQ(game.m_vItem[(size_t)c.want].m_nX, 4);
            EXPECT_EQ(game.m_vItem[(size_t)c.want].m_nY, 5);
        }
    }
}

TEST_F(StageTest, GameReadsPlacementsAsFlatListsAndWritesThemWithCellZero) {
    Populate(g_Stage);
    std::vector<uint8_t> editorFile = WrittenStage(g_Stage);
    cEdStage game(kStageFlat);
    ASSERT_TRUE(ReadStage(game, editorFile));
    size_t blocks = 0;
    // The flat form holds only filled placements, so the count is taken over the filled cells.
    for (auto& b : g_Stage.m_vBlock) blocks += b.m_nGraphic != 0;
    ASSERT_EQ(game.m_vBlock.size(), blocks);
    EXPECT_TRUE(game.m_vVarName.size() == 255u);
    // Row-major order, the cell in the record.
    size_t k = 0;
    for (int y = 0; y < g_Stage.m_nHeight; y++)
        for (int x = 0; x < g_Stage.m_nWidth; x++) {
            if (g_Stage.m_vBlock[(size_t)g_Stage.CellIndex(x, y)].m_nGraphic == 0) continue;
            ASSERT_LT(k, game.m_vBlock.size());
            EXPECT_EQ(game.m_vBlock[k].m_nX, x);
            EXPECT_EQ(game.m_vBlock[k].m_nY, y);
            k++;
        }
    // The hero from (0,0) comes first in the flat list.
    EXPECT_EQ(game.FindHeroIndex(), 0);

    // The game's form: cell index 0 everywhere, read back the same.
    std::vector<uint8_t> gameFile = WrittenStage(game);
    cEdStage again(kStageFlat);
    ASSERT_TRUE(ReadStage(again, gameFile));
    EXPECT_EQ(WrittenStage(again), gameFile);
    // The flat form writes cell 0 for each placement, so its file keeps the editor file's size but
    // not its bytes, and it reads back to the same bytes.
    EXPECT_EQ(gameFile.size(), editorFile.size());
    EXPECT_NE(gameFile, editorFile);
}

TEST_F(StageTest, TwoObjectFormTakesSettingsFromOneAndPlacementsFromTheOther) {
    cEdStage settings(kStageFlat), play(kStageFlat);
    Populate(g_Stage);
    ASSERT_TRUE(ReadStage(play, WrittenStage(g_Stage)));
    settings.CopySettings(play, true);
    settings.m_nTimeLimit = 999;
    settings.m_vBack.resize(5);
    play.m_nTimeLimit = 1;
    play.m_vBlock.erase(play.m_vBlock.begin());  // taken during play
    play.m_vChara[0].m_nHeldItem = 12345;         // nothing is linked
    cFileStream out("memory");
    out.WriteInt(kDataVersion);
    // WriteTwoObject takes the settings (time limit, backgrounds) from the first object and the
    // palettes and placements from the second, and ends with the trailer.
    cEdStage::WriteTwoObject(&out, settings, play);
    const std::vector<uint8_t> bytes = out.Bytes();
    int32_t trailer;
    memcpy(&trailer, bytes.data() + bytes.size() - 4, 4);
    EXPECT_EQ(trailer, kStageTrailer);

    cEdStage replay(kStageFlat);
    ASSERT_TRUE(ReadStage(replay, bytes));
    EXPECT_EQ(replay.m_nTimeLimit, 999);
    EXPECT_EQ(replay.m_vBack.size(), 5u);
    EXPECT_EQ(replay.m_vBlock.size(), play.m_vBlock.size());
    // The held item is written as it stands, with no link worked out.
    EXPECT_EQ(replay.m_vChara[0].m_nHeldItem, 12345);
    EXPECT_EQ(replay.m_vPltChara.size(), play.m_vPltChara.size());
}

TEST_F(StageTest, DamagedStageFilesEndTheReadWithALoggedError) {
    Populate(g_Stage);
    const std::vector<uint8_t> good = WrittenStage(g_Stage);
    // Width is the first field of the base part and height the fourth, after pitch and pitch
    // shift, hence +0 and +12.
    const size_t base = 4 + 4;  // version, entry count
    // The ranking count follows the version and the whole base part.
    const size_t ranking = 4 + BaseBytes(kDataVersion, g_Stage).v.size();
    struct Case {
        const char* name;
        size_t offset;  // where an int32 is replaced
        int32_t value;
    };
    const Case cases[] = {
        {"width 0", base + 0, 0},
        {"width 513", base + 0, 513},
        {"height -1", base + 12, -1},
        {"huge ranking count", ranking, 0x7fffffff},
        {"negative ranking count", ranking, -2},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.name);
        std::vector<uint8_t> bad = good;
        memcpy(bad.data() + c.offset, &c.value, 4);
        cEdStage s;
        // The stage is sized beforehand. After a failed read its block list must still match pitch
        // times height, whatever size it ends with.
        s.SetSize(30, 20, 0, 0);
        EXPECT_FALSE(ReadStage(s, bad));
        EXPECT_EQ(s.m_vBlock.size(), (size_t)s.m_nPitch * (size_t)s.m_nHeight);
        // Each failure leaves at least one report line.
        EXPECT_FALSE(ReportLines().empty());
    }
    // The cuts fall inside the base part's first fields, a third and half way in, and 9 bytes
    // before the end.
    for (size_t cut : {(size_t)5, good.size() / 3, good.size() / 2, good.size() - 9}) {
        SCOPED_ROW(cut);
        cEdStage s;
        EXPECT_FALSE(ReadStage(s, std::vector<uint8_t>(good.begin(), good.begin() + (long)cut)));
        EXPECT_EQ(s.m_vBlock.size(), (size_t)s.m_nPitch * (size_t)s.m_nHeight);
        WrittenStage(s);  // still a sound stage
    }
}

TEST_F(StageTest, CellIndexOutsideTheStageEndsTheRead) {
    struct Case { const char* name; int32_t cell; };
    // With the default stage (width 20, pitch 32, 15 rows, 480 cells), -1 and 480 lie outside the
    // list. Cell 20 is the first padding column of row 0, and 14 * 32 + 31 is the last padding
    // cell of the last row.
    const Case cases[] = {{"negative", -1}, {"past the end", 480}, {"padding column", 20}, {"padding, last row", 14 * 32 + 31}};
    for (auto& c : cases) {
        SCOPED_ROW(c.name);
        cEdStage src;
        Sections sec;
        sec.palette.i32(0).i32(0).i32(0);
        sec.layers.i32(1).i32(c.cell).raw(RecordBytes(Placed<cEdBlock>(2))).i32(0).i32(0);
        cEdStage s;
        EXPECT_FALSE(ReadStage(s, StageFileBytes(kDataVersion, src, sec)));
        // The read ends without the block placed anywhere.
        for (auto& b : s.m_vBlock) EXPECT_EQ(b.m_nGraphic, 0);
    }
}

// Lists that are empty on file are filled to two entries during the read.
TEST_F(StageTest, EmptyPaletteListsGetTheirEntriesFromValidate) {
    cEdStage src;
    Sections sec;
    sec.palette.i32(0).i32(0).i32(0);
    sec.layers.i32(0).i32(0).i32(0);
    cEdStage s;
    ASSERT_TRUE(ReadStage(s, StageFileBytes(kDataVersion, src, sec)));
    EXPECT_EQ(s.m_vPltBlock.size(), 2u);
    EXPECT_EQ(s.m_vPltChara.size(), 2u);
    EXPECT_EQ(s.m_vPltItem.size(), 2u);
}

// --- stage palette files

TEST_F(StageTest, PaletteFileRoundTrip) {
    cEdPrjOption opt;
    opt.m_DefItem.m_szName = "標準";
    // g_pNormalizeDefaults points at opt, whose default item name appears when Validate adds the
    // project default.
    g_pNormalizeDefaults = &opt;
    Populate(g_Stage);
    ASSERT_EQ(g_Stage.SavePalette("a.plt4"), 1);
    std::vector<uint8_t> bytes = FileBytes("a.plt4");
    Bytes want;
    want.i32(kDataVersion);
    // The counts 3, 3 and 2 follow the list sizes set in Populate.
    want.i32(3);
    for (auto& r : g_Stage.m_vPltBlock) want.raw(RecordBytes(r));
    want.i32(3);
    for (auto& r : g_Stage.m_vPltChara) want.raw(RecordBytes(r));
    want.i32(2);
    for (auto& r : g_Stage.m_vPltItem) want.raw(RecordBytes(r));
    EXPECT_EQ(bytes, want.v);

    // Importing replaces the palette and gives placed charas their parent's values again.
    cEdStage& s = g_Stage;
    s.m_vPltChara[2].m_szName = "changed";
    size_t cell = (size_t)s.CellIndex(1, 1);
    ASSERT_EQ(s.m_vChara[cell].m_nInheritKind, kInheritStage);
    // After reapplying, the placed chara at (1,1) shows the changed name of its parent.
    s.ReapplyStageInherit(1);
    EXPECT_EQ(s.m_vChara[cell].m_szName, "changed");
    // Importing the saved palette restores entry 2 to "pc", and the placed chara follows it.
    ASSERT_EQ(s.LoadPalette("a.plt4", false), 1);
    EXPECT_EQ(s.m_vPltChara[2].m_szName, "pc");
    EXPECT_EQ(s.m_vChara[cell].m_szName, "pc");

    // Empty lists import as they are; Validate adds entry 0 and the project's default.
    PutFile("empty.plt4", Bytes().i32(kDataVersion).i32(0).i32(0).i32(0));
    // An empty palette file imports as empty lists; only Validate fills them.
    ASSERT_EQ(s.LoadPalette("empty.plt4", false), 1);
    EXPECT_TRUE(s.m_vPltItem.empty());
    s.Validate();
    ASSERT_EQ(s.m_vPltItem.size(), 2u);
    // Entry 1 is the project default item, named from opt.
    EXPECT_EQ(s.m_vPltItem[1].m_szName, "標準");
}

TEST_F(StageTest, PaletteFileThatCannotBeReadChangesNothing) {
    Populate(g_Stage);
    ASSERT_EQ(g_Stage.SavePalette("a.plt4"), 1);
    std::vector<uint8_t> bytes = FileBytes("a.plt4");
    PutFile("cut.plt4", std::vector<uint8_t>(bytes.begin(), bytes.end() - 3));
    // The list is resized to 7, so any partial import would show in its size.
    g_Stage.m_vPltBlock.resize(7);
    EXPECT_EQ(g_Stage.LoadPalette("cut.plt4", false), 0);
    EXPECT_EQ(g_Stage.LoadPalette("missing.plt4", false), 0);
    EXPECT_EQ(g_Stage.m_vPltBlock.size(), 7u);
    EXPECT_EQ(g_Stage.SavePalette("no_such_folder\\a.plt4"), 0);
}

TEST_F(StageTest, PaletteImportCanDropCarriageReturns) {
    g_Stage.m_vPltBlock.resize(2);
    g_Stage.m_vPltBlock[1].m_szName = "a\r\nb";
    ASSERT_EQ(g_Stage.SavePalette("cr.plt4"), 1);
    ASSERT_EQ(g_Stage.LoadPalette("cr.plt4", false), 1);
    EXPECT_EQ(g_Stage.m_vPltBlock[1].m_szName, "a\r\nb");
    // With true, each "\r\n" in an imported name becomes "\n".
    ASSERT_EQ(g_Stage.LoadPalette("cr.plt4", true), 1);
    EXPECT_EQ(g_Stage.m_vPltBlock[1].m_szName, "a\nb");
}

// --- broken-file repair

class StageRepairTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        PlatCreateDirectory("data");
        PlatCreateDirectory("data\\stg4");
        PlatCreateDirectory("data\\work");
        Populate(g_Stage);
        ASSERT_EQ(g_Stage.Save("data\\stg4\\good.bin"), 1);
        m_Good = FileBytes("data\\stg4\\good.bin");
        // The first half of a good file lacks the trailer, so it counts as broken.
        m_Broken.assign(m_Good.begin(), m_Good.begin() + (long)m_Good.size() / 2);
    }
    std::vector<uint8_t> m_Good, m_Broken;
    // m_Plat records message boxes and posts, so the tests can inspect them.
    cRecordingPlatform m_Plat;
};

TEST_F(StageRepairTest, CompleteAndOldFilesAreLeftAlone) {
    struct Case { const char* name; std::vector<uint8_t> bytes; };
    std::vector<uint8_t> old172 = m_Broken;
    int32_t v = kStgVerTrailer - 1;
    memcpy(old172.data(), &v, 4);
    std::vector<uint8_t> newer = m_Broken;
    v = kDataVersion + 1;
    memcpy(newer.data(), &v, 4);
    // A complete file, and a cut file relabelled to the version before the trailer or to one newer
    // than this program, are left alone with no box. A 4-byte header alone is too short for a
    // trailer, so it is repaired from the work copy.
    const Case cases[] = {{"complete", m_Good}, {"version 172", old172}, {"newer", newer}, {"header only", {0x86, 2, 0, 0}}};
    for (auto& c : cases) {
        SCOPED_ROW(c.name);
        PutFile("data\\stg4\\a.stg4_646", c.bytes);
        PutFile("data\\work\\a.stg4_646", m_Good);
        EXPECT_EQ(CheckStageFile(".\\data\\stg4\\a.stg4_646"), 1);
        if (c.bytes.size() == 4) {
            // Too short for a trailer: broken, and repaired from the work copy.
            EXPECT_EQ(FileBytes("data\\stg4\\a.stg4_646"), m_Good);
            m_Plat.boxes.clear();
            continue;
        }
        EXPECT_EQ(FileBytes("data\\stg4\\a.stg4_646"), c.bytes);
        EXPECT_TRUE(FileExists("data\\work\\a.stg4_646"));
        EXPECT_TRUE(m_Plat.boxes.empty());
    }
    // A missing file and a null path are no error.
    EXPECT_EQ(CheckStageFile(".\\data\\stg4\\missing.stg4_646"), 1);
    EXPECT_EQ(CheckStageFile(nullptr), 1);
    EXPECT_TRUE(m_Plat.boxes.empty());
}

TEST_F(StageRepairTest, BrokenFileComesBackFromTheWorkCopy) {
    PutFile("data\\stg4\\a.stg4_646", m_Broken);
    PutFile("data\\work\\a.stg4_646", m_Good);
    // The broken file is replaced by the work copy, which is moved and so is gone afterwards, and
    // one OK box reports it.
    EXPECT_EQ(CheckStageFile(".\\data\\stg4\\a.stg4_646"), 1);
    EXPECT_EQ(FileBytes("data\\stg4\\a.stg4_646"), m_Good);
    EXPECT_FALSE(FileExists("data\\work\\a.stg4_646"));
    ASSERT_EQ(m_Plat.boxes.size(), 1u);
    EXPECT_EQ(m_Plat.boxes[0].text,
              "破損ファイル .\\data\\stg4\\a.stg4_646 を復旧しました！\n※ただし、前回の更新内容が保存されていない可能性があります…");
    EXPECT_EQ(m_Plat.boxes[0].caption, "ファイルの復旧");
    EXPECT_EQ(m_Plat.boxes[0].type, mb::Ok);
}

// A save cut off after the file in place was moved aside leaves only the work copy.
TEST_F(StageRepairTest, MissingFileComesBackFromACompleteWorkCopy) {
    struct Case { const char* name; const char* path; bool work; std::vector<uint8_t> workBytes; bool restored; };
    const Case cases[] = {
        {"complete work copy", ".\\data\\stg4\\a.stg4_646", true, m_Good, true},
        {"broken work copy", ".\\data\\stg4\\a.stg4_646", true, m_Broken, false},
        {"no work copy", ".\\data\\stg4\\a.stg4_646", false, {}, false},
        {"outside the stage folder", ".\\data\\a.stg4_646", true, m_Good, false},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.name);
        m_Plat.boxes.clear();
        PlatDeleteFile("data\\stg4\\a.stg4_646");
        PlatDeleteFile("data\\work\\a.stg4_646");
        if (c.work) PutFile("data\\work\\a.stg4_646", c.workBytes);
        // Only a complete work copy of a file inside data\stg4 is brought back. Otherwise the file
        // stays missing, the work copy stays as it was, and no box appears.
        EXPECT_EQ(CheckStageFile(c.path), 1);
        if (!c.restored) {
            EXPECT_FALSE(FileExists(c.path));
            if (c.work) {
                EXPECT_EQ(FileBytes("data\\work\\a.stg4_646"), c.workBytes);
            }
            EXPECT_TRUE(m_Plat.boxes.empty());
            continue;
        }
        EXPECT_EQ(FileBytes(c.path), m_Good);
        EXPECT_FALSE(FileExists("data\\work\\a.stg4_646"));
        ASSERT_EQ(m_Plat.boxes.size(), 1u);
        EXPECT_EQ(m_Plat.boxes[0].text,
                  "ステージファイル .\\data\\stg4\\a.stg4_646 が見つからないのでバックアップから復旧しました！\n"
                  "※ただし、前回の更新内容が保存されていない可能性があります…");
        EXPECT_EQ(m_Plat.boxes[0].caption, "ファイルの復旧");
    }
}

TEST_F(StageRepairTest, WithoutACompleteWorkCopyTheFileIsKept) {
    struct Case { const char* name; const char* path; const char* file; bool work; std::vector<uint8_t> workBytes; };
    // A path that leaves data\stg4 through "..", or a name that only starts like the folder, is
    // not repaired even with a good work copy.
    const Case cases[] = {
        {"no work copy", ".\\data\\stg4\\a.stg4_646", "data\\stg4\\a.stg4_646", false, {}},
        {"broken work copy", ".\\data\\stg4\\a.stg4_646", "data\\stg4\\a.stg4_646", true, m_Broken},
        {"outside the stage folder", ".\\data\\a.stg4_646", "data\\a.stg4_646", true, m_Good},
        {"parent step", ".\\data\\stg4\\..\\a.stg4_646", "data\\a.stg4_646", true, m_Good},
        {"folder name lookalike", ".\\data\\stg4a.stg4_646", "data\\stg4a.stg4_646", true, m_Good},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.name);
        m_Plat.boxes.clear();
        PlatDeleteFile("data\\work\\a.stg4_646");
        PlatDeleteFile("data\\work\\stg4a.stg4_646");
        if (c.work) {
            PutFile("data\\work\\a.stg4_646", c.workBytes);
            PutFile("data\\work\\stg4a.stg4_646", c.workBytes);
        }
        PutFile(c.file, m_Broken);
        // The broken file and the work copy stay untouched, and one box says the file could not be
        // restored.
        EXPECT_EQ(CheckStageFile(c.path), 1);
        EXPECT_EQ(FileBytes(c.file), m_Broken);
        if (c.work) {
            EXPECT_EQ(FileBytes("data\\work\\a.stg4_646"), c.workBytes);
        }
        ASSERT_EQ(m_Plat.boxes.size(), 1u);
        EXPECT_NE(m_Plat.boxes[0].text.find("を復旧できませんでした"), std::string::npos);
        EXPECT_EQ(m_Plat.boxes[0].text.find("を復旧しました"), std::string::npos);
    }
}

TEST_F(StageRepairTest, TheGameReportsABrokenFileAndCloses) {
    struct Case { const char* name; std::vector<uint8_t> bytes; int result; };
    const Case cases[] = {{"complete", m_Good, 1}, {"broken", m_Broken, 0}};
    for (auto& c : cases) {
        SCOPED_ROW(c.name);
        m_Plat.boxes.clear();
        m_Plat.posts = 0;
        PutFile("data\\stg4\\a.stg4_646", c.bytes);
        PutFile("data\\work\\a.stg4_646", m_Good);
        // The game's check returns 0 for a broken file, shows one box and makes one post; a
        // complete file gives 1 with no post.
        EXPECT_EQ(CheckStageTrailer("data\\stg4\\a.stg4_646"), c.result);
        EXPECT_EQ(FileBytes("data\\stg4\\a.stg4_646"), c.bytes);  // nothing is repaired
        EXPECT_EQ(m_Plat.posts, 1 - c.result);
        if (c.result == 0) {
            ASSERT_EQ(m_Plat.boxes.size(), 1u);
            EXPECT_EQ(m_Plat.boxes[0].text, "ステージファイル data\\stg4\\a.stg4_646 が破損しています！");
        }
    }
    // A missing file counts as 1.
    EXPECT_EQ(CheckStageTrailer("data\\stg4\\missing.stg4_646"), 1);
}

TEST_F(StageRepairTest, TheBytesReadAreJudgedAsTheFileIs) {
    // Eight zero bytes with the version in front: the int after the header is 0, not the trailer.
    const std::vector<uint8_t> trailerOnly = WithVersion({0, 0, 0, 0, 0, 0, 0, 0}, kDataVersion);
    // The last eight bytes of a good file end with the trailer. With the version written over
    // their first four, they become a header followed by the trailer, which is judged complete.
    std::vector<uint8_t> lastEight(m_Good.end() - 8, m_Good.end());
    struct Case { const char* name; std::vector<uint8_t> bytes; int state; };
    // State 1 means complete, or too old for a trailer check, and 0 means broken. State -1 is for
    // an empty file, one too short for a header, or one newer than this program. Judging the bytes
    // and judging the file must agree.
    const Case cases[] = {
        {"complete", m_Good, 1},
        {"broken", m_Broken, 0},
        {"old, without a trailer", WithVersion(m_Broken, kStgVerTrailerChecked - 1), 1},
        {"newer than this program", WithVersion(m_Good, kDataVersion + 1), -1},
        {"empty", {}, -1},
        {"too short for a header", {1, 2, 3}, -1},
        {"a header alone", WithVersion({0, 0, 0, 0}, kDataVersion), 0},
        {"a header and three bytes", WithVersion({0, 0, 0, 0, 0, 0, 0}, kDataVersion), 0},
        {"a header and the trailer", WithVersion(lastEight, kDataVersion), 1},
        {"a header and another int", trailerOnly, 0},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.name);
        PutFile("data\\stg4\\a.stg4_646", c.bytes);
        EXPECT_EQ(StageFileState("data\\stg4\\a.stg4_646"), c.state);
        EXPECT_EQ(StageFileState(c.bytes), c.state);
    }
    EXPECT_EQ(StageFileState("data\\stg4\\missing.stg4_646"), -1);
    // A missing file gives -1, and judging shows no box.
    EXPECT_TRUE(m_Plat.boxes.empty());
}

// --- threaded load

TEST_F(StageRepairTest, ThreadedLoadReplacesTheStageWhenReadWhole) {
    PutFile("data\\stg4\\a.stg4_646", m_Good);
    g_Stage.Reset();
    g_Stage.m_nWheelDir = 1;
    cEdStage target;
    // target receives the file's settings, such as the name, with no placements or palette.
    ASSERT_EQ(LoadStageThreaded(".\\data\\stg4\\a.stg4_646", false, &target), 1);
    EXPECT_EQ(g_Stage.m_bLoaded, 1);
    // m_bLatest stays 0 because an exact path was given.
    EXPECT_EQ(g_Stage.m_bLatest, 0);
    EXPECT_EQ(g_Stage.m_strPath, ".\\data\\stg4\\a.stg4_646");
    EXPECT_EQ(g_Stage.m_nWidth, 45);
    // The wheel direction, which the file does not hold, keeps the live stage's 1.
    EXPECT_EQ(g_Stage.m_nWheelDir, 1);
    // The load sets m_nFrameFactor6, which is not on file, to 60.
    EXPECT_EQ(g_Stage.m_nFrameFactor6, 60);
    EXPECT_EQ(LiveStage(), &g_Stage);
    // After the load the stage palette lists point at g_Stage's own lists.
    EXPECT_EQ(g_StagePaletteLists.pChara, &g_Stage.m_vPltChara);
    EXPECT_EQ(g_Stage.m_vChara[(size_t)g_Stage.CellIndex(1, 1)].m_szName, "pc");
    EXPECT_EQ(target.m_strName, "満載");
    EXPECT_TRUE(target.m_vBlock.empty());
    EXPECT_TRUE(target.m_vPltBlock.empty());
    EXPECT_TRUE(m_Plat.boxes.empty());
    ASSERT_EQ(g_Stage.Save("data\\stg4\\b.stg4_646"), 1);
    // Saving the loaded stage gives the file's bytes again.
    EXPECT_EQ(FileBytes("data\\stg4\\b.stg4_646"), m_Good);
}

TEST_F(StageRepairTest, ThreadedLoadFindsTheNewestNumberedFile) {
    std::vector<uint8_t> older = m_Good;
    PutFile("data\\stg4\\n.stg4_645", older);
    g_Stage.m_strName = "newest";
    ASSERT_EQ(g_Stage.Save("data\\stg4\\n.stg4_646"), 1);
    g_Stage.Reset();
    // With true the name is a base, and the newest numbered file (_646 over _645) is loaded, with
    // m_bLatest set.
    ASSERT_EQ(LoadStageThreaded("data\\stg4\\n.stg4", true, nullptr), 1);
    EXPECT_EQ(g_Stage.m_strPath, "data\\stg4\\n.stg4_646");
    EXPECT_EQ(g_Stage.m_bLatest, 1);
    EXPECT_EQ(g_Stage.m_strName, "newest");

    g_Stage.Reset();
    // Without any numbered file the load returns 0 and shows no box.
    EXPECT_EQ(LoadStageThreaded("data\\stg4\\none.stg4", true, nullptr), 0);
    EXPECT_TRUE(m_Plat.boxes.empty());
}

TEST_F(StageRepairTest, FailedLoadLeavesTheStageAsItWas) {
    struct Case { const char* name; std::vector<uint8_t> bytes; bool exists; };
    std::vector<uint8_t> old = m_Broken;  // version 172: not repaired, but cut short
    int32_t v = kStgVerTrailer - 1;
    memcpy(old.data(), &v, 4);
    // Version bytes 0xff 0xff give a version far above this program's.
    const Case cases[] = {{"missing", {}, false}, {"cut short", old, true}, {"too new", {0xff, 0xff, 0, 0}, true}};
    for (auto& c : cases) {
        SCOPED_ROW(c.name);
        m_Plat.boxes.clear();
        PlatDeleteFile("data\\stg4\\x.stg4_646");
        if (c.exists) PutFile("data\\stg4\\x.stg4_646", c.bytes);
        g_Stage.Reset();
        g_Stage.m_strName = "live";
        g_Stage.m_vBlock[3].m_nGraphic = 8;
        // Each failure returns 0, leaves the live stage's name, blocks and loaded flag as they
        // were, and shows one box naming the path.
        EXPECT_EQ(LoadStageThreaded(".\\data\\stg4\\x.stg4_646", false, nullptr), 0);
        EXPECT_EQ(g_Stage.m_bLoaded, 0);
        EXPECT_EQ(g_Stage.m_strName, "live");
        EXPECT_EQ(g_Stage.m_vBlock[3].m_nGraphic, 8);
        ASSERT_EQ(m_Plat.boxes.size(), 1u);
        EXPECT_EQ(m_Plat.boxes[0].text, "ステージファイル .\\data\\stg4\\x.stg4_646 の読み込みに失敗しました！");
    }
}

TEST_F(StageRepairTest, BrokenFileIsRepairedBeforeTheLoad) {
    PutFile("data\\stg4\\a.stg4_646", m_Broken);
    PutFile("data\\work\\a.stg4_646", m_Good);
    g_Stage.Reset();
    // The broken file is first restored from the work copy, with its one box, and then loaded.
    ASSERT_EQ(LoadStageThreaded(".\\data\\stg4\\a.stg4_646", false, nullptr), 1);
    EXPECT_EQ(g_Stage.m_strName, "満載");
    EXPECT_EQ(m_Plat.boxes.size(), 1u);
}

TEST_F(StageRepairTest, QuitDuringTheLoadAbandonsIt) {
    // A stage large enough that its load is still running when the quit is seen.
    g_Stage.SetSize(128, 128, 0, 0);
    for (size_t i = 0; i < g_Stage.m_vBlock.size(); i++) g_Stage.m_vBlock[i].m_nGraphic = 1;
    ASSERT_EQ(g_Stage.Save("data\\stg4\\big.stg4_646"), 1);
    g_Stage.Reset();
    g_Stage.m_strName = "live";
    // Quit request 3 is posted before the load, and the loader abandons the big load when it sees
    // it.
    PostQuitRequest(3);
    EXPECT_EQ(LoadStageThreaded(".\\data\\stg4\\big.stg4_646", false, nullptr), 0);
    EXPECT_EQ(g_Stage.m_strName, "live");
    // The width of 20 that Reset gave stays, so no part of the big stage was taken over.
    EXPECT_EQ(g_Stage.m_nWidth, 20);
    EXPECT_EQ(g_Stage.m_bLoaded, 0);
    EXPECT_TRUE(m_Plat.boxes.empty());
    // g_Stage is still the live stage after the abandoned load.
    EXPECT_EQ(LiveStage(), &g_Stage);
    // The request stays for the program's own message loop.
    int code = 0;
    // The request is taken once, with code 3, and then it is gone.
    EXPECT_TRUE(TakeQuitRequest(code));
    EXPECT_EQ(code, 3);
    EXPECT_FALSE(TakeQuitRequest(code));
}

}  // namespace
