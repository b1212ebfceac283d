// The wait, facing-change, jump, sound-effect and music dialogs under Wine, opened through the
// palette as a flow page opens them: what a new command starts with, OK storing and Cancel or
// Esc storing nothing, and the sound and music previews.
#include "common/win32/mci_sound.h"
#include "editor/commands/app/cmd_basic_res.h"
#include "editor/commands/app/commands_res.h"
#include "editor/core/globals.h"
#include "tests/editor/commands/win32/cmd_kind_test.h"
#include "editor/commands/cmd_dlg.h"
#include "tests/support/test_support.h"
#include "tests/support/win32/dialog_driver.h"
#include "tests/support/win32/process_windows.h"

#include <commctrl.h>

#include <filesystem>
#include <functional>
#include <string>

namespace fs = std::filesystem;

namespace {

// One-entry name tables sized by kOggNameSize and kMidNameSize, handed to g_EdBgm.Init by the
// music test.
char s_szOgg[1][kOggNameSize] = {{"bgm\\Free.ogg"}};
char s_szMid[1][kMidNameSize] = {{"bgm\\Free.mid"}};

// Sends the BN_CLICKED notification a button gives its parent, with the control's own handle.
void Click(HWND dlg, int id) { SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(dlg, id)); }

class CmdBasicDlgTest : public CmdKindTest {
protected:

    // Sound record 2 points at a file that is never written, so choosing it shows the load-failure
    // box. The MCI player is opened before any dialog runs, and TearDown releases it.
    void SetUp() override {
        CmdKindTest::SetUp();
        fs::create_directory("wave");
        fs::create_directory("bgm");
        fs::copy_file(fs::path(AssetPath("..\\starter\\wave\\jump.wav")), "wave\\jump.wav");
        PutFile("bgm\\tone.ogg", FileBytes(AssetPath("tone.ogg").c_str()));
        g_Database.m_vAnime.resize(3);
        g_Database.m_vAnime[1].m_strName = "歩き";
        g_Database.m_vSound.resize(3);
        g_Database.m_vSound[1].m_strName = "ジャンプ";
        g_Database.m_vSound[1].m_strPath = "wave\\jump.wav";
        g_Database.m_vSound[2].m_strName = "なくした音";
        g_Database.m_vSound[2].m_strPath = "wave\\none.wav";
        g_Database.m_vBgm.resize(2);
        g_Database.m_vBgm[1].m_strName = "音";
        g_Database.m_vBgm[1].m_strPath = "bgm\\tone.ogg";
        MciInit(&g_EdWaveMci);
        const char* waves[] = {"wave\\free.wav", nullptr};
        MciOpen(&g_EdWaveMci, "waveaudio", waves);
    }
    void TearDown() override {
        MciRelease(&g_EdWaveMci);
        g_EdBgm.Release();
        // A fresh database keeps these records out of later tests.
        g_Database = cEdDatabase();
        CmdKindTest::TearDown();
    }

    // As the flow page opens it; a new command takes its kind from the palette's button.
    int Run(cEdCommand& cmd, int bNew, const char* caption, const cDialogDriver::Act& act, int kind = 0) {
        // The base Run takes the kind before the caption.
        return CmdKindTest::Run(cmd, bNew, kind, caption, act);
    }
};

// A stored command whose time, clone time, animation and sound differ from a new command's, so
// each row can tell stored values from defaults.
cEdCommand Existing(int kind, std::initializer_list<int32_t> params) {
    cEdCommand c;
    c.m_nKind = (int8_t)kind;
    c.m_Params.assign(params.begin(), params.end());
    c.m_nTime = 30;
    c.m_nTimeClone = -2;
    c.m_nAnime = 1;
    c.m_nSound = 1;
    c.m_bSilentOffscreen = 0;
    return c;
}

// Type 0 enables only the maximum height, and type 2 also enables the speed and minimum-height
// fields. A new jump stores its parameters as type, maximum speed, maximum height, minimum speed
// and minimum height: {0, 100, 7, 0, 4}.
TEST_F(CmdBasicDlgTest, ANewJumpStoresItsDefaults) {
    struct Seen {
        int type = -1;
        std::string maxSpeed, maxHeight, minSpeed, minHeight;
        bool maxSpeedOn = true, minSpeedOn = true, minHeightOn = true, maxHeightOn = false, bySpeedOn = false;
        bool silent = false;
    } seen;
    cEdCommand cmd;
    // 10 is the palette button's kind, which the new command takes.
    const int r = Run(cmd, 1, "ジャンプ", [&](HWND h) {
        seen.type = Selected(h, IDC_JUMP_TYPE);
        seen.maxSpeed = Text(h, IDC_JUMP_MAX_SPEED);
        seen.maxHeight = Text(h, IDC_JUMP_MAX_HEIGHT);
        seen.minSpeed = Text(h, IDC_JUMP_MIN_SPEED);
        seen.minHeight = Text(h, IDC_JUMP_MIN_HEIGHT);
        seen.maxSpeedOn = Enabled(h, IDC_JUMP_MAX_SPEED);
        seen.minSpeedOn = Enabled(h, IDC_JUMP_MIN_SPEED);
        seen.minHeightOn = Enabled(h, IDC_JUMP_MIN_HEIGHT);
        seen.maxHeightOn = Enabled(h, IDC_JUMP_MAX_HEIGHT);
        seen.silent = IsDlgButtonChecked(h, IDC_CMD_SILENT_OFFSCREEN) == BST_CHECKED;
        Choose(h, IDC_JUMP_TYPE, 2);  // by inertial speed: the thresholds take part
        seen.bySpeedOn = Enabled(h, IDC_JUMP_MAX_SPEED) && Enabled(h, IDC_JUMP_MIN_SPEED) && Enabled(h, IDC_JUMP_MIN_HEIGHT);
        // The type is set back to 0 before OK, so the stored type is still the default.
        Choose(h, IDC_JUMP_TYPE, 0);
        // Button 1000 is OK and button 1001 is キャンセル in these dialogs.
        PressButton(h, 1000);
        return true;
    }, 10);
    EXPECT_EQ(r, IDOK);
    EXPECT_EQ(seen.type, 0);
    EXPECT_EQ(seen.maxSpeed, "100");
    EXPECT_EQ(seen.maxHeight, "7");
    EXPECT_EQ(seen.minSpeed, "0");
    EXPECT_EQ(seen.minHeight, "4");
    EXPECT_FALSE(seen.maxSpeedOn);
    EXPECT_FALSE(seen.minSpeedOn);
    EXPECT_FALSE(seen.minHeightOn);
    EXPECT_TRUE(seen.maxHeightOn);
    EXPECT_TRUE(seen.bySpeedOn);
    EXPECT_TRUE(seen.silent);
    EXPECT_EQ(cmd.m_nKind, 10);
    EXPECT_EQ(std::vector<int32_t>(cmd.m_Params.begin(), cmd.m_Params.end()), (std::vector<int32_t>{0, 100, 7, 0, 4}));
    EXPECT_EQ(cmd.m_bParallel, 1);  // although the dialog shows no parallel flag
    EXPECT_EQ(cmd.m_nTime, 1);
    EXPECT_TRUE(plat->boxes.empty());
}

// One change a user makes in a kind's dialog, and what OK stores of it.
struct EditRow {
    int line;
    const char* caption;
    std::function<cEdCommand()> make;
    std::function<void(HWND)> change;
    std::function<void(cEdCommand&)> expect;  // applied to the command as it was
};

// Each row runs three times on a fresh copy of its command. want stays the unchanged command for
// キャンセル and Esc, and only for OK does the row's expect apply the change.
TEST_F(CmdBasicDlgTest, OkStoresWhatTheUserChangedAndCancelOrEscStoresNothing) {
    const EditRow rows[] = {
        {__LINE__, "ウエイト", [] { return Existing(1, {}); },
         [](HWND h) {
             SetDlgItemTextA(h, IDC_CMD_TIME, "25");
             Tick(h, IDC_CMD_PARALLEL);
         },
         [](cEdCommand& c) {
             c.m_nTime = 25;
             c.m_bParallel = 1;
         }},
        {__LINE__, "向き変更", [] { return Existing(9, {5}); },
         [](HWND h) {
             Choose(h, IDC_FACING_MODE, 2);
             Choose(h, IDC_CMD_ANIME, 0);
             SetDlgItemTextA(h, IDC_CMD_TIME_CLONE, "7");
         },
         [](cEdCommand& c) {
             c.m_Params[0] = 2;
             c.m_nAnime = 0;
             c.m_nTimeClone = 7;
         }},
        {__LINE__, "ジャンプ", [] { return Existing(10, {2, 50, 9, 10, 3}); },
         [](HWND h) {
             SetDlgItemTextA(h, IDC_JUMP_MIN_SPEED, "30");
             SetDlgItemTextA(h, IDC_JUMP_MAX_HEIGHT, "99");  // corrected to 20
             Tick(h, IDC_CMD_SILENT_OFFSCREEN);
         },
         [](cEdCommand& c) {
             c.m_Params[3] = 30;
             c.m_Params[2] = 20;
             c.m_bSilentOffscreen = 1;
         }},
        {__LINE__, "効果音の再生", [] { return Existing(34, {1}); },
         [](HWND h) { Tick(h, IDC_CMD_SILENT_OFFSCREEN); },
         [](cEdCommand& c) { c.m_bSilentOffscreen = 1; }},
        {__LINE__, "BGMの再生", [] { return Existing(35, {1, 1}); },
         [](HWND h) {
             Choose(h, IDC_BGM, 0);  // BGMの停止
             Tick(h, IDC_BGM_LOOP);
         },
         [](cEdCommand& c) {
             c.m_Params[0] = 0;
             // The command was stored with loop 1, so ticking the box makes OK store 0.
             c.m_Params[1] = 0;
         }},
    };
    for (const EditRow& row : rows) {
        SCOPED_ROW_AT(row.line, row.caption);
        // キャンセル, Esc (the dialog manager's IDCANCEL) and OK.
        for (int button : {1001, IDCANCEL, 1000}) {
            cEdCommand cmd = row.make();
            cEdCommand want = cmd;
            if (button == 1000) row.expect(want);
            const int r = Run(cmd, 0, row.caption, [&](HWND h) {
                row.change(h);
                // The Esc path returns whatever the key press reports instead of pressing a
                // button.
                if (button == IDCANCEL) return PressKeyIn(h, VK_ESCAPE);
                PressButton(h, button);
                return true;
            });
            // Run returns IDOK only for OK, and 0 for both ways of cancelling.
            EXPECT_EQ(r, button == 1000 ? IDOK : 0) << button;
            EXPECT_TRUE(cmd == want) << button;
        }
    }
    EXPECT_TRUE(plat->boxes.empty());
}

// This dialog's sound list has no なし entry, so list index 0 is record 1 and index 1 is record 2.
TEST_F(CmdBasicDlgTest, ChoosingASoundPlaysItAtOnce) {
    struct Seen {
        int playingSlot = -2;
        std::string playing, type;
        int boxesAfterMissing = -1, slotAfterNone = -2;
    } seen;
    cEdCommand cmd = Existing(34, {2});
    const cEdCommand before = cmd;
    const int r = Run(cmd, 0, "効果音の再生", [&](HWND h) {
        Choose(h, IDC_CMD_SOUND, 1);  // record 2: its file is gone
        seen.boxesAfterMissing = (int)plat->boxes.size();
        Choose(h, IDC_CMD_SOUND, 0);  // record 1: a starter WAVE
        seen.playingSlot = g_EdWaveMci.current;
        // The device table is read only if it exists and its first device is open.
        if (g_EdWaveMci.devices && g_EdWaveMci.devices[0].wDeviceID) {
            seen.playing = g_EdWaveMci.devices[0].lpstrElementName;
            seen.type = g_EdWaveMci.devices[0].lpstrDeviceType;
        }
        PressButton(h, 1001);
        return true;
    });
    EXPECT_EQ(r, 0);
    EXPECT_TRUE(cmd == before);  // the choice is stored only by OK
    EXPECT_EQ(seen.boxesAfterMissing, 1);
    ASSERT_EQ(plat->boxes.size(), 1u);
    EXPECT_EQ(plat->boxes[0].text, "読み込み失敗！");
    EXPECT_EQ(seen.playingSlot, 0);
    EXPECT_EQ(seen.playing, "wave\\jump.wav");
    EXPECT_EQ(seen.type, "waveaudio");

    // The facing change's 効果音 plays the same way; なし plays nothing and says nothing.
    plat->boxes.clear();
    // The first dialog's preview is stopped so that current reflects only the second dialog.
    Stop(&g_EdWaveMci, FALSE);
    cEdCommand facing = Existing(9, {0});
    facing.m_nSound = 0;
    // In the facing dialog index 0 is なし, which leaves no slot (-1), and index 1 is record 1,
    // stored as m_nSound 1.
    Run(facing, 0, "向き変更", [&](HWND h) {
        Choose(h, IDC_CMD_SOUND, 0);
        seen.slotAfterNone = g_EdWaveMci.current;
        Choose(h, IDC_CMD_SOUND, 1);
        seen.playingSlot = g_EdWaveMci.current;
        PressButton(h, 1000);
        return true;
    });
    EXPECT_EQ(seen.slotAfterNone, -1);
    EXPECT_EQ(seen.playingSlot, 0);
    EXPECT_EQ(facing.m_nSound, 1);
    EXPECT_TRUE(plat->boxes.empty());
}

// A new music command shows record 1 with looping off. Choosing the BGMの停止 entry and pressing play
// leaves no slot playing. Record 1 keeps playing past the end of one pass, and OK stops it and
// stores {1, 0}.
TEST_F(CmdBasicDlgTest, AMusicPreviewLoopsUntilOk) {
    BGMINIT init = {1, &s_szOgg[0][0], &s_szMid[0][0], 1};
    ASSERT_TRUE(g_EdBgm.Init(init));
    struct Seen {
        bool stopPlays = true, looped = false;
        int firstPos = -1;
        bool loopTicked = true;
    } seen;
    cEdCommand cmd;
    const int r = Run(cmd, 1, "BGMの再生", [&](HWND h) {
        seen.firstPos = Selected(h, IDC_BGM);
        seen.loopTicked = IsDlgButtonChecked(h, IDC_BGM_LOOP) == BST_CHECKED;
        Choose(h, IDC_BGM, 0);
        Click(h, IDC_BGM_PLAY);  // BGMの停止: nothing to play
        seen.stopPlays = g_EdBgm.CurSlot() != -1;
        Choose(h, IDC_BGM, 1);
        Click(h, IDC_BGM_PLAY);
        cVox* v = g_EdBgm.Vox().Object(0);
        // Past the end of one pass it still plays: the preview repeats whatever ループ再生 says.
        seen.looped = v && WaitFor([&] { return v->GetPosition() > v->GetLength() && v->IsPlaying(); }, 15000);
        PressButton(h, 1000);
        return true;
    }, 35);
    EXPECT_EQ(r, IDOK);
    EXPECT_EQ(seen.firstPos, 1);  // a new command shows the first record
    EXPECT_FALSE(seen.loopTicked);
    EXPECT_FALSE(seen.stopPlays);
    EXPECT_TRUE(seen.looped);
    cVox* v = g_EdBgm.Vox().Object(0);
    ASSERT_NE(v, nullptr);
    EXPECT_FALSE(v->IsPlaying());  // OK stopped it
    ASSERT_EQ(cmd.m_Params.size(), 2u);
    EXPECT_EQ(cmd.m_Params[0], 1);
    EXPECT_EQ(cmd.m_Params[1], 0);
    EXPECT_EQ(cmd.m_nTime, 0);
    EXPECT_EQ(cmd.m_bParallel, 1);
    EXPECT_TRUE(plat->boxes.empty());
}

}  // namespace
