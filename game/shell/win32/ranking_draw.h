// Drawing the items of the ranking and result windows with a font and the accessory picture.
#pragma once
#include "game/shell/ranking.h"

struct DDSURFACEDATA;
class Font;

void DrawRankItems(DDSURFACEDATA* lpSD, const cVector<RANKITEM>& items, Font& font, DDSURFACEDATA* lpAccessory);
