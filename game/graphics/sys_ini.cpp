// Reading System.ini: one "key=value" per line, blanks dropped from the key, the value ended by
// a blank, a tab, "/" or the line end, the useful part ended by an "Exit" line or a NUL byte.
#include "game/graphics/sys_ini.h"
#include "common/log.h"
#include "common/platform.h"

#include <cstdio>
#include <string_view>

SYSINIDATA g_SysIni;

static constexpr int kMaxLines = 10000;

static int32_t SYSINIDATA::*const kIntField[8] = {
    &SYSINIDATA::Direct3D,      &SYSINIDATA::WindowMode,   &SYSINIDATA::Bpp,
    &SYSINIDATA::VSync,         &SYSINIDATA::D3D_FontCache, &SYSINIDATA::DD_FontCache,
    &SYSINIDATA::DD_VideoStretch, &SYSINIDATA::ShowFps,
};

int32_t& SysIniValue(SYSINIDATA& ini, int i) {
    if (i < 0 || i >= 8) i = 0;
    return ini.*kIntField[i];
}

void SetSysIniDefaults(SYSINIDATA& ini, const cVector<cEdSysIniKey>& keys) {
    for (int i = 0; i < 8; i++) SysIniValue(ini, i) = keys.CheckedAt(i).m_nDefault;
    snprintf(ini.FreeStage, sizeof ini.FreeStage, "%s", keys.CheckedAt(8).m_strDefault.c_str());
}

// As the C library's atoi (leading white space, a sign, the leading digits), but a number
// beyond the int range is held at the nearest limit instead of being undefined.
static int32_t ParseInt(const char* s) {
    while (*s == ' ' || (*s >= '\t' && *s <= '\r')) s++;
    bool negative = false;
    if (*s == '+' || *s == '-') negative = *s++ == '-';
    int64_t v = 0;
    for (; *s >= '0' && *s <= '9'; s++) {
        v = v * 10 + (*s - '0');
        if (v > (int64_t)INT32_MAX + 1) v = (int64_t)INT32_MAX + 1;
    }
    if (negative) v = -v;
    if (v > INT32_MAX) v = INT32_MAX;
    return (int32_t)v;
}

// The first key record named key gives the setting; a name no record of 0-8 carries is ignored.
static void ApplyValue(SYSINIDATA& ini, const cVector<cEdSysIniKey>& keys, std::string_view key,
                       std::string_view value) {
    int index = -1;
    for (int i = 0; i < (int)keys.size(); i++) {
        if (keys.CheckedAt(i).m_strKey == key) {
            index = i;
            break;
        }
    }
    if (index < 0 || index >= kSysIniKeys) return;
    if (index < 8) {
        SysIniValue(ini, index) = ParseInt(std::string(value).c_str());
    } else if (value.size() >= 2 && value.size() < sizeof ini.FreeStage) {
        snprintf(ini.FreeStage, sizeof ini.FreeStage, "%.*s", (int)value.size(), value.data());
    }
}

int LoadSysIni(const char* path, SYSINIDATA& ini, const cVector<cEdSysIniKey>& keys) {
    FILE* fp = PlatFileOpen(path, "rb");
    if (!fp) return 0;
    char key[kSysIniBuffer], value[kSysIniBuffer];
    for (int line = 0; line < kMaxLines; line++) {
        size_t nKey = 0;
        bool keyTooLong = false;
        int c;
        for (;;) {
            c = fgetc(fp);
            if (c == EOF) {
                // A last "Exit" line saved without its line feed still ends the file.
                fclose(fp);
                return !keyTooLong && std::string_view(key, nKey) == "Exit" ? 1 : 0;
            }
            if (c == '\r' || c == ' ' || c == '\t') continue;
            if (c == 0) {
                fclose(fp);
                return 1;
            }
            if (c == '\n' || c == '=') break;
            if (nKey < sizeof key - 1) key[nKey++] = (char)c;
            else keyTooLong = true;
        }
        if (c == '\n') {
            if (!keyTooLong && std::string_view(key, nKey) == "Exit") {
                fclose(fp);
                return 1;
            }
            continue;  // a line without a value
        }
        size_t nValue = 0;
        bool valueTooLong = false;
        for (;;) {
            c = fgetc(fp);
            if (c == EOF || c == ' ' || c == '\t' || c == '/' || c == '\n' || c == 0) break;
            if (nValue < sizeof value - 1) value[nValue++] = (char)c;
            else valueTooLong = true;
        }
        // A file saved with CR LF line ends must not leave the CR in a path.
        while (nValue > 0 && value[nValue - 1] == '\r') nValue--;
        if (keyTooLong || valueTooLong) continue;
        ApplyValue(ini, keys, std::string_view(key, nKey), std::string_view(value, nValue));
    }
    fclose(fp);
    return 1;
}

int ReadSysIniSettings(const char* path, SYSINIDATA& ini, const cVector<cEdSysIniKey>& keys) {
    SetSysIniDefaults(ini, keys);
    if (LoadSysIni(path, ini, keys)) return 1;
    ReportLog("System.ini の読み込みに失敗しました！");
    SetSysIniDefaults(ini, keys);
    return 0;
}
