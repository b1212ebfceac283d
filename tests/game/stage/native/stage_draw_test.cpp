// The stage's drawing seen through the recording back end: the status window's layout, the
// tiling and scrolling of backgrounds, the block cells of the view, the time display, the
// colour change, the sight mask, the picture sheets loaded from the database, and characters
// drawn through their effects.
#include "common/log.h"
#include "data/command.h"
#include "data/database.h"
#include "game/graphics/dd_init.h"
#include "game/graphics/dd_state.h"
#include "game/graphics/native/null_renderer.h"
#include "game/graphics/dd_scene.h"
#include "game/objects/chara.h"
#include "game/objects/hero.h"
#include "game/shell/game_host.h"
#include "game/shell/globals.h"
#include "game/objects/play_data.h"
#include "game/objects/block_map.h"
#include "game/stage/stage_scene.h"
#include "tests/support/test_support.h"

namespace {

// An 8-bit bitmap of w x h, all index 1.
void PutBmp(const char* path, int w, int h) {
    const int stride = (w + 3) & ~3;
    Bytes b;
    b.u8('B').u8('M').i32(54 + 1024 + stride * h).i32(0).i32(54 + 1024);
    b.i32(40).i32(w).i32(h).i16(1).i16(8).i32(0).i32(stride * h).i32(0).i32(0).i32(256).i32(0);
    for (int i = 0; i < 256; i++) b.i32(i * 0x010101);
    for (int i = 0; i < stride * h; i++) b.u8(1);
    PutFile(path, b);
}

class cSoundHost : public cGameHost {
public:
    cSoundHost() { m_pOld = SetGameHost(this); }
    ~cSoundHost() override { SetGameHost(m_pOld); }
    int Request(unsigned msg, uintptr_t wParam, intptr_t) override {
        if (msg == WM_GAME_PLAYSE) sounds.push_back((int)wParam);
        return 0;
    }
    std::vector<int> sounds;

private:
    cGameHost* m_pOld;
};

class StageDrawTest : public ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        g_StageData.Reset();
        g_BlockMap.clear();
        Player.clear();
        g_CharaList.clear();
    }
    void TearDown() override {
        SetNullRecorder(nullptr);
        delete m_pStage;
        for (Font& f : g_Font) f.Release();
        DDRelease();
        g_BlockMap.clear();
        Player.clear();
        g_CharaList.clear();
        g_StageData.Reset();
        for (cEdSysStatusItem& it : g_System.m_vStatusItem) it.m_bShow = 0;
        ScratchTest::TearDown();
    }
    // The back end (Direct3D or DirectDraw), the sheets the stage draws from and a stage whose
    // view starts at the stage's first cell.
    void Start(int bD3D) {
        ASSERT_TRUE(DDInit(bD3D, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, g_Surface, g_SurfaceDef, kSurfaceCount, 0));
        CreateFonts(g_Font, g_FontDef, kFontCount);
        for (int r = SF_BLOCK; r <= 41; r++) Make(r, 256, 480);
        Make(SF_MARK, 64, 480);
        Make(SF_STATUS_WINDOW, 640, 20);
        Make(SF_ACCESSORY, 128, 224);
        Make(SF_WORD, 320, 192);
        Make(67, 640, 480);
        Make(68, 640, 480);
        m_pStage = new cScStage;
        m_pStage->SelectCharaSurfaces();
        for (cScroll* s : {&m_pStage->m_ScrollX, &m_pStage->m_ScrollY}) {
            s->m_nMargin = 10;
            s->m_dPos = 320;
        }
        m_pStage->m_ScrollX.m_nCells = 40;
        m_pStage->m_ScrollX.m_nShift = 6;
        m_pStage->m_ScrollY.m_nCells = 35;
        g_BlockMap.assign(35 * 64, cEdBlock());
        for (cEdBlock& b : g_BlockMap) b.m_nGraphic = 0;
        SetNullRecorder(&m_Rec);
    }
    static void Make(int row, int w, int h) { ASSERT_TRUE(DDCreateSurface(&g_Surface[row], w, h, 1, 0, 0, nullptr, 0)); }
    std::vector<NULLCALL> Calls(const char* name, const DDSURFACEDATA* src = nullptr) const {
        std::vector<NULLCALL> out;
        for (const NULLCALL& c : m_Rec.calls)
            if (c.name == name && (!src || c.lpSrc == src)) out.push_back(c);
        return out;
    }
    static cEdSysStatusItem& Item(int j) { return g_System.m_vStatusItem[(size_t)j]; }
    // Every status item hidden and empty.
    static void ClearItems() {
        g_System.m_vStatusItem.resize(5);
        for (cEdSysStatusItem& it : g_System.m_vStatusItem) it = cEdSysStatusItem();
    }

    cScStage* m_pStage = nullptr;
    cNullRecorder m_Rec;
    cRecordingPlatform m_Plat;
};

// Two items of widths 96 and 66 leave gaps of (638 - 162) / 3 = 158: the score's text at 158,
// the HP icon at 412 with its bar beside it, filled from the row past the threshold.
TEST_F(StageDrawTest, StatusWindowLaysItsItemsOut) {
    Start(0);
    g_StageData.m_bShowStatus = 1;
    ClearItems();
    Item(0).m_bShow = 1, Item(0).m_strLabel = "ab", Item(0).m_nDigits = 4;
    Item(2).m_bShow = 1, Item(2).m_bSymbol = 1, Item(2).m_bShowNumber = 1;
    Item(2).m_nBarThreshold = 70, Item(2).m_nBarUnit = 1;
    g_Play.m_nTotalScore = 1234;
    Player.resize(1);
    Player[0].m_nHp = 7;
    Player[0].m_Def.m_nHP = 10;
    m_pStage->DrawHud();

    DDSURFACEDATA* acc = &g_Surface[SF_ACCESSORY];
    auto text = Calls("Font::Draw");
    ASSERT_EQ(text.size(), 2u);
    EXPECT_EQ(text[0].x, 158);
    EXPECT_EQ(text[0].y, 3);
    EXPECT_EQ(text[0].text, "ab1234");
    EXPECT_EQ(text[1].x, 428);  // the HP value over the bar
    EXPECT_EQ(text[1].y, 6);
    auto blits = Calls("DDBlt", acc);
    ASSERT_EQ(blits.size(), 3u);
    EXPECT_EQ(std::vector<int>({blits[0].x, blits[0].y, blits[0].sx, blits[0].sy}), std::vector<int>({412, 3, 32, 32}));
    EXPECT_EQ(std::vector<int>({blits[1].x, blits[1].w, blits[1].sx, blits[1].sy}), std::vector<int>({428, 50, 0, 128}));
    EXPECT_EQ(std::vector<int>({blits[2].x, blits[2].w, blits[2].sy}), std::vector<int>({428, 35, 160}));
    ASSERT_EQ(Calls("DDBlt", &g_Surface[SF_STATUS_WINDOW]).size(), 1u);

    // Without the status window nothing is drawn.
    m_Rec.Clear();
    g_StageData.m_bShowStatus = 0;
    m_pStage->DrawHud();
    EXPECT_TRUE(m_Rec.calls.empty());
}

TEST_F(StageDrawTest, UnlimitedLivesShowTheInfinitySign) {
    Start(0);
    g_StageData.m_bShowStatus = 1;
    ClearItems();
    Item(4).m_bShow = 1, Item(4).m_strLabel = "x", Item(4).m_nDigits = 2;
    g_Play.m_nLives = kUnlimitedLives;
    m_pStage->DrawHud();
    Item(4).m_bSymbol = 1;
    m_pStage->DrawHud();
    auto text = Calls("Font::Draw");
    ASSERT_EQ(text.size(), 2u);
    EXPECT_EQ(text[0].text, "x∞");
    EXPECT_EQ(text[1].text, "∞");
    EXPECT_EQ(text[1].x, text[0].x + 16);
}

TEST(StatusThreshold, PercentAndAbsolute) {
    struct Case {
        int unit, threshold, value, max, expect;
    };
    const Case cases[] = {
        {1, 70, 7, 10, 1}, {1, 70, 8, 10, 0}, {0, 5, 5, 10, 1}, {0, 5, 6, 10, 0},
        {1, 50, 0, 0, 0},  {1, 50, 3, 0, 0},  {1, 0, 0, 10, 1},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(std::to_string(c.value) + "/" + std::to_string(c.max));
        cEdSysStatusItem it;
        it.m_nBarUnit = c.unit;
        it.m_nBarThreshold = c.threshold;
        EXPECT_EQ(CheckStatusThreshold(it, c.value, c.max), c.expect);
    }
}

// A 200 x 150 picture tiled from its source origin: rows of 140 then 150, tiles of 150 then 200;
// the first background behind the objects is opaque, the next one keyed.
TEST_F(StageDrawTest, BackgroundsTileFromTheirOrigin) {
    Start(0);
    Make(SF_BACK1, 200, 150);
    Make(SF_BACK1 + 1, 200, 150);
    g_StageData.m_vBack.resize(3);
    for (cEdStageBack& b : g_StageData.m_vBack) {
        b.m_bShowAtStart = 1, b.m_bUseColour = 0, b.m_bFront = 0;
        b.m_dScrollX = 0.5, b.m_dScrollY = 1.0;
    }
    g_StageData.m_vBack[2].m_bFront = 1;
    m_pStage->m_ScrollX.m_dPos = 420.6;  // (421 - 320) x 0.5 = 50
    m_pStage->m_ScrollY.m_dPos = 330.9;  // (330 - 320) x 1.0 = 10
    m_pStage->DrawBack(0);

    auto tiles = Calls("DDBlt", &g_Surface[SF_BACK1]);
    ASSERT_EQ(tiles.size(), 16u);
    const int xs[] = {0, 150, 350, 550}, ys[] = {0, 140, 290, 440};
    for (int r = 0; r < 4; r++) {
        for (int t = 0; t < 4; t++) {
            const NULLCALL& c = tiles[(size_t)(4 * r + t)];
            SCOPED_ROW(4 * r + t);
            EXPECT_EQ(c.x, xs[t]);
            EXPECT_EQ(c.y, ys[r]);
            EXPECT_EQ(c.sx, t == 0 ? 50 : 0);
            EXPECT_EQ(c.sy, r == 0 ? 10 : 0);
            EXPECT_EQ(c.w, t == 0 ? 150 : 200);
            EXPECT_EQ(c.h, r == 0 ? 140 : 150);
            EXPECT_EQ(c.nValue, 0);
        }
    }
    auto second = Calls("DDBlt", &g_Surface[SF_BACK1 + 1]);
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(second[0].nValue, 1);
    EXPECT_TRUE(Calls("DDFill").empty());
    // The front background is not drawn with the ones behind.
    EXPECT_TRUE(Calls("DDBlt", &g_Surface[SF_BACK1 + 2]).empty());
}

TEST_F(StageDrawTest, HiddenOrMissingBackgroundsShowTheEmptyColour) {
    Start(0);
    g_StageData.m_vBack.resize(2);
    g_StageData.m_vBack[0].m_bShowAtStart = 0;
    g_StageData.m_vBack[1].m_bShowAtStart = 1;  // its slot has no picture
    g_StageData.m_vBack[1].m_bUseColour = 0;
    m_pStage->DrawBack(0);
    auto fills = Calls("DDFill");
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].nValue, 16);
    EXPECT_EQ(fills[0].lpDst, &g_BackBuffer);
}

// Speed 2 on a 640-dot picture: 0, 638, 636, ...
TEST_F(StageDrawTest, AutomaticScrollWrapsOnce) {
    Start(0);
    Make(SF_BACK1, 640, 480);
    g_StageData.m_vBack.resize(1);
    cEdStageBack& b = g_StageData.m_vBack[0];
    b.m_bUseColour = 0;
    b.m_bAutoScrollX = 1, b.m_dScrollX = 2;
    b.m_bAutoScrollY = 1, b.m_dScrollY = -1;
    std::vector<double> xs, ys;
    for (int i = 0; i < 3; i++) {
        m_pStage->AdvanceBackScroll();
        xs.push_back(b.m_dAutoPosX);
        ys.push_back(b.m_dAutoPosY);
    }
    EXPECT_EQ(xs, std::vector<double>({638, 636, 634}));
    EXPECT_EQ(ys, std::vector<double>({1, 2, 3}));
}

// The cells of the view: a block drawn at its cell less the view's offset in the cell, its mark
// from the mark sheet, a front block only with the front layer, a transparent one never.
TEST_F(StageDrawTest, BlockCellsOfTheView) {
    Start(0);
    m_pStage->m_ScrollX.m_dPos = 323.7;
    m_pStage->m_ScrollY.m_dPos = 330;
    struct Case {
        int col, row, graphic, front, transparent, mark;
    };
    const Case cases[] = {{12, 13, 4, 0, 0, 0}, {13, 13, 17, 0, 0, 1}, {14, 13, 5, 1, 0, 0}, {15, 13, 6, 0, 1, 0}};
    for (const Case& c : cases) {
        cEdBlock& b = g_BlockMap[(size_t)((c.row << 6) + c.col)];
        b.m_nGraphic = (int16_t)c.graphic;
        b.m_bFront = (int8_t)c.front;
        b.m_bTransparent = (int8_t)c.transparent;
        b.m_nMarkMode = (int8_t)c.mark;
        b.m_nMark = 16;
    }
    m_pStage->DrawBlocks(0);
    auto cells = Calls("DDBlt", &g_Surface[SF_BLOCK]);
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(std::vector<int>({cells[0].x, cells[0].y, cells[0].sx, cells[0].sy, cells[0].nValue}),
              std::vector<int>({61, 86, 0, 128, 1}));
    EXPECT_EQ(std::vector<int>({cells[1].x, cells[1].sx, cells[1].sy}), std::vector<int>({93, 32, 64}));
    auto marks = Calls("DDBlt", &g_Surface[SF_MARK]);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(std::vector<int>({marks[0].x, marks[0].y, marks[0].sx, marks[0].sy}), std::vector<int>({93, 86, 32, 32}));

    m_Rec.Clear();
    m_pStage->DrawBlocks(1);
    cells = Calls("DDBlt", &g_Surface[SF_BLOCK]);
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells[0].x, 125);
}

// Time 5 is one digit moved right by a cell; the warning sounds while the one-second counter
// stands at 0 and the time is within the warning time.
TEST_F(StageDrawTest, TimeDisplayAndWarning) {
    Start(0);
    cSoundHost host;
    m_pStage->m_bNoTimeLimit = 0;
    m_pStage->m_nTimeLeft = 5;
    g_StageData.m_nWarnTime = 10;
    g_SceneMgr.m_nFps = 60;
    FrameCounter(0, 0);
    m_pStage->DrawTime(1);
    auto digits = Calls("DDBlt", &g_Surface[SF_WORD]);
    ASSERT_EQ(digits.size(), 1u);
    EXPECT_EQ(std::vector<int>({digits[0].x, digits[0].y, digits[0].sx, digits[0].sy}), std::vector<int>({304, 24, 160, 160}));
    EXPECT_EQ(host.sounds, std::vector<int>({13}));
    m_pStage->DrawTime(0);
    FrameCounter(1, 60);
    m_pStage->DrawTime(1);
    m_pStage->m_nTimeLeft = 11;
    FrameCounter(0, 0);
    m_pStage->DrawTime(1);
    EXPECT_EQ(host.sounds, std::vector<int>({13}));
    m_Rec.Clear();
    m_pStage->m_bNoTimeLimit = 1;
    m_pStage->DrawTime(1);
    EXPECT_TRUE(m_Rec.calls.empty());
}

cEdCommand ColourCommand(std::vector<int> p) {
    cEdCommand c;
    c.m_Params.assign(p.begin(), p.end());
    return c;
}

// Direct3D: intensity 100 in no time mixes the colour fully and stays; the return brings the
// level back to 255 over its own time; a return with nothing to return from does nothing.
TEST_F(StageDrawTest, ColourChangeAndItsReturn) {
    Start(1);
    auto level = [this]() {
        auto c = Calls("DDChangeColor");
        return c.empty() ? -1 : 255 - (int)((uint32_t)c.back().nValue >> 24);
    };
    m_pStage->StartColorChange(ColourCommand({0, 0, 0, 0, 1, 1, 0, 0}));
    m_pStage->DrawColorChange(0);
    EXPECT_EQ(level(), -1);
    EXPECT_EQ(m_pStage->m_ColorChange.bActive, 0);

    m_pStage->StartColorChange(ColourCommand({255, 0, 0, 100, 0, 0, 0, 0}));
    for (int i = 0; i < 3; i++) m_pStage->DrawColorChange(0);
    EXPECT_EQ(level(), 0);
    EXPECT_EQ((uint32_t)Calls("DDChangeColor").back().nValue & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(m_pStage->m_ColorChange.bActive, 1);

    m_pStage->StartColorChange(ColourCommand({0, 0, 0, 0, 1, 1, 0, 0}));
    std::vector<int> levels;
    for (int i = 0; i < 8 && m_pStage->m_ColorChange.bActive; i++) {
        m_pStage->DrawColorChange(0);
        levels.push_back(level());
    }
    EXPECT_EQ(levels, std::vector<int>({0, 42, 85, 127, 170, 212, 255}));
    EXPECT_EQ((uint32_t)Calls("DDChangeColor").back().nValue & 0xFFFFFF, 0xFF0000u);  // the colour returned from
}

// Mode 3 with radius 80: 1440 x 1120 of colour 16 with a transparent 160 x 160 square at
// (640, 480); the round modes cut a disc; radius 0 leaves the colour everywhere.
TEST_F(StageDrawTest, SightMask) {
    Start(0);
    struct Case {
        int radius, mode, w, h, holes, discs;
    };
    const Case cases[] = {{80, 3, 1440, 1120, 1, 0}, {40, 1, 1360, 1040, 0, 1}, {0, 2, 1280, 960, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_ROW(c.mode);
        m_Rec.Clear();
        Player.assign(1, cHero());
        Player[0].m_nSightRadius = c.radius;
        Player[0].m_Def.m_nSightShape = (int8_t)c.mode;
        DDSURFACEDATA& a = g_Surface[65];
        DDSURFACEDATA& b = g_Surface[66];
        m_pStage->MakeSightMask(&a, &b);
        EXPECT_EQ(a.nWidth, c.w);
        EXPECT_EQ(a.nHeight, c.h);
        auto fills = Calls("DDFill");
        ASSERT_EQ(fills.size(), 1u);
        EXPECT_EQ(fills[0].nValue, 16);
        auto holes = Calls("DDFillRect");
        size_t n = 0;
        for (const NULLCALL& f : holes) {
            if (f.lpDst != &a) continue;
            n++;
            EXPECT_EQ(std::vector<int>({f.x, f.y, f.w, f.h, f.nValue}), std::vector<int>({640, 480, 160, 160, 0}));
        }
        EXPECT_EQ(n, (size_t)c.holes);
        EXPECT_EQ(Calls("DDBlt", &b).empty(), c.discs == 0);
    }
    EXPECT_EQ(m_Plat.posts, 0);
}

// The special bitmaps from record 1 on, four entries each, mirrored in cells of 32 x the
// multiplier; a missing one is reported and left empty. Three swords give twelve entries.
TEST_F(StageDrawTest, PictureSheetsFromTheDatabase) {
    Start(0);
    ECLogInit(1, "ec.txt");
    PlatCreateDirectory("bmp");
    PutBmp("bmp/sp.bmp", 128, 64);
    PutBmp("bmp/sw.bmp", 64, 32);
    g_Database.m_vBmpCharaExc.resize(3);
    g_Database.m_vBmpCharaExc[1].m_strPath = "bmp\\sp.bmp";
    g_Database.m_vBmpCharaExc[1].m_bGiant = 1;
    g_Database.m_vBmpCharaExc[1].m_nGiantSize = 2;
    g_Database.m_vBmpCharaExc[2].m_strPath = "bmp\\none.bmp";
    g_Database.m_vSwordType.resize(3);
    for (cEdSwordType& s : g_Database.m_vSwordType) s.m_strLeftPath = s.m_strRightPath = "bmp\\sw.bmp";
    g_Database.m_vEffect.resize(2);
    g_Database.m_vEffect[1].m_strPath = "bmp\\gone.bmp";
    m_pStage->LoadCharaSpBitmaps();
    m_pStage->LoadSwordBitmaps();
    m_pStage->LoadEffectBitmaps();

    ASSERT_EQ(g_CharaExcSurface.size(), 8u);
    ASSERT_EQ(g_CharaExcSurfaceDef.size(), 8u);
    const int mirror[] = {0, 64, 0, 64, 0, 32, 0, 32};
    for (int i = 0; i < 8; i++) {
        SCOPED_ROW(i);
        EXPECT_EQ(g_CharaExcSurfaceDef[(size_t)i].nMirrorWidth, mirror[i]);
        EXPECT_EQ(g_CharaExcSurfaceDef[(size_t)i].bSystemMemory, i % 4 >= 2 ? 1 : 0);
        EXPECT_EQ(g_CharaExcSurface[(size_t)i].lpMirrorSrc, i % 4 ? &g_CharaExcSurface[(size_t)(i & ~3)] : nullptr);
        EXPECT_EQ(NullCreated(&g_CharaExcSurface[(size_t)i]), i < 4);
    }
    ASSERT_EQ(g_SwordSurface.size(), 12u);
    EXPECT_EQ(g_SwordSurface[2].lpMirrorSrc, &g_SwordSurface[0]);
    EXPECT_EQ(g_SwordSurface[3].lpMirrorSrc, &g_SwordSurface[1]);
    EXPECT_TRUE(NullCreated(&g_SwordSurface[11]));
    ASSERT_EQ(g_EffectSurface.size(), 2u);
    EXPECT_EQ(g_EffectSurfaceDef[1].bOptional, 1);

    const std::vector<std::string> log = FileLines("ec.txt");
    auto has = [&log](const std::string& s) {
        for (const std::string& l : log)
            if (l.find(s) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("専用bmp bmp\\none.bmp 読み込み失敗！"));
    EXPECT_TRUE(has("エフェクト bmp\\gone.bmp 読み込み失敗！"));
    EXPECT_FALSE(has("ソード"));
    EXPECT_EQ(m_Plat.posts, 0);
    ECLogInit(0, "");

    // Only the first record: nothing is loaded.
    g_Database.m_vBmpCharaExc.resize(1);
    m_pStage->LoadCharaSpBitmaps();
    EXPECT_TRUE(g_CharaExcSurface.empty());
    EXPECT_TRUE(g_CharaExcSurfaceDef.empty());
    g_Database.m_vBmpCharaExc.clear();
    g_Database.m_vSwordType.clear();
    g_Database.m_vEffect.clear();
    m_pStage->LoadSwordBitmaps();
    m_pStage->LoadEffectBitmaps();
}

// Shot 31 (column 1, row 1) is built from (32, 16) and (48, 16) of the shot picture into the
// cell at (64, 32) of the sheet.
TEST_F(StageDrawTest, ShotSheetCells) {
    Start(0);
    Make(SF_SHOT, 128, 480);
    Make(63, 256, 960);
    m_pStage->BuildShotSheet();
    auto frames = Calls("DDBlt", &g_Surface[SF_SHOT]);
    ASSERT_EQ(frames.size(), 240u);
    bool found = false;
    for (size_t i = 0; i + 1 < frames.size(); i++) {
        if (frames[i].sx != 32 || frames[i].sy != 16) continue;
        found = true;
        EXPECT_EQ(std::vector<int>({frames[i].x, frames[i].y}), std::vector<int>({72, 40}));
        EXPECT_EQ(std::vector<int>({frames[i + 1].x, frames[i + 1].y, frames[i + 1].sx}), std::vector<int>({104, 40, 48}));
    }
    EXPECT_TRUE(found);
}

// A character at map (400, 360) of a view at (320, 320): drawn plainly at (80, 40) without an
// effect; 点滅 every 2 frames shows it on alternate pairs; a frozen frame advances nothing.
TEST_F(StageDrawTest, CharacterEffectsAndPause) {
    Start(0);
    cCharaBase c;
    c.m_Def.m_nGraphicKind = 1;
    c.m_Def.m_nGraphic = 1;
    c.m_dX = 400, c.m_dY = 360;
    c.m_nGraphW = c.m_nGraphH = 32;
    c.Draw(&g_BackBuffer, 0);
    auto plain = Calls("DDBlt");
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(std::vector<int>({plain[0].x, plain[0].y, plain[0].sy}), std::vector<int>({80, 40, 32}));
    EXPECT_EQ(c.m_nCharaEffect, 0);

    c.m_nCharaEffect = 1;
    c.m_CharaEffect = EFFECTRUN();
    c.m_CharaEffect.m_nId = 1;
    c.m_CharaEffect.m_Rec.m_nKind = 6;
    c.m_CharaEffect.m_Rec.m_anParam[0] = 100;
    c.m_CharaEffect.m_Rec.m_anParam[1] = 2;
    c.m_CharaEffect.m_nEnd = 100;
    c.m_CharaEffect.m_dDelta = 1.0 / 6;
    std::string shown;
    for (int f = 0; f < 8; f++) {
        m_Rec.Clear();
        c.Draw(&g_BackBuffer, 0);
        shown += Calls("DDBlt").empty() ? '.' : 'x';
    }
    EXPECT_EQ(shown, "..xx..xx");
    const int frame = c.m_nEffectFrame, toggle = c.m_bEffectToggle, anime = c.m_Anime.m_nCount;
    for (int f = 0; f < 5; f++) c.Draw(&g_BackBuffer, 1);
    EXPECT_EQ(c.m_nEffectFrame, frame);
    EXPECT_EQ(c.m_bEffectToggle, toggle);
    EXPECT_EQ(c.m_Anime.m_nCount, anime);
}

// A computer character without a death effect is gone at once; the hero without one lingers a
// second (the count standing still while frozen).
TEST_F(StageDrawTest, DyingCharacters) {
    Start(0);
    g_SceneMgr.m_nFps = 60;
    cCharaBase enemy;
    enemy.m_nOperation = 1;
    enemy.m_bDead = 1;
    EXPECT_EQ(enemy.DrawVanish(&g_BackBuffer, 0), 1);

    cCharaBase hero;
    hero.m_bDead = 1;
    int frames = 0;
    for (int i = 0; i < 10; i++) EXPECT_EQ(hero.DrawVanish(&g_BackBuffer, 1), 0);
    while (hero.DrawVanish(&g_BackBuffer, 0) == 0 && frames < 100) frames++;
    EXPECT_EQ(frames, 60);
}

}  // namespace
