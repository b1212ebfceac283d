// The player's key configuration, user_data\KeyConfig.dat: which keyboard key or joystick
// axis or button gives each direction and button.
#pragma once
#include <cstdint>

// Device number of the keyboard; 0-7 are joystick ids.
constexpr int32_t kKeyDevice = 8;
// Axis codes of the four direction entries of a joystick.
constexpr int kAxisLeft = 256, kAxisRight = 512, kAxisUp = 1024, kAxisDown = 2048;

struct KEYENTRY {
    int32_t nDevice;  // 8 keyboard, else a joystick id
    int16_t nCode;    // virtual-key code, joystick button bits or an axis code
};

struct KEYCONFIG {
    KEYENTRY Entry[12];  // left, right, up, down, buttons 1-8
    int32_t nCount;      // entries in use: buttons 1 to nCount - 4 are polled
    int32_t nJoyCount;   // joystick ids 0 to nJoyCount - 1 are read
    int32_t bUse;        // 0: the built-in keys, else this configuration
};

// Bytes of the file: 12 entries of 8 (device, code, 2 bytes padding), count, joysticks, use.
constexpr int kKeyConfigBytes = 108;

extern KEYCONFIG g_KeyConfig;

void DefaultKeyConfig(KEYCONFIG& config);
// 0 when the file cannot be opened. A file that is short or holds values the game cannot use
// (entry count outside 4-12, joystick count or device outside 0-8) is logged and gives the
// defaults (result 0 as well); a good file is taken and gives 1.
int LoadKeyConfig(const char* szPath, KEYCONFIG& config);
// Writes the configuration through a temporary file; false (and a log line) on failure.
bool SaveKeyConfig(const char* szPath, const KEYCONFIG& config);
// The reason a configuration cannot be used, or null when it can.
const char* KeyConfigFault(const KEYCONFIG& config);
