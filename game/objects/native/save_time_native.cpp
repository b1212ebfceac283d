// The local time of a save in the native build, from the C library's clock.
#include "game/objects/play_data.h"

#include <ctime>

void GetSaveTime(SAVETIME& t) {
    time_t now = time(nullptr);
    struct tm lt = {};
    localtime_r(&now, &lt);
    t.wYear = (uint16_t)(lt.tm_year + 1900);
    t.wMonth = (uint16_t)(lt.tm_mon + 1);
    t.wDayOfWeek = (uint16_t)lt.tm_wday;
    t.wDay = (uint16_t)lt.tm_mday;
    t.wHour = (uint16_t)lt.tm_hour;
    t.wMinute = (uint16_t)lt.tm_min;
    t.wSecond = (uint16_t)lt.tm_sec;
    t.wMilliseconds = 0;
}
