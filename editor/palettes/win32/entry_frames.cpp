// The three entry frames: what they take from the opening context, the opener's slot they
// register with, their pages and the stage window's close callbacks.
#include "editor/palettes/data_frames.h"
#include "editor/core/globals.h"
#include "editor/palettes/win32/block_page.h"
#include "editor/palettes/win32/chara_pages.h"
#include "editor/palettes/win32/item_effect_page.h"
#include "editor/palettes/win32/flow_page.h"
#include "editor/palettes/win32/item_pages.h"

namespace {

// Slots of frames opened with no window to hold them (a default record opened without the
// project options page, or a stage window without its tool windows).
cEdBlockDataFrame* s_lpLooseBlock = nullptr;
cEdCharaDataFrame* s_lpLooseChara = nullptr;
cEdItemDataFrame* s_lpLooseItem = nullptr;

// The stage window's links; none installed: no stage window.
cEdEntryFrameLinks s_NoLinks;
cEdEntryFrameLinks* s_pLinks = &s_NoLinks;

// The project options page's pointer and sheet for the next frame of a kind on a default record.
template <class F>
struct DEFAULT_OPENER {
    F** lpSlot = nullptr;
    cPropSheet* lpSheet = nullptr;
};
template <class F>
DEFAULT_OPENER<F>& NextDefaultOpener() {
    static DEFAULT_OPENER<F> s_Opener;
    return s_Opener;
}

template <class F>
void Register(F* frame, cWndList* list, F** (cEdEntryFrameLinks::*ownerSlot)(int from), F*& loose) {
    frame->m_lpRegistKey = frame;
    const int from = g_EdState.m_nEditFrom;
    F** slot = &loose;
    if (from == kEditDefault) {
        DEFAULT_OPENER<F>& o = NextDefaultOpener<F>();
        if (o.lpSlot) slot = o.lpSlot;
        frame->m_lpOpenerSheet = o.lpSheet;
        o = DEFAULT_OPENER<F>();
    } else if (F** owner = (EntryFrameLinks().*ownerSlot)(from)) {
        slot = owner;
    }
    if (list) list->Add(frame, slot);
    *slot = frame;
}

// A frame on a default record hands the input back to the sheet that opened it and its pages;
// the stage window and its tool windows stay hidden and disabled while that sheet is open. False
// when there is no such sheet: the stage window's close handler runs.
bool BackToOpener(const cEdEntryFrameBase* frame) {
    cPropSheet* sheet = frame->m_lpOpenerSheet;
    if (!sheet || !sheet->m_hSheet) return false;
    for (WND_CLASS* w : g_WndList.m_lWnd)
        if (w->m_hSheet == sheet->m_hSheet) w->RemoveStyle(WS_DISABLED);
    sheet->ClearStyleBits(WS_DISABLED);
    SetActiveWindow(sheet->m_hSheet);
    return true;
}

template <class T>
void OpenSession(cEntrySession<T>& s, T* record, cVector<T>* stageList, cVector<T>* commonList) {
    const cEdState& st = g_EdState;
    cVector<T>* palette = st.m_nEditFrom == kEditStagePalette    ? stageList
                          : st.m_nEditFrom == kEditCommonPalette ? commonList
                                                                 : nullptr;
    s.Open(st.m_nEditFrom, record, st.m_nEditIndex, palette);
}

void SetFrame(cPropSheet* block, cPropSheet* chara, cPropSheet* item) {
    g_EdState.m_lpBlockDataFrame = block;
    g_EdState.m_lpCharaDataFrame = chara;
    g_EdState.m_lpItemDataFrame = item;
}

void ClearFrame(cPropSheet* frame) {
    cEdState& st = g_EdState;
    for (cPropSheet** p : {&st.m_lpBlockDataFrame, &st.m_lpCharaDataFrame, &st.m_lpItemDataFrame})
        if (*p == frame) *p = nullptr;
}

}  // namespace

cEdEntryFrameLinks& EntryFrameLinks() { return *s_pLinks; }
void SetEntryFrameLinks(cEdEntryFrameLinks* links) { s_pLinks = links ? links : &s_NoLinks; }

cEdState& EntryEdState() { return g_EdState; }

void SetDefaultRecordOpener(cEdBlockDataFrame** slot, cPropSheet* sheet) {
    NextDefaultOpener<cEdBlockDataFrame>() = {slot, sheet};
}
void SetDefaultRecordOpener(cEdCharaDataFrame** slot, cPropSheet* sheet) {
    NextDefaultOpener<cEdCharaDataFrame>() = {slot, sheet};
}
void SetDefaultRecordOpener(cEdItemDataFrame** slot, cPropSheet* sheet) {
    NextDefaultOpener<cEdItemDataFrame>() = {slot, sheet};
}

void SetEditRecord(int index, cEdBlock* rec) {
    g_EdState.m_nEditIndex = index;
    g_EdState.m_lpEditBlock = rec;
}
void SetEditRecord(int index, cEdChara* rec) {
    g_EdState.m_nEditIndex = index;
    g_EdState.m_lpEditChara = rec;
}
void SetEditRecord(int index, cEdItem* rec) {
    g_EdState.m_nEditIndex = index;
    g_EdState.m_lpEditItem = rec;
}

void PushStageUndo(int flags) {
    if (!EntryFrameLinks().PushStageUndo(flags))
        g_EdState.PushUndo(flags, g_Stage.m_vBlock, g_Stage.m_vChara, g_Stage.m_vItem);
}

// ---- blocks

cEdBlockDataFrame::cEdBlockDataFrame(int mode, WND_CLASS* parent, cWndList* list)
    : cEdEntryFrame<cEdBlock>(mode, parent, list) {
    m_lpLastPage = &EditConfig.m_nBlockFramePage;
    Register(this, list, &cEdEntryFrameLinks::BlockFrameSlot, s_lpLooseBlock);
    OpenSession(m_Session, g_EdState.m_lpEditBlock, &g_Stage.m_vPltBlock, &g_CommonPalette.m_vBlock);
    SetFrame(this, nullptr, nullptr);
}

cEdBlockDataFrame::~cEdBlockDataFrame() { ClearFrame(this); }

void cEdBlockDataFrame::Create() {
    cEdBlockDataPage* page = new (std::nothrow) cEdBlockDataPage(IDD_BLOCK_DATA, this, 0, m_lpWndList);
    if (!page) {
        OutOfMemory();
        NotifyClosed();
        return;
    }
    m_vEntryPage.push_back(page);
    if (!CreateSheet("ブロックデータ")) NotifyClosed();
}

void cEdBlockDataFrame::NotifyClosed() {
    if (!BackToOpener(this)) EntryFrameLinks().OnBlockEditorClosed();
}

// ---- characters and items: a frame without pages closes at once as it opens, and the stage
// window is usable again.

namespace {

// Adds a page made by make(); false when it could not be allocated.
template <class T, class P>
bool AddPage(cEdEntryFrame<T>* frame, P* page) {
    if (!page) {
        OutOfMemory();
        return false;
    }
    frame->m_vEntryPage.push_back(page);
    return true;
}

}  // namespace

cEdCharaDataFrame::cEdCharaDataFrame(int mode, WND_CLASS* parent, cWndList* list)
    : cEdEntryFrame<cEdChara>(mode, parent, list) {
    m_lpLastPage = &EditConfig.m_nCharaFramePage;
    Register(this, list, &cEdEntryFrameLinks::CharaFrameSlot, s_lpLooseChara);
    OpenSession(m_Session, g_EdState.m_lpEditChara, &g_Stage.m_vPltChara, &g_CommonPalette.m_vChara);
    SetFrame(nullptr, this, nullptr);
}

cEdCharaDataFrame::~cEdCharaDataFrame() { ClearFrame(this); }

void cEdCharaDataFrame::Create() {
    if (!AddPage(this, new (std::nothrow) cEdCharaBasicPage(IDD_CHARA_BASIC, this, 0, m_lpWndList)) ||
        !AddPage(this, new (std::nothrow) cEdCharaDisplayPage(IDD_CHARA_DISPLAY, this, 1, m_lpWndList)) ||
        !AddPage(this, new (std::nothrow) cEdCharaAbilityPage(IDD_CHARA_ABILITY, this, 2, m_lpWndList)) ||
        !AddPage(this, new (std::nothrow) cEdFlowPage(IDD_FLOW_PAGE, this, 3, m_lpWndList)) ||
        !CreateSheet("キャラデータ"))
        NotifyClosed();
}

void cEdCharaDataFrame::NotifyClosed() {
    if (!BackToOpener(this)) EntryFrameLinks().OnCharaEditorClosed();
}

cEdItemDataFrame::cEdItemDataFrame(int mode, WND_CLASS* parent, cWndList* list)
    : cEdEntryFrame<cEdItem>(mode, parent, list) {
    m_lpLastPage = &EditConfig.m_nItemFramePage;
    Register(this, list, &cEdEntryFrameLinks::ItemFrameSlot, s_lpLooseItem);
    OpenSession(m_Session, g_EdState.m_lpEditItem, &g_Stage.m_vPltItem, &g_CommonPalette.m_vItem);
    SetFrame(nullptr, nullptr, this);
}

cEdItemDataFrame::~cEdItemDataFrame() { ClearFrame(this); }

void cEdItemDataFrame::Create() {
    if (!AddPage(this, new (std::nothrow) cEdItemBasicPage(IDD_ITEM_BASIC, this, 0, m_lpWndList)) ||
        !AddPage(this, new (std::nothrow) cEdItemEffectPage(IDD_ITEM_EFFECT, this, 1, m_lpWndList)) ||
        !CreateSheet("アイテムデータ"))
        NotifyClosed();
}

void cEdItemDataFrame::NotifyClosed() {
    if (!BackToOpener(this)) EntryFrameLinks().OnItemEditorClosed();
}
