// The bitmap conversion tool: a list of 8-bit bitmaps (added by the file dialog or dropped from
// the shell) converted to the project's colour numbering.
#pragma once
#include "common/win32/dlg_class.h"
#include "editor/controls/win32/ctrl_check.h"
#include "editor/controls/win32/ctrl_editval.h"
#include "editor/database/bmp_convert.h"

// The tool's settings, kept from one opening to the next while the editor runs.
extern BMPCONVERT_SETTINGS g_BmpConvertSettings;

class cEdBmpConvertDlg : public DLG_CLASS {
public:
    cVector<cString> m_vFile;  // the list, each path once
    int32_t m_bBusy = 0;
    int32_t m_nConverted = 0, m_nFailed = 0;  // of the last run
    cVector<CTRL_GROUP<CTRL_CHECK_CLASS<int>>> m_cgCheck;
    cVector<CTRL_GROUP<CTRL_EDITVAL_CLASS<int>>> m_cgInt;
    cVector<CTRL_GROUP<CTRL_EDITSTR_CLASS>> m_cgText;

    cEdBmpConvertDlg(uint32_t resID, WND_CLASS* owner, int flag, cWndList* list);
    ~cEdBmpConvertDlg() override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    int MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override {}
    void OnInit(WPARAM wParam, LPARAM lParam) override;

    void UpdateControls();
    // Adds files and the *.bmp of folders, each path made relative (one that cannot be is left out).
    void AddPaths(const std::vector<std::string>& paths, bool relativeOnly);
    void FillList();
    void Convert();

private:
    std::string m_strFolder;  // bound to the folder edit, copied into the settings
};
