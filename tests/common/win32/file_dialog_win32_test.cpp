// The file dialogs under Windows: a helper thread fills in each dialog and confirms it.
#include "common/file_dialog.h"
#include "common/paths.h"
#include "tests/support/test_support.h"
#include "tests/support/win32/dialog_driver.h"

#include <windows.h>

namespace {

// Presses button in the folder browser of this thread once its tree shows the folder selected
// (when given): the start folder is selected from the browser's start-up callback, which can come
// late on a busy machine.
cDialogDriver AnswerFolder(const std::string& selected, int button) {
    return cDialogDriver(
        nullptr,
        [=](HWND dlg) {
            PressButton(dlg, button);
            return true;
        },
        [=](HWND dlg) { return (selected.empty() || TreeSelection(dlg) == selected) && DialogSettled(dlg); });
}

class FileDialogTest : public ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        GetCurrentDirectoryA(MAX_PATH, m_szCur);
        PlatCreateDirectory("bmp");
        for (auto* f : {"bmp\\a.bmp", "bmp\\b.bmp", "bmp\\表.bmp"}) PutFile(f, {1});
        snprintf(m_szBmp, sizeof m_szBmp, "%s\\bmp", m_szCur);
    }
    char m_szCur[MAX_PATH] = "", m_szBmp[MAX_PATH] = "";
    const char* m_pFilter = "ビットマップ (*.bmp)\0*.bmp\0";
};

TEST_F(FileDialogTest, OpenDialogAppendsEveryChosenFileAsAFullPath) {
    struct Case { int line; const char* typed; BOOL multi; std::vector<std::string> names; };
    Case cases[] = {
        {__LINE__, "\"a.bmp\" \"b.bmp\" \"表.bmp\"", TRUE, {"a.bmp", "b.bmp", "表.bmp"}},
        {__LINE__, "表.bmp", TRUE, {"表.bmp"}},
        {__LINE__, "b.bmp", FALSE, {"b.bmp"}},
    };
    for (auto& c : cases) {
        SCOPED_ROW_AT(c.line, c.typed);
        char buf[2048];
        memset(buf, 'x', sizeof buf);
        std::vector<std::string> list;
        cDialogDriver driver = AnswerFileDialog(nullptr, c.typed, IDOK);
        BOOL ok = OpenFileDialog(nullptr, buf, sizeof buf, m_szBmp, "画像を開く", m_pFilter, "bmp", c.multi, &list);
        driver.Join();
        ASSERT_TRUE(driver.found) << driver.missed;
        EXPECT_TRUE(ok);
        std::vector<std::string> want;
        for (auto& n : c.names) want.push_back(std::string(m_szBmp) + "\\" + n);
        std::sort(list.begin(), list.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(list, want);
    }
    // Cancel: nothing chosen, the buffer zeroed.
    char buf[260];
    memset(buf, 'x', sizeof buf);
    std::vector<std::string> list;
    cDialogDriver driver = AnswerFileDialog(nullptr, nullptr, IDCANCEL);
    EXPECT_FALSE(OpenFileDialog(nullptr, buf, sizeof buf, m_szBmp, "画像を開く", m_pFilter, "bmp", TRUE, &list));
    driver.Join();
    EXPECT_TRUE(driver.found) << driver.missed;
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(buf[0], 0);
    EXPECT_EQ(buf[259], 0);
}

TEST_F(FileDialogTest, SaveDialogReturnsThePathAndKeepsTheOfferedName) {
    struct Case { int line; const char* typed; BOOL keepName; const char* offered; const char* want; };
    Case cases[] = {
        {__LINE__, "a.bmp", FALSE, "", "a.bmp"},
        {__LINE__, "new.bmp", FALSE, "", "new.bmp"},
        {__LINE__, nullptr, TRUE, "b.bmp", "b.bmp"},  // the offered name confirmed as it is
    };
    for (auto& c : cases) {
        SCOPED_ROW_AT(c.line, c.want);
        char buf[MAX_PATH];
        memset(buf, 'x', sizeof buf);
        snprintf(buf, sizeof buf, "%s", c.offered);
        cDialogDriver driver = AnswerFileDialog(nullptr, c.typed, IDOK);
        g_bFileDialogD3D = 1;  // no overwrite question to answer
        BOOL ok = SaveFileDialog(nullptr, buf, m_szBmp, "保存", m_pFilter, "bmp", c.keepName);
        g_bFileDialogD3D = 0;
        driver.Join();
        ASSERT_TRUE(driver.found) << driver.missed;
        EXPECT_TRUE(ok);
        char name[MAX_PATH];
        strcpy(name, buf);
        GetFileName(name);
        EXPECT_STREQ(name, c.want);
    }
}

TEST_F(FileDialogTest, PaletteGuardRunsAroundTheDialog) {
    static std::vector<BOOL> calls;
    calls.clear();
    g_pfnFileDialogPalette = [](BOOL before) { calls.push_back(before); };
    char buf[MAX_PATH];
    cDialogDriver driver = AnswerFileDialog(nullptr, nullptr, IDCANCEL);
    EXPECT_FALSE(SaveFileDialog(nullptr, buf, m_szBmp, "保存", m_pFilter, "bmp", FALSE));
    driver.Join();
    EXPECT_TRUE(driver.found) << driver.missed;
    g_pfnFileDialogPalette = nullptr;
    EXPECT_EQ(calls, (std::vector<BOOL>{TRUE, FALSE}));
}

TEST_F(FileDialogTest, SelectFolderStartsAtTheGivenFolder) {
    // The folder tree reaches a folder by listing each drive and folder above it; a drive
    // whose root cannot be listed (the Unix root under Wine can be closed) hides everything
    // below it. The start folder therefore lies on the system drive, given relative to the
    // current folder.
    char folder[MAX_PATH] = "";
    GetWindowsDirectoryA(folder, MAX_PATH);
    snprintf(folder + 3, sizeof folder - 3, "b4folder_%lu", GetCurrentProcessId());
    CreateDirectoryA(folder, nullptr);
    char root[4] = {folder[0], ':', '\\', 0};
    SetCurrentDirectoryA(root);
    char out[MAX_PATH];
    memset(out, 'x', sizeof out);
    cDialogDriver driver = AnswerFolder(folder + 3, IDOK);
    BOOL ok = SelectFolder(nullptr, out, folder + 3, "フォルダを選んでください");
    driver.Join();
    SetCurrentDirectoryA(m_szCur);
    RemoveDirectoryA(folder);
    ASSERT_TRUE(driver.found) << driver.missed;
    EXPECT_TRUE(ok);
    EXPECT_EQ(lstrcmpiA(out, folder), 0) << out;

    cDialogDriver cancel = AnswerFolder("", IDCANCEL);
    EXPECT_FALSE(SelectFolder(nullptr, out, "bmp", "フォルダを選んでください"));
    cancel.Join();
    EXPECT_TRUE(cancel.found) << cancel.missed;
    EXPECT_EQ(out[0], 0);
}

}  // namespace
