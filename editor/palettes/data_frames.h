// The entry editors of one block, character or item: a palette entry, a placed object or a
// project default, as g_EdState names it.
#pragma once
#include "common/win32/prop_sheet.h"
#include "editor/palettes/win32/entry_page.h"

class cEdBlockDataFrame : public cEdEntryFrame<cEdBlock> {
public:
    // Takes the opening context of g_EdState and registers with the opener's slot for it.
    cEdBlockDataFrame(int mode, WND_CLASS* parent, cWndList* list);
    ~cEdBlockDataFrame() override;
    void Create();
    void NotifyClosed() override;
};

class cEdCharaDataFrame : public cEdEntryFrame<cEdChara> {
public:
    cEdCharaDataFrame(int mode, WND_CLASS* parent, cWndList* list);
    ~cEdCharaDataFrame() override;
    void Create();
    void NotifyClosed() override;
};

class cEdItemDataFrame : public cEdEntryFrame<cEdItem> {
public:
    cEdItemDataFrame(int mode, WND_CLASS* parent, cWndList* list);
    ~cEdItemDataFrame() override;
    void Create();
    void NotifyClosed() override;
};

// Called by the project options page before it constructs a frame on a default record: that
// frame registers with the page's pointer of its kind (cleared when the frame closes) and, when
// it closes, enables the page's sheet again, leaving the windows the sheet keeps disabled as they are.
void SetDefaultRecordOpener(cEdBlockDataFrame** slot, cPropSheet* sheet);
void SetDefaultRecordOpener(cEdCharaDataFrame** slot, cPropSheet* sheet);
void SetDefaultRecordOpener(cEdItemDataFrame** slot, cPropSheet* sheet);

// The stage window's side of the frames, installed by the shell: the slot of the palette window
// that holds a frame, the stage's undo snapshot and the close notices. The defaults stand for
// "no stage window".
class cEdEntryFrameLinks {
public:
    virtual ~cEdEntryFrameLinks() {}
    // The slot of the stage window's palette window of the kind that holds a frame opened from
    // `from` (kEditStagePalette, kEditCommonPalette...): the common palette's for common
    // entries, else the stage palette's. Null when there is no such window.
    virtual cEdBlockDataFrame** BlockFrameSlot(int from) { return nullptr; }
    virtual cEdCharaDataFrame** CharaFrameSlot(int from) { return nullptr; }
    virtual cEdItemDataFrame** ItemFrameSlot(int from) { return nullptr; }
    // The stage window's undo snapshot before an edit; false when there is no stage window.
    virtual bool PushStageUndo(int flags) { return false; }
    virtual void OnBlockEditorClosed() {}
    virtual void OnCharaEditorClosed() {}
    virtual void OnItemEditorClosed() {}
};
cEdEntryFrameLinks& EntryFrameLinks();
void SetEntryFrameLinks(cEdEntryFrameLinks* links);
