// The input record of a player: menu filters, history rings and key logs (the shell polls it).
#include "game/objects/input.h"

#include <climits>
#include <cstddef>

// Saturating frame counter: a run held for a very long time stops at INT32_MAX instead of wrapping
// to a negative count.
static void CountFrame(int32_t& n) {
    if (n < INT32_MAX) n++;
}

// Each of the 10 direction logs and 9 button logs starts as 32 released runs of 0 frames, so
// LogKey always finds a front run to compare with.
cInput::cInput() {
    m_vDirLog.assign(kDirLogs, std::vector<KEYRUN>(kKeyLogRuns, KEYRUN{0, 0}));
    m_vButtonLog.assign(kButtonLogs, std::vector<KEYRUN>(kKeyLogRuns, KEYRUN{0, 0}));
    SetButtonMasks();
}

// Mask i is bit i, so button 1 is 1 and button 8 is 128.
void cInput::SetButtonMasks() {
    for (int i = 0; i < 8; i++) m_nButtonMask[i] = (int16_t)(1 << i);
}

void cInput::SetRepeat(uint32_t dwDelay, uint32_t dwInterval) {
    m_dwRepeatDelay = dwDelay;
    m_dwRepeatInterval = dwInterval;
}

// Horizontal first, then vertical: left+up (1|4) gives 4-3 = 1, right+down (2|8) gives 6+3 = 9, no
// bits give 5.
int DirCode(int nBits) {
    int code = 5;
    if (nBits & kDirLeft) code = 4;
    else if (nBits & kDirRight) code = 6;
    if (nBits & kDirUp) code -= 3;
    else if (nBits & kDirDown) code += 3;
    return code;
}

void cInput::ClearDir() {
    m_nDir = 0;
    m_nDirCode = 5;
}

void cInput::ClearButtons() { m_nButton = 0; }

void cInput::AutoRepeat() {
    int old = (uint16_t)m_nDirHistory;
    // The raw direction is pushed into the history before filtering, so the next frame compares
    // against what was really held, not against what was reported.
    m_nDirHistory = (int16_t)(uint16_t)((old << 4) | (m_nDir & 0xF));
    // Per axis: a change from the previous frame resets the count and reports at once; an
    // unchanged hold is hidden except on repeat frames. With delay 18 and interval 6 it reports
    // again at counts 18, 24, 30 and so on; an interval of 0 never repeats.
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

// While the latch is set, every masked button is hidden. The first frame with a masked button held
// while unlatched sets the latch and leaves all buttons visible. A later frame with no masked
// button held clears the latch.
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

// Zero-frame runs read as nothing held in HistoryAt.
void cInput::ClearHistory() {
    for (auto& ring : m_Ring)
        for (auto& run : ring) run = INPUTRUN{0, 0};
    m_nRingHead[0] = m_nRingHead[1] = 0;
}

// Stream 0 is directions, 1 is buttons. An unchanged value lengthens the newest run; a new value
// advances the head and overwrites the oldest run with a 1-frame run.
void cInput::UpdateHistory() {
    const int16_t values[2] = {m_nDir, m_nButton};
    for (int s = 0; s < 2; s++) {
        int32_t& head = m_nRingHead[s];
        // Masking keeps the head inside the 32 runs even if it was set from outside.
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
    // Widened so nAgo = INT32_MAX cannot overflow when adding one.
    int64_t rem = (int64_t)nAgo + 1;
    for (int i = 0; i < kInputRing; i++) {
        const INPUTRUN& run = m_Ring[nStream][idx];
        // A cleared run: nothing was held before the history began.
        if (run.nFrames == 0) return 0;
        // Example: newest run is 4 for 3 frames, the one before is 0 for 10. nAgo 2 gives rem 3,
        // which fits, so the answer is 4. nAgo 5 gives rem 6, so 3 is subtracted and the walk
        // steps back, returning 0.
        if (rem <= run.nFrames) break;
        rem -= run.nFrames;
        idx = (idx + kInputRing - 1) % kInputRing;
    }
    return m_Ring[nStream][idx].nValue;
}

// Only the key logs are reset; the history rings stay as they are.
void cInput::ResetHistory() {
    for (auto* logs : {&m_vDirLog, &m_vButtonLog})
        for (auto& log : *logs) log.assign(kKeyLogRuns, KEYRUN{0, 0});
}

// The front run is the newest. A change of held state drops the oldest run and inserts a 1-frame
// run at the front, so the log keeps its length.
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
    // Direction bit patterns for none, left, right, up, down, then up-left, down-left, up-right
    // and down-right.
    static const int kDirCodes[kDirLogs - 1] = {0, 1, 2, 4, 8, 5, 9, 6, 10};
    // Growing only; the new empty logs are filled by LogKey on first use.
    if (m_vDirLog.size() < (std::size_t)kDirLogs) m_vDirLog.resize(kDirLogs);
    if (m_vButtonLog.size() < (std::size_t)kButtonLogs) m_vButtonLog.resize(kButtonLogs);
    for (int k = 0; k < kDirLogs - 1; k++) LogKey(m_vDirLog[k], m_nDir, kDirCodes[k], 0);
    // The last direction log counts any direction bit as held.
    LogKey(m_vDirLog[kDirLogs - 1], m_nDir, 15, 1);
    // Button log 0 is held only when no button at all is pressed; log k follows bit k-1.
    LogKey(m_vButtonLog[0], m_nButton, 0, 0);
    for (int k = 1; k < kButtonLogs; k++) LogKey(m_vButtonLog[k], m_nButton, 1 << (k - 1), 1);
}
