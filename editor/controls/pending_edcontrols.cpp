// Stand-ins for helpers that other parts of the editor provide, until they land on main.
#include "editor/controls/text_helpers.h"

#include <cstdlib>

// ED-SHELL's (text and number helpers).
int CountDigits(uint32_t value) {
    // The do-while gives 0 one digit; the cap of 10 is the width of the largest uint32_t,
    // 4294967295.
    int n = 0;
    do {
        value /= 10;
        n++;
    } while (value && n < 10);
    return n;
}
// ED-SHELL's.
int CountDigits(int32_t value) { return CountDigits(value < 0 ? 0u - (uint32_t)value : (uint32_t)value); }
// ED-SHELL's.
int CountDigits(int16_t value) { return CountDigits((int32_t)value); }

// ED-SHELL's.
void IntToStr(std::string& out, int32_t value, int width, int zero, int plus) {
    int digits = CountDigits((int32_t)value);
    // A width smaller than the digits is ignored.
    if (width && width >= digits) digits = width;
    uint32_t mag = value < 0 ? 0u - (uint32_t)value : (uint32_t)value;
    std::string text;
    // Digits are built right to left, so padding comes out as leading zeros.
    for (int i = 0; i < digits; i++) {
        text.insert(text.begin(), (char)('0' + mag % 10));
        mag /= 10;
    }
    // Leading zeros turn to spaces, but the last digit stays: 7 at width 3 gives "  7".
    if (!zero)
        for (size_t i = 0; i + 1 < text.size() && text[i] == '0'; i++) text[i] = ' ';
    // The sign goes in front of the padding: -7 at width 3 gives "-  7".
    if (value < 0) text.insert(text.begin(), '-');
    else if (plus) text.insert(text.begin(), '+');
    out = text;
}
// ED-SHELL's.
void IntToStr(std::string& out, int16_t value, int width, int zero, int plus) { IntToStr(out, (int32_t)value, width, zero, plus); }
// ED-SHELL's.
void IntToStrZero(std::string& out, int32_t value, int width) { IntToStr(out, value, width, 1, 0); }
// ED-SHELL's.
void IntToStrZero(std::string& out, int16_t value, int width) { IntToStr(out, (int32_t)value, width, 1, 0); }
