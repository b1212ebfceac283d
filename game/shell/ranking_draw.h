// The ranking and result windows drawn with the 16-dot font and the accessory picture.
#pragma once
#include "game/shell/ranking.h"

struct DDSURFACEDATA;
class Font;

void DrawRankItems(DDSURFACEDATA* lpSD, const cVector<RANKITEM>& items, Font& font, DDSURFACEDATA* lpAccessory);

// The genre's table of the file; the genre-switch hint when the play category ranks at least
// two genres; highlight: the row to mark or -1.
void DrawRanking(const cRankFile& file, DDSURFACEDATA* lpSD, int x, int y, int genre, int highlight);
// The stage's result window with the play's values; places: one ranking place per genre (-1
// none), missing entries taken as none.
void DrawResult(DDSURFACEDATA* lpSD, int x, int y, const cIntVector& places);
