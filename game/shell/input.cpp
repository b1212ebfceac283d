// Polling, menu filters, history rings and key logs of the player's input.
#include "game/shell/input.h"

#include "game/shell/input_source.h"
#include "game/shell/key_config.h"

#include <climits>
#include <cstddef>

static const int kButtonKeys[8] = {vk::Z, vk::X, vk::C, vk::V, vk::A, vk::S, vk::D, vk::F};

static void CountFrame(int32_t& n) {
    if (n < INT32_MAX) n++;
}

cInput::cInput() {
    m_vDirLog.assign(kDirLogs, std::vector<KEYRUN>(kKeyLogRuns, KEYRUN{0, 0}));
    m_vButtonLog.assign(kButtonLogs, std::vector<KEYRUN>(kKeyLogRuns, KEYRUN{0, 0}));
    SetButtonMasks();
}

void cInput::SetButtonMasks() {
    for (int i = 0; i < 8; i++) m_nButtonMask[i] = (int16_t)(1 << i);
}

void cInput::SetRepeat(uint32_t dwDelay, uint32_t dwInterval) {
    m_dwRepeatDelay = dwDelay;
    m_dwRepeatInterval = dwInterval;
}

int JoyAxisTest(const JOYSTATE& s, int nCode) {
    switch (nCode) {
    case 256: return s.dwXpos <= 10000;
    case 512: return s.dwXpos >= 55535;
    case 1024: return s.dwYpos <= 10000;
    case 2048: return s.dwYpos >= 55535;
    default: return 0;
    }
}

int DirCode(int nBits) {
    int code = 5;
    if (nBits & kDirLeft) code = 4;
    else if (nBits & kDirRight) code = 6;
    if (nBits & kDirUp) code -= 3;
    else if (nBits & kDirDown) code += 3;
    return code;
}

int cInput::Poll(int nJoy, int nFlags, int nRetry) {
    if (g_KeyConfig.bUse) return 0;
    cInputSource& src = InputSource();
    bool joyDir = false, joyButton = false;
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
    auto held = [&](int e, bool axes) {
        const KEYENTRY& k = kc.Entry[e];
        if (k.nDevice == kKeyDevice) return src.KeyHeld(k.nCode);
        if (k.nDevice < 0 || k.nDevice >= 8 || !read[k.nDevice]) return false;
        const JOYSTATE& s = js[k.nDevice];
        return (axes && JoyAxisTest(s, k.nCode)) || (s.dwButtons & (uint16_t)k.nCode) != 0;
    };
    if (nRecords < 1) return 1;
    int code = 5, bits = 0, buttons = 0;
    if (held(0, true)) bits |= kDirLeft, code -= 1;
    else if (held(1, true)) bits |= kDirRight, code += 1;
    if (held(2, true)) bits |= kDirUp, code -= 3;
    else if (held(3, true)) bits |= kDirDown, code += 3;
    for (int j = 0; j + 4 < nCount; j++)
        if (held(4 + j, false)) buttons |= 1 << j;
    m_nDir = (int16_t)bits;
    m_nDirCode = code;
    m_nButton = (int16_t)buttons;
    return 1;
}

void cInput::ClearDir() {
    m_nDir = 0;
    m_nDirCode = 5;
}

void cInput::ClearButtons() { m_nButton = 0; }

void cInput::AutoRepeat() {
    int old = (uint16_t)m_nDirHistory;
    m_nDirHistory = (int16_t)(uint16_t)((old << 4) | (m_nDir & 0xF));
    auto part = [&](int mask, uint32_t& count) {
        if ((m_nDir & mask) != (old & mask)) {
            count = 0;
            return;
        }
        count++;
        bool repeat = count >= m_dwRepeatDelay && m_dwRepeatInterval && count % m_dwRepeatInterval == 0;
        if (!repeat) m_nDir = (int16_t)(m_nDir & ~mask);
    };
    part(kDirLeft | kDirRight, m_dwRepeatX);
    part(kDirUp | kDirDown, m_dwRepeatY);
}

void cInput::PressEdge(int nMask) {
    if (nMask == 0) nMask = 0xFF;
    int heldAtStart = m_nButton & nMask;
    int i = 0;
    for (; i < 8; i++) {
        int b = 1 << i;
        if (!(nMask & b)) continue;
        if (m_bEdgeLatch) {
            m_nButton = (int16_t)(m_nButton & ~b);
        } else if (m_nButton & b) {
            m_bEdgeLatch = 1;
            break;
        }
    }
    if (i < 8) return;
    if (heldAtStart) m_nButton = (int16_t)(m_nButton & ~nMask);
    else m_bEdgeLatch = 0;
}

void cInput::ClearHistory() {
    for (auto& ring : m_Ring)
        for (auto& run : ring) run = INPUTRUN{0, 0};
    m_nRingHead[0] = m_nRingHead[1] = 0;
}

void cInput::UpdateHistory() {
    const int16_t values[2] = {m_nDir, m_nButton};
    for (int s = 0; s < 2; s++) {
        int32_t& head = m_nRingHead[s];
        head &= kInputRing - 1;
        INPUTRUN& run = m_Ring[s][head];
        if (run.nValue == values[s]) {
            CountFrame(run.nFrames);
        } else {
            head = (head + 1) % kInputRing;
            m_Ring[s][head] = INPUTRUN{values[s], 1};
        }
    }
}

int16_t cInput::HistoryAt(int nStream, int nAgo) const {
    if (nStream < 0 || nStream > 1) return 0;
    int idx = m_nRingHead[nStream] & (kInputRing - 1);
    int64_t rem = (int64_t)nAgo + 1;
    for (int i = 0; i < kInputRing; i++) {
        const INPUTRUN& run = m_Ring[nStream][idx];
        // A cleared run: nothing was held before the history began.
        if (run.nFrames == 0) return 0;
        if (rem <= run.nFrames) break;
        rem -= run.nFrames;
        idx = (idx + kInputRing - 1) % kInputRing;
    }
    return m_Ring[nStream][idx].nValue;
}

void cInput::ResetHistory() {
    for (auto* logs : {&m_vDirLog, &m_vButtonLog})
        for (auto& log : *logs) log.assign(kKeyLogRuns, KEYRUN{0, 0});
}

void cInput::LogKey(std::vector<KEYRUN>& log, int nValue, int nCode, int nMode) {
    if (log.empty()) log.assign(kKeyLogRuns, KEYRUN{0, 0});
    bool held = nMode == 0 ? nValue == nCode : (nValue & nCode) != 0;
    KEYRUN& newest = log.front();
    if (held != (newest.bPressed != 0)) {
        log.pop_back();
        log.insert(log.begin(), KEYRUN{held ? 1 : 0, 1});
    } else {
        CountFrame(newest.nFrames);
    }
}

void cInput::UpdateKeyLog() {
    static const int kDirCodes[kDirLogs - 1] = {0, 1, 2, 4, 8, 5, 9, 6, 10};
    if (m_vDirLog.size() < (std::size_t)kDirLogs) m_vDirLog.resize(kDirLogs);
    if (m_vButtonLog.size() < (std::size_t)kButtonLogs) m_vButtonLog.resize(kButtonLogs);
    for (int k = 0; k < kDirLogs - 1; k++) LogKey(m_vDirLog[k], m_nDir, kDirCodes[k], 0);
    LogKey(m_vDirLog[kDirLogs - 1], m_nDir, 15, 1);
    LogKey(m_vButtonLog[0], m_nButton, 0, 0);
    for (int k = 1; k < kButtonLogs; k++) LogKey(m_vButtonLog[k], m_nButton, 1 << (k - 1), 1);
}
