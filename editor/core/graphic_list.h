// The graphic list viewer (template 276): a whole 256x480 graphic sheet of 32x32 cells, the cell
// under the mouse highlighted; a click returns that cell's number. Opened by the 一覧 buttons of
// the entry pages, the command dialogs and the database's animation pages.
#pragma once
#include "data/sheet_geometry.h"

#include <cstdint>

class CTRL_CLASS;
class WND_CLASS;

// The viewer's sheets.
enum { kListBlock = 0, kListChara = 1, kListItem = 2, kListShot = 3, kListMark = 4 };

// Cell numbers run down the columns of the sheet.
inline int GraphicCellAt(int x, int y) { return SheetCellAt(x, y); }

// Runs the viewer modally over sheet `sheet` (0-4), owned by `owner` and placed at `button`
// (nullptr: centred). Returns IDOK with the picked cell in *result, or 0 when it was closed
// (*result unchanged).
int OpenGraphicList(int32_t* result, int sheet, WND_CLASS* owner, CTRL_CLASS* button);

// The same for a record's sheet kind (ブロック 0, キャラ 1, アイテム 2, ショット 3, 専用bmp 4):
// 専用bmp has no sheet and returns 0 without opening; an unknown kind opens the block sheet.
int OpenGraphicListByKind(int32_t* result, int recordKind, WND_CLASS* owner, CTRL_CLASS* button);
