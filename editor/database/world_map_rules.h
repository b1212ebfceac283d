// The world-map editor's rules that need no window: the cell under the mouse, the chip brush
// taken by a right drag and painted by the left button, event placing, the look of an event's
// number and what the close question leads to.
#pragma once
#include "data/world_map.h"
#include "data/world_map_edit.h"

constexpr int kWorldCell = 32;

struct WORLD_CELL {
    int x, y;    // map cell
    int px, py;  // the cell's corner in the view
};
// The mouse is clamped to the view first, so a drag outside it keeps to the edge cells.
WORLD_CELL WorldCellAt(int mouseX, int mouseY, int viewW, int viewH, int scrollX, int scrollY);

struct WORLD_RECT {
    int x, y, w, h;
};
// The cells a right drag from the anchor to the cursor spans, either way round.
WORLD_RECT WorldDragRect(int anchorX, int anchorY, int cursorX, int cursorY);

// The brush takes the chips of the dragged rectangle, cut at the map's right and bottom edges
// and at the brush's own size; no chip stays selected in the palette.
void TakeChipBrush(cEdWorldMapEdit& ed, const cEdWorldMap& map, int anchorX, int anchorY, int cursorX, int cursorY);
// Paints the brush with its top-left cell at (x, y), up to the map's edges; a brush value that is
// no chip kind leaves its cell alone. The number of cells written.
int PaintChipBrush(cEdWorldMap& map, const cEdWorldMapEdit& ed, int x, int y);

// A copy of the event placed on the cell, replacing what stood there; with automatic numbering
// its world pages take the lowest number that no other placed event uses (the replaced one's
// number is free again).
void PlaceEventCopy(cEdWorldMap& map, const cEdWorldEvent& event, int x, int y, bool autoNumber);

// Roads and walls keep no world number.
bool WorldTypeHasNumber(int type);
// The horizontal shift of a world number written over its 16-dot icon.
int WorldNumberShift(int number);

// What the close question's answer does: stay open with the work, or reload the saved file and
// close. A Yes whose write failed keeps the window open, so the reload cannot drop the work.
enum { kWorldKeepOpen = 0, kWorldReloadAndClose = 1 };
int WorldCloseAction(int button, bool modified, bool written);
