// An item of a running stage: a game object made from an item definition, lying on the map or
// carried by a character.
#pragma once
#include "common/checked.h"
#include "data/item.h"
#include "game/objects/game_obj.h"

#include <cstdint>

class cItemObj : public cGameObj {
public:
    cEdItem m_ItemDef;
    int32_t m_bCarried = 0;

    // Makes the object the run-time form of the definition (carried: held by a character).
    void Setup(int nInstance, cEdItem& def, int bCarried);
};

// The item definition of a palette: 1 the common palette, 2 the running stage's; none for any
// other kind or an index outside the list.
const cEdItem* FindPaletteItem(int nKind, int nIndex);

// The items of the running stage.
extern cList<cItemObj> g_ItemList;
