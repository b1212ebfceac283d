// The local time of a save, from the system clock.
#include "game/objects/play_data.h"

#include <windows.h>

#include <cstring>

void GetSaveTime(SAVETIME& t) {
    SYSTEMTIME st;
    GetLocalTime(&st);
    static_assert(sizeof st == sizeof t, "SYSTEMTIME and the file's save time have one layout");
    memcpy(&t, &st, sizeof t);
}
