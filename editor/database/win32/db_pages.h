// The database window's pages and their dialogs. Every page edits a working copy of one list
// of g_Database through its record list; the sheet's apply stores the shown pages and writes
// the ten files.
#pragma once
#include "common/win32/dlg_class.h"
#include "data/database.h"
#include "editor/controls/win32/ctrl_bind.h"
#include "editor/controls/win32/ctrl_check.h"
#include "editor/controls/win32/ctrl_combo.h"
#include "editor/controls/win32/ctrl_editval.h"
#include "editor/controls/win32/list_ctrl.h"
#include "editor/database/database_frame.h"
#include "editor/database/database_rules.h"

// What every page has besides its record list: the bound controls by kind and the steps of a
// command that do not depend on the record type.
class cEdDbPageBase : public DLG_CLASS {
public:
    int32_t m_nPage = 0;  // tab index
    int32_t m_bInit = 0;  // OnInit has run: the per-command refresh may read the controls
    cVector<CTRL_GROUP<CTRL_EDITSTR_CLASS>> m_cgText;
    cVector<CTRL_GROUP<CTRL_EDITVAL_CLASS<int>>> m_cgInt;
    cVector<CTRL_GROUP<CTRL_EDITVAL_CLASS<int16_t>>> m_cgShort;
    cVector<CTRL_GROUP<CTRL_CHECK_CLASS<int>>> m_cgCheck;
    cVector<CTRL_GROUP<CTRL_COMBO_CLASS<int>>> m_cgCombo;
    cVector<CTRL_GROUP<CTRL_COMBO_CLASS<int8_t>>> m_cgByteCombo;
    cVector<CTRL_GROUP<CTRL_BUTTON_CLASS>> m_cgButton;  // the buttons whose click counts as a change
    cVector<CTRL_GROUP<CTRL_STATIC_CLASS>> m_cgStatic;
    CTRL_GROUP<CTRL_PICTURE_CLASS> m_cgSample;
    int32_t m_bSample = 0;  // m_cgSample is bound
    CTRL_LIST_BASE* m_lpMenuList = nullptr;  // the list whose pop-up menu is open
    int32_t m_nQuiet = 0;  // while set, the page's own rewrites of its controls store nothing

    cEdDbPageBase(uint32_t resID, WND_CLASS* parent, int kind, cWndList* list, int page);
    ~cEdDbPageBase() override;

    cEdDatabaseFrame* Frame() const;
    virtual CTRL_LIST_BASE& RecordList() = 0;
    virtual cListSelect& RecordSelect() = 0;
    virtual void ReloadCurrent() = 0;
    virtual void StoreToDatabase() = 0;
    // The sample of the animation pages (advance: one step of the player first).
    virtual void DrawSample(int advance) {}
    virtual BOOL Animates() { return FALSE; }

    void OnInit(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    int MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override {}

protected:
    // Hooks of the pages, in the order OnInit and OnCommand run them.
    virtual void AttachOwn() {}     // the page's own lists
    virtual void InitOwn() {}       // after the data went to the controls
    // The page's own commands; FALSE ends the command at once (no data step, no PSM_CHANGED).
    virtual BOOL OwnCommand(WORD id, WORD code, WPARAM wParam) { return TRUE; }
    virtual void RefreshOwn() {}    // per command, before the data step
    virtual void AfterData() {}     // per command, after the data step
    virtual void OnRecordSelected();  // a new current record: the other controls from it
    virtual void RedrawOwn() {}
    // The sub-record list under a right click, if any.
    virtual CTRL_LIST_BASE* SubListAt(HWND) { return nullptr; }
    // A key or menu command of the sub-record list.
    virtual void SubListCommand(WPARAM) {}

    virtual void ApplyCurrentRecord() = 0;
    virtual void SelectRecordLine(int line) = 0;
    virtual BOOL RecordListCommand(WPARAM wParam) = 0;
    virtual int ShownCount() = 0;
    virtual BOOL SetShownCount(int n) = 0;
    virtual BOOL AddRecord() = 0;
    virtual BOOL ClearRecord() = 0;

    // The name edit follows the path edit pathId while "ファイル名と同じ" is checked.
    void SyncNameWithFile(WORD pathId);
    // The open-file dialog of a browse button; the relative path goes into edit pathId. FALSE
    // when the chosen file has no relative path: the command then ends.
    BOOL Browse(WORD pathId, const char* folder, const char* title, const char* filter, const char* ext);
    CTRL_EDITSTR_CLASS* Text(WORD id) { return FindCtrl(m_cgText, id); }
    // The current record into every control but the record list, storing nothing meanwhile: a
    // control shown early must not store a half-shown record.
    void ShowRecord() {
        m_nQuiet++;
        OtherDataToCtrl(&RecordList());
        m_nQuiet--;
    }
};

template <class T>
class cEdDbListPage : public cEdDbPageBase {
public:
    cVector<T>* m_lpSource;
    cVector<T> m_vWork;
    T m_Current;
    CTRL_GROUP<CTRL_LIST_CLASS<T>> m_cgList;

    cEdDbListPage(uint32_t resID, WND_CLASS* parent, int kind, cWndList* list, int page, cVector<T>& source)
        : cEdDbPageBase(resID, parent, kind, list, page), m_lpSource(&source) {
        const DB_PAGE_INFO& info = g_DbPages[page];
        if ((int)source.size() < info.nLeast) source.resize((size_t)info.nLeast);
        m_vWork.Assign(source);
        m_cgList.m_Data.Set((uint16_t)info.nListId, &source, &m_vWork, &m_Current, TRUE, NameLine, TRUE, 1,
                            info.nMax, info.nFirst, TRUE, FALSE);
    }
    CTRL_LIST_BASE& RecordList() override { return m_cgList.m_Ctrl; }
    cListSelect& RecordSelect() override { return m_cgList.m_Ctrl; }
    void ReloadCurrent() override {
        int i = m_cgList.m_Ctrl.GetCurIndex();
        if (i < 0) i = g_DbPages[m_nPage].nFirst;
        if (i < (int)m_vWork.size()) m_Current = m_vWork.CheckedAt(i);
    }
    void StoreToDatabase() override {
        if (m_hWnd) m_cgList.m_Ctrl.CtrlToData();
    }

protected:
    static void NameLine(cString* text, int, const T* r) { text->Format("%s", r->m_strName.c_str()); }
    void AttachOwn() override {
        AddCtrl(m_cgList);
        AttachSub();
    }
    virtual void AttachSub() {}
    void ApplyCurrentRecord() override { m_cgList.m_Ctrl.ApplyCurrent(); }
    void SelectRecordLine(int line) override { m_cgList.m_Ctrl.SetCurSel(line, TRUE); }
    BOOL RecordListCommand(WPARAM wParam) override {
        return m_cgList.m_Ctrl.OnAccelCommand(wParam) || m_cgList.m_Ctrl.OnPopupCommand(wParam);
    }
    int ShownCount() override { return (int)m_vWork.size() - g_DbPages[m_nPage].nFirst; }
    BOOL SetShownCount(int n) override { return m_cgList.m_Ctrl.SetCount(n); }
    BOOL AddRecord() override { return m_cgList.m_Ctrl.Add(); }
    BOOL ClearRecord() override { return m_cgList.m_Ctrl.Clear(); }
    void OnRecordSelected() override {
        m_cgList.m_Ctrl.OnSelChange();
        ShowRecord();
    }
};

class cEdAnimePatternDlg;
class cEdSwordPosDlg;
class cEdEffectFrameDlg;

// The sample shared by the two animation pages: graphic kind, number and start frame edits
// and the picture, with the ranges that follow the kind.
class cEdAnimeSetPage : public cEdDbListPage<cEdAnimeSet> {
public:
    cVector<cEdAnime> m_vAction;  // the buffer's four actions, as the action list shows them
    cEdAnime m_Action;
    CTRL_GROUP<CTRL_LIST_CLASS<cEdAnime>> m_cgActions;
    cDlgPtr<cEdAnimePatternDlg> m_PatternDlg;
    int32_t m_bResync = 0;

    cEdAnimeSetPage(uint32_t resID, WND_CLASS* parent, int kind, cWndList* list);
    ~cEdAnimeSetPage() override;
    void DrawSample(int advance) override;
    BOOL Animates() override { return TRUE; }
    void Update() override;
    int MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    // The selected action (0-3), -1 when none.
    int CurAction();
    int FlyShift();

protected:
    void AttachSub() override;
    void InitOwn() override;
    BOOL OwnCommand(WORD id, WORD code, WPARAM wParam) override;
    void RefreshOwn() override;
    void AfterData() override;
    void OnRecordSelected() override;
    void RedrawOwn() override;
};

class cEdAnimePage : public cEdDbListPage<cEdAnime> {
public:
    cDlgPtr<cEdAnimePatternDlg> m_PatternDlg;
    int32_t m_bResync = 0;

    cEdAnimePage(uint32_t resID, WND_CLASS* parent, int kind, cWndList* list);
    ~cEdAnimePage() override;
    void DrawSample(int advance) override;
    BOOL Animates() override { return TRUE; }
    void Update() override;

protected:
    void InitOwn() override;
    BOOL OwnCommand(WORD id, WORD code, WPARAM wParam) override;
    void RefreshOwn() override;
    void AfterData() override;
};

class cEdBmpCharaExcPage : public cEdDbListPage<cEdBmpCharaExc> {
public:
    cEdBmpCharaExcPage(uint32_t resID, WND_CLASS* parent, int kind, cWndList* list);
    ~cEdBmpCharaExcPage() override;
    void StoreToDatabase() override;

protected:
    void InitOwn() override { RefreshOwn(); }
    BOOL OwnCommand(WORD id, WORD code, WPARAM wParam) override;
    void RefreshOwn() override;
};

class cEdSwordTypePage : public cEdDbListPage<cEdSwordType> {
public:
    cEdSwordPos m_Pos;
    CTRL_GROUP<CTRL_LIST_CLASS<cEdSwordPos>> m_cgPos;
    cDlgPtr<cEdSwordPosDlg> m_PosDlg;

    cEdSwordTypePage(uint32_t resID, WND_CLASS* parent, int kind, cWndList* list);
    ~cEdSwordTypePage() override;

protected:
    void AttachSub() override;
    void InitOwn() override { RefreshOwn(); }
    BOOL OwnCommand(WORD id, WORD code, WPARAM wParam) override;
    void RefreshOwn() override;
    void OnRecordSelected() override;
    void RedrawOwn() override { m_cgPos.m_Ctrl.Redraw(); }
    void SubListCommand(WPARAM wParam) override;
    CTRL_LIST_BASE* SubListAt(HWND h) override { return h == m_cgPos.m_Ctrl.m_hWnd ? &m_cgPos.m_Ctrl : nullptr; }
};

class cEdEffectPage : public cEdDbListPage<cEdEffect> {
public:
    cEdEffectFrame m_Frame;
    CTRL_GROUP<CTRL_LIST_CLASS<cEdEffectFrame>> m_cgFrames;
    cDlgPtr<cEdEffectFrameDlg> m_FrameDlg;

    cEdEffectPage(uint32_t resID, WND_CLASS* parent, int kind, cWndList* list);
    ~cEdEffectPage() override;

protected:
    void AttachSub() override;
    void InitOwn() override { RefreshOwn(); }
    BOOL OwnCommand(WORD id, WORD code, WPARAM wParam) override;
    void RefreshOwn() override { SyncNameWithFile(1003); }
    void OnRecordSelected() override;
    void RedrawOwn() override { m_cgFrames.m_Ctrl.Redraw(); }
    void SubListCommand(WPARAM wParam) override;
    CTRL_LIST_BASE* SubListAt(HWND h) override {
        return h == m_cgFrames.m_Ctrl.m_hWnd ? &m_cgFrames.m_Ctrl : nullptr;
    }
};

// The two effect-kind pages: the kind relabels, re-ranges and (on a real change) resets the
// five parameters.
template <class T>
class cEdEffectKindPage : public cEdDbListPage<T> {
public:
    const EFFECT_KINDS* m_lpKinds;
    const cString* m_lpNames;
    int32_t m_nPrevKind = 255;
    int32_t m_bSwatch;

    cEdEffectKindPage(uint32_t resID, WND_CLASS* parent, int kind, cWndList* list, int page, cVector<T>& src,
                      const EFFECT_KINDS* kinds, const cString* names, BOOL swatch);
    ~cEdEffectKindPage() override { this->Destroy(); }
    void ApplyEffectKind(int setRanges, int resetDefaults);
    void WidenParamRanges();
    void DrawColourSample();
    void OnPaint() override { DrawColourSample(); }
    int MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    void InitOwn() override;
    BOOL OwnCommand(WORD id, WORD code, WPARAM wParam) override;
    void OnRecordSelected() override;
    int CurKind();
    void ApplyKindToCtrls(int setRanges, int resetDefaults);
};

class cEdCharaEffectPage : public cEdEffectKindPage<cEdCharaEffect> {
public:
    cEdCharaEffectPage(uint32_t resID, WND_CLASS* parent, int kind, cWndList* list);
};
class cEdScrEffectPage : public cEdEffectKindPage<cEdScrEffect> {
public:
    cEdScrEffectPage(uint32_t resID, WND_CLASS* parent, int kind, cWndList* list);
};

// The picture, sound and music pages: a name, a path into a fixed folder, and for sound and
// music a preview.
template <class T>
class cEdFilePage : public cEdDbListPage<T> {
public:
    cEdFilePage(uint32_t resID, WND_CLASS* parent, int kind, cWndList* list, int page, cVector<T>& src);
    ~cEdFilePage() override { this->Destroy(); }

protected:
    void InitOwn() override { RefreshOwn(); }
    BOOL OwnCommand(WORD id, WORD code, WPARAM wParam) override;
    void RefreshOwn() override { this->SyncNameWithFile(1003); }
};
class cEdPicturePage : public cEdFilePage<cEdPicture> {
public:
    cEdPicturePage(uint32_t resID, WND_CLASS* parent, int kind, cWndList* list);
};
class cEdSoundPage : public cEdFilePage<cEdSound> {
public:
    cEdSoundPage(uint32_t resID, WND_CLASS* parent, int kind, cWndList* list);
};
class cEdBgmPage : public cEdFilePage<cEdBgm> {
public:
    cEdBgmPage(uint32_t resID, WND_CLASS* parent, int kind, cWndList* list);
};

// The frames of one animation (g_EdState.m_lpEditAnime), on a copy until OK.
class cEdAnimePatternDlg : public DLG_CLASS {
public:
    cEdAnime* m_lpAnime;
    cVector<cEdAnimeFrame> m_vFrame;
    cEdAnimeFrame m_Frame;
    CTRL_GROUP<CTRL_LIST_CLASS<cEdAnimeFrame>> m_cgFrames;
    cVector<CTRL_GROUP<CTRL_EDITVAL_CLASS<int>>> m_cgInt;
    cVector<CTRL_GROUP<CTRL_CHECK_CLASS<int>>> m_cgCheck;
    CTRL_GROUP<CTRL_PICTURE_CLASS> m_cgSample;
    int32_t m_nAction = -1;  // the animation-set page's action being edited, -1 none
    int32_t m_bInit = 0;
    int32_t m_nQuiet = 0;  // while the frame's controls are filled, nothing is stored

    cEdAnimePatternDlg(WORD resID, WND_CLASS* parent, int kind, cWndList* list, CTRL_CLASS* place, BOOL center);
    ~cEdAnimePatternDlg() override;
    void OnInit(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    int MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
};

// One sword position of the sword-type page, edited as a copy and written back on OK.
class cEdSwordPosDlg : public DLG_CLASS {
public:
    cEdSwordPos* m_lpPos = nullptr;  // the page's current position, if any
    cEdSwordPos m_Work;
    cVector<CTRL_GROUP<CTRL_EDITVAL_CLASS<int>>> m_cgInt;
    cVector<CTRL_GROUP<CTRL_CHECK_CLASS<int>>> m_cgCheck;
    cVector<CTRL_GROUP<CTRL_COMBO_CLASS<int>>> m_cgCombo;

    cEdSwordPosDlg(WORD resID, WND_CLASS* parent, int kind, cWndList* list, CTRL_CLASS* place, BOOL center);
    ~cEdSwordPosDlg() override;
    void OnInit(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    int MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override {}
};

// One frame of the effect page, edited in place.
class cEdEffectFrameDlg : public DLG_CLASS {
public:
    cVector<CTRL_GROUP<CTRL_EDITVAL_CLASS<int>>> m_cgInt;

    cEdEffectFrameDlg(WORD resID, WND_CLASS* parent, int kind, cWndList* list, CTRL_CLASS* place, BOOL center);
    ~cEdEffectFrameDlg() override;
    void OnInit(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    int MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override {}
};
