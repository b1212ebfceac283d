// Text and number helpers of the editor's controls and lists.
#include "common/text_helpers.h"

#include <cstring>

namespace {
// Division towards zero: a negative value counts as its absolute value, INT32_MIN included.
template <class T>
int Digits(T value) {
    int n = 0;
    // The do-while counts one digit even for 0. For example, 12345 is divided five times, giving
    // 5.
    do {
        value /= 10;
        n++;
    } while (value != 0 && n < 10);
    return n;
}
}  // namespace

int CountDigits(uint32_t value) { return Digits(value); }

int CountDigits(int32_t value) { return Digits(value); }

int CountDigits(int16_t value) { return CountDigits((int32_t)value); }

void IntToStr(std::string& out, int32_t value, int width, int zeroPad, int plus) {
    int digits = CountDigits(value);
    // width can only widen the field, never shorten it.
    if (width != 0 && width >= digits) digits = width;
    // The negation is done in 64 bits so that the magnitude of INT32_MIN fits.
    uint64_t v = value < 0 ? (uint64_t)(-(int64_t)value) : (uint64_t)value;
    std::string text((size_t)digits, '0');
    // For -42 with width 5 and no zero padding, text becomes "00042", then "   42", and out is "-
    // 42".
    for (int i = digits - 1; i >= 0; i--) {
        text[(size_t)i] = (char)('0' + v % 10);
        v /= 10;
    }
    if (!zeroPad) {
        // The i + 1 < size test keeps the last digit, so 0 shows as "0".
        for (size_t i = 0; i + 1 < text.size() && text[i] == '0'; i++) text[i] = ' ';
    }
    if (value < 0) out = "-" + text;
    else if (plus) out = "+" + text;
    else out = text;
}

void IntToStr(std::string& out, int16_t value, int width, int zeroPad, int plus) {
    IntToStr(out, (int32_t)value, width, zeroPad, plus);
}

void IntToStrZero(std::string& out, int32_t value, int width) { IntToStr(out, value, width, 1, 0); }
void IntToStrZero(std::string& out, int16_t value, int width) { IntToStr(out, (int32_t)value, width, 1, 0); }

int StrLen(std::string& s) {
    // The string is cut at its first NUL byte, so "ab\0c" becomes "ab" and 2 is returned.
    s.resize(strnlen(s.c_str(), s.size()));
    return (int)s.size();
}

int HasText(const std::string& s) { return s.empty() ? 0 : 1; }

// Byte equality: an ordinal test, the same on every system locale.
int StrEqual(const std::string& a, const std::string& b) { return strcmp(a.c_str(), b.c_str()) == 0 ? 1 : 0; }

int StepWrap(int* value, int step, int min, int max) {
    int v = *value + step;
    // Stepping wraps to the opposite end, not by the overshoot: value 8, step 3 with range 0..9
    // gives 11, which becomes 0.
    if (v < min) v = max;
    else if (v > max) v = min;
    *value = v;
    return v;
}
