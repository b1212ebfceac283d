// The input of one player: the direction pad and eight buttons polled once per frame from the
// keyboard and a joystick (or the key configuration), the menu filters (auto-repeat, press
// edges), the history rings of play and the per-key logs of press and release runs. Polling
// is the shell's (game/shell/input.h).
#pragma once
#include <cstdint>
#include <vector>

// Direction bits. Direction codes run 1-9 with 5 for none: left -1, right +1, up -3, down +3.
constexpr int16_t kDirLeft = 1, kDirRight = 2, kDirUp = 4, kDirDown = 8;

// One run of a history ring: a value and how many frames it was held.
struct INPUTRUN {
    int16_t nValue;
    int32_t nFrames;
};
// One run of a key log.
struct KEYRUN {
    int32_t bPressed;
    int32_t nFrames;
};

constexpr int kInputRing = 32;  // runs per history ring
constexpr int kKeyLogRuns = 32;  // runs per key log
constexpr int kDirLogs = 10;     // none, 4 directions, 4 diagonals, any
constexpr int kButtonLogs = 9;   // none, buttons 1-8

// Device flags of Poll.
constexpr int kPollJoystick = 1, kPollKeyboard = 2;

class cInput {
public:
    cInput();

    void SetButtonMasks();
    void SetRepeat(uint32_t dwDelay, uint32_t dwInterval);
    // The built-in keys and joystick nJoy; 0 (nothing read) while the key configuration is in use.
    int Poll(int nJoy, int nFlags, int nRetry);
    // The key configuration; 0 (nothing read) while it is not in use. Only this record is
    // polled: the game has one player.
    int PollConfig(int nRecords, int nRetry);

    void ClearDir();
    void ClearButtons();
    // Menu filters: a held direction reports again after the delay, then every interval; a
    // button of the mask (0: all eight) reports once until every button of it is released.
    void AutoRepeat();
    void PressEdge(int nMask);

    void ClearHistory();
    void UpdateHistory();
    // Stream 0 direction bits, 1 buttons; the value held nAgo frames ago (0: this frame).
    int16_t HistoryAt(int nStream, int nAgo) const;

    void ResetHistory();
    void UpdateKeyLog();
    // Counts a frame in a log: the key is held when value equals code (mode 0) or has a bit
    // of it (mode 1).
    static void LogKey(std::vector<KEYRUN>& log, int nValue, int nCode, int nMode);

    int16_t m_nDir = 0;
    int16_t m_nButton = 0;
    int16_t m_nDirHistory = 0;  // direction bits of the last four frames, newest lowest
    INPUTRUN m_Ring[2][kInputRing] = {};
    int32_t m_nRingHead[2] = {};
    std::vector<std::vector<KEYRUN>> m_vDirLog;
    std::vector<std::vector<KEYRUN>> m_vButtonLog;
    int32_t m_nDirCode = 5;
    uint32_t m_dwRepeatX = 0;
    uint32_t m_dwRepeatY = 0;
    uint32_t m_dwRepeatDelay = 18;
    uint32_t m_dwRepeatInterval = 6;
    int32_t m_bEdgeLatch = 0;
    int16_t m_nButtonMask[8] = {};
    int32_t m_bJoyReady = 0;
    int32_t m_nJoyRetry = 0;
    // The same pair per joystick id of the key configuration.
    struct JOYWAIT {
        int32_t bReady;
        int32_t nRetry;
    };
    JOYWAIT m_JoyWait[8] = {};
};

// Direction code of direction bits: left wins over right, up over down.
int DirCode(int nBits);

// Player 1's input (the game has one record).
extern std::vector<cInput> g_Input;
