// Message windows of a stage: a text (with the escapes that show variables), an item picture
// or the extra-life icon, placed on the screen or by a character, shown for a time, until the
// stage ends or until the decide key.
#pragma once
#include "game/graphics/dd_surface.h"

#include <cstdint>
#include <string>

// Kinds, placements and durations of a window.
enum { MW_TEXT = 1, MW_ITEM = 2, MW_ICON = 3 };
enum { MW_UNTIL_KEY = 0, MW_UNTIL_END = 1, MW_TIMED = 2 };

class cMessageWindow {
public:
    // kind; text; the item graphic's kind, index and frame (kind 2); placement, cell x and y,
    // offsets x and y; keep inside the screen; follow the screen; duration and its frames;
    // pause with the game; the anchor character's instance number; consecutive; escapes;
    // auto-update and its interval; window frame; the ID switch and the ID.
    cMessageWindow(int nKind, const char* szText, int nArg1, int nArg2, int nArg3, int nPlace, int nCellX, int nCellY,
                   int nOffX, int nOffY, int bKeepInside, int bFollowScreen, int nDuration, int nTime, int bPause,
                   int nAnchor, int bConsecutive, int bEscapes, int bAutoUpdate, int nInterval, int bFrame,
                   int bUseId, int nId);
    ~cMessageWindow();
    cMessageWindow(const cMessageWindow&) = delete;
    cMessageWindow& operator=(const cMessageWindow&) = delete;

    void Init(int nKind, const char* szText, int nArg1, int nArg2, int nArg3, int nPlace, int nCellX, int nCellY,
              int nOffX, int nOffY, int bKeepInside, int bFollowScreen, int nDuration, int nTime, int bPause,
              int nAnchor, int bConsecutive, int bEscapes, int bAutoUpdate, int nInterval, int bFrame, int bUseId,
              int nId);
    // The same window set again in place (its surface kept when the size stays).
    void Reset(int nKind, const char* szText, int nArg1, int nArg2, int nArg3, int nPlace, int nCellX, int nCellY,
               int nOffX, int nOffY, int bKeepInside, int bFollowScreen, int nDuration, int nTime, int bPause,
               int nAnchor, int bConsecutive, int bEscapes, int bAutoUpdate, int nInterval, int bFrame, int bUseId,
               int nId);
    // The text surface in the message-surface list, sized to the window; 0 when it could not
    // be made (the game is then asked to close).
    int PrepareSurface();
    // Draws the text into the surface on a transparent background.
    void DrawText();
    // Releases the text surface.
    void ReleaseSurface();
    // One frame: counts, follows, draws; 1 when the window is finished.
    int DrawMessages(DDSURFACEDATA* lpSD, int bPaused);

    int32_t m_nKind = MW_TEXT;
    std::string m_strText;      // as shown
    std::string m_strSource;    // before the escapes
    DDSURFACEDATA* m_lpSurface = nullptr;
    int32_t m_nWidth = 16, m_nHeight = 16;
    int32_t m_nArg[3] = {};
    int32_t m_nPlace = 0;
    int32_t m_nCellX = 0, m_nCellY = 0;
    int32_t m_nOffX = 0, m_nOffY = 0;
    int32_t m_bKeepInside = 0;
    int32_t m_bFollowScreen = 0;
    int32_t m_nDuration = MW_TIMED;
    int32_t m_nTime = 0;
    int32_t m_bFrame = 0;
    int32_t m_bEscapes = 0;
    int32_t m_bAutoUpdate = 0;
    int32_t m_nInterval = 1;
    int32_t m_bPause = 0;
    int32_t m_bUseId = 0, m_nId = 0;
    int32_t m_nAnchor = 0;
    int32_t m_bConsecutive = 0;
    int32_t m_nOpening = 0;     // frames of the opening animation drawn, 10 when open
    int32_t m_nLife = 0;        // frames drawn (the floating pictures rise with it)
    // Position state: the first frame fixes a stage or screen position.
    int32_t m_bPlaced = 0;
    int32_t m_nX = 0, m_nY = 0;          // screen position of the last frame
    double m_dStageX = 0, m_dStageY = 0;

private:
    // Where the window stands this frame; false when its character is gone.
    bool Locate(int& x, int& y);
};

// Replaces #C<n>. and #S<n>. (with _<width>, P and Z options) by the variables' values.
void ExpandMessageEscapes(std::string& text);
// Size of a window for the text: the widest line + 2 by the summed line heights + 2.
void MeasureMessageText(const char* szText, int* pWidth, int* pHeight);
// One line with the message font; the cell font's form: characters × cell size.
void MeasureTextGdi(const char* szLine, int* pWidth, int* pHeight);
void MeasureTextCells(const char* szLine, int nCellW, int nCellH, int* pWidth, int* pHeight);
