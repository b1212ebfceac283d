// Where the game's key and joystick states come from: every read of the game goes through the
// one source installed here (the devices on Windows; a script in tests, the headless runner
// and replays).
#pragma once
#include <cstdint>

// One joystick read: the axes (0-65535, centre 32767) and the button state.
struct JOYSTATE {
    uint32_t dwXpos = 32767;
    uint32_t dwYpos = 32767;
    uint32_t dwButtons = 0;
};

// Virtual-key codes the game reads.
namespace vk {
constexpr int Space = 0x20, Left = 0x25, Up = 0x26, Right = 0x27, Down = 0x28;
constexpr int F1 = 0x70, F2 = 0x71, F3 = 0x72;
constexpr int A = 'A', C = 'C', D = 'D', F = 'F', S = 'S', V = 'V', X = 'X', Z = 'Z';
}  // namespace vk

class cInputSource {
public:
    virtual ~cInputSource() {}
    // The key with this virtual-key code is down now (codes outside 0-255 never are).
    virtual bool KeyHeld(int nVirtKey) = 0;
    // Reads joystick id; false when it cannot be read (none plugged in, no driver).
    virtual bool ReadJoystick(int nId, JOYSTATE* lpState) = 0;
};

// The source in use: the platform's own unless a test or a runner installed one.
cInputSource& InputSource();
// Installs src (null: back to the platform's own); returns the previous one.
cInputSource* SetInputSource(cInputSource* src);

// Shorthand for the direct key reads of the game (Space, F1, F2, F3).
inline bool KeyHeld(int nVirtKey) { return InputSource().KeyHeld(nVirtKey); }
