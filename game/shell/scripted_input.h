// An input source driven by a script: keys held from now on or over ranges of frames, and
// joysticks plugged in with a given state. Tests, the headless runner and replays drive the
// game frame by frame with it; the text form of a script is read here too.
#pragma once
#include "game/shell/input_source.h"

#include <string>
#include <vector>

// One line of an input script: keys held on frames first..last.
struct INPUTHOLD {
    int first, last;
    std::vector<int> keys;  // virtual-key codes
};

// Reads an input script: lines like "0-59 right", "60 z", "70-71 left, x", "# comment" (keys:
// left right up down space f1 f2 f3 z x c v a s d f). False with the reason in err.
bool ParseInputScript(const std::string& text, std::vector<INPUTHOLD>& holds, std::string& err);

class cScriptedInput : public cInputSource {
public:
    static constexpr int kKeys = 256, kJoysticks = 16;

    bool KeyHeld(int nVirtKey) override;
    bool ReadJoystick(int nId, JOYSTATE* lpState) override;

    // Holds (or releases) a key on every frame from now on.
    void SetKey(int nVirtKey, bool bHeld);
    // Holds a key on the frames first..last of the script (both included).
    void AddHold(int nFirst, int nLast, int nVirtKey);
    // The holds of a script, nOffset frames later.
    void AddHolds(const std::vector<INPUTHOLD>& holds, int nOffset = 0);
    // Plugs joystick id in with this state, or pulls it out.
    void SetJoystick(int nId, bool bPresent, const JOYSTATE& state = JOYSTATE{});
    // The frame of the script the next reads see.
    void SetFrame(int nFrame) { m_nFrame = nFrame; }
    void NextFrame() { m_nFrame++; }
    int Frame() const { return m_nFrame; }
    // Nothing held, no joystick, frame 0.
    void Clear();

    int m_nJoyReads = 0;  // joystick reads asked for so far

private:
    struct HOLD {
        int nFirst, nLast, nVirtKey;
    };
    bool m_bKey[kKeys] = {};
    std::vector<HOLD> m_vHold;
    bool m_bJoyPresent[kJoysticks] = {};
    JOYSTATE m_Joy[kJoysticks];
    int m_nFrame = 0;
};

// The source in use when a script drives the game, else null.
inline cScriptedInput* ScriptedInput() { return dynamic_cast<cScriptedInput*>(&InputSource()); }
