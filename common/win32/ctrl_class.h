// Control base and the basic controls of resource dialogs (button, string edit, picture,
// scroll bar), the control groups, and the text transfer between dialog items and strings.
#pragma once
#include "common/edit_text.h"
#include "common/win32/dib_surface.h"

#include <windows.h>

#include <string>

class DLG_CLASS;

// Control type codes, shared with the dialog's routing.
enum {
    CTRL_TYPE_STATIC = 0, CTRL_TYPE_BUTTON = 1, CTRL_TYPE_EDITVAL = 2, CTRL_TYPE_EDITSTR = 3, CTRL_TYPE_PICTURE = 4,
    CTRL_TYPE_CHECK = 5, CTRL_TYPE_COMBO = 7, CTRL_TYPE_LIST = 8, CTRL_TYPE_SPIN = 9, CTRL_TYPE_SLIDER = 10,
    CTRL_TYPE_SCROLL = 11,
};

// Text of a dialog item, read through a 5120-byte buffer (at most max bytes with the NUL).
void GetDlgItemString(HWND dlg, int id, std::string& out, int max);
void SetDlgItemString(HWND dlg, int id, const std::string& text);

struct CTRL_ID_DATA {
    WORD wID;
    void Set(WORD id) { wID = id; }
};

class CTRL_CLASS {
public:
    HWND m_hWnd = nullptr;
    WNDPROC m_lpOldProc = nullptr;  // set while the control window is subclassed
    DLG_CLASS* m_lpParent = nullptr;
    HWND m_hParent = nullptr;
    int32_t m_nType = 0;
    WORD m_wID = 0;
    HMENU m_hMenu = nullptr;
    int32_t m_nScreenX = 0, m_nScreenY = 0;
    int32_t m_nX = 0, m_nY = 0;  // in the parent's client area
    std::string m_strTip;
    int32_t m_bChanging = 0;  // raised while a change handler rewrites the control

    CTRL_CLASS() {}
    CTRL_CLASS(const CTRL_CLASS&) = default;
    // Assignment takes the window, the id and the tool tip; the target keeps its parent and type.
    CTRL_CLASS& operator=(const CTRL_CLASS& o);
    virtual ~CTRL_CLASS() {}

    virtual BOOL Enable(BOOL enable) { return EnableWindow(m_hWnd, enable); }
    virtual void DataToCtrl() {}
    virtual void CtrlToData() {}
    virtual void OnChange() {}
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam) { return FALSE; }
    virtual BOOL OnScroll(WPARAM wParam, LPARAM lParam) { return FALSE; }
    virtual void Reserved() {}
    virtual void Redraw() {}
    virtual void OnKillFocus() {}
    virtual void AfterCommand() {}
    virtual void OnKeyDown(WPARAM key, LPARAM lParam, int ctrlHeld) {}

    void Attach(DLG_CLASS* parent, WORD id);
    void AttachById(DLG_CLASS* parent, const CTRL_ID_DATA* data) { Attach(parent, data->wID); }
    void UpdatePos();
    void SetSize(int cx, int cy);
    void Move(int x, int y);
    BOOL HitTest(const POINT* screen) const;
    void Show(BOOL show) { ShowWindow(m_hWnd, show ? SW_SHOW : SW_HIDE); }
    void RemoveStyle(DWORD bits);
    BOOL HasStyle(DWORD bits) const;
    BOOL IsEnabled() const;

    void SetText(const char* text);
    void GetText(std::string& out);
    void AppendText(const char* text);
    void AppendTextf(const char* fmt, ...) B4_PRINTF(2, 3);
    void SetString(const std::string& text);
};

class CTRL_STATIC_CLASS : public CTRL_CLASS {
public:
    CTRL_STATIC_CLASS() { m_nType = CTRL_TYPE_STATIC; }
    void Attach(DLG_CLASS* parent, const CTRL_ID_DATA* data) { AttachById(parent, data); }
};

class CTRL_BUTTON_CLASS : public CTRL_CLASS {
public:
    CTRL_BUTTON_CLASS() { m_nType = CTRL_TYPE_BUTTON; }
    void Attach(DLG_CLASS* parent, const CTRL_ID_DATA* data) { AttachById(parent, data); }
};

class CTRL_EDIT_CLASS : public CTRL_CLASS {
public:
    int32_t m_nEditKind = 0;  // 1 number edit, 2 string edit
};

struct CTRL_EDITSTR_DATA {
    WORD wID;
    std::string* lpStr;
    int32_t nByteLimit, nLineLen, nLineCount;  // 0: 4096, 1024, 32
    int32_t bDouble;
    int32_t nReserved[4];
    // One line of at most max characters (double width) or bytes.
    void Set(WORD id, std::string* str, int max, BOOL doubleWidth);
};

class CTRL_EDITSTR_CLASS : public CTRL_EDIT_CLASS {
public:
    std::string* m_lpVar = nullptr;
    int32_t m_nByteLimit = 4096;
    int32_t m_bDouble = 0;
    int32_t m_nLineLen = 1024;
    int32_t m_nLineCount = 32;
    int32_t m_bInitial = 0;
    std::string m_strPrev;
    int32_t m_nSelStart = 0, m_nSelEnd = 0;
    int32_t m_nReserved[4] = {};

    CTRL_EDITSTR_CLASS() { m_nType = CTRL_TYPE_EDITSTR; }
    void Attach(DLG_CLASS* parent, const CTRL_EDITSTR_DATA* data);
    void DataToCtrl() override;
    void CtrlToData() override;
    void OnChange() override;
    // Puts a text in as the program's own (cut to the limits) and reads it back.
    void SetText(const std::string& text);
    void GetText(std::string& out);
    // The most GetDlgItemString may read, terminator included.
    int ReadMax() const { return m_bDouble ? 2 * m_nByteLimit - 1 : m_nByteLimit; }
};

struct CTRL_PICTURE_DATA {
    WORD wID;
    int32_t nWidth, nHeight;  // both nonzero: the control takes this size
    void Set(WORD id, int width, int height) { wID = id; nWidth = width; nHeight = height; }
};

class CTRL_PICTURE_CLASS : public CTRL_CLASS {
public:
    cDIBSurface m_dsWindow;  // the control's own DC
    cDIBSurface m_dsBack;    // 32-bit surface of the control's size

    CTRL_PICTURE_CLASS() { m_nType = CTRL_TYPE_PICTURE; }
    // Copies start without surfaces: GDI objects have one owner.
    CTRL_PICTURE_CLASS(const CTRL_PICTURE_CLASS& o) : CTRL_CLASS(o) {}
    CTRL_PICTURE_CLASS& operator=(const CTRL_PICTURE_CLASS& o) {
        CTRL_CLASS::operator=(o);
        return *this;
    }
    BOOL Attach(DLG_CLASS* parent, const CTRL_PICTURE_DATA* data);
};

struct CTRL_SCROLL_DATA {
    WORD wID;
    HWND* lpOwner;  // null: the control itself is the bar
    int32_t nBar;   // SB_HORZ or SB_VERT of the owner window
    int32_t nReserved;
    int32_t nMin, nMax, nPage;
    int32_t bRedraw;
};

class CTRL_SCROLL_CLASS : public CTRL_CLASS {
public:
    HWND* m_lpOwner = nullptr;
    int32_t m_nBar = SB_CTL;
    int32_t m_nReserved = 0;
    int32_t m_nMin = 0, m_nMax = 0, m_nPage = 0;
    int32_t m_bRedraw = 0;

    CTRL_SCROLL_CLASS() { m_nType = CTRL_TYPE_SCROLL; }
    ~CTRL_SCROLL_CLASS() override;
    void Attach(DLG_CLASS* parent, const CTRL_SCROLL_DATA* data);
    int Scroll(int delta);
    int GetPos();
    void SetRange(int min, int max);
    void SetPage(int page);
    static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

private:
    HWND BarWindow() const { return m_lpOwner ? *m_lpOwner : m_hWnd; }
    int BarKind() const { return m_lpOwner ? m_nBar : SB_CTL; }
};

// The data block type of a control class, taken from its Attach.
template <class C, class R, class D>
D CtrlDataOf(R (C::*)(DLG_CLASS*, const D*));

// A control and its data block; the control comes first.
template <class C>
struct CTRL_GROUP {
    using DATA = decltype(CtrlDataOf(&C::Attach));
    C m_Ctrl;
    DATA m_Data{};
};
