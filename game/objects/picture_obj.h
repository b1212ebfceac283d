// Pictures of a stage: a Picture bitmap shown by the picture command on the map or fixed on
// the screen, for a time, until the stage ends or until the decide key.
#pragma once
#include "game/graphics/dd_surface.h"

#include <cstdint>

class cPictureObj {
public:
    // Picture id; map position; shown size; follow the screen; in front of the characters;
    // scale in percent; duration (as a message's) and its frames; pause with the game; the ID.
    cPictureObj(int nId, double x, double y, int w, int h, int bFollowScreen, int bFront, int nScale, int nDuration,
                int nTime, int bPause, int bUseId, int nPicId);
    // One frame from its surface; 1 when its time has run out.
    int Draw(DDSURFACEDATA* lpSD, DDSURFACEDATA* lpSrc, int bPaused);

    int32_t m_nId = 0;
    double m_dX = 0, m_dY = 0;
    int32_t m_nScreenX = 0, m_nScreenY = 0;  // the fixed screen position of a following picture
    int32_t m_nWidth = 0, m_nHeight = 0;
    int32_t m_bScaled = 0;
    int32_t m_nDuration = 0;
    int32_t m_nTime = 0;
    int32_t m_bPause = 0;
    int32_t m_bFollowScreen = 0;
    int32_t m_bPlaced = 0;
    int32_t m_bFront = 0;
    int32_t m_bUseId = 0, m_nPicId = 0;
};
