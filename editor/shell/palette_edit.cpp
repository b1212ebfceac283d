// Palette entry operations of the palette windows.
#include "editor/shell/palette_edit.h"
#include "data/inherit.h"
#include "data/palette_lists.h"

#include <algorithm>
#include <memory>
#include <type_traits>

namespace {

// What one kind's operations reach: its list on this side, the brush, the clipboard's held
// copy, the project's default record and the state's pointer to the edited record.
template <class T>
struct KindRefs {
    cVector<T>& list;
    cVector<T>& brush;
    // A reference to the state's pointer, so assigning to it replaces the held copy for every
    // later operation.
    std::shared_ptr<T>& clip;
    const T& def;
    T*& edit;
};

}  // namespace

// For example x 70, y 40, topRow 2: column 70 / 32 = 2, row 40 / 32 + 2 = 3, so entry 2 + 3 * 8 =
// 26. The result is not checked against the list's length; Select and the other callers compare it
// with Count.
int PaletteIndexAt(int x, int y, int topRow) {
    if (x < 0 || y < 0) return -1;
    return x / kPaletteChip + (y / kPaletteChip + topRow) * kPaletteColumns;
}

// For example topRow 10, height 200, maxHeight 400: 10 * 32 + 200 = 520 reaches 400, so the top
// becomes (400 - 200) / 32 = 6; a view taller than maxHeight gives 0.
int PaletteTopRowAfterSize(int topRow, int height, int maxHeight) {
    if (topRow * kPaletteChip + height < maxHeight) return topRow;
    const int top = (maxHeight - height) / kPaletteChip;
    return top > 0 ? top : 0;
}

// The side is folded to 0 or 1 and a kind outside 0 .. 2 becomes 0, so Visit always finds a list.
cPaletteEdit::cPaletteEdit(cEdState& state, cEdStage& stage, cEdCommonPalette& common, cEdPrjOption& option,
                           int bStage, int nKind)
    : m_bStage(bStage ? 1 : 0), m_nKind(nKind >= 0 && nKind <= 2 ? nKind : 0), m_St(state), m_Stage(stage),
      m_Common(common), m_Opt(option) {}

// The callable is instantiated once per record type; because the result is deduced from all three
// returns, each instantiation must return the same type.
template <class F>
decltype(auto) cPaletteEdit::Visit(F&& f) const {
    cEdState& st = m_St;
    switch (m_nKind) {
    case 1:
        return f(KindRefs<cEdChara>{m_bStage ? m_Stage.m_vPltChara : m_Common.m_vChara, st.m_vCopyChara,
                                    st.m_spClipChara, m_Opt.m_DefChara, st.m_lpEditChara});
    case 2:
        return f(KindRefs<cEdItem>{m_bStage ? m_Stage.m_vPltItem : m_Common.m_vItem, st.m_vCopyItem, st.m_spClipItem,
                                   m_Opt.m_DefItem, st.m_lpEditItem});
    default:
        return f(KindRefs<cEdBlock>{m_bStage ? m_Stage.m_vPltBlock : m_Common.m_vBlock, st.m_vCopyBlock,
                                    st.m_spClipBlock, m_Opt.m_DefBlock, st.m_lpEditBlock});
    }
}

int cPaletteEdit::Count() const {
    return Visit([](auto k) { return (int)k.list.size(); });
}

void cPaletteEdit::MakeBrush() {
    cEdState& st = m_St;
    // An edit index of -1 means nothing is selected, and the brush is left as it is.
    if (st.m_nEditIndex == -1) return;
    Visit([&](auto k) {
        if (k.brush.empty()) k.brush.resize(1);
        const int n = st.m_nEditIndex;
        if (n >= 0 && n < (int)k.list.size()) {
            k.brush[0] = k.list[(size_t)n];
            // The role follows the side of the current selection, which Select has just set to
            // this list's side.
            const int role = st.m_nEditPalette == 1 ? kRoleStageToPlaced : kRoleCommonToPlaced;
            SetInheritParent(k.brush[0], m_Opt.DefParent(role, m_nKind), (int16_t)n, m_Opt.DefInherit(role, m_nKind));
        } else {
            st.m_nEditIndex = 0;
            if (!k.list.empty()) k.brush[0] = k.list[0];
        }
    });
    // Taking an entry always makes the brush a single cell.
    st.m_nSelW = st.m_nSelH = 1;
}

bool cPaletteEdit::Select(int n) {
    if (n < 0 || n >= Count()) return false;
    m_St.m_nEditPalette = m_bStage;
    m_St.m_nEditIndex = n;
    MakeBrush();
    return true;
}

bool cPaletteEdit::PrepareEntryEditor(int n) {
    if (n < 0 || n >= Count()) return false;
    cEdState& st = m_St;
    st.m_nEditPalette = m_bStage;
    st.m_nEditIndex = n;
    st.m_nSelW = st.m_nSelH = 1;
    // 1 marks a record taken from the stage palette, 2 one from the common palette.
    st.m_nEditFrom = m_bStage ? 1 : 2;
    Visit([&](auto k) {
        if (k.brush.empty()) k.brush.resize(1);
        k.brush[0] = k.list[(size_t)n];
        // The editor's record points into the list itself, so its changes land in the entry in
        // place; unlike MakeBrush, the brush gets no parent here.
        k.edit = &k.list[(size_t)n];
    });
    return true;
}

bool cPaletteEdit::CopyToClip(int n) {
    if (n < 0 || n >= Count()) return false;
    Visit([&](auto k) {
        using T = std::remove_reference_t<decltype(k.list[0])>;
        // The held copy is independent of the list, so later edits or deletes of the entry do not
        // change it; this alone does not raise the clipboard flag.
        k.clip = std::make_shared<T>(k.list[(size_t)n]);
    });
    return true;
}

bool cPaletteEdit::ClipEntry(int n, bool cut) {
    if (n <= 0 || !CopyToClip(n)) return false;
    m_St.m_bPltClip = 1;
    m_St.m_bPltClipCut = cut ? 1 : 0;
    m_St.m_nPltClipIndex = n;
    m_St.m_nPltClipPalette = m_bStage;
    return true;
}

bool cPaletteEdit::PasteEntry(int n) {
    const int count = Count();
    // For example count 5 and n 9 paste onto entry 4; with only entry 0 the paste is refused.
    if (n >= count) n = count - 1;
    if (n <= 0) return false;
    return Visit([&](auto k) {
        if (!k.clip) return false;
        auto& e = k.list[(size_t)n];
        e = *k.clip;
        // A common entry has no parent; a stage entry keeps only a parent in the common palette.
        if (!m_bStage || e.m_nInheritKind == kInheritStage) e.m_nInheritKind = kInheritNone;
        return true;
    });
}

bool cPaletteEdit::Insert(int n, bool checkLimit) {
    const int count = Count();
    if (n <= 0) return false;
    if (checkLimit && count >= kPaletteMaxEntries) return false;
    // n beyond the list appends: count 6 and n 20 insert at 6.
    const int pos = std::min(n, count);
    Visit([&](auto k) {
        k.list.Insert((unsigned)pos, k.def);
        if (m_bStage)
            SetInheritParent(k.list[(size_t)pos], m_Opt.DefParent(kRoleStage, m_nKind), (int16_t)pos,
                             m_Opt.DefInherit(kRoleStage, m_nKind));
    });
    cEdState& st = m_St;
    // A held entry at or after the insertion point moves with it: clip index 5 and an insert at 3
    // make it 6.
    if (st.m_bPltClip && st.m_nPltClipPalette == m_bStage && st.m_nPltClipIndex >= pos) st.m_nPltClipIndex++;
    return true;
}

bool cPaletteEdit::InsertNew(int n) { return Insert(n, true); }

bool cPaletteEdit::InsertCopied(int n) {
    cEdState& st = m_St;
    if (!st.m_bPltClip || n <= 0) return false;
    if (!Visit([](auto k) { return k.clip != nullptr; })) return false;
    // A cut entry of this list moves within it: the list does not grow.
    const bool move = st.m_bPltClipCut && st.m_nPltClipPalette == m_bStage;
    if (!move && Count() >= kPaletteMaxEntries) return false;
    // The order matters: Insert has already shifted the clip index when it lies on this side, so
    // cutting entry 5 and inserting at 2 pastes at 2 and then deletes entry 6, the original. The
    // limit check is done above because a move inserts one and deletes one.
    Insert(n, false);
    PasteEntry(n);
    if (st.m_bPltClipCut) {
        if (move) DeleteEntry(st.m_nPltClipIndex);
        else Counterpart().DeleteEntry(st.m_nPltClipIndex);
    }
    // Cleared even after a copy, so one paste uses up the clipboard.
    st.m_bPltClipCut = 0;
    st.m_bPltClip = 0;
    return true;
}

// n equal to Count makes Insert append; the same holds for AppendCopied.
bool cPaletteEdit::AppendNew() { return InsertNew(Count()); }

bool cPaletteEdit::AppendCopied() { return InsertCopied(Count()); }

bool cPaletteEdit::DeleteEntry(int n) {
    if (n <= 0 || n >= Count()) return false;
    Visit([&](auto k) { k.list.Erase((unsigned)n); });
    cEdState& st = m_St;
    if (st.m_bPltClip && st.m_nPltClipPalette == m_bStage) {
        // Deleting the held entry's source drops the clipboard flags; the held copy itself stays
        // in the pointer.
        if (n == st.m_nPltClipIndex) st.m_bPltClip = st.m_bPltClipCut = 0;
        else if (n < st.m_nPltClipIndex) st.m_nPltClipIndex--;
    }
    if (st.m_nEditIndex > 0 && st.m_nEditPalette == m_bStage && n <= st.m_nEditIndex) {
        // Deleting the selected entry falls back to entry 0, deleting one before it moves the
        // selection down by one, and either way the brush is rebuilt.
        st.m_nEditIndex = n == st.m_nEditIndex ? 0 : st.m_nEditIndex - 1;
        MakeBrush();
    }
    return true;
}

bool cPaletteEdit::SetCount(int count) {
    // At least 2 keeps one real entry beside entry 0; a smaller count cuts entries from the end.
    if (count < 2 || count > kPaletteMaxEntries) return false;
    const int old = Count();
    Visit([&](auto k) {
        k.list.resize((size_t)count, k.def);
        if (!m_bStage) return;
        for (int i = old; i < count; i++)
            SetInheritParent(k.list[(size_t)i], m_Opt.DefParent(kRoleStage, m_nKind), (int16_t)i,
                             m_Opt.DefInherit(kRoleStage, m_nKind));
    });
    if (m_bStage) {
        m_Stage.ReapplyStageInherit(m_nKind);
        m_St.m_bStageModified = 1;
    } else {
        m_Stage.RelinkPalette(m_nKind);
        m_St.m_bCommonModified = 1;
    }
    // Cleared because the held index may now lie beyond the list.
    m_St.ClearPaletteClip();
    m_Stage.RelinkAll(true);
    m_Common.ValidateAll(true);
    MakeBrush();
    return true;
}

void cPaletteEdit::Relink() {
    m_Stage.RelinkPalette(m_nKind);
    m_Stage.RelinkAll(true);
    m_Common.ValidateAll(true);
}

PALETTE_MENU_STATE cPaletteEdit::MenuState(int n) const {
    const cEdState& st = m_St;
    const bool clip = st.m_bPltClip != 0;
    PALETTE_MENU_STATE s = {};
    s.bPaste = s.bInsertCopied = s.bAppendCopied = clip;
    s.bAppendNew = true;
    // Entry 0 allows only appending, new or copied, since nothing may be placed before or onto it.
    if (n == 0) {
        s.bPaste = s.bInsertCopied = false;
        return s;
    }
    s.bEdit = s.bCut = s.bCopy = true;
    // A cut entry cannot be pasted over another entry, only inserted, which moves it.
    if (clip) s.bPaste = !st.m_bPltClipCut;
    s.bInsertNew = s.bDelete = true;
    return s;
}
