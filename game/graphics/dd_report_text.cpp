// Text helpers of the display report.
#include "game/graphics/dd_report.h"

int DDIVersionOf(const char* szText) {
    long v = 0;
    int digits = 0;
    for (const char* p = szText; p && *p >= '0' && *p <= '9' && digits < 9; p++, digits++) v = v * 10 + (*p - '0');
    return digits == 0 || v == 0 ? 99999 : (int)v;
}
