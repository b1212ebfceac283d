// The system settings and project options sheets.
#pragma once
#include "common/win32/dlg_class.h"
#include "common/win32/prop_sheet.h"
#include "editor/controls/win32/ctrl_check.h"
#include "editor/controls/win32/ctrl_combo.h"
#include "editor/controls/win32/ctrl_editval.h"

class cEdSystemPage;
class cEdProjectGeneralPage;
class cEdInheritDefaultPage;
class cEdBlockDataFrame;
class cEdCharaDataFrame;
class cEdItemDataFrame;

// "システムの設定": six pages bound straight to g_System, written to data\System.dat on apply.
class cEdSystemFrame : public cPropSheet {
public:
    static constexpr int kPages = 6;
    cEdSystemPage* m_lpPage[kPages] = {};

    // Registers the frame with the stage window's slot for it (m_lpSystemFrame).
    cEdSystemFrame(int mode, WND_CLASS* owner, cWndList* list);
    ~cEdSystemFrame() override;
    void Create();
    // Stores the pages that were made (a page never shown would store empty controls) and writes
    // the file; a failed write is reported with the file's name and FALSE returned.
    BOOL Save();
};

// The page pattern of the six system pages: bound controls of each kind and the page's rules.
class cEdSystemPage : public DLG_CLASS {
public:
    int32_t m_nIndex = 0;  // 0-5
    cEdSystemFrame* m_lpFrame = nullptr;
    cVector<CTRL_GROUP<CTRL_CHECK_CLASS<int>>> m_cgCheck;
    cVector<CTRL_GROUP<CTRL_CHECK_CLASS<int8_t>>> m_cgFlag;  // byte flags
    cVector<CTRL_GROUP<CTRL_EDITVAL_CLASS<int>>> m_cgInt;
    cVector<CTRL_GROUP<CTRL_EDITVAL_CLASS<unsigned char>>> m_cgByte;
    cVector<CTRL_GROUP<CTRL_EDITSTR_CLASS>> m_cgText;
    cVector<CTRL_GROUP<CTRL_COMBO_CLASS<int>>> m_cgCombo;

    cEdSystemPage(uint32_t resID, WND_CLASS* parent, int kind, cWndList* list, int index);
    ~cEdSystemPage() override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    int MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    void OnInit(WPARAM wParam, LPARAM lParam) override;
    void Store() { AllCtrlToData(); }
    void UpdateEnable();

    bool Checked(WORD id);
    void SetCheck(WORD id, bool on);

private:
    void Bind1();
    void Bind2();
    void Bind3();
    void Bind4();
    void Bind5();
    void Bind6();
    void OnButton(WORD id);
    void CheckInt(WORD id, int32_t* var);
    void Int(WORD id, WORD spin, int32_t* var, int min, int max);
    void Text(WORD id, std::string* var, int max, BOOL doubleWidth);

    cVector<cString> m_vBgmNames;
    HFONT m_hPreviewFont = nullptr;
    int32_t m_nPreviewFont = -1;
};

// "プロジェクトオプション": the general page and the inheritance defaults, bound straight to
// g_PrjOption and written to data\PrjOption.dat on apply.
class cEdProjectOptionFrame : public cPropSheet {
public:
    cEdProjectGeneralPage* m_lpGeneralPage = nullptr;
    cEdInheritDefaultPage* m_lpInheritPage = nullptr;

    // Registers the frame with the stage window's slot for it (m_lpProjectOptionFrame).
    cEdProjectOptionFrame(int mode, WND_CLASS* owner, cWndList* list);
    ~cEdProjectOptionFrame() override;
    void Create();
    // As cEdSystemFrame::Save, for data\PrjOption.dat.
    BOOL Save();
};

class cEdProjectGeneralPage : public DLG_CLASS {
public:
    cEdProjectOptionFrame* m_lpFrame = nullptr;
    // The entry editors opened on the default records: each frame registers with its pointer
    // here, so the window list clears it when the frame closes.
    cEdBlockDataFrame* m_lpBlockFrame = nullptr;
    cEdCharaDataFrame* m_lpCharaFrame = nullptr;
    cEdItemDataFrame* m_lpItemFrame = nullptr;
    cVector<CTRL_GROUP<CTRL_CHECK_CLASS<int>>> m_cgCheck;
    cVector<CTRL_GROUP<CTRL_EDITSTR_CLASS>> m_cgText;
    cVector<CTRL_GROUP<CTRL_COMBO_CLASS<int>>> m_cgCombo;

    cEdProjectGeneralPage(uint32_t resID, WND_CLASS* parent, int kind, cWndList* list);
    ~cEdProjectGeneralPage() override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    int MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override {}
    void OnInit(WPARAM wParam, LPARAM lParam) override;
    void UpdateEnable();
    // Opens the entry editor of a kind (0 block, 1 chara, 2 item) on the project's default record.
    void OpenDefaultEditor(int kind);
};

class cEdInheritDefaultPage : public DLG_CLASS {
public:
    cEdProjectOptionFrame* m_lpFrame = nullptr;
    cVector<CTRL_GROUP<CTRL_CHECK_CLASS<int8_t>>> m_cgCheck;  // the 183 flags
    cVector<CTRL_GROUP<CTRL_COMBO_CLASS<int>>> m_cgCombo;

    cEdInheritDefaultPage(uint32_t resID, WND_CLASS* parent, int kind, cWndList* list);
    ~cEdInheritDefaultPage() override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    int MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override {}
    void OnInit(WPARAM wParam, LPARAM lParam) override;
};
