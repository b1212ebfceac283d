// Reading, checking and writing the key configuration.
#include "game/shell/key_config.h"

#include "common/file_stream.h"
#include "common/log.h"

#include <cstring>
#include <vector>

KEYCONFIG g_KeyConfig = {};

// Fills every entry as a keyboard entry, uses all 12 and reads one joystick. bUse 0 means the game
// keeps its built-in keys.
void DefaultKeyConfig(KEYCONFIG& config) {
    static const int16_t kCodes[12] = {37, 39, 38, 40, 90, 88, 67, 86, 65, 83, 68, 70};
    for (int i = 0; i < 12; i++) config.Entry[i] = {kKeyDevice, kCodes[i]};
    config.nCount = 12;
    config.nJoyCount = 1;
    config.bUse = 0;
}

// Checks devices only for the entries in use, so entries past nCount may hold anything.
const char* KeyConfigFault(const KEYCONFIG& c) {
    if (c.nCount < 4 || c.nCount > 12) return "項目数が4～12ではありません";
    if (c.nJoyCount < 0 || c.nJoyCount > 8) return "ジョイスティック数が0～8ではありません";
    for (int i = 0; i < c.nCount; i++)
        if (c.Entry[i].nDevice < 0 || c.Entry[i].nDevice > kKeyDevice) return "デバイス番号が0～8ではありません";
    return nullptr;
}

// Reads 4 bytes in little-endian order: bytes 01 02 00 00 give 513.
static int32_t GetInt(const uint8_t* p) {
    return (int32_t)((uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24);
}
static void PutInt(uint8_t* p, int32_t v) {
    for (int i = 0; i < 4; i++) p[i] = (uint8_t)((uint32_t)v >> (8 * i));
}

// The file is parsed into a local record, so config stays untouched when the file cannot be read.
// It is replaced by the defaults when the file is short or its values fail KeyConfigFault. Bytes
// past 108 are ignored.
int LoadKeyConfig(const char* szPath, KEYCONFIG& config) {
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(szPath, bytes)) return 0;
    const char* fault = nullptr;
    KEYCONFIG c = {};
    if (bytes.size() < (size_t)kKeyConfigBytes) {
        fault = "ファイルが短すぎます";
    } else {
        const uint8_t* p = bytes.data();
        // Each entry takes 8 bytes: the device at 0, the 16-bit code at 4, and 2 unused bytes. The
        // three counts follow at byte 96.
        for (int i = 0; i < 12; i++, p += 8) c.Entry[i] = {GetInt(p), (int16_t)(p[4] | p[5] << 8)};
        c.nCount = GetInt(p);
        c.nJoyCount = GetInt(p + 4);
        c.bUse = GetInt(p + 8);
        fault = KeyConfigFault(c);
    }
    if (fault) {
        ReportLog("キー設定ファイルを使えません : %s (%s)。標準のキー設定にします", szPath, fault);
        DefaultKeyConfig(config);
        return 0;
    }
    config = c;
    return 1;
}

bool SaveKeyConfig(const char* szPath, const KEYCONFIG& config) {
    // Zero-filled, so the two padding bytes of each entry are always written as 0.
    uint8_t b[kKeyConfigBytes] = {};
    uint8_t* p = b;
    for (int i = 0; i < 12; i++, p += 8) {
        PutInt(p, config.Entry[i].nDevice);
        p[4] = (uint8_t)config.Entry[i].nCode;
        p[5] = (uint8_t)((uint16_t)config.Entry[i].nCode >> 8);
    }
    PutInt(p, config.nCount);
    PutInt(p + 4, config.nJoyCount);
    PutInt(p + 8, config.bUse);
    return WriteWholeFile(szPath, b, sizeof b);
}
