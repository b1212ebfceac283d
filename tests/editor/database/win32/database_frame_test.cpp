// The database window under Wine: opened from the stage window's menu, its pages driven through
// their controls and real clicks, applied and closed.
#include "common/win32/mci_sound.h"
#include "data/database_list.h"
#include "data/file_name.h"
#include "editor/controls/app/controls_res.h"
#include "editor/core/globals.h"
#include "editor/core/win32/sheet_files.h"
#include "editor/core/win32/shell_links.h"
#include "editor/database/app/database_res.h"
#include "editor/database/win32/db_pages.h"
#include "editor/shell/app/stage_wnd_res.h"
#include "editor/shell/stage_wnd.h"
#include "tests/editor/shell/win32/wnd_input.h"
#include "tests/support/test_support.h"
#include "tests/support/win32/dialog_driver.h"
#include "tests/support/win32/test_platform.h"

#include <string>

namespace {

using cTestPlatform = cMainWndPlatform;

// Up to 511 characters of the control's text.
std::string Text(HWND dlg, int id) {
    char buf[512] = "";
    GetDlgItemTextA(dlg, id, buf, sizeof buf);
    return buf;
}
bool Enabled(HWND dlg, int id) { return IsWindowEnabled(GetDlgItem(dlg, id)) != 0; }
void Type(HWND dlg, int id, const char* text) { SetDlgItemTextA(dlg, id, text); }
// CB_SETCURSEL sends no notification, so CBN_SELCHANGE is sent by hand for the page to react.
void Choose(HWND dlg, int id, int pos) {
    SendDlgItemMessageA(dlg, id, CB_SETCURSEL, pos, 0);
    SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), (LPARAM)GetDlgItem(dlg, id));
}
// The list takes several selections: every line is cleared (-1), one line is selected, the caret
// is moved to it, and LBN_SELCHANGE is sent, because none of these messages notify the page.
void Select(HWND dlg, int id, int line) {
    SendDlgItemMessageA(dlg, id, LB_SETSEL, FALSE, -1);
    SendDlgItemMessageA(dlg, id, LB_SETSEL, TRUE, line);
    SendDlgItemMessageA(dlg, id, LB_SETCARETINDEX, line, 0);
    SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), (LPARAM)GetDlgItem(dlg, id));
}
std::string Line(HWND dlg, int id, int line) {
    char buf[512] = "";
    SendDlgItemMessageA(dlg, id, LB_GETTEXT, line, (LPARAM)buf);
    return buf;
}
// A button press that has run when the call returns (from the driver's thread too), so the
// steps after it see its result.
void Push(HWND dlg, int id) {
    SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(dlg, id));
}
int Lines(HWND dlg, int id) { return (int)SendDlgItemMessageA(dlg, id, LB_GETCOUNT, 0, 0); }

// Each database file's bytes, to see what an apply wrote.
std::vector<std::vector<uint8_t>> DatabaseFiles() {
    std::vector<std::vector<uint8_t>> v;
    for (int i = 0; i < kDatabaseLists; i++) v.push_back(FileBytes(DatabaseFileName(i).c_str()));
    return v;
}

// List i's file read back and written again gives the bytes of the file and of the list that
// the database holds.
template <class T>
void ReadsBackEqual(int i, cVector<T>& held) {
    SCOPED_ROW(DatabaseFileName(i));
    const std::string path = DatabaseFileName(i);
    cVector<T> back;
    ASSERT_TRUE(LoadRecordListFile(back, path.c_str()));
    ASSERT_EQ(back.size(), held.size());
    ASSERT_TRUE(SaveRecordListFile(back, "back.dat"));
    ASSERT_TRUE(SaveRecordListFile(held, "held.dat"));
    EXPECT_EQ(FileBytes("back.dat"), FileBytes(path.c_str()));
    EXPECT_EQ(FileBytes("held.dat"), FileBytes(path.c_str()));
}

class DatabaseFrameTest : public ScratchTest {
protected:
    cTestPlatform* plat = nullptr;
    cEdStageWnd* wnd = nullptr;
    HWND main = nullptr;
    size_t m_nWindowsBefore = 0;

    void SetUp() override {
        ScratchTest::SetUp();
        main = CreateOwnerWindow();
        plat = new cTestPlatform;
        plat->main = main;
        // Every message box is answered Yes.
        plat->answer = mb::IdYes;
        CreateDirectoryA("e_data", nullptr);
        CreateDirectoryA("data", nullptr);
        CreateDirectoryA("data\\database", nullptr);
        PutToolBarStrips();
        g_Stage = cEdStage();
        g_EdState.Reset();
        EditConfig.Init();
        // The default database is written to disk first, so every list file exists before the
        // window opens and the first snapshot has something to compare.
        g_Database.MakeDatabaseDefaults();
        ASSERT_TRUE(g_Database.SaveAll());
        // The count of registered windows is taken here and checked again in TearDown, so a test
        // that leaves a window behind fails.
        m_nWindowsBefore = g_WndList.m_lWnd.size();
        wnd = ShowStageWnd();
        ASSERT_NE(wnd->m_hWnd, nullptr);
    }
    void TearDown() override {
        // A database window still open is cancelled and waited on, so it is gone before the stage
        // window is deleted.
        if (wnd && wnd->m_lpDatabaseFrame) {
            SendMessageA(wnd->m_lpDatabaseFrame->m_hSheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
            EXPECT_TRUE(Closed());
        }
        delete wnd;
        wnd = nullptr;
        PumpMessages(false);
        g_EdState.Reset();
        g_Stage = cEdStage();
        EditConfig.Init();
        EXPECT_EQ(g_WndList.m_lWnd.size(), m_nWindowsBefore);
        DestroyWindow(main);
        delete plat;
        PumpMessages(false);
        ScratchTest::TearDown();
    }

    // The menu command opens the window without waiting, so the test pumps until the frame exists
    // and has a current page.
    cEdDatabaseFrame* Open() {
        SendMessageA(wnd->m_hWnd, WM_COMMAND, IDM_DATABASE, 0);
        EXPECT_TRUE(PumpUntil([&] { return wnd->m_lpDatabaseFrame && Current(); }, false));
        return wnd->m_lpDatabaseFrame;
    }
    HWND Current() {
        return (HWND)SendMessageA(wnd->m_lpDatabaseFrame->m_hSheet, PSM_GETCURRENTPAGEHWND, 0, 0);
    }
    // Turns to tab n by a real click on its tab; the page's window once it shows.
    HWND Tab(int n) {
        cEdDatabaseFrame* f = wnd->m_lpDatabaseFrame;
        HWND tabs = (HWND)SendMessageA(f->m_hSheet, PSM_GETTABCONTROL, 0, 0);
        RECT r = {};
        SendMessageA(tabs, TCM_GETITEMRECT, n, (LPARAM)&r);
        // The tab's centre is turned into screen coordinates for the cursor. TakeFocus brings the
        // sheet forward, so the synthetic clicks reach it.
        POINT p = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ClientToScreen(tabs, &p);
        TakeFocus(f->m_hSheet, nullptr, WndListMsg);
        SetCursorPos(p.x, p.y);
        SendMouse(MOUSEEVENTF_LEFTDOWN, false);
        SendMouse(MOUSEEVENTF_LEFTUP, false);
        // Both the selected tab and the current page must have changed, so the page's controls
        // exist when the caller uses them.
        EXPECT_TRUE(PumpUntil([&] { return f->GetCurSel() == n && Current() == f->m_lpPage[n]->m_hWnd; }, false))
            << "tab " << n;
        return f->m_lpPage[n]->m_hWnd;
    }
    // A real click on a control of a page.
    void Click(HWND dlg, int id) {
        RECT r = {};
        HWND c = GetDlgItem(dlg, id);
        GetWindowRect(c, &r);
        SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        EXPECT_TRUE(SendMouse(MOUSEEVENTF_LEFTDOWN, false));
        EXPECT_TRUE(SendMouse(MOUSEEVENTF_LEFTUP, false));
    }
    // Messages are pumped until they settle, so whatever the button started (writing, closing) has
    // finished before the next check.
    void Press(int button) {
        SendMessageA(wnd->m_lpDatabaseFrame->m_hSheet, PSM_PRESSBUTTON, button, 0);
        EXPECT_TRUE(PumpSettled(false));
    }
    // The loop deletes the closed sheet's window after the message that closed it, or before it waits.
    bool Closed() {
        return PumpUntil([&] {
            // A posted WM_NULL each round gives the loop a message to handle, so the deletion the
            // comment above describes actually happens.
            PostMessageA(main, WM_NULL, 0, 0);
            return wnd->m_lpDatabaseFrame == nullptr;
        }, false);
    }
    bool Boxed(const std::string& text) {
        for (auto& b : plat->boxes)
            if (b.text == text) return true;
        return false;
    }
};

}  // namespace

TEST_F(DatabaseFrameTest, ApplyWritesTheTenFilesThatReadBackEqual) {
    cEdDatabaseFrame* f = Open();
    ASSERT_NE(f, nullptr);
    HWND page = Current();
    EXPECT_EQ(WindowText(f->m_hSheet), "データベース");
    // The first page holds the animation sets; a name is typed on it and on the animation page.
    EXPECT_EQ(Line(page, IDC_DB_ANIMESET_LIST, 0).substr(0, 2), "1 ");  // one record: one digit
    Type(page, IDC_DB_NAME, "歩き");
    HWND anime = Tab(1);
    Type(anime, IDC_DB_NAME, "ジャンプ");
    // Nothing reaches the database before the apply.
    EXPECT_NE(g_Database.m_vAnimeSet[0].m_strName, "歩き");
    const auto before = DatabaseFiles();
    Press(PSBTN_APPLYNOW);
    EXPECT_EQ(g_Database.m_vAnimeSet[0].m_strName, "歩き");
    EXPECT_EQ(g_Database.m_vAnime[1].m_strName, "ジャンプ");
    const auto after = DatabaseFiles();
    for (int i = 0; i < kDatabaseLists; i++) {
        SCOPED_ROW(DatabaseFileName(i));
        EXPECT_FALSE(after[(size_t)i].empty());
        // Only lists 0 and 1 were edited, so files 2 onward must be rewritten byte for byte as
        // they were.
        if (i > 1) EXPECT_EQ(after[(size_t)i], before[(size_t)i]);  // unchanged lists, same bytes
    }
    // What was written reads back as the lists the window stored.
    cEdDatabase& d = g_Database;
    ReadsBackEqual(0, d.m_vAnimeSet);
    ReadsBackEqual(1, d.m_vAnime);
    ReadsBackEqual(2, d.m_vBmpCharaExc);
    ReadsBackEqual(3, d.m_vSwordType);
    ReadsBackEqual(4, d.m_vEffect);
    ReadsBackEqual(5, d.m_vCharaEffect);
    ReadsBackEqual(6, d.m_vScrEffect);
    ReadsBackEqual(7, d.m_vPicture);
    ReadsBackEqual(8, d.m_vSound);
    ReadsBackEqual(9, d.m_vBgm);
    // A fresh database reading file 0 finds the new name, so the apply reached the disk and not
    // only memory.
    cEdDatabase back;
    ASSERT_TRUE(LoadRecordListFile(back.m_vAnimeSet, DatabaseFileName(0).c_str()));
    EXPECT_EQ(back.m_vAnimeSet[0].m_strName, "歩き");
    EXPECT_NE(wnd->m_lpDatabaseFrame, nullptr);  // apply keeps the window open
}

TEST_F(DatabaseFrameTest, CancelStoresNothingAndRestoresTheStageWindow) {
    const auto before = DatabaseFiles();
    const cString name = g_Database.m_vPicture[1].m_strName;
    Open();
    HWND page = Tab(7);
    Type(page, IDC_DB_NAME, "捨てる");
    // While the database window is open, the stage window is disabled.
    EXPECT_FALSE(IsWindowEnabled(wnd->m_hWnd));
    Press(PSBTN_CANCEL);
    ASSERT_TRUE(Closed());
    EXPECT_EQ(g_Database.m_vPicture[1].m_strName, name);
    EXPECT_EQ(DatabaseFiles(), before);
    EXPECT_TRUE(IsWindowEnabled(wnd->m_hWnd));
    // Cancel also stops the sample animation.
    EXPECT_FALSE(EdShellLinks().DatabaseAnimating());
}

TEST_F(DatabaseFrameTest, SampleSpinsOnlyOnTheAnimationTabs) {
    Open();
    EXPECT_TRUE(EdShellLinks().DatabaseAnimating());
    Tab(1);
    EXPECT_TRUE(EdShellLinks().DatabaseAnimating());
    Tab(4);
    EXPECT_FALSE(EdShellLinks().DatabaseAnimating());
}

// Five pictures show 4 lines plus the end line, and the count dialog offers 4. Setting 6 shows 7
// lines, and the apply stores 7 records: one more than the count entered.
TEST_F(DatabaseFrameTest, CountFourToSixGivesSevenRecords) {
    g_Database.m_vPicture.resize(5);
    Open();
    HWND page = Tab(7);
    EXPECT_EQ(Lines(page, IDC_DB_PICTURE_LIST), 4 + 1);  // the end line
    std::string shown;
    // The driver waits for the dialog with this caption; the click opens it, and Join waits until
    // the driver has answered.
    cDialogDriver driver("データ数", [&](HWND dlg) {
        shown = Text(dlg, IDC_INPUT_EDIT);
        SetDlgItemTextA(dlg, IDC_INPUT_EDIT, "6");
        PressButton(dlg, IDC_INPUT_OK);
        return true;
    });
    Click(page, IDC_DB_COUNT);
    driver.Join();
    EXPECT_TRUE(driver.found) << driver.missed;
    EXPECT_EQ(shown, "4");
    EXPECT_EQ(Lines(page, IDC_DB_PICTURE_LIST), 6 + 1);
    Press(PSBTN_APPLYNOW);
    EXPECT_EQ(g_Database.m_vPicture.size(), 7u);
}

TEST_F(DatabaseFrameTest, SwordPositionLine) {
    Open();
    HWND page = Tab(3);
    Select(page, IDC_ST_POS_LIST, 0);
    cDialogDriver driver("ソードの位置", [&](HWND dlg) {
        SendDlgItemMessageA(dlg, IDC_SP_DIR, CB_SETCURSEL, 2, 0);
        SetDlgItemTextA(dlg, IDC_SP_X, "8");
        SetDlgItemTextA(dlg, IDC_SP_Y, "-4");
        SetDlgItemTextA(dlg, IDC_SP_WIDTH, "24");
        SetDlgItemTextA(dlg, IDC_SP_HEIGHT, "16");
        SetDlgItemTextA(dlg, IDC_SP_TIME, "2");
        PressButton(dlg, IDC_DB_OK);
        return true;
    });
    Click(page, IDC_ST_POS_EDIT);
    driver.Join();
    EXPECT_TRUE(driver.found) << driver.missed;
    EXPECT_EQ(Line(page, IDC_ST_POS_LIST, 0), "上(8,-4) 横24 縦16 時間2");
    Press(PSBTN_APPLYNOW);
    const cEdSwordPos& p = g_Database.m_vSwordType[0].m_vPos[0];
    EXPECT_EQ(p.m_nDir, 2);
    EXPECT_EQ(p.m_nOffsetY, -4);
    EXPECT_EQ(p.m_bFlipX, 1);
}

TEST_F(DatabaseFrameTest, SwordPositionCancelChangesNothing) {
    // Flip X is set to 0 first, so a position rewritten from defaults could be told apart from
    // this one.
    g_Database.m_vSwordType[0].m_vPos[0].m_bFlipX = 0;
    const cEdSwordPos before = g_Database.m_vSwordType[0].m_vPos[0];
    Open();
    HWND page = Tab(3);
    Select(page, IDC_ST_POS_LIST, 0);
    const std::string shown = Line(page, IDC_ST_POS_LIST, 0);
    cDialogDriver driver("ソードの位置", [&](HWND dlg) {
        SendDlgItemMessageA(dlg, IDC_SP_DIR, CB_SETCURSEL, 2, 0);
        SetDlgItemTextA(dlg, IDC_SP_X, "8");
        SetDlgItemTextA(dlg, IDC_SP_TIME, "2");
        PressButton(dlg, IDC_DB_CANCEL);
        return true;
    });
    Click(page, IDC_ST_POS_EDIT);
    driver.Join();
    EXPECT_TRUE(driver.found) << driver.missed;
    EXPECT_EQ(Line(page, IDC_ST_POS_LIST, 0), shown);
    // A position inserted before it writes the sword type back, the cancelled one as it was.
    const size_t count = g_Database.m_vSwordType[0].m_vPos.size();
    cDialogDriver insert("ソードの位置", [&](HWND dlg) {
        PressButton(dlg, IDC_DB_OK);
        return true;
    });
    Click(page, IDC_ST_POS_INSERT);
    insert.Join();
    EXPECT_TRUE(insert.found) << insert.missed;
    Press(PSBTN_APPLYNOW);
    ASSERT_EQ(g_Database.m_vSwordType[0].m_vPos.size(), count + 1);
    const cEdSwordPos& p = g_Database.m_vSwordType[0].m_vPos[1];
    EXPECT_EQ(p.m_bFlipX, 0);
    EXPECT_EQ(p.m_nDir, before.m_nDir);
    EXPECT_EQ(p.m_nOffsetX, before.m_nOffsetX);
    EXPECT_EQ(p.m_nTime, before.m_nTime);
}

TEST_F(DatabaseFrameTest, EffectKindWritesItsDefaultsOnARealChange) {
    Open();
    HWND page = Tab(5);
    Select(page, IDC_DB_CHARAEFFECT_LIST, 0);
    // The combo's positions are kind - 1: position 3 is kind 4, whose defaults {5, 0, 32, 2, 2}
    // appear in database_rules_test.cpp. Moving from 1 to 3 is a real change, so the defaults are
    // written.
    Choose(page, IDC_KE_KIND, 1);  // 分割（横）
    Choose(page, IDC_KE_KIND, 3);  // 波（横）
    const int edits[5] = {IDC_KE_P1, IDC_KE_P2, IDC_KE_P3, IDC_KE_P4, IDC_KE_P5};
    const char* want4[5] = {"5", "0", "32", "2", "2"};
    for (int i = 0; i < 5; i++) {
        EXPECT_EQ(Text(page, edits[i]), want4[i]) << "parameter " << i + 1;
        EXPECT_TRUE(Enabled(page, edits[i])) << "parameter " << i + 1;
    }
    EXPECT_EQ(Text(page, IDC_KE_L5), "波の粗さ(dot)");
    Choose(page, IDC_KE_KIND, 5);  // 点滅
    EXPECT_EQ(Text(page, IDC_KE_P1), "10");
    EXPECT_EQ(Text(page, IDC_KE_P2), "2");
    for (int i = 2; i < 5; i++) EXPECT_FALSE(Enabled(page, edits[i])) << "parameter " << i + 1;
    Choose(page, IDC_KE_KIND, 6);  // 回転A: its own note
    EXPECT_NE(Text(page, IDC_KE_NOTE).find("回転Aと回転Bは同じ"), std::string::npos);
    Press(PSBTN_APPLYNOW);
    EXPECT_EQ(g_Database.m_vCharaEffect[1].m_nKind, 7);
    EXPECT_EQ(g_Database.m_vCharaEffect[1].m_anParam[2], 1440);
    EXPECT_EQ(g_Database.m_vCharaEffect[0].m_nKind, 0);
}

TEST_F(DatabaseFrameTest, OggOnTheSoundPageFailsToLoad) {
    // The wave MCI device is opened around the test so Play has a device to use.
    MciInit(&g_EdWaveMci);
    Open();
    HWND page = Tab(8);
    Select(page, IDC_DB_SOUND_LIST, 0);
    Type(page, IDC_DB_PATH, "wave\\tune.ogg");
    Click(page, IDC_DB_PLAY);
    EXPECT_TRUE(Boxed("読み込み失敗！"));
    MciRelease(&g_EdWaveMci);
}

// While "same name" is checked, the name edit is disabled and follows the typed path. The giant
// size choice is enabled only once its box is checked, and it shows "×4".
TEST_F(DatabaseFrameTest, NameFollowsTheFileWhileChecked) {
    Open();
    HWND page = Tab(2);
    Select(page, IDC_DB_BMPCHARA_LIST, 0);
    Click(page, IDC_DB_SAME_NAME);
    EXPECT_FALSE(Enabled(page, IDC_DB_NAME));
    Type(page, IDC_DB_PATH, "bmp\\chara_sp\\boss.bmp");
    EXPECT_EQ(Text(page, IDC_DB_NAME), "boss");
    EXPECT_FALSE(Enabled(page, IDC_BC_GIANT_SIZE));
    Click(page, IDC_BC_GIANT);
    EXPECT_TRUE(Enabled(page, IDC_BC_GIANT_SIZE));
    EXPECT_EQ(Text(page, IDC_BC_GIANT_SIZE), "×4");
}

TEST_F(DatabaseFrameTest, AFailedWriteIsReportedAndTheEditsKept) {
    Open();
    HWND page = Current();
    Type(page, IDC_DB_NAME, "残す");
    const std::string path = DatabaseFileName(0);
    // A folder in the way of the file's temporary copy makes the write fail (Wine replaces a
    // read-only file all the same).
    const std::string block = path + ".tmp~";
    // The directory takes the temporary file's name, so the save cannot create it and fails before
    // the old file is touched.
    ASSERT_TRUE(CreateDirectoryA(block.c_str(), nullptr));
    const auto before = FileBytes(path.c_str());
    Press(PSBTN_OK);
    EXPECT_TRUE(Boxed(path + " の保存に失敗！"));
    // The window stays with its edits, the old file stays whole.
    PumpSettled(false);
    ASSERT_NE(wnd->m_lpDatabaseFrame, nullptr);
    EXPECT_NE(Current(), nullptr);
    EXPECT_EQ(Text(Current(), IDC_DB_NAME), "残す");
    EXPECT_EQ(FileBytes(path.c_str()), before);
    RemoveDirectoryA(block.c_str());
    // With the block removed, the same edits are written by Apply.
    Press(PSBTN_APPLYNOW);
    cEdDatabase back;
    ASSERT_TRUE(LoadRecordListFile(back.m_vAnimeSet, path.c_str()));
    EXPECT_EQ(back.m_vAnimeSet[0].m_strName, "残す");
}

TEST_F(DatabaseFrameTest, PatternDialogTimesTheSample) {
    Open();
    HWND page = Tab(1);
    Select(page, IDC_DB_ANIME_LIST, 0);
    bool execOn = false;
    // After OK the list holds frame 1 for 2 tenths, then the time-3 entry, as the sequence checks
    // below show.
    cDialogDriver driver("アニメパターン", [&](HWND dlg) {
        execOn = IsWindowEnabled(GetDlgItem(dlg, IDC_AP_EXEC)) != 0;
        SetDlgItemTextA(dlg, IDC_AP_TIME, "3");
        Push(dlg, IDC_AP_INSERT);
        SetDlgItemTextA(dlg, IDC_AP_FRAME, "1");
        SetDlgItemTextA(dlg, IDC_AP_TIME, "2");
        PressButton(dlg, IDC_DB_OK);
        return true;
    });
    Click(page, IDC_AN_PATTERN);
    driver.Join();
    EXPECT_TRUE(driver.found) << driver.missed;
    EXPECT_TRUE(execOn);  // animations of the list may run their command
    // Frame 1 for 0.2 s, then frame 0 for 0.3 s: 12 and 18 steps of the sample.
    ASSERT_EQ(g_EdAnimePlayer.m_vSeq.size(), 1u);
    ASSERT_EQ(g_EdAnimePlayer.m_vSeq[0].size(), 3u);
    // 2 tenths is 12 steps and 3 tenths is 18; the third entry is the loop marker.
    EXPECT_EQ(g_EdAnimePlayer.m_vSeq[0][0].time, 12);
    EXPECT_EQ(g_EdAnimePlayer.m_vSeq[0][1].time, 18);
    std::string shown;
    for (int i = 0; i < 30; i++) {
        // Each Tick(1) moves the sample one step. As in database_rules_test.cpp, the first frame
        // shows one step short (11), then 18 steps of frame 0, then frame 1 again.
        wnd->m_lpDatabaseFrame->Tick(1);
        shown += (char)('0' + g_EdAnimePlayer.GetFrame());
    }
    EXPECT_EQ(shown, std::string(11, '1') + std::string(18, '0') + "1");
    Press(PSBTN_APPLYNOW);
    ASSERT_EQ(g_Database.m_vAnime[1].m_vFrame.size(), 2u);
    EXPECT_EQ(g_Database.m_vAnime[1].m_vFrame[1].m_nTime, 3);
}

TEST_F(DatabaseFrameTest, PatternDialogOfAnActionCancelled) {
    Open();
    HWND page = Current();
    Select(page, IDC_AS_ACTIONS, 2);
    const size_t frames = g_Database.m_vAnimeSet[0].m_vAnime[2].m_vFrame.size();
    bool execOn = true;
    cDialogDriver driver("アニメパターン", [&](HWND dlg) {
        execOn = IsWindowEnabled(GetDlgItem(dlg, IDC_AP_EXEC)) != 0;
        Push(dlg, IDC_AP_INSERT);
        Push(dlg, IDC_AP_INSERT);
        PressButton(dlg, IDC_DB_CANCEL);
        return true;
    });
    Click(page, IDC_AS_EDIT);
    driver.Join();
    EXPECT_TRUE(driver.found) << driver.missed;
    EXPECT_FALSE(execOn);  // basic animations run no commands
    Press(PSBTN_APPLYNOW);
    // The cancelled inserts leave the action's frames as they were, except that an action with no
    // frames comes back with one.
    EXPECT_EQ(g_Database.m_vAnimeSet[0].m_vAnime[2].m_vFrame.size(), std::max<size_t>(frames, 1));
}

TEST_F(DatabaseFrameTest, EffectFrameInsertedAndCancelledOrKept) {
    Open();
    HWND page = Tab(4);
    Select(page, IDC_DB_EFFECT_LIST, 0);
    // The line count before any insert, compared after each dialog.
    const int lines = Lines(page, IDC_EF_FRAMES);
    {
        cDialogDriver cancel("アニメ", [&](HWND dlg) {
            PressButton(dlg, IDC_DB_CANCEL);
            return true;
        });
        Click(page, IDC_EF_INSERT);
        cancel.Join();
        EXPECT_TRUE(cancel.found) << cancel.missed;
    }
    EXPECT_EQ(Lines(page, IDC_EF_FRAMES), lines);
    {
        cDialogDriver ok("アニメ", [&](HWND dlg) {
            SetDlgItemTextA(dlg, IDC_EFF_FRAME, "7");
            SetDlgItemTextA(dlg, IDC_EFF_TIME, "0");
            PressButton(dlg, IDC_DB_OK);
            return true;
        });
        Click(page, IDC_EF_INSERT);
        ok.Join();
        EXPECT_TRUE(ok.found) << ok.missed;
    }
    EXPECT_EQ(Lines(page, IDC_EF_FRAMES), lines + 1);
    EXPECT_EQ(Line(page, IDC_EF_FRAMES, 0), "7-0");
    Press(PSBTN_APPLYNOW);
    // A time of 0 is kept as entered through the apply.
    EXPECT_EQ(g_Database.m_vEffect[1].m_vFrame[0].m_nTime, 0);
}

TEST_F(DatabaseFrameTest, SelectingRecordsChangesNoneOfThem) {
    g_Database.m_vCharaEffect.resize(3);
    cEdCharaEffect& a = g_Database.m_vCharaEffect[1];
    a.m_strName = "A", a.m_nKind = 1, a.m_anParam[0] = 7, a.m_anParam[1] = 3, a.m_anParam[2] = 30;
    cEdCharaEffect& b = g_Database.m_vCharaEffect[2];
    b.m_strName = "B", b.m_nKind = 6, b.m_anParam[0] = 20, b.m_anParam[1] = 4, b.m_anParam[2] = 500;
    const cVector<cEdCharaEffect> before = g_Database.m_vCharaEffect;
    Open();
    HWND page = Tab(5);
    Select(page, IDC_DB_CHARAEFFECT_LIST, 1);
    EXPECT_EQ(Text(page, IDC_DB_NAME), "B");
    EXPECT_EQ(Text(page, IDC_KE_P3), "0");  // shown clamped: kind 6 has no third parameter
    EXPECT_FALSE(Enabled(page, IDC_KE_P3));
    Select(page, IDC_DB_CHARAEFFECT_LIST, 0);
    EXPECT_EQ(Text(page, IDC_KE_P3), "30");
    Select(page, IDC_DB_CHARAEFFECT_LIST, 1);
    // After moving between records and applying, every stored field, including B's hidden third
    // parameter of 500, must be unchanged.
    Press(PSBTN_APPLYNOW);
    for (int i = 1; i <= 2; i++) {
        SCOPED_ROW(i);
        const cEdCharaEffect& got = g_Database.m_vCharaEffect[(size_t)i];
        EXPECT_EQ(got.m_strName, before[(size_t)i].m_strName);
        EXPECT_EQ(got.m_nKind, before[(size_t)i].m_nKind);
        for (int k = 0; k < 5; k++) EXPECT_EQ(got.m_anParam[k], before[(size_t)i].m_anParam[k]) << "parameter " << k + 1;
    }
}

TEST_F(DatabaseFrameTest, ASetWithoutItsFourActionsGetsThem) {
    g_Database.m_vAnimeSet[0].m_vAnime.resize(2);
    Open();
    HWND page = Current();
    // The set loaded with 2 actions shows 4, starting with the standing action, and the change is
    // written to the report log.
    EXPECT_EQ(Lines(page, IDC_AS_ACTIONS), 4);
    EXPECT_EQ(Line(page, IDC_AS_ACTIONS, 0).substr(0, 4), "立ち");
    bool logged = false;
    for (auto& line : ReportLines()) logged |= line.find("4 個にしました") != std::string::npos;
    EXPECT_TRUE(logged);
}

// Ctrl+I on a list with the focus: the record list adds a record, the position list inserts a
// position, each on its own.
TEST_F(DatabaseFrameTest, CtrlIOnEachList) {
    Open();
    HWND page = Tab(3);
    const int records = Lines(page, IDC_DB_SWORDTYPE_LIST);
    const int positions = Lines(page, IDC_ST_POS_LIST);
    auto ctrlI = [&](int list) {
        ASSERT_TRUE(TakeFocus(wnd->m_lpDatabaseFrame->m_hSheet, GetDlgItem(page, list), WndListMsg));
        EXPECT_TRUE(PressKey(VK_CONTROL, false, false));
        EXPECT_TRUE(PressKey('I', false, false));
        EXPECT_TRUE(PressKey('I', true, false));
        EXPECT_TRUE(PressKey(VK_CONTROL, true, false));
    };
    ctrlI(IDC_DB_SWORDTYPE_LIST);
    EXPECT_EQ(Lines(page, IDC_DB_SWORDTYPE_LIST), records + 1);
    // The new sword type has one position, plus the end line.
    EXPECT_EQ(Lines(page, IDC_ST_POS_LIST), 1 + 1);  // the new sword type's one position
    Select(page, IDC_DB_SWORDTYPE_LIST, 0);
    // Going back to record 0 shows its own positions again.
    EXPECT_EQ(Lines(page, IDC_ST_POS_LIST), positions);
    Select(page, IDC_ST_POS_LIST, 0);
    ctrlI(IDC_ST_POS_LIST);
    EXPECT_EQ(Lines(page, IDC_ST_POS_LIST), positions + 1);
    EXPECT_EQ(Lines(page, IDC_DB_SWORDTYPE_LIST), records + 1);
    Press(PSBTN_APPLYNOW);
    // Each count of lines took in the end line: the lists now hold that many records.
    ASSERT_EQ(g_Database.m_vSwordType.size(), (size_t)records);
    EXPECT_EQ(g_Database.m_vSwordType[0].m_vPos.size(), (size_t)positions);
}

// The sound page's browse: the chosen file's path relative to the project folder (".\\" first, as
// the path helper writes it), and the name that follows it.
TEST_F(DatabaseFrameTest, BrowseTakesTheRelativePath) {
    CreateDirectoryA("wave", nullptr);
    PutFile("wave\\beep.wav", {'R', 'I', 'F', 'F'});
    char here[MAX_PATH] = "";
    // The absolute path of the working folder, from which the file dialog's answer is built.
    GetCurrentDirectoryA(sizeof here, here);
    Open();
    HWND page = Tab(8);
    Select(page, IDC_DB_SOUND_LIST, 0);
    // "Same name" is checked first, so the browsed file also sets the name.
    Click(page, IDC_DB_SAME_NAME);
    {
        cDialogDriver driver = AnswerFileDialog("効果音の選択", (std::string(here) + "\\wave\\beep.wav").c_str(), IDOK);
        Click(page, IDC_DB_BROWSE);
        driver.Join();
        EXPECT_TRUE(driver.found) << driver.missed;
    }
    EXPECT_EQ(Text(page, IDC_DB_PATH), ".\\wave\\beep.wav");
    EXPECT_EQ(Text(page, IDC_DB_NAME), "beep");
    Press(PSBTN_APPLYNOW);
    EXPECT_EQ(g_Database.m_vSound[1].m_strPath, ".\\wave\\beep.wav");
    EXPECT_EQ(g_Database.m_vSound[1].m_strName, "beep");
    // The name-from-file choice is stored as 1 along with the path and name.
    EXPECT_EQ(g_Database.m_vSound[1].m_bNameFromFile, 1);
}
