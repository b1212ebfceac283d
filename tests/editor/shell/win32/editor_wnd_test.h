// What the editor's window tests set up alike: an owner window standing for the main window, the
// recording platform, the tool-bar strips, and a cleared stage, editor state and common palette,
// all put back afterwards.
#pragma once
#include "common/win32/dlg_class.h"
#include "data/palette_lists.h"
#include "editor/core/globals.h"
#include "editor/shell/app/stage_wnd_res.h"
#include "tests/editor/shell/win32/wnd_input.h"
#include "tests/support/test_support.h"
#include "tests/support/win32/test_platform.h"

#include <gtest/gtest.h>

class EditorWndTest : public ScratchTest {
protected:
    cMainWndPlatform* plat = nullptr;
    HWND main = nullptr;
    PALETTE_LISTS oldLists;

    void SetUp() override {
        ScratchTest::SetUp();
        main = CreateOwnerWindow();
        ASSERT_NE(main, nullptr);
        plat = new cMainWndPlatform;
        plat->main = main;
        DLG_CLASS::SetDialogScrollIds(IDC_STAGE_HSCROLL, IDC_STAGE_VSCROLL);
        CreateDirectoryA("e_data", nullptr);
        PutToolBarStrips();
        oldLists = g_CommonPaletteLists;
        g_CommonPaletteLists = {&g_CommonPalette.m_vBlock, &g_CommonPalette.m_vChara, &g_CommonPalette.m_vItem};
        EditConfig.Init();
        g_Stage = cEdStage();
        g_EdState.Reset();
        g_EdCursor.Reset();
    }
    // After the test's own windows are gone.
    void TearDown() override {
        g_EdState.ClearUndo();
        g_EdState.Reset();
        g_EdState.m_nTool = g_EdState.m_nMouseMode = g_EdState.m_nLayer = 0;
        g_EdCursor.Reset();
        g_Stage = cEdStage();
        g_CommonPalette.MakeCommonPaletteDefaults();
        g_CommonPaletteLists = oldLists;
        EditConfig.Init();
        EXPECT_TRUE(g_WndList.m_lWnd.empty());
        DestroyWindow(main);
        delete plat;
        PumpMessages(false);
        ScratchTest::TearDown();
    }
};
