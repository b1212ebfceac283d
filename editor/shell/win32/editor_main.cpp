// The editor program's entry and shell: one running copy, logs, the window class, the start-up,
// the message loop with its idle step, the whole project's load and the shut-down.
#include "editor/shell/win32/editor_main.h"
#include "common/frame_timing.h"
#include "common/log.h"
#include "common/message_box.h"
#include "common/paths.h"
#include "common/record.h"
#include "common/win32/dlg_class.h"
#include "common/win32/mci_sound.h"
#include "data/default_data.h"
#include "data/flow_tables.h"
#include "data/project_load.h"
#include "data/sheet_geometry.h"
#include "data/stage_tables.h"
#include "editor/core/globals.h"
#include "editor/palettes/data_frames.h"
#include "editor/shell/palette_wnd.h"
#include "editor/shell/root_wnd.h"
#include "editor/shell/stage_wnd.h"

#include <commctrl.h>

#include <cstdio>
#include <cstring>

HINSTANCE g_hinstance = nullptr;
int g_bAppActive = 0;
uint8_t g_bAppInit = 0;
int g_bRefocus = 0;
int g_bEdKeysToStage = 0;

namespace {
HANDLE s_hMutex = nullptr;
char s_szOggName[1][kOggNameSize];
char s_szMidName[1][kMidNameSize];

void ReleaseMutexHandle() {
    if (!s_hMutex) return;
    ReleaseMutex(s_hMutex);
    CloseHandle(s_hMutex);
    s_hMutex = nullptr;
}

// Sheets 27-31: what the graphic list dialog shows of blocks, characters, items, shots, marks.
void ComposeGraphicListSheets() {
    cDIBSurface* s = g_EdSheet;
    s[27].Blt(0, 0, s[1].m_nWidth, s[1].m_nHeight, s[1], 0, 0, TRUE);
    s[28].Fill(0);
    for (int j = 0; j < 8; j++)
        s[28].Blt(kCellDots * j, 0, kCellDots, s[2 * j + 2].m_nHeight, s[2 * j + 2], 0, 0, TRUE);
    s[29].Fill(0);
    for (int j = 0; j < 8; j++)
        s[29].Blt(kCellDots * j, 0, kCellDots, s[18].m_nHeight, s[18], 2 * kCellDots * j, 0, TRUE);
    s[30].Fill(0);
    // Each shot centred in the cell of its number.
    for (int n = 0; n < 4 * kSheetShotsPerColumn; n++)
        s[30].Blt(SheetCellX(n) + 8, SheetCellY(n) + 8, 16, 16, s[20], ShotCellX(n), ShotCellY(n), TRUE);
    s[31].Fill(0);
    s[31].Blt(0, 0, s[21].m_nWidth, s[21].m_nHeight, s[21], 0, 0, TRUE);
}

// The timer resolution, the sound devices and the keyboard hook go back to the system.
void ReleaseShell() {
    timeEndPeriod(1);
    MciRelease(&g_EdWaveMci);
    g_EdBgm.Release();
    cHook::Unhook();
}

void FocusActiveEditor() {
    if (g_EdRootWnd.m_nActiveEditor == 1) {
        if (HWND w = EdShellLinks().WorldMapWindow()) SetFocus(w);
    } else if (g_lpEdStageWnd && g_lpEdStageWnd->m_hWnd) {
        SetFocus(g_lpEdStageWnd->m_hWnd);
    }
}
}  // namespace

int EditorMain(HINSTANCE inst, int show) {
    g_hinstance = inst;
    timeBeginPeriod(1);
    TimeStamp();
    DLG_CLASS::SetDialogScrollIds(1008, 1009);
    // A bad index in the editor's own containers ends the editor by destroying its root window.
    g_CheckedAction = eCheckedAction::DestroyMain;

    if (!StartLogs("Report_Editor.txt", "EC_Editor.txt")) return 0;

    s_hMutex = CreateMutexA(nullptr, FALSE, "エディター");
    if (s_hMutex && GetLastError() == ERROR_ALREADY_EXISTS) {
        MessageBoxA(nullptr, "既に起動しています", "二重起動", MB_OK);
        CloseHandle(s_hMutex);
        s_hMutex = nullptr;
        return 0;
    }
    if (!RegisterRootClass(inst)) {
        ReleaseMutexHandle();
        return 0;
    }
    if (!InitApp()) {
        ReleaseShell();
        ReleaseMutexHandle();
        return 0;
    }
    int code = RunMessageLoop();
    ReleaseMutexHandle();
    return code;
}

bool InitApp() {
    g_nDataVersion = kDataVersion;
    g_bRemoveCR = 0;
    InitEditorGlobals();
    InitScrollKindTable(g_szScrollMode);

    if (!CreateDefaultData(nullptr)) return false;
    CreateEditorFolders();

    snprintf(s_szOggName[0], kOggNameSize, "%s", "bgm\\Free.ogg");
    snprintf(s_szMidName[0], kMidNameSize, "%s", "bgm\\Free.mid");
    BGMINIT bgm = {1, &s_szOggName[0][0], &s_szMidName[0][0], 1};
    g_EdBgm.Init(bgm);
    MciInit(&g_EdWaveMci);
    static const char* const waves[] = {"wave\\free.wav", nullptr};
    if (!MciOpen(&g_EdWaveMci, "waveaudio", const_cast<const char**>(waves))) return false;

    if (!EditConfig.Load(g_FileName[FN_EDIT_CONFIG].Str())) ECLog("EditConfig.Load 失敗");
    g_nStatusBarHeight = EditConfig.m_nStatusBarHeight;
    g_nToolBarHeight = EditConfig.m_nToolBarHeight;

    if (!LoadProject()) {
        ErrorBox("プロジェクトのロードに失敗しました！フォルダやファイルの位置や名称が変更された可能性があります！");
        EditConfig.m_szLastStage.clear();
        EditConfig.Save(g_FileName[FN_EDIT_CONFIG].Str());
        return false;
    }
    if (LoadLastStage(EditConfig.m_szLastStage.Str()) < 0) return false;

    InitCommonControls();

    HWND hwnd = CreateRootWnd(g_hinstance);
    if (!hwnd) {
        OutOfMemory();
        return false;
    }
    g_hwnd = hwnd;
    ShowWindow(hwnd, SW_SHOW);
    UpdateWindow(hwnd);

    g_EdRootWnd.Attach(0, nullptr, &g_WndList);
    g_EdRootWnd.CreateStageWnd();
    g_lpEdStageWnd = g_EdRootWnd.m_lpStageWnd;
    if (g_lpEdStageWnd) {
        g_lpEdStageWnd->CreateToolWnds();
        if (g_lpEdStageWnd->m_hWnd) SetFocus(g_lpEdStageWnd->m_hWnd);
    }
    g_bAppInit = 1;
    return true;
}

void ExitApp() {
    if (g_bAppInit) {
        EditConfig.m_szLastStage = g_EdState.m_strStagePath;
        if (!EditConfig.Save(g_FileName[FN_EDIT_CONFIG].Str()))
            ReportLog("%s の保存に失敗しました", g_FileName[FN_EDIT_CONFIG].Str());
    }
    // Only a list that was loaded (or made) goes back: a start-up that ended early leaves the
    // project's names alone.
    if (!g_GValInfo.empty() && !SaveGValInfo(g_GValInfo, g_FileName[FN_GVAL_INFO].Str()))
        ReportLog("%s の保存に失敗しました", g_FileName[FN_GVAL_INFO].Str());
    ReleaseShell();
}

int RunMessageLoop() {
    MSG msg = {};
    for (;;) {
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                ExitApp();
                return (int)msg.wParam;
            }
            HandleMessage(msg);
            continue;
        }
        // A sheet closed by a message sent to this thread goes before the loop waits.
        g_WndList.DestroyClosedSheets();
        if (g_bAppActive) {
            if (!IdleProc()) {
                ExitApp();
                return 0;
            }
        } else {
            WaitMessage();
        }
    }
}

bool RefuseToolActivation(HWND tool) {
    if (!g_bEdKeysToStage || !g_lpEdStageWnd || !g_lpEdStageWnd->m_hWnd) return false;
    for (int button : {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON})
        if (GetAsyncKeyState(button) & 0x8000) return false;
    SetWindowLongPtrA(tool, DWLP_MSGRESULT, MA_NOACTIVATE);
    return true;
}

void HandleMessage(MSG& msg) {
    switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN: g_bEdKeysToStage = 0; break;  // the user acts: the keys go where the user puts them
    default: break;
    }
    if (!g_WndList.PreTranslate(&msg)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    // A sheet this message ended goes now: it would stay on the screen until the next message.
    g_WndList.DestroyClosedSheets();
}

int IdleProc() {
    if (!g_lpEdStageWnd) return 1;
    if (EdShellLinks().DatabaseAnimating()) {
        while (!FrameLimit(60)) Sleep(1);
    } else {
        WaitMessage();
    }
    return IdleStep();
}

int IdleStep() {
    if (!g_lpEdStageWnd) return 1;
    cEdShellLinks& links = EdShellLinks();
    if (g_bAppActive) {
        RECT rc = {};
        GetClientRect(GetDesktopWindow(), &rc);
        // A desktop switched to the game's full-screen mode: stand still until reactivated.
        if (rc.right - rc.left == 640 && rc.bottom - rc.top == 480) {
            g_bAppActive = 0;
            return 1;
        }
    }
    if (g_bRefocus) {
        g_bRefocus = 0;
        FocusActiveEditor();
    }
    // A window may take itself off the list while it updates.
    cList<WND_CLASS*> windows = g_WndList.m_lWnd;
    for (WND_CLASS* w : windows) w->Update();
    if (!g_lpEdStageWnd) return 1;
    cEdStageWnd* s = g_lpEdStageWnd;
    cEdPaletteWnd* palettes[6] = {s->m_lpCommonBlockPlt, s->m_lpStageBlockPlt, s->m_lpCommonCharaPlt,
                                  s->m_lpStageCharaPlt,  s->m_lpCommonItemPlt,  s->m_lpStageItemPlt};
    // The entry editor of each palette shows its current page again (its previews move).
    for (cEdPaletteWnd* p : palettes) {
        if (!p) continue;
        for (cPropSheet* f : {(cPropSheet*)p->m_lpBlockFrame, (cPropSheet*)p->m_lpCharaFrame, (cPropSheet*)p->m_lpItemFrame})
            if (f && f->m_hSheet && !f->m_vPage.empty()) f->PaintCurrent();
    }
    links.DatabaseTick();
    // A hidden palette is not seen: it paints itself when it is shown again.
    for (cEdPaletteWnd* p : palettes)
        if (p && p->m_hWnd && IsWindowVisible(p->m_hWnd)) p->OnPaint();
    return 1;
}

int LoadProject() {
    PROJECTFILES files = {&g_GValInfo, &g_Database, &g_System, &g_CommonPalette, &g_PrjOption, &g_WorldMap};
    LoadProjectFiles(files);

    const char* palette = "bmp\\plt\\Palette.bmp";
    if (!LoadGlobalPalette(palette)) {
        ErrorBoxf("パレットの生成に失敗！\n%s が見つかりません！", palette);
        return 0;
    }
    const PALQUAD& p0 = g_DIBPalette[0];
    const uint32_t trans = (uint32_t)p0.rgbBlue | (uint32_t)p0.rgbGreen << 8 | (uint32_t)p0.rgbRed << 16;
    SetTransColor(&trans);
    const uint8_t mask[3] = {g_DIBPalette[15].rgbBlue, g_DIBPalette[15].rgbGreen, g_DIBPalette[15].rgbRed};
    FindPalIndex(mask);
    const char* palette2 = "bmp\\plt\\Palette2.bmp";
    if (!LoadPaletteFromBMP(g_EdConvertPalette, palette2)) {
        ErrorBoxf("パレットの生成に失敗！\n%s が見つかりません！", palette2);
        return 0;
    }
    const uint32_t key = (uint32_t)g_System.m_byKeyB | (uint32_t)g_System.m_byKeyG << 8 | (uint32_t)g_System.m_byKeyR << 16;
    SetColorKey(&key);

    for (int i = 0; i < kEdSheetCount; i++) {
        if (i == 0 || i == 22) {
            // The stage's first background and the world map's picture: optional.
            const cString& name = i == 0 ? (g_Stage.m_vBack.empty() ? cString() : g_Stage.m_vBack[0].m_strImage)
                                         : g_WorldMap.m_szBackImage;
            g_EdSheet[i].Release();
            if (name.empty()) continue;
            snprintf(g_EdSheetFile[i].szPath, sizeof g_EdSheetFile[i].szPath, "%s", name.Str());
            if (PlatFileExists(name.Str())) g_EdSheet[i].LoadBMP(&g_EdSheetFile[i]);
            continue;
        }
        // The loader shows "%s が読み込めません！" itself.
        if (!g_EdSheet[i].LoadBMP(&g_EdSheetFile[i])) return 0;
    }
    ComposeGraphicListSheets();
    if (!LoadCharaBitmaps(g_vCharaExcSurface, g_Database.m_vBmpCharaExc)) return 0;

    g_EdState.m_bStageOpen = 0;
    g_EdState.m_strStagePath.clear();
    return 1;
}


// -1 when start-up must end (a broken stage file that could not be replaced), 1 when the
// stage was loaded, 0 otherwise.
int LoadLastStage(const char* path) {
    int loaded = 0;
    if (!path || !path[0]) {
        g_EdState.m_bStageOpen = 0;
        g_EdState.m_strStagePath.clear();
    } else {
        if (!CheckStageFile(path)) return -1;
        if (LoadStageThreaded(path, false, &g_Stage)) {
            g_EdState.m_bStageOpen = 1;
            g_EdState.m_strStagePath = path;
            loaded = 1;
        } else {
            g_Stage.Reset();
            g_Stage.SetSize(32, 32, 0, 0);
            g_EdState.m_bStageOpen = 0;
            g_EdState.m_strStagePath.clear();
        }
    }
    g_EdState.InitUndo(g_Stage.m_nUndoLevels, g_Stage.m_nPitch, g_Stage.m_nHeight);
    return loaded;
}
