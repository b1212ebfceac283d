// The ranking and result windows on a surface.
#include "game/shell/win32/ranking_draw.h"
#include "game/graphics/dd_draw.h"
#include "game/graphics/font.h"

// Draws each item in order: boxes and text with the font, marks as the 16×16 accessory cell at
// (16, 48), skipped without an accessory surface; other kinds draw nothing.
void DrawRankItems(DDSURFACEDATA* lpSD, const cVector<RANKITEM>& items, Font& font, DDSURFACEDATA* lpAccessory) {
    for (const RANKITEM& item : items) {
        switch (item.nKind) {
        case kRankItemBox: font.DrawBox(lpSD, item.x, item.y, item.w, item.h); break;
        case kRankItemText: font.Draw(lpSD, item.x, item.y, item.text.c_str()); break;
        case kRankItemMark:
            if (lpAccessory) DDBlt(lpSD, item.x, item.y, 16, 16, lpAccessory, 16, 48, 1);
            break;
        }
    }
}
