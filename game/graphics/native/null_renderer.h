// The null back end of the native builds: the graphics and sound calls keep the state their
// callers read (sizes, created surfaces, fade levels, sound copies) and draw nothing; a test
// can install a recorder to see what was drawn and played.
#pragma once
#include "game/graphics/dd_state.h"

#include <cstdint>
#include <string>
#include <vector>

// The null back end's containers: lpDTCon is set while "Direct3D" runs, lpDDCon otherwise.
struct DTCON {
    int bVirBackBuffer;
    int bInScene;
    int nNextFontIndex;
    uint8_t rgbTransmit[3];  // red, green, blue
    bool bSpriteBatch, bSpriteSort;
    std::vector<const DDSURFACEDATA*> vBatchSources;  // registration order of a sorted batch
};
struct DDCON {
    int nNextFontIndex;
    uint8_t rgbTransmit[3];
};
// The back-end part of a surface: its presence is what "created" means.
struct DDOBJ {
    uint8_t* lpPalIndex;
};

// One call seen by the null back end.
struct NULLCALL {
    std::string name;         // "DDBlt", "DDFillRect", "Font::Draw", "DS_Play", ...
    const DDSURFACEDATA* lpDst = nullptr;
    const DDSURFACEDATA* lpSrc = nullptr;
    int x = 0, y = 0, w = 0, h = 0;  // destination (x, y of texts and sounds' copy in x)
    int sx = 0, sy = 0, sw = 0, sh = 0;
    int nValue = 0;           // flags, colour, alpha, angle, ... the call's main value
    std::string text;         // text drawn, or the sound's file
};

class cNullRecorder {
public:
    std::vector<NULLCALL> calls;
    int Count(const char* name) const;
    // The last call of that name, or null.
    const NULLCALL* Last(const char* name) const;
    void Clear() { calls.clear(); }
};

// Installs r (null: recording off); returns the previous recorder.
cNullRecorder* SetNullRecorder(cNullRecorder* r);
// Every drawing and sound call since the start, recorded or not.
extern uint64_t g_nNullCallCount;

// The back end's record of one call (used by the stand-ins).
void NullRecord(NULLCALL&& call);
// True when the surface exists in the null back end.
inline bool NullCreated(const DDSURFACEDATA* lpSD) { return lpSD && lpSD->lpDDObj; }
