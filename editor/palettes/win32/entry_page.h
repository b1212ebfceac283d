// The protocol every page of the block, character and item editors follows: a working copy of
// the record, the 継承 boxes that tie property groups to a parent entry, the inheritance source
// combos, the appearance-condition list, ← and → stepping through the palette copy, the passing
// of the record between the pages of a frame, and the write-back of the master page.
#pragma once
#include "common/message_box.h"
#include "common/win32/dlg_class.h"
#include "common/win32/prop_sheet.h"
#include "data/edit_config.h"
#include "data/palette_tables.h"
#include "editor/commands/cond_palette.h"
#include "editor/commands/cond_summary.h"
#include "editor/controls/app/list_cmd.h"
#include "editor/controls/record_names.h"
#include "editor/controls/win32/ctrl_bind.h"
#include "editor/controls/win32/ctrl_check.h"
#include "editor/controls/win32/ctrl_combo.h"
#include "editor/controls/win32/ctrl_editval.h"
#include "editor/controls/win32/list_ctrl.h"
#include "editor/palettes/app/entry_pages_res.h"
#include "editor/palettes/entry_edit.h"

#include <algorithm>
#include <new>

// The most appearance conditions an entry holds.
constexpr int kMaxAppearConditions = 99;

// One 継承 box of a page and the controls of its property group (ids, 0-terminated).
struct INHERIT_BOX {
    WORD wCheck;
    WORD awCtrl[8];
};

// The shell's side, kept out of this header: g_EdState, the record the opening context names
// and the stage window's undo snapshot.
cEdState& EntryEdState();
void SetEditRecord(int index, cEdBlock* rec);
void SetEditRecord(int index, cEdChara* rec);
void SetEditRecord(int index, cEdItem* rec);
void PushStageUndo(int flags);

// What a frame does for its pages, whatever the record kind.
class cEdEntryFrameBase : public cPropSheet {
public:
    int32_t* m_lpLastPage = nullptr;  // EditConfig's remembered tab of the kind
    int32_t m_bDiscarding = 0;        // deleted with its window still open: no close callback
    cPropSheet* m_lpOpenerSheet = nullptr;  // a default record's opener, given its input back at close
    cEdEntryFrameBase(int mode, WND_CLASS* parent, cWndList* list) : cPropSheet(mode, parent, list) {}
    // The stage window hears that the editor closed.
    virtual void NotifyClosed() = 0;
    void RememberPage() {
        if (m_lpLastPage && m_hSheet) *m_lpLastPage = GetCurSel();
    }
};

template <class T>
class cEdEntryPage;


// The frame of one record kind: its pages in tab order and the edit session they share.
template <class T>
class cEdEntryFrame : public cEdEntryFrameBase {
public:
    cEntrySession<T> m_Session;
    cVector<cEdEntryPage<T>*> m_vEntryPage;

    cEdEntryFrame(int mode, WND_CLASS* parent, cWndList* list) : cEdEntryFrameBase(mode, parent, list) {}
    ~cEdEntryFrame() override {
        if (m_hSheet) {
            m_bDiscarding = 1;
            Destroy(0);
        }
        for (cEdEntryPage<T>*& p : m_vEntryPage) SafeDelete(p);
        m_vPage.clear();
        // The opening context must not keep pointing into the palette copy.
        cEntrySession<T>& s = m_Session;
        if (s.m_lpPalette && s.m_nIndex >= 0 && s.m_nIndex < (int)s.m_lpPalette->size())
            SetEditRecord(s.m_nIndex, &(*s.m_lpPalette)[(size_t)s.m_nIndex]);
    }

    // Builds the sheet over the pages given; false when there are none (the caller closes).
    bool CreateSheet(const char* caption) {
        m_vPage.clear();
        for (cEdEntryPage<T>* p : m_vEntryPage) m_vPage.push_back(p);
        if (m_vPage.empty()) return false;
        cPropSheet::Create();
        if (!m_hSheet) return true;
        SetWindowTextA(m_hSheet, caption);
        KeepOnWorkArea();
        int page = m_lpLastPage ? *m_lpLastPage : 0;
        if (page < 0 || page >= (int)m_vPage.size()) page = 0;
        if (page) SetCurSel(page);
        return true;
    }

    // The sheet opens beside the palette window it came from: moved in where it would stick out
    // of the work area, so that its buttons can be reached.
    void KeepOnWorkArea() {
        RECT r = {}, wa = {};
        GetWindowRect(m_hSheet, &r);
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &wa, 0);
        const int x = std::max((int)wa.left, std::min((int)r.left, (int)(wa.right - (r.right - r.left))));
        const int y = std::max((int)wa.top, std::min((int)r.top, (int)(wa.bottom - (r.bottom - r.top))));
        if (x != r.left || y != r.top) SetWindowPos(m_hSheet, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    // A page the user leaves hands its record to the others.
    void RefreshPages(const T& rec, int index) {
        for (int i = 0; i < (int)m_vEntryPage.size(); i++)
            if (i != index && m_vEntryPage[(size_t)i]) m_vEntryPage[(size_t)i]->LoadControls(&rec);
    }
};

template <class T>
class cEdEntryPage : public DLG_CLASS {
public:
    T m_Work;
    cEdEntryFrame<T>* m_lpFrame = nullptr;
    int32_t m_nPageIndex = 0;
    int32_t m_nFirstGroup = 0;  // the inheritance group of the page's first 継承 box
    const INHERIT_BOX* m_lpBoxes = nullptr;
    int32_t m_nBoxes = 0;
    cVector<CTRL_GROUP<CTRL_CHECK_CLASS<int8_t>>> m_cgInherit;

    // The inheritance source (the first page of a frame).
    int32_t m_bSource = 0;
    CTRL_GROUP<CTRL_COMBO_CLASS<int8_t>> m_cgSourceKind;
    CTRL_GROUP<CTRL_COMBO_CLASS<int16_t>> m_cgSourceEntry;
    cVector<cString> m_vSourceNames;

    // The appearance conditions (the first page of a frame).
    int32_t m_bConditions = 0;
    int32_t m_bRefuseDistance = 0;  // blocks and items cannot carry a distance condition
    int32_t m_bClearAllFlags = 0;   // 継承しない clears the flags of the other pages too
    CTRL_GROUP<CTRL_LIST_CLASS<cEdCondition>> m_cgCondList;
    cVector<cEdCondition> m_vCondWork;
    CTRL_GROUP<CTRL_COMBO_CLASS<int8_t>> m_cgCondJudge;
    CTRL_GROUP<CTRL_CHECK_CLASS<int8_t>> m_cgCondOnce;

    cEdEntryPage(uint32_t resID, cEdEntryFrame<T>* frame, int index, cWndList* list)
        : DLG_CLASS(resID, frame ? frame->m_lpParent : nullptr, 2, list), m_lpFrame(frame), m_nPageIndex(index) {}
    // A page run modally as a window of its own, with no frame: its template turned into a popup.
    cEdEntryPage(uint32_t resID, WND_CLASS* parent, int index, cWndList* list)
        : DLG_CLASS(resID, parent, 1, list), m_nPageIndex(index) {
        m_bPopup = 1;
    }
    ~cEdEntryPage() override { Destroy(); }

    bool IsMaster() const { return m_nPageIndex == 0; }
    int From() const { return m_lpFrame ? m_lpFrame->m_Session.m_nFrom : kEditPlaced; }
    cEntrySession<T>* Session() { return m_lpFrame ? &m_lpFrame->m_Session : nullptr; }

    // ---- what a page adds

    // Points every data block of the page at the working copy and rebuilds its item lists.
    virtual void BindControls() = 0;
    // Attaches the page's own control groups (OnInit) or attaches them again (reload).
    virtual void AttachControls(bool again) = 0;
    // Enables and ranges that follow the current values.
    virtual void RunStateHandlers() {}
    // The page's own watches; true when one ran.
    virtual bool OnWatch(WPARAM wParam) { return false; }
    // A record was loaded: what the page forgets about the one shown before.
    virtual void OnLoaded() {}
    virtual void DrawPreviews() {}

    // ---- the protocol

    // The record into the working copy, the controls bound to it again.
    void LoadControls(const T* rec) {
        if (!rec) return;
        m_Work = *rec;
        const int groups = InheritGroupCountOf();
        if ((int)m_Work.m_bbInherit.size() < groups) m_Work.m_bbInherit.resize((size_t)groups, 0);
        BindShared();
        BindControls();
        OnLoaded();
        if (m_bInit) {
            AttachShared(true);
            AttachControls(true);
            AllDataToCtrl();
        }
    }

    void OnInit(WPARAM wParam, LPARAM lParam) override {
        DLG_CLASS::OnInit(wParam, lParam);
        if (m_cgPicture.m_Ctrl.m_hWnd) m_cgPicture.m_Ctrl.Show(FALSE);
        AttachShared(false);
        AttachControls(false);
        if (m_bConditions) {
            CTRL_LIST_CLASS<cEdCondition>& list = m_cgCondList.m_Ctrl;
            list.SetAccelCustom(IDR_LIST_ACCEL_1_INS, ID_LIST1_CUT, ID_LIST1_COPY, ID_LIST1_PASTE, 0, 0, 0,
                                ID_LIST1_DELETE);
            list.SetPopupCustom(IDR_LIST_POPUP_1_INS, ID_LIST1_POP_CUT, ID_LIST1_POP_COPY, ID_LIST1_POP_PASTE, 0, 0, 0,
                                ID_LIST1_POP_DELETE);
        }
        ApplyOpeningKind();
        AllDataToCtrl();
        SelectFirstCondition();
        UpdateGroupEnables();
        RunStateHandlers();
        m_bInit = 1;
    }

    void OnCommand(WPARAM wParam, LPARAM lParam) override {
        if (!CheckCommand(wParam)) return;
        DLG_CLASS::OnCommand(wParam, lParam);
        const WORD id = LOWORD(wParam), code = HIWORD(wParam);
        bool tell = true;
        if (m_bConditions) tell = OnConditionCommand(id, code, wParam);
        if (m_bInit && tell) {
            if (code == BN_CLICKED && IsInheritBox(id)) OnInheritBox(id);
            else if (m_bSource && IsCtrlChange(CTRL_TYPE_COMBO, IDC_EP_SOURCE_KIND, wParam)) OnSourceKind();
            else if (m_bSource && IsCtrlChange(CTRL_TYPE_COMBO, IDC_EP_SOURCE_ENTRY, wParam)) ReapplyInherit();
            else if ((id == IDC_EP_PREV || id == IDC_EP_NEXT) && code == BN_CLICKED) StepEditEntry(id == IDC_EP_PREV ? -1 : 1);
            else OnWatch(wParam);
        }
        RedrawList();
        if (tell && m_hSheet) SendMessageA(m_hSheet, PSM_CHANGED, (WPARAM)m_hWnd, 0);
    }

    int MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override {
        int r = DefMsgProc(hwnd, msg, wParam, lParam);
        switch (msg) {
        case WM_INITDIALOG:
            if (m_bConditions) m_cgCondList.m_Ctrl.m_vClip = g_EdStateRef().m_vClipCondition;
            break;
        case WM_CONTEXTMENU: {
            CTRL_LIST_CLASS<cEdCondition>& list = m_cgCondList.m_Ctrl;
            if (m_bConditions && (HWND)wParam == list.m_hWnd && list.m_hMenu && IsCurrentPage()) {
                POINT pt = {m_nPopupX, m_nPopupY};
                if (list.SelectAtPoint(&pt)) PopupMenu(list.m_hMenu);
            }
            break;
        }
        case WM_NOTIFY: {
            const NMHDR* hdr = (const NMHDR*)lParam;
            if (!hdr || !m_hSheet || hdr->hwndFrom != m_hSheet) break;
            switch (hdr->code) {
            case (UINT)PSN_SETACTIVE: OnSetActive(); break;
            case (UINT)PSN_KILLACTIVE:
                AllCtrlToData();
                if (m_lpFrame) m_lpFrame->RefreshPages(m_Work, m_nPageIndex);
                SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, FALSE);
                return 1;
            case (UINT)PSN_APPLY:
                if (IsMaster()) Apply();
                SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, PSNRET_NOERROR);
                return 1;
            case (UINT)PSN_QUERYCANCEL:
                SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, FALSE);  // never vetoed
                return 1;
            case (UINT)PSN_RESET:
                if (IsMaster() && m_lpFrame) m_lpFrame->RememberPage();
                break;
            default: break;
            }
            break;
        }
        case WM_CLOSE: End(0); return 1;
        case WM_DESTROY:
            if (IsMaster()) {
                if (m_bConditions) g_EdStateRef().m_vClipCondition = m_cgCondList.m_Ctrl.m_vClip;
                if (m_lpFrame && !m_lpFrame->m_bDiscarding) m_lpFrame->NotifyClosed();
            }
            break;
        default: break;
        }
        return r;
    }

    void OnPaint() override {
        if (m_bInit) DrawPreviews();
    }

    void SetEntryNoLabel(int n) {
        char text[32];
        snprintf(text, sizeof text, "No.%d", n);
        SetDlgItemTextA(m_hWnd, IDC_EP_ENTRY_NO, text);
    }

    void StepEditEntry(int step) {
        cEntrySession<T>* s = Session();
        if (!s) return;
        AllCtrlToData();
        if (!s->Step(m_Work, step)) return;
        SetOpeningIndex(s->m_nIndex, s->m_lpRecord);
        LoadControls(s->Current());
        SetEntryNoLabel(s->m_nIndex);
        SelectFirstCondition();
        // The boxes of the new entry decide what is editable, as when the page opened.
        UpdateGroupEnables();
        RunStateHandlers();
        InvalidateRect(m_hWnd, nullptr, FALSE);
        DrawPreviews();
    }

    // Enables and disables the controls of every group by its 継承 box, and the boxes by
    // whether the record has a parent at all.
    void UpdateGroupEnables() {
        const bool parent = m_Work.m_nInheritKind != 0;
        for (int i = 0; i < m_nBoxes; i++) {
            const INHERIT_BOX& b = m_lpBoxes[i];
            EnableId(b.wCheck, parent);
            const bool inherited = parent && IsDlgButtonChecked(m_hWnd, b.wCheck) == BST_CHECKED;
            for (WORD id : b.awCtrl) {
                if (!id) break;
                EnableId(id, !inherited);
            }
        }
    }

    // Enables a control by id: a bound one with its companions, else the dialog item.
    void EnableId(WORD id, bool enable) {
        for (CTRL_CLASS* c : m_vCtrl)
            if (c->m_wID == id) {
                c->Enable(enable);
                return;
            }
        if (HWND h = GetDlgItem(m_hWnd, id)) EnableWindow(h, enable);
    }
    bool IsEnabledId(WORD id) { return IsWindowEnabled(GetDlgItem(m_hWnd, id)) != 0; }

    // Narrows a number field to min..max. When the user changes what the field counts (the
    // sheet kind) the shown value is brought in; a loaded value outside the range is kept, the
    // range taking it in, so that nothing changes until the user picks another.
    void NarrowShort(CTRL_EDITVAL_CLASS<int16_t>* c, bool on, int min, int max) {
        if (!c) return;
        c->Enable(on);
        if (!on) return;
        if (m_bUserAction) {
            c->SetRange((int16_t)min, (int16_t)max);
            c->SetValue((int16_t)std::clamp((int)c->GetValue(), min, max));
            return;
        }
        const int stored = c->m_lpVar ? *c->m_lpVar : min;
        c->SetRange((int16_t)std::min(min, stored), (int16_t)std::max(max, stored));
    }
    // Runs a handler as the user's own change.
    template <class F>
    void AsUser(F f) {
        m_bUserAction = 1;
        f();
        m_bUserAction = 0;
    }
    int32_t m_bUserAction = 0;

protected:
    static cEdState& g_EdStateRef() { return EntryEdState(); }
    static void SetOpeningIndex(int index, T* rec) { SetEditRecord(index, rec); }

    int InheritGroupCountOf() const {
        if constexpr (std::is_same_v<T, cEdBlock>) return kBlockInheritGroups;
        else if constexpr (std::is_same_v<T, cEdChara>) return kCharaInheritGroups;
        else return kItemInheritGroups;
    }

    bool IsInheritBox(WORD id) const {
        for (int i = 0; i < m_nBoxes; i++)
            if (m_lpBoxes[i].wCheck == id) return true;
        return false;
    }
    bool IsCurrentPage() const {
        return !m_hSheet || (HWND)SendMessageA(m_hSheet, PSM_GETCURRENTPAGEHWND, 0, 0) == m_hWnd;
    }

    void BindShared() {
        m_cgInherit.resize((size_t)m_nBoxes);
        for (int i = 0; i < m_nBoxes; i++)
            m_cgInherit[(size_t)i].m_Data.Set(m_lpBoxes[i].wCheck, &m_Work.m_bbInherit[(size_t)(m_nFirstGroup + i)]);
        if (m_bSource) {
            const int choices = InheritSourceChoices(From());
            const cString* table = choices == 3   ? g_szInheritKindPlaced
                                   : choices == 2 ? g_szInheritKindStage
                                                  : g_szInheritKindCommon;
            m_cgSourceKind.m_Data.Set(IDC_EP_SOURCE_KIND, &m_Work.m_nInheritKind, table, 0);
            BuildSourceNames(m_Work.m_nInheritKind);
            m_cgSourceEntry.m_Data.Set(IDC_EP_SOURCE_ENTRY, &m_Work.m_nInheritIndex, &m_vSourceNames, 1);
        }
        if (m_bConditions) {
            m_cgCondList.m_Data.Set(IDC_EP_COND_LIST, &m_Work.m_vCondition, &m_vCondWork, nullptr, TRUE, CondLine,
                                    FALSE, 0, kMaxAppearConditions, 0, FALSE, TRUE);
            m_cgCondJudge.m_Data.Set(IDC_EP_COND_JUDGE, &m_Work.m_nJudgeType, g_szJudgeType, 0);
            m_cgCondOnce.m_Data.Set(IDC_EP_COND_ONCE, &m_Work.m_bJudgeOnce);
        }
    }

    void AttachShared(bool again) {
        if (again) {
            ReattachCtrls(m_cgInherit);
            if (m_bSource) {
                ReattachCtrl(m_cgSourceKind);
                ReattachCtrl(m_cgSourceEntry);
            }
            if (m_bConditions) {
                ReattachCtrl(m_cgCondList);
                ReattachCtrl(m_cgCondJudge);
                ReattachCtrl(m_cgCondOnce);
            }
            return;
        }
        AddCtrls(m_cgInherit);
        if (m_bSource) {
            AddCtrl(m_cgSourceKind);
            AddCtrl(m_cgSourceEntry);
        }
        if (m_bConditions) {
            AddCtrl(m_cgCondList);
            AddCtrl(m_cgCondJudge);
            AddCtrl(m_cgCondOnce);
        }
    }

    void BuildSourceNames(int kind) {
        const PALETTE_LISTS* lists = InheritLists(kind);
        const cVector<T>* src = lists ? PaletteListOf<T>(*lists) : nullptr;
        if (src) MakeRecordNameList(m_vSourceNames, *src);
        else m_vSourceNames.clear();
    }

    // Kinds 2 and 3 set no source; kinds 0 and 3 have no entry number.
    void ApplyOpeningKind() {
        const int from = From();
        if (m_bSource && !InheritSourceEditable(from)) {
            EnableId(IDC_EP_SOURCE_KIND, false);
            EnableId(IDC_EP_SOURCE_ENTRY, false);
        } else if (m_bSource) {
            EnableId(IDC_EP_SOURCE_ENTRY, m_Work.m_nInheritKind != 0);
        }
        const bool numbered = from == kEditStagePalette || from == kEditCommonPalette;
        for (WORD id : {(WORD)IDC_EP_ENTRY_NO, (WORD)IDC_EP_PREV, (WORD)IDC_EP_NEXT})
            if (HWND h = GetDlgItem(m_hWnd, id)) ShowWindow(h, numbered ? SW_SHOW : SW_HIDE);
        if (numbered && Session()) SetEntryNoLabel(Session()->m_nIndex);
    }

    void OnSetActive() {
        AllDataToCtrl();
        if (m_bConditions) m_cgCondList.m_Ctrl.Refresh();
        UpdateGroupEnables();
        ApplyOpeningKind();
        RunStateHandlers();
    }

    // A click of a 継承 box: a box now checked takes every inherited group from the parent.
    void OnInheritBox(WORD id) {
        if (IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED) ReapplyInherit();
        UpdateGroupEnables();
        RunStateHandlers();
    }

    void ReapplyInherit() {
        AllCtrlToData();
        m_Work.ApplyInherit();
        LoadControls(CopyOfWork());
        UpdateGroupEnables();
        if (m_bSource) EnableId(IDC_EP_SOURCE_ENTRY, m_Work.m_nInheritKind != 0);
        RunStateHandlers();
    }

    void OnSourceKind() {
        CTRL_COMBO_CLASS<int8_t>& kind = m_cgSourceKind.m_Ctrl;
        const int k = kind.GetCurData();
        if (k == 0) {
            for (int i = 0; i < m_nBoxes; i++) CheckDlgButton(m_hWnd, m_lpBoxes[i].wCheck, BST_UNCHECKED);
            if (m_bClearAllFlags) {
                AllCtrlToData();
                std::fill(m_Work.m_bbInherit.begin(), m_Work.m_bbInherit.end(), (int8_t)0);
            }
        } else {
            BuildSourceNames(k);
            m_cgSourceEntry.m_Ctrl.SetItems(&m_vSourceNames);
        }
        ReapplyInherit();
    }

    // ---- the appearance conditions

    static void CondLine(cString* text, int index, const cEdCondition* cond) {
        if (text && cond) FormatCondSummary(*text, index, *cond);
    }

    void SelectFirstCondition() {
        if (!m_bConditions || !m_cgCondList.m_Ctrl.m_hWnd) return;
        CTRL_LIST_CLASS<cEdCondition>& list = m_cgCondList.m_Ctrl;
        if (list.RecordCount() > 0) list.ClearSel(0, TRUE);
        list.Refresh();
    }

    void EditCondition(bool insert) {
        CTRL_LIST_CLASS<cEdCondition>& list = m_cgCondList.m_Ctrl;
        if (insert) list.InsertAndEdit([&] { return EditConditionByPalette(list, 1, 0, m_lpWndList); });
        else EditConditionByPalette(list, 0, 0, m_lpWndList);
    }

    // The list's buttons, keys and menu commands; false when a refused paste must not count as
    // a change.
    bool OnConditionCommand(WORD id, WORD code, WPARAM wParam) {
        CTRL_LIST_CLASS<cEdCondition>& list = m_cgCondList.m_Ctrl;
        switch (id) {
        case IDC_EP_COND_INSERT:
            if (code == BN_CLICKED) EditCondition(true);
            return true;
        case IDC_EP_COND_EDIT:
            if (code == BN_CLICKED) EditCondition(false);
            return true;
        case IDC_EP_COND_DELETE:
            if (code == BN_CLICKED) list.Delete(-1, FALSE);
            return true;
        case IDC_EP_COND_LIST:
            if (code == LBN_SELCHANGE) list.OnSelChange();
            else if (code == LBN_DBLCLK) EditCondition(false);
            return true;
        case ID_LIST1_POP_INSERT: EditCondition(true); return true;
        case ID_LIST1_PASTE:
        case ID_LIST1_POP_PASTE: return PasteConditions(wParam);
        default: break;
        }
        if (list.OnAccelCommand(wParam) || list.OnPopupCommand(wParam)) list.Refresh();
        return true;
    }

    bool PasteConditions(WPARAM wParam) {
        CTRL_LIST_CLASS<cEdCondition>& list = m_cgCondList.m_Ctrl;
        if (m_bRefuseDistance && HasDistanceCondition(list.m_vClip)) {
            ErrorBoxfOwner(m_hSheet ? m_hSheet : m_hWnd, "「距離条件」の貼り付けはできません！");
            return false;
        }
        const int before = list.RecordCount(), n = (int)list.m_vClip.size();
        const bool handled = list.OnAccelCommand(wParam) || list.OnPopupCommand(wParam);
        if (handled) list.Refresh();
        const int pasted = list.RecordCount() - before;
        if (pasted > 0 && pasted < n)
            ErrorBoxfOwner(m_hSheet ? m_hSheet : m_hWnd, "出現条件は%d個までです。%d個のうち%d個を貼り付けました。",
                           kMaxAppearConditions, n, pasted);
        return true;
    }

    // ---- the write-back (master page)

    void Apply() {
        if (m_lpFrame) m_lpFrame->RememberPage();
        if (IsCurrentPage()) AllCtrlToData();
        cEntrySession<T>* s = Session();
        if (!s) return;
        s->Commit(m_Work, LiveStageRef(), g_EdStateRef(), [](int flags) { PushStageUndo(flags); });
        SetOpeningIndex(s->m_nIndex, s->m_lpRecord);
    }

private:
    const T* CopyOfWork() {
        m_Reload = m_Work;
        return &m_Reload;
    }
    static cEdStage& LiveStageRef() { return *LiveStage(); }
    T m_Reload;
};
