// The palette windows' entry operations that need no window: the brush and the edited record
// taken from an entry, the palette clipboard, insert, delete and the number of entries, the
// re-validation of the references to parent entries after each change, and the chip grid.
#pragma once
#include "data/common_palette.h"
#include "data/ed_state.h"
#include "data/prj_option.h"
#include "data/stage.h"

// Entries a palette list may hold, entry 0 included.
constexpr int kPaletteMaxEntries = 1000;
// Chips in a palette row, and a chip's size in dots.
constexpr int kPaletteColumns = 8;
constexpr int kPaletteChip = 32;

// Rows of chips a list of count entries fills (at least one).
inline int PaletteRows(int count) { return count > 0 ? (count - 1) / kPaletteColumns + 1 : 1; }
// The entry under a point of the chip view (dots) whose first visible row is topRow; -1 for a
// point left of or above the view.
int PaletteIndexAt(int x, int y, int topRow);
// The first visible row after the view became height dots tall (tool bar and status bar counted
// as in maxHeight): the last row never scrolls above the bottom.
int PaletteTopRowAfterSize(int topRow, int height, int maxHeight);

// The items of the entry menu that can be chosen for one entry.
struct PALETTE_MENU_STATE {
    bool bEdit, bCut, bCopy, bPaste, bInsertCopied, bInsertNew, bDelete, bAppendCopied, bAppendNew;
};

// One palette list (a side: 1 stage, 0 common; a kind: 0 blocks, 1 characters, 2 items) and
// the objects its operations change. Entry 0 is the empty entry: no operation edits, cuts,
// overwrites, inserts before or deletes it.
class cPaletteEdit {
public:
    cPaletteEdit(cEdState& state, cEdStage& stage, cEdCommonPalette& common, cEdPrjOption& option, int bStage,
                 int nKind);

    int Count() const;
    // The list of the same kind on the other side.
    cPaletteEdit Counterpart() const { return cPaletteEdit(m_St, m_Stage, m_Common, m_Opt, !m_bStage, m_nKind); }

    // Brush cell 0 becomes the selected entry, parented as the project options say for
    // placements taken from that side; a selection beyond the list falls back to entry 0.
    void MakeBrush();
    // Entry n becomes the selection and the brush; false when there is no such entry.
    bool Select(int n);
    // Entry n becomes the selection, the brush and the record an entry editor edits.
    bool PrepareEntryEditor(int n);

    // Entry n (not 0) is held in the palette clipboard, to be moved (cut) or copied.
    bool ClipEntry(int n, bool cut);
    bool CopyToClip(int n);
    // Entry n (the last one when n lies beyond the list) becomes the held entry.
    bool PasteEntry(int n);
    // A project-default entry before entry n (appended when n lies beyond the list).
    bool InsertNew(int n);
    // A new entry before n holding the clipboard's entry; a cut entry is deleted from where it
    // was, so cut and insert move it, also between the common and the stage palette.
    bool InsertCopied(int n);
    // The "to the end" commands: a new or a copied entry appended.
    bool AppendNew();
    bool AppendCopied();
    bool DeleteEntry(int n);
    // The list resized to count entries (2 .. kPaletteMaxEntries), the new ones from the
    // project defaults; then the clipboard emptied and every reference re-validated.
    bool SetCount(int count);
    // After a change of the entries: the placed objects and palette entries that inherit from
    // this kind take their parents again, and every reference is validated.
    void Relink();

    PALETTE_MENU_STATE MenuState(int n) const;

    const int m_bStage;
    const int m_nKind;

private:
    template <class F>
    decltype(auto) Visit(F&& f) const;
    bool Insert(int n, bool checkLimit);

    cEdState& m_St;
    cEdStage& m_Stage;
    cEdCommonPalette& m_Common;
    cEdPrjOption& m_Opt;
};
