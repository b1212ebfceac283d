// The story slot list as the title and the world-map menu draw it.
#include "game/graphics/dd_draw.h"
#include "game/graphics/font.h"
#include "game/shell/globals.h"
#include "game/objects/play_data.h"

void cSlotInfo::SlotDateText(DDSURFACEDATA* lpSD, int x, int y) const {
    cString text = DateText();
    // An empty date text draws nothing.
    if (!text.empty()) Font16.Draw(lpSD, x, y, text.c_str());
}

void DrawSlotList(DDSURFACEDATA* lpSD, int x, int y, cVector<cSlotInfo>& list, int first, int rows) {
    // The box is 320 dots wide and 16 dots high for each row.
    Font16.DrawBox(lpSD, x, y, 320, rows * 16);
    for (const SLOTROW& row : SlotListRows(list, y, first, rows)) {
        // The separator is drawn before the shown check, so a row that is not shown can still get
        // its line; the loop ends at the first such row.
        if (row.line) DDFillRect(lpSD, x, row.y + 15, 320, 1, 240);
        if (!row.shown) break;
        Font16.Draw(lpSD, x + 16, row.y, row.number.c_str());
        list[(size_t)row.slot].SlotDateText(lpSD, x + 64, row.y);
    }
}
