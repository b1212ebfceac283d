// Window base of every window and dialog (geometry, message dispatch, mouse state, placement,
// accelerators and tool bars) and the registry of the program's live windows.
#pragma once
#include "common/checked.h"
#include "common/win32/dib_surface.h"

#include <windows.h>
#include <commctrl.h>

class CTRL_CLASS;
class cPropSheet;
class cWndList;

// Heights the view area leaves for one tool-bar row and for the status bar.
extern int g_nToolBarHeight;
extern int g_nStatusBarHeight;

// Mouse position in view coordinates and the two buttons.
class cMouse {
public:
    int32_t x = 0, y = 0;
    int32_t nMask = 0;
    int32_t bLHold = 0, bRHold = 0;
    int32_t bLPush = 0, bRPush = 0;  // true in exactly one Update of the whole process per press
    int32_t bLRelease = 0, bRRelease = 0;

    explicit cMouse(int mask = 0) : nMask(mask) {}
    // Mask 1: held flags; 2: pressed flags; 4: released flags.
    int Update(int mask);
    BOOL IsInside(int x0, int x1, int y0, int y1) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }

    static int32_t s_bLLatch, s_bRLatch;  // shared by every cMouse
};

// A tool-bar button and its tool-tip text.
struct TOOLBUTTON {
    TBBUTTON tb;
    const char* lpTip;

    // Clears the record and fills it.
    void Set(int bitmap, int command, BYTE state, BYTE style, const char* tip) {
        tb = TBBUTTON{};
        tb.iBitmap = bitmap;
        tb.idCommand = command;
        tb.fsState = state;
        tb.fsStyle = style;
        lpTip = tip;
    }
};

struct ACCELENTRY {
    HACCEL hAccel;
    HWND hTarget;
};

class WND_CLASS {
public:
    int32_t m_nKind = 0;  // 2: page of a property sheet
    HWND m_hWnd = nullptr;
    HINSTANCE m_hInst = nullptr;
    uint32_t m_nResID = 0;
    HWND m_hParent = nullptr;
    HWND m_hSheet = nullptr;
    DLGPROC m_lpProc = nullptr;
    WND_CLASS* m_lpRegist = nullptr;
    cWndList* m_lpWndList = nullptr;
    cDIBSurface m_Surface[2];
    int32_t m_nX = 0, m_nY = 0;
    int32_t m_nViewX = 0, m_nViewY = 0, m_nViewW = 0, m_nViewH = 0;
    cMouse m_Mouse{7};
    int32_t m_nPopupX = 0, m_nPopupY = 0;
    cMouse m_MouseInit{7};
    int32_t m_bContextArmed = 0;
    RECT m_rcInitClient = {}, m_rcClient = {}, m_rcMinTrack = {}, m_rcMaxTrack = {};
    int32_t m_nReqW = 0, m_nReqH = 0, m_nReqMinW = 0, m_nReqMinH = 0, m_nReqMaxW = 0, m_nReqMaxH = 0;
    RECT m_rcWindow = {};
    DWORD m_dwStyle = 0;
    int32_t m_bMenu = 0;
    int32_t m_nToolRows = 0;
    int32_t m_nStatusMode = 0;  // 1 or 2: a status bar; 1 also takes it off the view
    DWORD m_dwExStyle = 0;
    int32_t m_nScrollBars = 0;  // bit 0 horizontal, bit 1 vertical
    HWND m_hToolBar = nullptr, m_hStatusBar = nullptr;
    int32_t m_nFrameL = 0, m_nFrameR = 0, m_nFrameT = 0, m_nFrameB = 0;
    HMENU m_hMenu = nullptr;
    cVector<ACCELENTRY> m_vAccel;
    int32_t m_bInit = 0;
    int32_t m_bInCommand = 0;
    int32_t m_nStoreX = -1000, m_nStoreY = -1000;  // -1000: not set
    CTRL_CLASS* m_lpPlaceCtrl = nullptr;
    WND_CLASS* m_lpPlaceWnd = nullptr;
    int32_t m_bCenter = 0;

    WND_CLASS() {}
    WND_CLASS(WND_CLASS* place, BOOL center) : m_lpPlaceWnd(place), m_bCenter(center) {}
    WND_CLASS(CTRL_CLASS* place, BOOL center) : m_lpPlaceCtrl(place), m_bCenter(center) {}
    WND_CLASS(const WND_CLASS&) = delete;
    WND_CLASS& operator=(const WND_CLASS&) = delete;

    virtual ~WND_CLASS();
    virtual void Update() {}
    virtual void OnCommand(WPARAM wParam, LPARAM lParam) {}
    virtual void OnMouseMove(WPARAM wParam, LPARAM lParam) {}
    virtual void OnLButtonDown(WPARAM wParam, LPARAM lParam) {}
    virtual void OnRButtonDown(WPARAM wParam, LPARAM lParam) {}
    virtual void OnLButtonDblClk(WPARAM wParam, LPARAM lParam) {}
    virtual void OnRButtonDblClk(WPARAM wParam, LPARAM lParam) {}
    virtual void OnLButtonUp(WPARAM wParam, LPARAM lParam) {}
    virtual void OnRButtonUp(WPARAM wParam, LPARAM lParam) {}
    virtual int MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) { return 0; }
    virtual int DefMsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    virtual void RedrawList() {}
    virtual void OnPaint() {}
    // Create-time initialisation: WM_INITDIALOG of dialogs, WM_CREATE through DefMsgProcCreate.
    virtual void OnInit(WPARAM wParam, LPARAM lParam) {}

    void SetResource(uint32_t resID, HWND parent, cWndList* list);
    void SetWindowInfo(int clientW, int clientH, int minW, int minH, int maxW, int maxH, DWORD style, int menu,
                       int toolRows, int statusMode, DWORD exStyle, int scrollBars);
    void Layout();
    void UpdateStyle();
    void OnGetMinMaxInfo(MINMAXINFO* mmi);
    void GetPos(int pos[2]);
    void Move(int x, int y);
    void FitToWorkArea();
    void Center();
    RECT* GetClientRect(RECT* rc);
    void SetClientSize(int width, int height);
    void AddStyle(DWORD bits);
    void RemoveStyle(DWORD bits);
    void Show(BOOL show);
    void Enable(BOOL enable);

    void AddToolButtons(TOOLBUTTON* buttons, int count);
    void AddToolBitmap(TOOLBUTTON* buttons, int count, const char* file);
    void CreateToolTips(TOOLBUTTON* button, int index);
    int AddAccelerator(HWND target, uint32_t resID);

    BOOL GetCursorPosClient(BOOL allowOutside = FALSE, int mask = 7);
    BOOL IsContextClick();
    BOOL IsActive() { return IsContextClick(); }
    BOOL PopupMenu(HMENU menu);
    BOOL CheckCommand(WPARAM wParam) { return TRUE; }
    int DefMsgProcCreate(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    // Window and dialog procedures that find the object of a window. The object is bound to
    // its window at the first message, so MsgProc sees every message.
    static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    // The object that the next window created on this thread belongs to.
    static void SetCreating(WND_CLASS* wnd);
    static WND_CLASS* FromWindow(HWND hwnd);
    void Unbind();
};

// The registry of live windows, modeless dialogs and property sheets.
class cWndList {
public:
    struct SHEETENTRY {
        cPropSheet* lpSheet;
        void* lpSlot;               // the owner's variable that holds the sheet
        void (*Delete)(void* slot);  // deletes the sheet through the slot and clears it
    };
    cList<WND_CLASS*> m_lWnd;
    cList<SHEETENTRY> m_lSheet;

    // Accelerators and dialog keys of the registered windows and sheets; TRUE when it took the
    // message (the caller then neither translates nor dispatches it).
    BOOL PreTranslate(MSG* msg);
    // Destroys every registered sheet that OK, キャンセル or its close box ended, and frees it
    // through its owner's slot. The message loop calls it after each message and before it
    // waits, so that a closed sheet goes at once; TRUE when one went.
    BOOL DestroyClosedSheets();
    void ShowAll(BOOL show);
    void EnableAll(BOOL enable);

    template <class T>
    void Add(T* sheet, T** slot) {
        m_lSheet.push_back({sheet, (void*)slot, [](void* s) {
                                T* p = *(T**)s;
                                *(T**)s = nullptr;
                                delete p;
                            }});
    }
    // Appends a window unless it is there already.
    void AddWindow(WND_CLASS* wnd);
    BOOL RemoveDialog(WND_CLASS* wnd);
    // Removes the first sheet entry of that sheet; FALSE when there is none.
    BOOL RemoveSheet(cPropSheet* sheet);
};

// Each program defines it among its own global objects, before any window object.
extern cWndList g_WndList;
