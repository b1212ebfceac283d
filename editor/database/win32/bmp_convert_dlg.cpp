// The bitmap conversion tool "ビットマップ変換ツール".
#include "editor/database/bmp_convert_dlg.h"
#include "common/file_dialog.h"
#include "common/message_box.h"
#include "common/paths.h"
#include "common/platform.h"
#include "editor/controls/win32/ctrl_bind.h"
#include "editor/core/win32/sheet_files.h"
#include "editor/database/app/sys_dialogs_res.h"

#include <shellapi.h>

// Lives for the whole editor run, so each opening of the dialog starts from the last one's
// settings.
BMPCONVERT_SETTINGS g_BmpConvertSettings;

cEdBmpConvertDlg::cEdBmpConvertDlg(uint32_t resID, WND_CLASS* owner, int flag, cWndList* list)
    : DLG_CLASS(resID, owner, flag, list) {
    SetWindowInfo(0, 0, 100, 100, 640, 480, 0, 0, 0, 0, 0, 0);
    BMPCONVERT_SETTINGS& s = g_BmpConvertSettings;
    // The folder edit works on a member copy, which is written back into the settings on every
    // data change and before each conversion.
    m_strFolder = s.strFolder;
    // The check, value and text controls are bound by pointer into the global settings, so
    // AllCtrlToData writes straight into g_BmpConvertSettings.
    m_cgCheck.resize(3);
    m_cgCheck[0].m_Data.Set(IDC_BC_USE_TRANS, &s.bUseTrans);
    m_cgCheck[1].m_Data.Set(IDC_BC_REPLACE_LINE, &s.bReplaceLine);
    m_cgCheck[2].m_Data.Set(IDC_BC_OVERWRITE, &s.bOverwrite);
    m_cgInt.resize(3);
    // The colour number edits accept 0-255, the range of an 8-bit colour index, and step by 1 with
    // their spin buttons.
    m_cgInt[0].m_Data.Set(IDC_BC_TRANS, &s.nTrans, 0, 255, IDC_BC_TRANS_SPIN, 1);
    m_cgInt[1].m_Data.Set(IDC_BC_LINE_FROM, &s.nLineFrom, 0, 255, IDC_BC_LINE_FROM_SPIN, 1);
    m_cgInt[2].m_Data.Set(IDC_BC_LINE_TO, &s.nLineTo, 0, 255, IDC_BC_LINE_TO_SPIN, 1);
    m_cgText.resize(1);
    // At most 260 characters, the usual Windows path length.
    m_cgText[0].m_Data.Set(IDC_BC_FOLDER, &m_strFolder, 260, FALSE);
}

cEdBmpConvertDlg::~cEdBmpConvertDlg() { Destroy(); }

void cEdBmpConvertDlg::OnInit(WPARAM wParam, LPARAM lParam) {
    DLG_CLASS::OnInit(wParam, lParam);
    AddCtrls(m_cgCheck);
    AddCtrls(m_cgInt);
    AddCtrls(m_cgText);
    // Lets the shell send WM_DROPFILES, which MsgProc turns into list entries.
    DragAcceptFiles(m_hWnd, TRUE);
    // Controls are filled before UpdateControls reads the check boxes, and m_bInit is set last so
    // notifications raised while filling are not written back by OnCommand.
    AllDataToCtrl();
    FillList();
    UpdateControls();
    m_bInit = 1;
}

void cEdBmpConvertDlg::UpdateControls() {
    // Reads the boxes as shown on screen, so enabling follows a click even before it is stored.
    auto checked = [&](WORD id) { return IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED; };
    EnableCtrl(m_cgInt, IDC_BC_TRANS, checked(IDC_BC_USE_TRANS));
    EnableCtrl(m_cgInt, IDC_BC_LINE_FROM, checked(IDC_BC_REPLACE_LINE));
    EnableCtrl(m_cgInt, IDC_BC_LINE_TO, checked(IDC_BC_REPLACE_LINE));
    // An output folder has no use when files are overwritten in place.
    EnableCtrl(m_cgText, IDC_BC_FOLDER, !checked(IDC_BC_OVERWRITE));
}

void cEdBmpConvertDlg::FillList() {
    HWND list = GetDlgItem(m_hWnd, IDC_BC_LIST);
    if (!list) return;
    // The selection is remembered across the reset and restored only if it still indexes an entry.
    const int sel = (int)SendMessageA(list, LB_GETCURSEL, 0, 0);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    int wide = 0;
    HDC dc = GetDC(list);
    // The list's own font is selected so measured widths match what it draws; the widest path plus
    // 8 pixels becomes the horizontal scroll extent.
    HGDIOBJ old = SelectObject(dc, (HFONT)SendMessageA(list, WM_GETFONT, 0, 0));
    for (const cString& f : m_vFile) {
        SendMessageA(list, LB_ADDSTRING, 0, (LPARAM)f.c_str());
        SIZE sz = {};
        GetTextExtentPoint32A(dc, f.c_str(), (int)f.size(), &sz);
        if (sz.cx > wide) wide = sz.cx;
    }
    SelectObject(dc, old);
    ReleaseDC(list, dc);
    SendMessageA(list, LB_SETHORIZONTALEXTENT, (WPARAM)(wide + 8), 0);
    if (sel >= 0 && sel < (int)m_vFile.size()) SendMessageA(list, LB_SETCURSEL, (WPARAM)sel, 0);
}

void cEdBmpConvertDlg::AddPaths(const std::vector<std::string>& paths, bool relativeOnly) {
    cVector<cString> add;
    for (std::string p : paths) {
        // A path that cannot be made relative is dropped only when relativeOnly is set; from the
        // file dialog it is kept as it stands.
        if (!ToRelativePath(p) && relativeOnly) continue;
        const DWORD attr = GetFileAttributesA(p.c_str());
        // A folder adds the bmp files ListFiles finds in it; any other path is kept only with a
        // bmp extension.
        if (attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_DIRECTORY)) {
            std::vector<std::string> inside;
            ListFiles(inside, p.c_str(), "bmp");
            for (const std::string& f : inside) add.push_back(f);
        } else if (IsExt(p.c_str(), "bmp")) {
            add.push_back(p);
        }
    }
    // Paths already listed are skipped, and the list is refilled only when something new was
    // added.
    if (StrVecAddAll(m_vFile, add)) FillList();
}

void cEdBmpConvertDlg::Convert() {
    // m_bBusy stops a second run from starting while this run's message boxes are open.
    if (m_bBusy || m_vFile.empty()) return;
    m_bBusy = 1;
    // The controls are stored first so the run uses exactly what is shown.
    AllCtrlToData();
    BMPCONVERT_SETTINGS& s = g_BmpConvertSettings;
    s.strFolder = m_strFolder;
    // With the default folder the parent bmp is created first, then kBmpConvertFolder inside it.
    if (!s.bOverwrite && s.strFolder.empty()) {
        PlatCreateDirectory("bmp");
        PlatCreateDirectory(kBmpConvertFolder);
    }
    m_nConverted = m_nFailed = 0;
    HCURSOR old = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    for (const cString& src : m_vFile) {
        const std::string dst = ConvertOutputPath(src, s);
        const eBmpConvert r = ConvertBMPFile(src.c_str(), dst.c_str(), g_EdConvertPalette, g_DIBPalette, s);
        if (r == eBmpConvert::Ok) {
            m_nConverted++;
            continue;
        }
        m_nFailed++;
        // The normal cursor is restored while the error box is up and the wait cursor set again
        // after it; the run then goes on with the next file.
        SetCursor(old);
        ErrorBoxf("%s", ConvertFailureText(r, src.c_str(), dst.c_str()).c_str());
        SetCursor(LoadCursor(nullptr, IDC_WAIT));
    }
    // The arrow is used when there was no earlier cursor to restore.
    SetCursor(old ? old : LoadCursor(nullptr, IDC_ARROW));
    MesBox(m_hWnd, ConvertSummary(m_nConverted, m_nFailed).c_str(), "変換完了", mb::Ok);
    m_bBusy = 0;
}

void cEdBmpConvertDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    DLG_CLASS::OnCommand(wParam, lParam);
    const WORD id = LOWORD(wParam), code = HIWORD(wParam);
    switch (id) {
    case IDC_BC_OK:
        End(IDOK);
        return;
    case IDCANCEL:
        End(0);
        return;
    case IDC_BC_ADD:
        if (code == BN_CLICKED) {
            static const char kFilter[] = "BitmapFile ( *.bmp )\0*.bmp\0";
            // The dialog allows several files, so the buffer is sized for many names at once.
            std::vector<char> buf(260000, 0);
            std::vector<std::string> chosen;
            if (OpenFileDialog(m_hWnd, buf.data(), (int)buf.size(), "bmp\\", "bmpの選択", kFilter, "bmp", TRUE, &chosen))
                AddPaths(chosen, false);
        }
        break;
    case IDC_BC_CLEAR:
        if (code == BN_CLICKED) {
            m_vFile.clear();
            FillList();
        }
        break;
    case IDC_BC_FOLDER_BROWSE:
        if (code == BN_CLICKED) {
            char path[kMaxPath] = "";
            // The folder is taken only when it could be made relative, and it goes into the edit
            // rather than the variable.
            if (SelectFolder(m_hWnd, path, "bmp\\convert\\", "出力先のパス指定") && ToRelativePath(path))
                if (CTRL_EDITSTR_CLASS* t = FindCtrl(m_cgText, IDC_BC_FOLDER)) t->SetText(path);
        }
        break;
    case IDC_BC_CONVERT:
        if (code == BN_CLICKED) Convert();
        break;
    default: break;
    }
    if (m_bInit && IsDataChange(wParam)) {
        // Every change is kept at once, for the next opening too.
        AllCtrlToData();
        g_BmpConvertSettings.strFolder = m_strFolder;
        UpdateControls();
    }
    RedrawList();
}

int cEdBmpConvertDlg::MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Default handling runs first; a drop is then reported as handled with 1.
    int r = DefMsgProc(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_DROPFILES: {
        HDROP drop = (HDROP)wParam;
        // Index 0xFFFFFFFF asks the shell for the number of dropped files.
        const UINT n = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
        std::vector<std::string> paths;
        for (UINT i = 0; i < n; i++) {
            char path[kMaxPath] = "";
            if (DragQueryFileA(drop, i, path, sizeof path)) paths.push_back(path);
        }
        // The drop handle is released only after every name was copied out.
        DragFinish(drop);
        // Dropped paths must become relative to be listed.
        AddPaths(paths, true);
        r = 1;
        break;
    }
    case WM_CLOSE: End(0); break;
    default: break;
    }
    return r;
}
