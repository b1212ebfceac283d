// The bitmap conversion tool under Wine: files dropped from the shell (a folder and a file),
// the settings kept between openings, the conversion run with its messages, the output folder.
#include "common/dib_bitmap.h"
#include "editor/core/win32/sheet_files.h"
#include "editor/database/app/sys_dialogs_res.h"
#include "editor/database/bmp_convert_dlg.h"
#include "tests/common/bmp_builder.h"
#include "tests/editor/shell/win32/wnd_input.h"
#include "tests/support/test_support.h"
#include "tests/support/win32/dialog_driver.h"
#include "tests/support/win32/driven_dlg.h"
#include "tests/support/win32/test_platform.h"

#include <shlobj.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using cTestPlatform = cMainWndPlatform;

using cDrivenTool = cDrivenDlg<cEdBmpConvertDlg>;

// A click: a check box turns over and the dialog hears BN_CLICKED, as from the mouse.
void Click(HWND dlg, int id) {
    // Sending BN_CLICKED alone does not turn an auto check box over, so its check is flipped
    // first. Other buttons get only the notification.
    HWND b = GetDlgItem(dlg, id);
    if ((GetWindowLongPtrA(b, GWL_STYLE) & BS_TYPEMASK) == BS_AUTOCHECKBOX)
        SendMessageA(b, BM_SETCHECK, SendMessageA(b, BM_GETCHECK, 0, 0) == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
    SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)b);
}
void Type(HWND dlg, int id, const char* text) { SetDlgItemTextA(dlg, id, text); }
bool Enabled(HWND dlg, int id) { return IsWindowEnabled(GetDlgItem(dlg, id)) != 0; }
int ListCount(HWND dlg) { return (int)SendDlgItemMessageA(dlg, IDC_BC_LIST, LB_GETCOUNT, 0, 0); }

// Drops full paths on the window as the shell does: a DROPFILES block of NUL-separated names.
void DropFiles(HWND w, const std::vector<std::string>& paths) {
    // The block holds the DROPFILES header, each name with its NUL, and one more NUL that ends the
    // list. GHND zero-fills the memory, which supplies that last NUL and leaves fWide 0, meaning
    // ANSI names.
    size_t bytes = sizeof(DROPFILES) + 1;
    for (auto& p : paths) bytes += p.size() + 1;
    HGLOBAL mem = GlobalAlloc(GHND, bytes);
    auto* d = (DROPFILES*)GlobalLock(mem);
    // pFiles is the offset of the first name from the start of the block.
    d->pFiles = sizeof(DROPFILES);
    char* names = (char*)(d + 1);
    for (auto& p : paths) {
        memcpy(names, p.c_str(), p.size() + 1);
        names += p.size() + 1;
    }
    GlobalUnlock(mem);
    // Sent, not posted, so the list is filled by the time the steps check it.
    SendMessageA(w, WM_DROPFILES, (WPARAM)mem, 0);
}

class BmpToolTest : public ScratchTest {
protected:
    cTestPlatform* plat = nullptr;
    HWND main = nullptr;
    // The settings are reset so no test inherits another's choices. The two palettes are built as
    // in bmp_convert_test.cpp, except that entry 255 of g_EdConvertPalette stays the colour of 16.
    void SetUp() override {
        ScratchTest::SetUp();
        main = CreateOwnerWindow();
        plat = new cTestPlatform;
        plat->main = main;
        g_BmpConvertSettings = BMPCONVERT_SETTINGS();
        for (int i = 0; i < 256; i++) {
            g_DIBPalette[i] = PALQUAD{(uint8_t)i, (uint8_t)(255 - i), (uint8_t)(i * 7), 0};
            g_EdConvertPalette[i] = i >= 16 && i < 208 ? g_DIBPalette[i] : g_DIBPalette[16];
        }
        g_EdConvertPalette[0] = g_DIBPalette[52];
    }
    void TearDown() override {
        // Reset once more, because the dialog stores its settings into this global.
        g_BmpConvertSettings = BMPCONVERT_SETTINGS();
        DestroyWindow(main);
        delete plat;
        PumpSettled(false);
        ScratchTest::TearDown();
    }
    // The steps run against the modal dialog's window, and the return value is DoModal's result.
    int Run(std::function<void(HWND)> steps) {
        cDrivenTool dlg(IDD_BMP_CONVERT, nullptr, 1, &g_WndList);
        dlg.steps = steps;
        return dlg.DoModal(0);
    }
    std::string Full(const char* rel) { return m_pDir->Path() + "\\" + rel; }
};

// Colour i has the colour of g_DIBPalette[(i * 3 + 20) % 256], so colour 4 is entry 32 and colour
// 5 is entry 35. Pixel x shows colour x.
std::vector<uint8_t> EightBit() {
    // Colour number = x; colour 5 is the transparent one of the tests.
    return MakeBMP(BmpSpec{8, 2, 8, false, 256, 0}, [](int x, int) { return (uint32_t)x; }, [](int i) {
        const PALQUAD& c = g_DIBPalette[(i * 3 + 20) % 256];
        return (uint32_t)c.rgbRed << 16 | (uint32_t)c.rgbGreen << 8 | c.rgbBlue;
    });
}

TEST_F(BmpToolTest, DroppedFolderAndFilesConvertIntoTheDefaultFolder) {
    CreateDirectoryA("in", nullptr);
    PutFile("in\\a.bmp", EightBit());
    PutFile("in\\b.bmp", MakeBMP(BmpSpec{4, 2, 24, false, 256, 0}, [](int, int) { return 0x102030u; }));
    PutFile("in\\c.txt", {'x'});
    PutFile("e.BMP", EightBit());
    int converted = -1, failed = -1;
    Run([&](HWND w) {
        // Nothing listed: nothing happens.
        Click(w, IDC_BC_CONVERT);
        EXPECT_TRUE(plat->boxes.empty());
        // A file dropped by itself counts only with the extension "bmp" as written.
        DropFiles(w, {Full("in"), Full("in\\a.bmp"), Full("in\\c.txt"), Full("e.BMP")});
        EXPECT_EQ(ListCount(w), 2);  // in\a.bmp and in\b.bmp, each once
        // Dropping the folder again adds nothing, because every path is already listed.
        DropFiles(w, {Full("in")});
        EXPECT_EQ(ListCount(w), 2);
        // Transparency is turned on with number 5, which is the colour of pixel 5 in EightBit.
        Click(w, IDC_BC_USE_TRANS);
        Type(w, IDC_BC_TRANS, "5");
        Click(w, IDC_BC_CONVERT);
        // The counts are read from the dialog object before it closes.
        auto* dlg = (cEdBmpConvertDlg*)WND_CLASS::FromWindow(w);
        converted = dlg->m_nConverted;
        failed = dlg->m_nFailed;
        // Posted so the dialog's own loop closes it once the steps have returned.
        PostMessageA(w, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(converted, 1);
    EXPECT_EQ(failed, 1);
    ASSERT_GE(plat->boxes.size(), 2u);
    // The 24-bit b.bmp fails first, named by the ".\\"-relative path that came from the folder.
    EXPECT_EQ(plat->boxes[0].text, ".\\in\\b.bmp は256色ではありません！");
    EXPECT_EQ(plat->boxes.back().caption, "変換完了");
    EXPECT_EQ(plat->boxes.back().text, "1 個のファイルを変換しました。\n1 個のファイルは変換できませんでした。");
    // No folder was given, so the output lands in "bmp\\convert\\" under the working folder.
    const std::vector<uint8_t> out = FileBytes("bmp\\convert\\a.bmp");
    BMPLAYOUT l;
    ASSERT_EQ(ParseBMP(out.data(), out.size(), &l), eBmpStatus::Ok);
    EXPECT_EQ(out[l.offset + 5], 0);  // the transparent colour
    // Colour 4 has the colour of g_DIBPalette[32], which is ordinary entry 32 of the project
    // palette, so it converts to 32, not 0.
    EXPECT_NE(out[l.offset + 4], 0);
    EXPECT_EQ(FileBytes("in\\a.bmp"), EightBit());  // the input stays
    EXPECT_EQ(g_BmpConvertSettings.bUseTrans, 1);
    EXPECT_EQ(g_BmpConvertSettings.nTrans, 5);
}

// The first Run only changes settings and closes; the second checks that they came back, then
// converts.
TEST_F(BmpToolTest, SettingsComeBackAndOverwritingRewritesInPlace) {
    CreateDirectoryA("bmp", nullptr);
    PutFile("a.bmp", EightBit());
    Run([&](HWND w) {
        Click(w, IDC_BC_OVERWRITE);
        EXPECT_FALSE(Enabled(w, IDC_BC_FOLDER));
        Click(w, IDC_BC_REPLACE_LINE);
        EXPECT_TRUE(Enabled(w, IDC_BC_LINE_FROM));
        // The transparency edit stays disabled here, because transparency was never turned on.
        EXPECT_FALSE(Enabled(w, IDC_BC_TRANS));
        Type(w, IDC_BC_LINE_FROM, "3");
        Type(w, IDC_BC_LINE_TO, "12");
        PostMessageA(w, WM_CLOSE, 0, 0);
    });
    Run([&](HWND w) {
        EXPECT_EQ(IsDlgButtonChecked(w, IDC_BC_OVERWRITE), BST_CHECKED);
        EXPECT_EQ(GetDlgItemInt(w, IDC_BC_LINE_TO, nullptr, FALSE), 12u);
        {
            // The driver answers the file dialog with this caption, giving the path and OK; the
            // block ends it before the list is checked.
            cDialogDriver d = AnswerFileDialog("bmpの選択", Full("a.bmp").c_str(), IDOK);
            Click(w, IDC_BC_ADD);
            d.Join();
            EXPECT_TRUE(d.found) << d.missed;
        }
        EXPECT_EQ(ListCount(w), 1);
        Click(w, IDC_BC_CONVERT);
        PostMessageA(w, WM_CLOSE, 0, 0);
    });
    const std::vector<uint8_t> out = FileBytes("a.bmp");
    BMPLAYOUT l;
    ASSERT_EQ(ParseBMP(out.data(), out.size(), &l), eBmpStatus::Ok);
    // Pixel 3 is source colour 3, which line replacement turns into 12. Replacement goes by the
    // source number, not by the colour.
    EXPECT_EQ(out[l.offset + 3], 12);
    EXPECT_EQ(plat->boxes.back().text, "変換完了！\n1 個のファイルを変換しました。");
    // Overwriting wrote in place, so no output folder was made.
    EXPECT_FALSE(FileExists("bmp\\convert"));
}

}  // namespace
