// The menu scenes on a copy of the starter project: the project loaded as the game loads it,
// the null back end, scripted keys and a host that records sounds and music and answers the
// dialogs; frames run through the scene manager.
#pragma once
#include "common/record.h"
#include "data/file_name.h"
#include "data/flow.h"
#include "game/graphics/dd_fade.h"
#include "game/graphics/dd_init.h"
#include "game/graphics/dd_surface.h"
#include "game/graphics/font.h"
#include "game/graphics/font_layout.h"
#include "game/objects/game_flags.h"
#include "game/shell/game_host.h"
#include "game/shell/globals.h"
#include "game/shell/input.h"
#include "game/shell/key_config.h"
#include "game/shell/menu_cursor.h"
#include "game/shell/menu_scene.h"
#include "game/objects/play_data.h"
#include "game/objects/run_tables.h"
#include "game/shell/scene_mgr.h"
#include "game/shell/scripted_input.h"
#include "game/graphics/sys_ini.h"
#include "data/stage.h"
#include "tests/support/test_support.h"

#include <filesystem>
#include <functional>

// Becomes the game host for as long as it lives and hands the old host back when destroyed. It
// records every sound and music id it is asked to play, in order. It answers the name dialog with
// the name "xyz". It answers the stage and replay dialogs with dialogAnswer and sets the done
// flags that the waiting scenes poll.
class cSceneHost : public cGameHost {
public:
    // SetGameHost returns the host it replaces; keeping it lets the destructor restore that host,
    // so hosts must be destroyed in the reverse order of their creation.
    cSceneHost() { m_pOld = SetGameHost(this); }
    ~cSceneHost() override { SetGameHost(m_pOld); }
    int Request(unsigned msg, uintptr_t wParam, intptr_t) override {
        if (msg == WM_GAME_PLAYSE) sounds.push_back((int)wParam);
        if (msg == WM_GAME_PLAYBGM) music.push_back((int)wParam);
        // The name and the done flag are set inside the request itself, so the scene sees the
        // dialog as finished on its next check without any real dialog.
        if (msg == WM_GAME_NAMEDLG) {
            names++;
            g_Option.m_strName = "xyz";
            g_bNameDlgDone = 1;
            return 1;
        }
        // Both file dialogs count as one kind; the tests give 0 for a cancelled dialog and 1 for a
        // chosen file.
        if (msg == WM_GAME_OPENSTAGE || msg == WM_GAME_OPENREPLAY) {
            dialogs++;
            g_bDlgDone = 1;
            return dialogAnswer;
        }
        return 0;
    }
    std::vector<int> sounds, music;
    int names = 0, dialogs = 0, dialogAnswer = 0;

private:
    cGameHost* m_pOld;
};

class SceneTest : public ScratchTest {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        ScratchTest::SetUp();
        // Each test works on its own copy of the starter: its bmp and default folders are copied
        // into the scratch folder as bmp and data, and the user_data folders that saves and
        // replays write into are created empty.
        const fs::path starter = AssetPath("../starter");
        ASSERT_TRUE(fs::exists(starter / "default")) << starter;
        fs::copy(starter / "bmp", "bmp", fs::copy_options::recursive);
        fs::copy(starter / "default", "data", fs::copy_options::recursive);
        for (const char* d : {"user_data/story", "user_data/challenge", "user_data/free", "user_data/rpl4"})
            fs::create_directories(d);
        m_pOldInput = SetInputSource(&m_Input);
        RegisterMenuScenes();
        SetLiveStage(&g_StageData);
        // LoadProject needs the live stage set first, so SetLiveStage comes before it; TearDown
        // points it back at g_Stage.
        ASSERT_TRUE(LoadProject());
        g_Play = cPlayData();
        g_SlotList.assign(kSlotCount, cSlotInfo());
        g_SceneMgr.DeleteScenes();
        // All three scene numbers are set to the title so that the first Frame builds the title
        // scene with nothing to come back to.
        g_SceneMgr.m_nScene = g_SceneMgr.m_nNextScene = g_SceneMgr.m_nPrevScene = SCENE_TITLE;
        g_SceneMgr.m_nPlayMode = g_SceneMgr.m_nPlayKind = 0;
        g_SceneMgr.m_nChallengeRow = g_SceneMgr.m_nChallengeTop = 0;
        g_Cursor.Reset();
        g_dFadeInLevelDD = g_dFadeInLevelD3D = 0;
        g_dFadeOutLevelDD = g_dFadeOutLevelD3D = 90;
    }
    void TearDown() override {
        g_SceneMgr.DeleteScenes();
        for (Font& f : g_Font) f.Release();
        DDRelease();
        SetLiveStage(&g_Stage);
        SetInputSource(m_pOldInput);
        g_Option = cOption();
        ScratchTest::TearDown();
    }

    // The order matters: run tables are built from the loaded database, the ini defaults use the
    // system file's keys, and the fonts are created only after the back end is up.
    static bool LoadProject() {
        g_nDataVersion = kDataVersion;
        g_bRemoveCR = 1;
        g_TestPlayFlows.bGame = 1;
        if (!g_Database.LoadAllForGame()) return false;
        BuildRunTables();
        if (!g_System.Load(g_FileName[FN_SYSTEM].Str()) || !g_WorldMap.Load(g_FileName[FN_WORLD_MAP].Str()) ||
            !g_CommonPalette.Load(g_FileName[FN_COMMON_PALETTE].Str()))
            return false;
        SetSysIniDefaults(g_SysIni, g_System.m_vIniKey);
        g_SysIni.ShowFps = 0;
        DefaultKeyConfig(g_KeyConfig);
        g_KeyConfig.bUse = 0;
        g_Option = cOption();
        g_SceneMgr.m_nFps = 60;
        g_SceneMgr.m_nFadeSpeed = 10;
        g_Input.assign(1, cInput());
        for (cInput& in : g_Input) {
            in.SetRepeat(18, 6);
            in.SetButtonMasks();
        }
        if (!DDInit(0, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, g_Surface, g_SurfaceDef, kSurfaceCount, 0)) return false;
        CreateFonts(g_Font, g_FontDef, kFontCount);
        return true;
    }

    // One frame; a script added to m_Input moves on with it (as do the frames of a held game).
    void Frame() {
        // The platform clock moves 16 per frame. The scene runs before the script advances, so
        // keys set before Frame are the ones that frame sees.
        m_Plat.now += 16;
        g_SceneMgr.Frame();
        m_Input.NextFrame();
        m_nFrames++;
    }
    // Runs frames until the condition holds (false after max frames).
    bool RunUntil(const std::function<bool()>& cond, int max = 200) {
        // The condition is checked before each frame, so a condition that already holds costs no
        // frame. After max frames it is checked once more.
        for (int i = 0; i < max; i++) {
            if (cond()) return true;
            Frame();
        }
        return cond();
    }
    // Runs until scene n stands in phase p.
    bool Reach(int scene, int phase, int max = 200) {
        return RunUntil([&] {
            cScene* s = g_SceneMgr.Scene(g_SceneMgr.m_nScene);
            return g_SceneMgr.m_nScene == scene && s && s->m_nPhase == phase;
        }, max);
    }
    // One press: held for a frame, then released for a frame.
    void Tap(int key, int times = 1) {
        // Each press takes two frames, held then released, so times=3 costs six frames and every
        // press starts from a released key.
        for (int i = 0; i < times; i++) {
            m_Input.SetKey(key, true);
            Frame();
            m_Input.SetKey(key, false);
            Frame();
        }
    }
    cScene* Current() { return g_SceneMgr.Scene(g_SceneMgr.m_nScene); }
    // Dereferences the cursor without a check; it is valid only while a scene has set one.
    CURSOR& Cur() { return *g_Cursor.m_pCur; }

    cRecordingPlatform m_Plat;
    cSceneHost m_Host;
    cScriptedInput m_Input;
    cInputSource* m_pOldInput = nullptr;
    int m_nFrames = 0;
};
