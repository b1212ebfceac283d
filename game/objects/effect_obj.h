// Effects of a stage: an animation of an Effect record placed on the map, at a hit or where a
// command puts it, drawn every frame until its sequence ends.
#pragma once
#include "common/anime_player.h"
#include "game/graphics/dd_surface.h"

#include <cstdint>

struct HITBOX;

class cEffectObj {
public:
    cEffectObj() {}
    // Effect id at map position (x, y), shown w x h (0 or less: the record's size, times
    // nScale when the record may be enlarged); bPause: it stands still while the game pauses.
    cEffectObj(int nId, double x, double y, int w, int h, int bPause, int nScale = 1);
    // Centred on the overlap of the two boxes, with a small random jitter.
    void AtHit(int nId, const HITBOX& a, const HITBOX& b, int nScale);
    void StartAnimation(int nId);
    // One frame; 1 when the effect has finished.
    int Draw(DDSURFACEDATA* lpSD, int bPaused);

    int32_t m_nId = 0;
    double m_dX = 0, m_dY = 0;
    int32_t m_nWidth = 0, m_nHeight = 0;
    int32_t m_bGiant = 0;
    int32_t m_bPause = 0;
    cAnimePlayer m_Anime;
};

// The bitmap of an effect record in the surface set in use (null when it is not loaded).
DDSURFACEDATA* EffectSurface(int nId);
