// Text rules of the number edit.
#include "editor/controls/edit_value.h"
#include "common/sjis.h"
#include "common/text_helpers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Trail-byte ranges checked together with IsSjisLead, so that a double-byte character is removed
// as one pair.
bool IsSjisTrail(unsigned char c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC); }

}  // namespace

int64_t TypeIndexMax(int index) {
    // The six entries are the signed and unsigned limits of 8-, 16- and 32-bit integers; any other
    // index gives -1, as TypeIndexMin does.
    static const int64_t kMax[6] = {127, 255, 32767, 65535, 2147483647LL, 4294967295LL};
    return index >= 0 && index < 6 ? kMax[index] : -1;
}

int64_t TypeIndexMin(int index) {
    static const int64_t kMin[6] = {-128, 0, -32768, 0, -2147483647LL - 1, 0};
    return index >= 0 && index < 6 ? kMin[index] : -1;
}

int GetPrecision(double step) {
    // The integer part cut to int; a step beyond int has no decimals worth showing anyway.
    int32_t whole = std::fabs(step) < 2e9 ? (int32_t)step : 2000000000;
    const int digits = CountDigits(whole);
    // Ten decimals are printed, and the last non-zero one is searched from the tenth back to the
    // first.
    std::string text = FormatFixed(step, 10);
    size_t point = text.find('.');
    if (point == std::string::npos) return 0;
    int last = -1;
    for (int i = 9; i >= 0; i--) {
        if (point + 1 + i < text.size() && text[point + 1 + i] != '0') {
            last = i;
            break;
        }
    }
    if (last < 0) return 0;
    const int len = (int)point + 1 + last + 1;
    // len counts the characters up to the last non-zero decimal, so taking away the integer digits
    // and the point leaves the decimals: "12.5000000000" has len 4, and with two digits for 12 the
    // result is 1.
    const int p = len - digits - 1;
    return p < 0 ? 0 : p;
}

void CleanNumberText(std::string& text) {
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = (unsigned char)text[i];
        // A lead byte followed by a valid trail is dropped as a pair; a lead byte without one is
        // dropped alone by the last branch.
        if (IsSjisLead(c) && i + 1 < text.size() && IsSjisTrail((unsigned char)text[i + 1])) {
            text.erase(i, 2);
        } else if ((c == '-' && i == 0) || c == '.' || (c >= '0' && c <= '9')) {
            i++;
        } else {
            text.erase(i, 1);
        }
    }
}

// Each recognised double-byte code is turned into its ASCII digit, minus or point, and any other
// pair is skipped; 0x8250 to 0x8258 give '1' to '9'. Single bytes are dropped.
std::string FullWidthNumberChars(const char* bytes, int count) {
    std::string out;
    for (int i = 0; i < count;) {
        const unsigned char c = (unsigned char)bytes[i];
        if (IsSjisLead(c) && i + 1 < count) {
            const unsigned code = (unsigned)c << 8 | (unsigned char)bytes[i + 1];
            if (code >= 0x8250 && code <= 0x8258) out += (char)('1' + (code - 0x8250));
            else if (code == 0x824F) out += '0';
            else if (code == 0x817C) out += '-';
            else if (code == 0x8144) out += '.';
            i += 2;
        } else {
            i++;
        }
    }
    return out;
}

std::string FormatFixed(double value, int precision) {
    if (precision < 0) precision = 0;
    // The first snprintf only measures; the buffer gets one more byte for the terminator, which
    // resize then cuts off.
    int n = snprintf(nullptr, 0, "%.*f", precision, value);
    if (n <= 0) return "0";
    std::string s((size_t)n + 1, '\0');
    snprintf(s.data(), s.size(), "%.*f", precision, value);
    s.resize((size_t)n);
    return s;
}

template <class T>
T ParseEditValue(const char* raw, T min, int precision, EDITVAL_STATE& st) {
    constexpr int index = GetTypeIndex<T>();
    // Empty text stands for min when min is positive, else for 0, and is marked incomplete so the
    // edit's text is left alone.
    const T empty = min > 0 ? min : (T)0;
    if (!raw || !*raw) {
        st.strPending.clear();
        st.bIncomplete = 1;
        return empty;
    }
    std::string text = raw;
    // The text is cut to 1023 bytes before it is cleaned.
    if (text.size() > 1023) text.resize(1023);
    CleanNumberText(text);
    T value;
    if constexpr (index == 6 || index == 7) {
        const double d = strtod(text.c_str(), nullptr);
        // Floating values are rounded by printing them with the precision and reading them back;
        // the cleaned text is kept as the pending text.
        value = (T)strtod(FormatFixed(d, precision).c_str(), nullptr);
        st.strPending = text;
    } else {
        const long long n = strtoll(text.c_str(), nullptr, 10);
        st.strPending.clear();
        if (text == "-") st.strPending = "-";
        else if (!text.empty() && text[0] == '-' && strtoll(text.c_str() + 1, nullptr, 10) == n)
            st.strPending = "-" + std::to_string(n);
        // Out-of-range numbers saturate at the type's limit and drop the pending text: for the
        // 8-bit signed range, "300" gives 127.
        if (n > TypeIndexMax(index)) {
            value = GetTypeMax<T>(index);
            st.strPending.clear();
        } else if (n < TypeIndexMin(index)) {
            value = GetTypeMin<T>(index);
            st.strPending.clear();
        } else {
            value = (T)n;
        }
    }
    if (text.empty()) {
        st.bIncomplete = 1;
        return empty;
    }
    st.bIncomplete = 0;
    return value;
}

template <class T>
bool EditValueText(T& value, T min, T max, BOOL force, int precision, const EDITVAL_STATE& st, std::string& out) {
    bool clamped = false;
    // The value is clamped even when the text is incomplete; false then means the edit's text is
    // left as typed.
    if (value < min) {
        value = min;
        clamped = true;
    } else if (value > max) {
        value = max;
        clamped = true;
    }
    if (st.bIncomplete) return false;
    constexpr int index = GetTypeIndex<T>();
    if constexpr (index == 6 || index == 7) {
        // Floating text is reformatted only when forced or clamped; otherwise the pending text is
        // shown, and without one nothing changes.
        if (force || clamped) out = FormatFixed((double)value, precision);
        else if (!st.strPending.empty()) out = st.strPending;
        else return false;
    } else {
        // Integer text shows the pending "-" or "-0" unless forced.
        if (!force && !st.strPending.empty()) out = st.strPending;
        else out = std::to_string((long long)value);
    }
    return true;
}

template <class T>
T StepEditValue(T value, int delta, T step) {
    constexpr int index = GetTypeIndex<T>();
    if constexpr (index == 6 || index == 7) {
        return (T)(value + (double)delta * step);
    } else {
        // The sum is taken in long long and saturates at the type's limits; the floating branch
        // above is not limited.
        long long sum = (long long)value + (long long)delta * (long long)step;
        if (sum > TypeIndexMax(index)) return GetTypeMax<T>(index);
        if (sum < TypeIndexMin(index)) return GetTypeMin<T>(index);
        return (T)sum;
    }
}

// These explicit instantiations are the only ones that other files can link, one set for each of
// the six types listed below.
#define B4_EDITVAL_TYPE(T)                                                                                   \
    template T ParseEditValue<T>(const char*, T, int, EDITVAL_STATE&);                                      \
    template bool EditValueText<T>(T&, T, T, BOOL, int, const EDITVAL_STATE&, std::string&);                 \
    template T StepEditValue<T>(T, int, T);
B4_EDITVAL_TYPE(char)
B4_EDITVAL_TYPE(signed char)
B4_EDITVAL_TYPE(unsigned char)
B4_EDITVAL_TYPE(short)
B4_EDITVAL_TYPE(int)
B4_EDITVAL_TYPE(double)
#undef B4_EDITVAL_TYPE
