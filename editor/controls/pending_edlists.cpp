// Stand-ins until the editor's text and number helpers are on the main line.
#include "editor/controls/pending_edlists.h"

#include <cstring>

// ED-SHELL's (text and number helpers).
int CountDigits(int32_t value) {
    int n = 0;
    do {
        value /= 10;
        n++;
    } while (value != 0 && n < 10);
    return n;
}

// ED-SHELL's (text and number helpers).
void IntToStrZero(std::string& out, int32_t value, int width) {
    int digits = CountDigits(value);
    if (width != 0 && width >= digits) digits = width;
    uint64_t v = value < 0 ? (uint64_t)(-(int64_t)value) : (uint64_t)value;
    std::string text((size_t)digits, '0');
    for (int i = digits - 1; i >= 0; i--, v /= 10) text[(size_t)i] = (char)('0' + v % 10);
    out = value < 0 ? "-" + text : text;
}

// ED-SHELL's (text and number helpers).
int StrEqual(const std::string& a, const std::string& b) { return strcmp(a.c_str(), b.c_str()) == 0 ? 1 : 0; }
