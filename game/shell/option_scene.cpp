// The options scene: the options window, the editing of a value and its effect, and the
// options file written when the scene is left.
#include "game/shell/option_scene.h"

#include "common/edit_text.h"
#include "data/system_tables.h"
#include "common/log.h"
#include "data/file_name.h"
#include "game/graphics/dd_draw.h"
#include "game/graphics/dd_state.h"
#include "game/graphics/ds_sound.h"
#include "game/objects/game_flags.h"
#include "game/shell/game_host.h"
#include "game/shell/globals.h"
#include "game/shell/input.h"
#include "game/shell/menu_cursor.h"
#include "game/shell/menu_scene.h"
#include "game/shell/ranking.h"

#include <cstdio>
#include <string>

namespace {
// The g_Surface rows this scene loads in Init and releases in its destructor.
const int kOptionRows[] = {SF_ACCESSORY, SF_WINDOW};

CURSOR& Cursor() {
    if (!g_Cursor.m_pCur) g_Cursor.Reset();
    return *g_Cursor.m_pCur;
}

// The music layer's file tables, kept while it lives.
char s_szOggNames[5][kOggNameSize];
char s_szMidNames[5][kMidNameSize];

// All five entries of both tables get the same title piece. The tables are passed by pointer, so
// they must outlive g_Bgm's use of them.
void InitBgm() {
    for (auto& n : s_szOggNames) snprintf(n, sizeof n, "%s", "bgm\\Title.ogg");
    for (auto& n : s_szMidNames) snprintf(n, sizeof n, "%s", "bgm\\Title.mid");
    BGMINIT init = {1, &s_szOggNames[0][0], &s_szMidNames[0][0], 5};
    g_Bgm.Init(init);
}
}  // namespace

cScene* MakeOptionScene() { return new cScOption; }

// On a failed save, the failure is logged and 0 is returned, so the scene still leaves normally.
int SaveOptions() {
    const char* path = g_FileName[FN_OPTION].Str();
    if (g_Option.Save(path)) return 1;
    ReportLog("%s に保存できませんでした (前のファイルはそのままです)", path);
    return 0;
}

cScOption::cScOption() {
    AddPhase(&cScOption::Menu);
    EndPhases();
}

cScOption::~cScOption() {
    ReleaseMenuSurfaces(kOptionRows, 2);
    ReleaseMenuSurface();
}

void cScOption::Run() {
    MenuInput(kMenuDecide | kMenuCancel);
    RunPhases();
}

void cScOption::Init() {
    RequestPlayBgm(kBgmOption);
    if (!LoadMenuSurfaces(kOptionRows, 2)) return;
    g_Cursor.Reset();
    m_nItemCount = 0;
    // Only enabled items are listed. When none is enabled, the colour item stays, so the menu
    // always has a row.
    for (int i = 0; i < kOptionMenuCount && i < (int)g_System.m_vOptionMenu.size(); i++)
        if (g_System.m_vOptionMenu[(size_t)i].m_bEnabled) m_nItem[m_nItemCount++] = i;
    if (m_nItemCount == 0) {
        m_nItem[0] = kOptionColour;
        m_nItemCount = 1;
    }
    // The window is drawn once into its own 640 x 480 surface and copied each frame. It is redrawn
    // only when a value changes or the surface is lost.
    DDSURFACEDATA* lpSD = CreateMenuSurface(640, 480, 0);
    if (!lpSD) {
        PostCloseGame();
        return;
    }
    DrawWindow(lpSD);
    m_nStep = 0;
}

void cScOption::DrawWindow(DDSURFACEDATA* lpSD) {
    if (!lpSD) return;
    Font32.DrawBox(lpSD, 1, 1, 638, 478);
    const cString& heading = g_System.m_vTitleMenu.CheckedAt(5).m_strText;
    // Font32 cells are 32 pixels wide, so 16 pixels per character centre the heading: 6 characters
    // give x 224.
    Font32.Draw(lpSD, 320 - 16 * CountChars(heading.Str()), 32, heading.Str());
    for (int i = 0; i < m_nItemCount; i++) {
        const int item = m_nItem[i], y = 96 + 16 * i;
        Font16.Draw(lpSD, 64, y, g_System.m_vOptionMenu.CheckedAt(item).m_strText.Str());
        std::string value;
        switch (item) {
        case kOptionColour: NumberToText(value, g_Option.m_nPalette, 0, false, false); break;
        case kOptionBgm: value = g_Option.m_bBgm ? "ON" : "OFF"; break;
        case kOptionSe: NumberToText(value, g_Option.m_nVolume, 0, false, false); break;
        case kOptionRanking: {
            const int m = g_Option.m_nRankingMode;
            // An out-of-range mode from a damaged file is shown as mode 0.
            value = g_szRankingMode[m >= 0 && m < 4 ? m : 0];
            break;
        }
        case kOptionRankName: value = g_Option.m_strName; break;
        default: break;
        }
        if (!value.empty()) Font16.Draw(lpSD, 208, y, value.c_str());
    }
}

void cScOption::DrawScene() {
    // A lost surface is redrawn before the copy, since its contents are gone.
    if (DDSURFACEDATA* lpSD = MenuSurface()) {
        if (lpSD->bLost) {
            DrawWindow(lpSD);
            lpSD->bLost = 0;
        }
        DDBlt(&g_BackBuffer, 0, 0, 640, 480, lpSD, 0, 0, kBltOpaque);
    }
    AnimateColors();
}

void cScOption::FadeIn() {
    if (g_nBpp == 8) DrawWindow(MenuSurface());
    DrawScene();
    if (MenuFadeIn()) m_nPhase = 1;
}

void cScOption::Apply() {
    // Only the colour and the effect volume take effect while editing, so the player sees or hears
    // the value being chosen.
    if (m_nEditItem == kOptionColour) {
        LoadHbtPalette(g_Option.m_nPalette);
    } else if (m_nEditItem == kOptionSe) {
        const int volume = SEVolumeOfLevel(g_Option.VolumeIndex());
        for (SEDATA& se : g_SeTable) DS_SetVolume(&se, 0, volume, 0);
    }
}

void cScOption::Menu() {
    cInput& in = CheckedAt(g_Input, 0);
    if (m_nStep == 0) {
        Cursor() = CURSOR{};
        m_nStep = 1;
    }
    if (m_nStep == 1) {
        g_Cursor.MoveGrid(in, kListX, kListY, 0, 16, 1, m_nItemCount);
        DS_PlayCursorSE(&in.m_nDir, 2, kSeCursor);
        CURSOR& c = Cursor();
        if (in.m_nButton & kMenuDecide) {
            RequestPlaySe(kSeDecide);
            // An out-of-range row falls back to the first item.
            m_nEditItem = m_nItem[c.nY >= 0 && c.nY < m_nItemCount ? c.nY : 0];
            struct EDIT {
                int32_t* value;
                int32_t low, high;
            };
            EDIT e = {nullptr, 0, 0};
            switch (m_nEditItem) {
            // The ranges are inclusive; editing wraps within them.
            case kOptionColour: e = {&g_Option.m_nPalette, 0, 23}; break;
            case kOptionBgm: e = {&g_Option.m_bBgm, 0, 1}; break;
            case kOptionSe: e = {&g_Option.m_nVolume, 0, 10}; break;
            case kOptionRanking: e = {&g_Option.m_nRankingMode, 0, 3}; break;
            case kOptionRankName:
                // The name is edited in a dialog and not by the value editor, so the menu stays in
                // step 1 and redraws the window behind the dialog.
                g_bNameDlgDone = 0;
                RequestNameDialog();
                DrawWindow(MenuSurface());
                DrawScene();
                DrawListPointer(c.nDrawX, c.nDrawY);
                return;
            default:
                // An item with no value to edit leaves the options scene for the title.
                g_SceneMgr.m_nNextScene = SCENE_TITLE;
                m_nStep = 0;
                m_nPhase = 2;
                return;
            }
            m_pValue = e.value;
            m_nLow = e.low;
            m_nHigh = e.high;
            // The value is kept so that a cancel can restore it.
            m_nOldValue = *m_pValue;
            // The list level stays as m_pPrev and marks the row being edited.
            g_Cursor.Push(0);
            m_nStep = 2;
            return;
        }
        if (in.m_nButton & kMenuCancel) {
            RequestPlaySe(kSeCancel);
            g_SceneMgr.m_nNextScene = SCENE_TITLE;
            m_nStep = 0;
            m_nPhase = 2;
            return;
        }
        DrawScene();
        DrawListPointer(c.nDrawX, c.nDrawY);
        return;
    }

    // Editing: up raises the value, down lowers it, each wrapping at the ends.
    if (!m_pValue) {
        m_nStep = 1;
        return;
    }
    auto change = [&](int d) {
        *m_pValue += d;
        // Wrapping: a volume of 10 raised by one gives 11, which becomes 0.
        if (*m_pValue < m_nLow) *m_pValue = m_nHigh;
        else if (*m_pValue > m_nHigh) *m_pValue = m_nLow;
        Apply();
        DrawWindow(MenuSurface());
    };
    // Up and down held together raise and lower the value, so it ends where it began.
    if (in.m_nDir & kDirUp) change(1);
    if (in.m_nDir & kDirDown) change(-1);
    DS_PlayCursorSE(&in.m_nDir, 2, kSeCursor);
    if (in.m_nButton & kMenuDecide) {
        RequestPlaySe(kSeDecide);
        g_Cursor.Pop(1);
        m_nStep = 1;
        return;
    }
    if (in.m_nButton & kMenuCancel) {
        RequestPlaySe(kSeCancel);
        *m_pValue = m_nOldValue;
        Apply();
        g_Cursor.Pop(1);
        m_nStep = 1;
        DrawWindow(MenuSurface());
        return;
    }
    DrawScene();
    if (const CURSOR* prev = g_Cursor.m_pPrev) {
        DrawRowMark(prev->nDrawX, prev->nDrawY);
        // The pointer sits at x 192, just left of the values drawn at 208.
        DrawListPointer(192, prev->nDrawY);
    }
}

void cScOption::FadeOut() {
    if (!MenuFadeOut()) return;
    DDFill(&g_BackBuffer, 16);
    // The music is released and started again only when music is on, so the on/off setting takes
    // effect on leaving.
    g_Bgm.Release();
    if (g_Option.m_bBgm) InitBgm();
    // The options are saved on every exit, edited or not; a failure is only logged.
    SaveOptions();
    g_Cursor.Reset();
    g_SceneMgr.m_nPrevScene = SCENE_OPTION;
    g_SceneMgr.m_nScene = g_SceneMgr.m_nNextScene;
}
