// The entry editors of one block, character or item: a palette entry, a placed object or a
// project default, as g_EdState names it.
#pragma once
#include "common/win32/prop_sheet.h"

class cEdBlockDataFrame : public cPropSheet {
public:
    cEdBlockDataFrame(int mode, WND_CLASS* parent, cWndList* list);
    void Create();
};

class cEdCharaDataFrame : public cPropSheet {
public:
    cEdCharaDataFrame(int mode, WND_CLASS* parent, cWndList* list);
    void Create();
};

class cEdItemDataFrame : public cPropSheet {
public:
    cEdItemDataFrame(int mode, WND_CLASS* parent, cWndList* list);
    void Create();
};
