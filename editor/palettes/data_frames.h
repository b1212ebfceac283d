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
