// The game's start-up and shut-down: project data, player folders, System.ini, the screen,
// palettes, fonts, input, options, sound and music, and the start file.
#include "game/shell/init_game.h"
#include "common/log.h"
#include "common/message_box.h"
#include "common/paths.h"
#include "common/record.h"
#include "common/system_info.h"
#include "common/win32/dlg_class.h"
#include "data/default_data.h"
#include "data/file_name.h"
#include "data/flow.h"
#include "data/system_tables.h"
#include "game/graphics/dd_init.h"
#include "game/graphics/dd_report.h"
#include "game/graphics/dd_state.h"
#include "game/graphics/win32/dd_win32.h"
#include "game/shell/boot_data.h"
#include "game/shell/free_play.h"
#include "game/shell/globals.h"
#include "game/shell/input.h"
#include "game/shell/key_config.h"
#include "game/shell/menu_scene.h"
#include "game/objects/play_data.h"
#include "game/objects/run_tables.h"
#include "game/shell/scene_mgr.h"
#include "game/graphics/sys_ini.h"
#include "game/shell/screen_mode.h"
#include "game/shell/win32/boot_dlg.h"
#include "game/shell/win32/game_wnd.h"
#include "game/shell/win32/input_script_win32.h"

#include <commctrl.h>
#include <mmsystem.h>
#include <shellapi.h>

#include <cstring>

namespace {
// Icon taken from the executable; UnInitGame destroys it and clears it.
HICON s_hIcon = nullptr;
// Set only after DDInit succeeds; UnInitGame reads it to decide whether to log font counts and
// release the graphics, so a start-up that failed earlier skips both.
bool s_bGraphicsOpen = false;
// Music slot names the player keeps (five slots).
char s_szOggNames[5][260];
char s_szMidNames[5][264];

// Created in order, parents before their subfolders, because CreateDirectoryA makes one level at a
// time; a folder that already exists makes the call fail, and the result is ignored.
const char* const kFolders[] = {
    "user_data", "user_data\\story", "user_data\\challenge", "user_data\\free", "user_data\\rpl4", "data",
    "data\\database", "data\\stg4", "data\\stg4\\old_ver", "data\\work", "data\\plt4", "bmp", "bmp\\back",
    "bmp\\chara_sp", "bmp\\effect", "bmp\\picture", "bmp\\sword", "bmp\\convert", "bmp\\plt", "bmp\\hbt", "wave",
    "bgm",
};

int DesktopBpp(HWND hwnd) {
    HDC dc = GetDC(hwnd);
    int bpp = GetDeviceCaps(dc, BITSPIXEL);
    ReleaseDC(hwnd, dc);
    return bpp;
}

// Returns 0 when the settings cannot be read, which InitGame's comparison with 60 fps treats as a
// slow monitor.
int MonitorFrequency() {
    DEVMODEA dm = {};
    dm.dmSize = sizeof dm;
    if (!EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &dm)) return 0;
    return (int)dm.dmDisplayFrequency;
}

// The show command the window gets once the screen mode is settled.
int ShowCommand(int d3d, int showCmd) { return !d3d && !g_bWindowMode ? SW_SHOWMAXIMIZED : showCmd; }

// The result is decided as follows: 0 (Cancel or close) stops the start-up; IDOK goes on; -1, when
// the dialog could not open, is logged and also goes on.
bool RunBootDialog() {
    cBootDlg* dlg = new (std::nothrow) cBootDlg(&g_MainWnd, &g_WndList);
    if (!dlg) {
        OutOfMemory();
        return false;
    }
    int r = dlg->DoModal(0);
    delete dlg;
    // Without the dialog the start-up goes on with the settings read.
    if (r == -1) ReportLogEC("描画モード選択ダイアログ(%d)を開けません！", IDD_BOOT);
    return r != 0;
}

// Window mode, vertical sync and colour depth; false after the error box.
bool SettleScreen(HWND hwnd) {
    g_bWindowMode = g_SysIni.WindowMode != 0;
    // The facts passed on are the project's colour depth, the desktop's depth, and whether the
    // system is at least version 6.0.
    const SCREENFACTS facts = {g_System.m_nColourDepth, DesktopBpp(hwnd), IsOSAtLeast(6, 0) != 0};
    const eScreenModeFault fault = SettleScreenMode(g_SysIni, facts);
    if (fault == kScreenModeOk) return true;
    if (fault == kScreenModeDesktopDepth)
        ErrorBox("画面モードが不正です！\nウインドウモードではSystem.iniの設定と画面の色の設定を合わせて下さい！");
    else
        ErrorBox("画面モードが不正です！\nSystem.iniと画面の設定を見直して下さい！");
    return false;
}

// The framework, the caption and the program's icon.
void DressWindow(HWND hwnd) {
    InitCommonControls();
    // GameLoop posts WM_CLOSE to g_hwnd when a frame ends the game, so it must be set before the
    // game thread starts.
    g_hwnd = hwnd;
    SetWindowTextA(hwnd, g_System.m_strTitle.Str());
    char exe[MAX_PATH];
    GetModuleFileNameA(nullptr, exe, sizeof exe);
    s_hIcon = ExtractIconA(GetModuleHandleA(nullptr), exe, 0);
    if (s_hIcon == (HICON)1) s_hIcon = nullptr;  // "not an executable" answer, no icon
    if (s_hIcon) {
        SendMessageA(hwnd, WM_SETICON, ICON_SMALL, (LPARAM)s_hIcon);
        SendMessageA(hwnd, WM_SETICON, ICON_BIG, (LPARAM)s_hIcon);
    }
}

// The screen, falling back from Direct3D to DirectDraw.
bool OpenScreen(HWND hwnd, int showCmd, int bpp) {
    int d3d = g_SysIni.Direct3D != 0;
    // At 8 bpp the stretch setting is forced off before DDInit reads the settings.
    if (bpp == 8) g_SysIni.DD_VideoStretch = 0;
    const int vsync = g_SysIni.VSync != 0;
    BOOL opened = DDInit(d3d, hwnd, 640, 480, bpp, vsync, g_bWindowMode, 1, 60, vsync, g_Surface, g_SurfaceDef,
                         kSurfaceCount, 0);
    // After a Direct3D failure, the partial state is released before the retry. The System.ini
    // value is set to 0 and the window is shown again with the DirectDraw show command, which is
    // maximised when full screen.
    if (!opened && d3d) {
        DDRelease();
        d3d = 0;
        g_SysIni.Direct3D = 0;
        ShowWindow(hwnd, ShowCommand(d3d, showCmd));
        opened = DDInit(0, hwnd, 640, 480, bpp, vsync, g_bWindowMode, 1, 60, vsync, g_Surface, g_SurfaceDef,
                        kSurfaceCount, 0);
    }
    if (!opened) {
        ECLogf("DDInit失敗");
        return false;
    }
    s_bGraphicsOpen = true;
    // The texture error text and the surface links are set only when lpDTCon exists after DDInit.
    if (lpDTCon) {
        lpDTCon->strTexError =
            "テクスチャの作成に失敗しました！\nビデオカードの性能が十分ではないかもしれません。\n"
            "System.iniファイルで「Direct3D=0」に変更してDirect3Dを無効にすれば改善される可能性があります。";
        LinkSurfaceSources();
    }
    ReportDisplayInfo(1);
    ECLogf("DDInit成功");
    return true;
}

// The palette and the transparent colour.
bool LoadPaletteAndKey(int bpp) {
    // Nothing is needed when there is neither lpDTCon nor a DirectDraw palette.
    if (!lpDTCon && !g_lpDDPalette) return true;
    if (!DDLoadPaletteFromFile(g_Palette, g_SurfaceDef[SF_PALETTE].szFileName, g_bWindowMode)) {
        ECLogf("DDLoadPaletteFromFile失敗");
        return false;
    }
    memcpy(g_PaletteWork, g_Palette, sizeof g_PaletteWork);
    // The transparent colour is chosen in one of three ways. At colour depth 0 it comes from the
    // palette file. At 16 bpp the palette file is read first and must succeed, then the System key
    // colour is set. Otherwise only the key colour is used.
    if (g_System.m_nColourDepth == 0) {
        if (!DDSetTransmit(g_SurfaceDef[SF_PALETTE].szFileName)) {
            ECLogf("DDSetTransmit失敗");
            return false;
        }
    } else if (bpp == 16) {
        if (!DDSetTransmit(g_SurfaceDef[SF_PALETTE].szFileName)) {
            ECLogf("DDSetTransmit失敗");
            return false;
        }
        DDSetTransmit(g_System.m_byKeyR, g_System.m_byKeyG, g_System.m_byKeyB);
    } else {
        DDSetTransmit(g_System.m_byKeyR, g_System.m_byKeyG, g_System.m_byKeyB);
    }
    return true;
}

// The fonts in the project's face, and their digit sheets.
bool CreateFontsAndDigits() {
    int fontNames = 0;
    while (!g_szFontNames[fontNames].empty()) fontNames++;
    const int font = g_System.m_nFont >= 0 && g_System.m_nFont < fontNames ? g_System.m_nFont : kDefaultFont;
    for (FONTDEF& f : g_FontDef) {
        const cString& face = g_szFontNames[font];
        snprintf(f.szFace, sizeof f.szFace, "%s", face.Str());
        // Cache mode 2 takes the System.ini font-cache setting for the draw path in use.
        if (f.nCacheMode == 2) f.nCacheMode = lpDTCon ? g_SysIni.D3D_FontCache : g_SysIni.DD_FontCache;
    }
    if (!CreateFonts(g_Font, g_FontDef, kFontCount)) return false;
    Font16.m_bIcon = g_System.m_bSymbols;
    Font16.m_bEvenSpacing = g_System.m_bEvenSpacing;
    // A digit sheet holds the ten digits of its font: its rows start without a size.
    for (int i = 0; i < kFontCount; i++) {
        g_DigitSurfaceDef[i].nWidth = g_FontDef[i].nPitch;
        g_DigitSurfaceDef[i].nHeight = g_FontDef[i].nLineHeight;
    }
    return CreateDigitSurfaces(g_DigitSurface, g_DigitSurfaceDef, kFontCount, g_Font) != 0;
}

void StartMusic() {
    // With music off, nothing is set up. Otherwise all five slots start named after the title
    // files.
    if (!g_Option.m_bBgm) return;
    for (auto& n : s_szOggNames) snprintf(n, sizeof n, "%s", "bgm\\Title.ogg");
    for (auto& n : s_szMidNames) snprintf(n, sizeof n, "%s", "bgm\\Title.mid");
    BGMINIT init = {1, &s_szOggNames[0][0], &s_szMidNames[0][0], 5};
    g_Bgm.Init(init);
}

// The system sounds, then the database's.
bool LoadSoundEffects(HWND hwnd) {
    // There are kSeProjectBase slots plus one per database sound. Slots below kSoundFileCount use
    // the System sound files, and the rest use database sound i - kSeProjectBase; for example,
    // slot kSeProjectBase+2 plays database sound 2.
    const int slots = (int)g_Database.m_vSound.size() + kSeProjectBase;
    g_SeTable.resize((size_t)slots);
    for (SEDATA& se : g_SeTable) se = SEDATA{};
    g_SeBuffer.assign((size_t)slots, SEDEF{});
    for (int i = 0; i < slots; i++) {
        SEDEF& d = g_SeBuffer[(size_t)i];
        const char* file = i < kSoundFileCount ? g_System.m_vSoundFile.CheckedAt(i).Str()
                                               : g_Database.m_vSound.CheckedAt(i - kSeProjectBase).m_strPath.Str();
        snprintf(d.szFileName, sizeof d.szFileName, "%s", file);
        d.nCopies = 1;
        d.nVolume = 0;
    }
    // DS_Init comes after the tables are filled, and DS_LoadAll loads them at the volume of the
    // option level.
    if (!DS_Init(hwnd, 22050, 8, 1)) {
        ECLogf("DS_Init失敗！");
        return false;
    }
    DS_LoadAll(g_SeTable, g_SeBuffer, SEVolumeOfLevel(g_Option.VolumeIndex()));
    return true;
}

// A stage file named on the command line or in System.ini is played at once.
bool StartFreeStage() {
    // An empty FreeStage means a normal start.
    if (!g_SysIni.FreeStage[0]) return true;
    char latest[260];
    // The name is replaced by its latest numbered file. A failure is logged, clears the name and
    // still returns true, so the game starts normally.
    if (!FindLatestNumbered(latest, g_SysIni.FreeStage, g_FileExt[1].Str())) {
        ReportLogEC("「%s」の読み込みに失敗しました！", g_SysIni.FreeStage);
        g_SysIni.FreeStage[0] = 0;
        return true;
    }
    snprintf(g_SysIni.FreeStage, sizeof g_SysIni.FreeStage, "%s", latest);
    g_bStartFile = 1;
    // A stage that cannot start fails InitGame. Otherwise the scene manager is set straight to
    // scene 4.
    if (!StartFreePlay(g_SysIni.FreeStage, 1)) return false;
    g_SceneMgr.m_nPlayKind = 2;
    g_SceneMgr.m_bRanking = 1;
    g_SceneMgr.m_nPlayMode = 3;
    g_SceneMgr.m_nScene = 4;
    g_SceneMgr.m_nPrevScene = 0;
    return true;
}
}  // namespace

int MakeDefaultData(WndHandle owner) { return CreateDefaultData(owner); }

bool InitGame(const char* cmdLine, int showCmd) {
    HWND hwnd = g_MainWnd.m_hWnd;
    // Paired with timeEndPeriod in UnInitGame, which RunGame calls even when InitGame fails.
    timeBeginPeriod(1);
    srand(timeGetTime());
    g_nDataVersion = kDataVersion;
    g_bRemoveCR = 1;
    g_TestPlayFlows.bGame = 1;
    g_TestPlayFlows.bTestPlay = g_bTestPlay;
    // Stage palette references and inheritance work on the stage being played.
    SetLiveStage(&g_StageData);
    RegisterMenuScenes();

    if (!MakeDefaultData(hwnd)) {
        ReportLogError("「data」フォルダの作成に失敗…\n「default」フォルダに問題がある可能性があります。");
        return false;
    }
    for (const char* f : kFolders) CreateDirectoryA(f, nullptr);

    if (!g_Database.LoadAllForGame()) {
        ReportLogError("データベースの読み込みに失敗…");
        return false;
    }
    BuildRunTables();
    const char* sysPath = g_FileName[FN_SYSTEM].Str();
    // System is loaded before System.ini, because the ini keys come from g_System.m_vIniKey.
    if (!g_System.Load(sysPath)) {
        ReportLogError("%s の読み込みに失敗…", sysPath);
        return false;
    }
    g_TestPlayFlows.bAlways = g_System.m_bTestPlayFlowsAlways;

    // Defaults are set first, so keys missing from the file keep them; a failed load restores all
    // defaults.
    SetSysIniDefaults(g_SysIni, g_System.m_vIniKey);
    if (!LoadSysIni("System.ini", g_SysIni, g_System.m_vIniKey)) {
        ReportLog("System.ini の読み込みに失敗しました！");
        SetSysIniDefaults(g_SysIni, g_System.m_vIniKey);
    }

    // The draw-mode question.
    if (g_SysIni.Direct3D >= 2) {
        // Only a Direct3D value of 2 or more asks the question. A saved m_bNoDialog skips the
        // dialog and uses the saved mode, and Direct3D then ends up as 0 or 1.
        g_Boot.Load(g_FileName[FN_BOOT].Str());
        if (!g_Boot.m_bNoDialog && !RunBootDialog()) return false;
        g_SysIni.Direct3D = g_Boot.m_nDrawMode == 1 ? 1 : 0;
    }

    // The start file, scene and input defaults (and a test's input script).
    if (!InstallInputScript()) return false;
    // A command-line file overrides System.ini's FreeStage; StartFreeStage plays it at the end.
    if (cmdLine && cmdLine[0]) snprintf(g_SysIni.FreeStage, sizeof g_SysIni.FreeStage, "%s", cmdLine);
    g_SceneMgr.m_nFps = 60;
    g_SceneMgr.m_nFadeSpeed = 10;
    for (auto& in : g_Input) in.SetRepeat(18, 6);

    if (!SettleScreen(hwnd)) return false;
    const int bpp = g_SysIni.Bpp;
    // The window is shown with the chosen mode before DDInit; OpenScreen shows it again if it
    // falls back.
    ShowWindow(hwnd, ShowCommand(g_SysIni.Direct3D != 0, showCmd));
    DressWindow(hwnd);
    if (!OpenScreen(hwnd, showCmd, bpp) || !LoadPaletteAndKey(bpp)) return false;

    // Presentation and the debug sheet.
    if (!lpDTCon)
        g_bCopyPresent = g_bWindowMode || g_SysIni.VSync == 0 || MonitorFrequency() < g_SceneMgr.m_nFps;
    static const int kDebugRow[] = {SF_DEBUG};
    // Only the debug sheet is loaded here.
    if (!DDLoadSurfaces(g_Surface, kDebugRow, 1)) return false;
    if (!CreateFontsAndDigits()) return false;

    for (auto& in : g_Input) in.SetButtonMasks();
    // An unreadable key configuration falls back to the defaults, while the options load result is
    // not checked.
    if (!LoadKeyConfig(g_FileName[FN_KEY_CONFIG].Str(), g_KeyConfig)) DefaultKeyConfig(g_KeyConfig);
    g_Option.Load(g_FileName[FN_OPTION].Str());
    if (bpp == 8 && !LoadHbtPalette(g_Option.m_nPalette)) return false;

    StartMusic();
    if (!LoadSoundEffects(hwnd)) return false;

    for (int fn : {(int)FN_WORLD_MAP, (int)FN_COMMON_PALETTE}) {
        const char* path = g_FileName[fn].Str();
        // World map and common palette load in turn, and the first failure stops the start-up.
        cDataRecord& rec = fn == FN_WORLD_MAP ? (cDataRecord&)g_WorldMap : (cDataRecord&)g_CommonPalette;
        if (!rec.Load(path)) {
            ReportLogError("%s のロードに失敗！", path);
            return false;
        }
    }
    return StartFreeStage();
}

void UnInitGame() {
    // UnInitGame may follow a start-up that stopped at any step, so the graphics-dependent steps
    // check s_bGraphicsOpen.
    if (s_bGraphicsOpen) {
        if (Font10.m_lpFastFont_FullAdd) ReportLog("Font10 : %d", Font10.m_lpFastFont_FullAdd->Count());
        if (Font16.m_lpFastFont_FullAdd) ReportLog("Font16 : %d", Font16.m_lpFastFont_FullAdd->Count());
    }
    timeEndPeriod(1);
    DS_Release();
    g_Bgm.Release();
    g_SceneMgr.DeleteScenes();
    for (Font& f : g_Font) f.Release();
    for (DDSURFACEDATA& d : g_DigitSurface) DDReleaseSurface(&d);
    if (s_bGraphicsOpen) {
        // Window mode ends the graphics through DDEnd; full screen uses DDRelease.
        if (g_bWindowMode) DDEnd();
        else DDRelease();
        s_bGraphicsOpen = false;
    }
    cHook::Unhook();
    if (s_hIcon) DestroyIcon(s_hIcon);
    s_hIcon = nullptr;
}
