// An item of a running stage: a game object made from an item definition, lying on the map or
// carried by a character.
#pragma once
#include "common/anime_player.h"
#include "common/checked.h"
#include "data/item.h"
#include "game/objects/game_obj.h"

#include <cstdint>

struct DDSURFACEDATA;

class cItemObj : public cGameObj {
public:
    cItemObj();
    void KeepFeetOnScale(int nNew, int nOld) override;

    // Makes the object the run-time form of the definition (carried: held by a character). A
    // size factor of 0 in the definition becomes 1 there too.
    void Setup(int nInstance, cEdItem& def, int bCarried);
    // Puts the item on a cell of the stage; the vertical clamp code.
    int SetCellPosition(int nColumn, int nRow);
    int GiantScale() const { return m_ItemDef.m_nGiant < 1 ? 1 : m_ItemDef.m_nGiant; }

    cEdItem m_ItemDef;
    int32_t m_bCarried = 0;

    // --- Drawing (item_draw.cpp): freeze keeps the animation where it is.
    void Draw(DDSURFACEDATA* lpDst, int freeze);
};

// The items of the running stage.
extern cList<cItemObj> g_ItemList;
// One sequence: frame 0 and frame 1 for 15 ticks each, again and again.
extern const ANIMESTEP* const g_ItemAnimTable[];

// Item kind 1 indexes the common palette's items, kind 2 the running stage's palette; none for
// any other kind or an index outside the list.
const cEdItem* FindPaletteItem(int nKind, int nIndex);
