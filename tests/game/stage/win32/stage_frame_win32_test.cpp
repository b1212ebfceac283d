// A frame of a starter stage drawn through each back end into a real window and read back: a
// block of the stage and a hero placed by the test show the pixels of their sheets where they
// stand; a special bitmap that is missing is reported and the stage goes on.
#include "common/dib_bitmap.h"
#include "common/log.h"
#include "common/record.h"
#include "data/database.h"
#include "data/file_name.h"
#include "data/system_tables.h"
#include "game/graphics/dd_init.h"
#include "game/graphics/dd_lock.h"
#include "game/graphics/dd_state.h"
#include "game/objects/graphic_src.h"
#include "game/objects/hero.h"
#include "game/shell/free_play.h"
#include "game/objects/game_flags.h"
#include "game/shell/globals.h"
#include "game/objects/run_tables.h"
#include "game/shell/scene_mgr.h"
#include "game/graphics/sys_ini.h"
#include "game/objects/block_map.h"
#include "game/stage/stage_load.h"
#include "game/stage/stage_scene.h"
#include "tests/support/test_support.h"

#include <windows.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// A pixel as 0xRRGGBB with its alpha (255 where the surface has none).
uint32_t PixelAt(DDSURFACEDATA* lpSD, int x, int y, int* pAlpha) {
    *pAlpha = 255;
    cSurfaceLock lock;
    if (!lock.Lock(lpSD)) return 0xFFFFFFFF;
    PIXELBUF b = lock.Buffer();
    if (b.nBpp == 32) {
        const uint32_t p = b.Row32(y)[x];
        if (lpDTCon) *pAlpha = (int)(p >> 24);
        return p & 0xFFFFFF;
    }
    if (b.nBpp == 16) {
        const PIXELFMT& f = *b.lpFormat;
        const uint16_t p = b.Row16(y)[x];
        if (f.nMaxA) *pAlpha = DDFieldTo255(p, f.nShiftA, f.nMaxA);
        return (uint32_t)DDFieldTo255(p, f.nShiftR, f.nMaxR) << 16 | (uint32_t)DDFieldTo255(p, f.nShiftG, f.nMaxG) << 8 |
               (uint32_t)DDFieldTo255(p, f.nShiftB, f.nMaxB);
    }
    return b.Row8(y)[x];
}

LRESULT CALLBACK FrameWndProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcA(h, m, w, l); }

class StageFrameTest : public ScratchTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        const fs::path starter = AssetPath("..\\starter");
        ASSERT_TRUE(fs::exists(starter / "default")) << starter;
        fs::copy(starter / "bmp", "bmp", fs::copy_options::recursive);
        fs::copy(starter / "default", "data", fs::copy_options::recursive);
        WNDCLASSA wc{};
        wc.lpfnWndProc = FrameWndProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "B4StageFrameTest";
        RegisterClassA(&wc);
        RECT rc = {0, 0, 640, 480};
        AdjustWindowRect(&rc, WS_OVERLAPPEDWINDOW, FALSE);
        m_hWnd = CreateWindowA("B4StageFrameTest", "B4StageFrameTest", WS_OVERLAPPEDWINDOW, 0, 0, rc.right - rc.left,
                               rc.bottom - rc.top, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        ShowWindow(m_hWnd, SW_SHOW);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        g_DDTestFaults = DDTESTFAULTS{};
        g_DDTestFaults.nDDIVersion = 9;
    }
    void TearDown() override {
        delete m_pStage;
        for (DDSURFACEDEF& d : g_SurfaceDef) d.lpMirrorSrc = nullptr;
        Player.clear();
        g_BlockMap.clear();
        for (Font& f : g_Font) f.Release();
        DDEnd();
        DestroyWindow(m_hWnd);
        g_DDTestFaults = DDTESTFAULTS{};
        SetLiveStage(&g_Stage);
        ScratchTest::TearDown();
    }

    // The project as the game loads it, the back end in the window, the stage scene entered.
    void Enter(const char* stage) {
        g_nDataVersion = kDataVersion;
        g_bRemoveCR = 1;
        SetLiveStage(&g_StageData);
        ASSERT_EQ(g_Database.LoadAllForGame(), 1);
        BuildRunTables();
        ASSERT_EQ(g_System.Load(g_FileName[FN_SYSTEM].Str()), 1);
        ASSERT_EQ(g_CommonPalette.Load(g_FileName[FN_COMMON_PALETTE].Str()), 1);
        SetSysIniDefaults(g_SysIni, g_System.m_vIniKey);
        g_SceneMgr.m_nFps = 60;
        ASSERT_TRUE(DDInit(GetParam(), m_hWnd, 640, 480, 32, 0, 1, 1, 60, 0, g_Surface, g_SurfaceDef, kSurfaceCount, 0));
        // As the game's start-up: derived sheets, palette and transparent colour.
        if (lpDTCon) LinkSurfaceSources();
        ASSERT_TRUE(DDLoadPaletteFromFile(g_Palette, g_SurfaceDef[SF_PALETTE].szFileName, 1));
        memcpy(g_PaletteWork, g_Palette, sizeof g_PaletteWork);
        ASSERT_TRUE(DDSetTransmit(g_SurfaceDef[SF_PALETTE].szFileName));
        CreateFonts(g_Font, g_FontDef, kFontCount);
        ASSERT_EQ(StartFreePlay(stage, 1), 1);
        g_SceneMgr.m_nPlayKind = kPlayFree;
        g_SceneMgr.m_nPlayMode = 3;
        g_SceneMgr.m_nPrevScene = SCENE_TITLE;
        m_pStage = new cScStage;
        m_pStage->Init();
        ASSERT_EQ(m_Plat.posts, 0);
    }

    // Every pixel of the w x h cell at (sx, sy) of src that is not transparent shows at (x, y)
    // of the back buffer; the count of pixels compared.
    int CompareCell(DDSURFACEDATA* src, int sx, int sy, int x, int y, int w, int h) {
        // Palette colour 0 of the project's palette picture is the transparent colour.
        const std::vector<uint8_t> bytes = FileBytes(g_SurfaceDef[SF_PALETTE].szFileName);
        PALQUAD pal[256] = {};
        EXPECT_TRUE(ReadBMPPalette(bytes.data(), bytes.size(), pal));
        const uint32_t key = (uint32_t)pal[0].rgbRed << 16 | (uint32_t)pal[0].rgbGreen << 8 | pal[0].rgbBlue;
        int n = 0;
        for (int j = 0; j < h; j++) {
            for (int i = 0; i < w; i++) {
                int a = 0, b = 0;
                const uint32_t s = PixelAt(src, sx + i, sy + j, &a);
                if (a != 255 || s == key) continue;
                const uint32_t d = PixelAt(&g_BackBuffer, x + i, y + j, &b);
                EXPECT_EQ(d, s) << "at " << i << "," << j;
                if (d != s) return n;
                n++;
            }
        }
        return n;
    }

    HWND m_hWnd = nullptr;
    cScStage* m_pStage = nullptr;
    cRecordingPlatform m_Plat;
};

TEST_P(StageFrameTest, BlockAndHeroShowWhereTheyStand) {
    Enter("data\\stg4\\stage1.stg4");
    cScroll &ax = m_pStage->m_ScrollX, &ay = m_pStage->m_ScrollY;
    ax.m_dPos = 32.0 * ax.m_nMargin;
    ay.m_dPos = 32.0 * ay.m_nMargin;
    // The hero stands in the view's cell (2, 3), emptied for it.
    const size_t heroCell = ((size_t)(ay.m_nMargin + 3) << ax.m_nShift) + (size_t)(ax.m_nMargin + 2);
    g_BlockMap[heroCell] = cEdBlock();
    g_BlockMap[heroCell].m_nGraphic = 0;
    const int heroIndex = g_StageData.FindHeroIndex();
    ASSERT_GE(heroIndex, 0);
    Player.assign(1, cHero());
    cHero& h = Player[0];
    h.m_Def = g_StageData.m_vChara.CheckedAt(heroIndex);
    h.m_nGraphW = h.m_nGraphH = 32;
    h.m_dX = ax.m_dPos + 64;
    h.m_dY = ay.m_dPos + 96;
    h.m_dRight = h.m_dX + 31;
    h.m_dBottom = h.m_dY + 31;

    // The first block of the view below the status and time displays that is drawn behind the
    // objects without conditions.
    int bc = -1, br = -1;
    for (int r = ay.m_nMargin + 3; r < ay.m_nMargin + 15 && bc < 0; r++) {
        for (int c = ax.m_nMargin; c < ax.m_nMargin + 20; c++) {
            const cEdBlock& b = g_BlockMap[((size_t)r << ax.m_nShift) + (size_t)c];
            if (b.m_nGraphic == 0 || b.m_bFront || b.m_bTransparent || b.m_nMarkMode == 1 || !b.m_vCondition.empty())
                continue;
            bc = c, br = r;
            break;
        }
    }
    ASSERT_GE(bc, 0) << "no block in the first view";
    const cEdBlock block = g_BlockMap[((size_t)br << ax.m_nShift) + (size_t)bc];

    // The hero's own layer test comes with the hero; one layer draws it with the others.
    g_StageData.m_bUseZ = 0;
    m_pStage->Draw(1, 1, 0, 0);

    GRAPHICSRC g;
    ResolveGraphic(&g, 0, block.m_nGraphicKind, block.m_nGraphic, block.m_nFrame, nullptr, 0);
    const int bx = 32 * (bc - ax.m_nMargin), by = 32 * (br - ay.m_nMargin);
    EXPECT_GT(CompareCell(g.lpSurf1, g.nSrcX, g.nSrcY, bx, by, 32, 32), 32);

    ResolveGraphic(&g, 1, h.m_Def.m_nGraphicKind, h.m_Def.m_nGraphic, h.m_nAnimeFrame, &h, 0);
    EXPECT_GT(CompareCell(g.lpSurf, g.nSrcX, g.nSrcY, 64, 96, 32, 32), 32);
    EXPECT_EQ(m_Plat.posts, 0);
}

TEST_P(StageFrameTest, MissingSpecialBitmapIsReportedAndSkipped) {
    Enter("data\\stg4\\stage1.stg4");
    ECLogInit(1, "ec.txt");
    cEdBmpCharaExc rec;
    rec.m_strPath = "bmp\\missing_special.bmp";
    g_Database.m_vBmpCharaExc.resize(1);
    g_Database.m_vBmpCharaExc.push_back(rec);
    m_pStage->LoadCharaSpBitmaps();
    ECLogInit(0, "");
    ASSERT_EQ(g_CharaExcSurface.size(), 4u);
    bool reported = false;
    for (const std::string& l : FileLines("ec.txt"))
        reported = reported || l.find("専用bmp bmp\\missing_special.bmp 読み込み失敗！") != std::string::npos;
    EXPECT_TRUE(reported);
    m_pStage->Draw(1, 1, 0, 0);
    EXPECT_EQ(m_Plat.posts, 0);
}

INSTANTIATE_TEST_SUITE_P(BackEnds, StageFrameTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& i) { return i.param ? "Direct3D" : "DirectDraw"; });

}  // namespace
