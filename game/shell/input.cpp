// Polling the player's input from the keyboard and joysticks, or the key configuration.
#include "game/shell/input.h"

#include "game/shell/input_source.h"
#include "game/shell/key_config.h"

#include <climits>
#include <cstddef>

// Key kButtonKeys[i] sets bit i of m_nButton in cInput::Poll when no joystick button is held.
static const int kButtonKeys[8] = {vk::Z, vk::X, vk::C, vk::V, vk::A, vk::S, vk::D, vk::F};

// An axis counts as pushed within 10000 of either end of its 0-65535 range: X 5000 passes 256, X
// 60000 passes 512. Codes other than the four axis codes give 0.
int JoyAxisTest(const JOYSTATE& s, int nCode) {
    switch (nCode) {
    case 256: return s.dwXpos <= 10000;
    case 512: return s.dwXpos >= 55535;
    case 1024: return s.dwYpos <= 10000;
    case 2048: return s.dwYpos >= 55535;
    default: return 0;
    }
}

// Reads nothing while the key configuration is in use, and PollConfig does nothing unless it is,
// so only one of the two fills the record. A stick off centre or a held joystick button takes
// precedence over the keyboard.
int cInput::Poll(int nJoy, int nFlags, int nRetry) {
    if (g_KeyConfig.bUse) return 0;
    cInputSource& src = InputSource();
    bool joyDir = false, joyButton = false;
    // While the joystick is known to be absent, the count falls by one each frame; the read is
    // tried again once it reaches 0.
    if (!m_bJoyReady && m_nJoyRetry > 0) {
        m_nJoyRetry--;
    } else {
        JOYSTATE js;
        if (!src.ReadJoystick(nJoy, &js)) {
            // Trying an absent joystick every frame is slow: wait a while before the next try.
            m_bJoyReady = 0;
            m_nJoyRetry = 2 * nRetry;
        } else {
            m_bJoyReady = 1;
            if (nFlags & kPollJoystick) {
                // 5 is the centre. Left gives 4 and right gives 6; up subtracts 3 and down adds 3.
                // So left with up gives 1, and right with down gives 9.
                int code = 5, bits = 0;
                if (js.dwXpos <= 10000) bits |= kDirLeft, code = 4;
                else if (js.dwXpos >= 55535) bits |= kDirRight, code = 6;
                if (js.dwYpos <= 10000) bits |= kDirUp, code -= 3;
                else if (js.dwYpos >= 55535) bits |= kDirDown, code += 3;
                int buttons = 0;
                for (int i = 0; i < 8; i++)
                    if (js.dwButtons & (uint16_t)m_nButtonMask[i]) buttons |= 1 << i;
                m_nDir = (int16_t)bits;
                m_nDirCode = code;
                m_nButton = (int16_t)buttons;
                joyDir = code != 5;
                joyButton = buttons != 0;
            }
        }
    }
    if (nFlags & kPollKeyboard) {
        if (!joyDir) {
            int code = 5, bits = 0;
            // Opposite keys held together cancel in the code (5 - 1 + 1 = 5), while both of their
            // bits stay set in m_nDir.
            if (src.KeyHeld(vk::Left)) bits |= kDirLeft, code -= 1;
            if (src.KeyHeld(vk::Right)) bits |= kDirRight, code += 1;
            if (src.KeyHeld(vk::Up)) bits |= kDirUp, code -= 3;
            if (src.KeyHeld(vk::Down)) bits |= kDirDown, code += 3;
            m_nDir = (int16_t)bits;
            m_nDirCode = code;
        }
        if (!joyButton) {
            int buttons = 0;
            for (int i = 0; i < 8; i++)
                if (src.KeyHeld(kButtonKeys[i])) buttons |= 1 << i;
            m_nButton = (int16_t)buttons;
        }
    }
    return 1;
}

int cInput::PollConfig(int nRecords, int nRetry) {
    const KEYCONFIG& kc = g_KeyConfig;
    if (!kc.bUse) return 0;
    cInputSource& src = InputSource();
    // A configuration that slipped past the load check reads nothing out of range.
    int nJoys = kc.nJoyCount < 0 ? 0 : kc.nJoyCount > 8 ? 8 : kc.nJoyCount;
    // The count is clamped to 4-12, so at most 8 button entries are read.
    int nCount = kc.nCount < 4 ? 4 : kc.nCount > 12 ? 12 : kc.nCount;
    bool read[8] = {};
    JOYSTATE js[8];
    // Each joystick waits on its own after a failed read: one absent joystick must not keep
    // the others from ever being read.
    for (int j = 0; j < nJoys; j++) {
        JOYWAIT& w = m_JoyWait[j];
        if (!w.bReady && w.nRetry > 0) {
            w.nRetry--;
            continue;
        }
        if (src.ReadJoystick(j, &js[j])) {
            read[j] = true;
            w.bReady = 1;
        } else {
            w.bReady = 0;
            w.nRetry = 2 * nRetry;
        }
    }
    // Direction entries accept an axis code or button bits; button entries accept only button
    // bits. An entry whose joystick was not read this frame reads as not held.
    auto held = [&](int e, bool axes) {
        const KEYENTRY& k = kc.Entry[e];
        if (k.nDevice == kKeyDevice) return src.KeyHeld(k.nCode);
        if (k.nDevice < 0 || k.nDevice >= 8 || !read[k.nDevice]) return false;
        const JOYSTATE& s = js[k.nDevice];
        return (axes && JoyAxisTest(s, k.nCode)) || (s.dwButtons & (uint16_t)k.nCode) != 0;
    };
    // The joysticks are still read and their retry counts still advance when no record is asked
    // for.
    if (nRecords < 1) return 1;
    int code = 5, bits = 0, buttons = 0;
    // Left wins over right and up wins over down when both entries of a pair are held.
    if (held(0, true)) bits |= kDirLeft, code -= 1;
    else if (held(1, true)) bits |= kDirRight, code += 1;
    if (held(2, true)) bits |= kDirUp, code -= 3;
    else if (held(3, true)) bits |= kDirDown, code += 3;
    // Button bit j comes from entry 4 + j: with nCount 6, entries 4 and 5 give bits 0 and 1.
    for (int j = 0; j + 4 < nCount; j++)
        if (held(4 + j, false)) buttons |= 1 << j;
    m_nDir = (int16_t)bits;
    m_nDirCode = code;
    m_nButton = (int16_t)buttons;
    return 1;
}
