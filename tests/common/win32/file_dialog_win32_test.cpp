// The file dialogs under Windows: a helper thread fills in each dialog and confirms it.
#include "common/file_dialog.h"
#include "common/paths.h"
#include "tests/support/test_support.h"

#include <windows.h>
#include <commctrl.h>

#include <atomic>
#include <thread>

namespace {

// Finds the first visible dialog of thread, types name into its file-name box (when given)
// and presses OK (or Cancel).
class cDialogDriver {
public:
    // selected: for a folder browser, the name of the folder the tree must show selected
    // before the button is pressed.
    cDialogDriver(DWORD thread, const char* name, int button, const char* selected = nullptr)
        : m_nThread(thread), m_strName(name ? name : ""), m_bName(name != nullptr), m_nButton(button),
          m_strSelected(selected ? selected : "") {
        m_Thread = std::thread([this] { Run(); });
    }
    ~cDialogDriver() { Join(); }
    void Join() {
        if (m_Thread.joinable()) m_Thread.join();
    }
    std::atomic<bool> found{false};

private:
    static BOOL CALLBACK FindDialog(HWND wnd, LPARAM self) {
        char cls[16] = "";
        GetClassNameA(wnd, cls, sizeof cls);
        if (lstrcmpA(cls, "#32770") == 0 && IsWindowVisible(wnd)) {
            *(HWND*)self = wnd;
            return FALSE;
        }
        return TRUE;
    }
    void Run() {
        for (int i = 0; i < 1000 && !found; i++) {
            HWND dlg = nullptr;
            EnumThreadWindows(m_nThread, FindDialog, (LPARAM)&dlg);
            if (!dlg) {
                Sleep(10);
                continue;
            }
            found = true;
            Sleep(200);  // let the dialog finish its start-up (folder contents, selection)
            // A folder browser selects its start folder from its start-up callback, which
            // can come late on a busy machine: wait until the tree shows it.
            for (int k = 0; k < 1500 && !m_strSelected.empty() && TreeSelection(dlg) != m_strSelected; k++) Sleep(10);
            if (m_bName) {
                // The file-name box: an edit, or the edit inside the file-name combo box.
                HWND box = GetDlgItem(dlg, 0x47c);  // cmb13
                if (!box) box = GetDlgItem(dlg, 0x480);  // edt1
                SendMessageA(box, WM_SETTEXT, 0, (LPARAM)m_strName.c_str());
            }
            PostMessageA(dlg, WM_COMMAND, MAKEWPARAM(m_nButton, BN_CLICKED), (LPARAM)GetDlgItem(dlg, m_nButton));
        }
    }
    static std::string TreeSelection(HWND dlg) {
        HWND tree = FindWindowExA(dlg, nullptr, "SysTreeView32", nullptr);
        if (!tree) return "";
        char text[MAX_PATH] = "";
        TVITEMA item = {};
        item.mask = TVIF_TEXT;
        item.hItem = (HTREEITEM)SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CARET, 0);
        item.pszText = text;
        item.cchTextMax = sizeof text;
        if (!item.hItem || !SendMessageA(tree, TVM_GETITEMA, 0, (LPARAM)&item)) return "";
        return text;
    }

    DWORD m_nThread;
    std::string m_strName;
    bool m_bName;
    int m_nButton;
    std::string m_strSelected;
    std::thread m_Thread;
};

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
    struct Case { const char* typed; BOOL multi; std::vector<std::string> names; };
    Case cases[] = {
        {"\"a.bmp\" \"b.bmp\" \"表.bmp\"", TRUE, {"a.bmp", "b.bmp", "表.bmp"}},
        {"表.bmp", TRUE, {"表.bmp"}},
        {"b.bmp", FALSE, {"b.bmp"}},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.typed);
        char buf[2048];
        memset(buf, 'x', sizeof buf);
        std::vector<std::string> list;
        cDialogDriver driver(GetCurrentThreadId(), c.typed, IDOK);
        BOOL ok = OpenFileDialog(nullptr, buf, sizeof buf, m_szBmp, "画像を開く", m_pFilter, "bmp", c.multi, &list);
        driver.Join();
        ASSERT_TRUE(driver.found);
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
    cDialogDriver driver(GetCurrentThreadId(), nullptr, IDCANCEL);
    EXPECT_FALSE(OpenFileDialog(nullptr, buf, sizeof buf, m_szBmp, "画像を開く", m_pFilter, "bmp", TRUE, &list));
    driver.Join();
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(buf[0], 0);
    EXPECT_EQ(buf[259], 0);
}

TEST_F(FileDialogTest, SaveDialogReturnsThePathAndKeepsTheOfferedName) {
    struct Case { const char* typed; BOOL keepName; const char* offered; const char* want; };
    Case cases[] = {
        {"a.bmp", FALSE, "", "a.bmp"},
        {"new.bmp", FALSE, "", "new.bmp"},
        {nullptr, TRUE, "b.bmp", "b.bmp"},  // the offered name confirmed as it is
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.want);
        char buf[MAX_PATH];
        memset(buf, 'x', sizeof buf);
        snprintf(buf, sizeof buf, "%s", c.offered);
        cDialogDriver driver(GetCurrentThreadId(), c.typed, IDOK);
        g_bFileDialogD3D = 1;  // no overwrite question to answer
        BOOL ok = SaveFileDialog(nullptr, buf, m_szBmp, "保存", m_pFilter, "bmp", c.keepName);
        g_bFileDialogD3D = 0;
        driver.Join();
        ASSERT_TRUE(driver.found);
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
    cDialogDriver driver(GetCurrentThreadId(), nullptr, IDCANCEL);
    EXPECT_FALSE(SaveFileDialog(nullptr, buf, m_szBmp, "保存", m_pFilter, "bmp", FALSE));
    driver.Join();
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
    cDialogDriver driver(GetCurrentThreadId(), nullptr, IDOK, folder + 3);
    BOOL ok = SelectFolder(nullptr, out, folder + 3, "フォルダを選んでください");
    driver.Join();
    SetCurrentDirectoryA(m_szCur);
    RemoveDirectoryA(folder);
    ASSERT_TRUE(driver.found);
    EXPECT_TRUE(ok);
    EXPECT_EQ(lstrcmpiA(out, folder), 0) << out;

    cDialogDriver cancel(GetCurrentThreadId(), nullptr, IDCANCEL);
    EXPECT_FALSE(SelectFolder(nullptr, out, "bmp", "フォルダを選んでください"));
    cancel.Join();
    EXPECT_EQ(out[0], 0);
}

}  // namespace
