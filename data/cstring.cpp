// cString and option-text tables.
#include "data/cstring.h"

#include <cstdarg>
#include <cstdio>

// Implements the cString helpers and counts option tables. Set and Format both end in assign,
// Format by way of a 5120-byte stack buffer. Mid clamps its range in 64-bit arithmetic, and
// OptionCount stops at the first empty entry.
const char* cString::Set(const char* text) {
    if (!text) {
        clear();
        return nullptr;
    }
    std::string::assign(text);
    return c_str();
}

cString& cString::Format(const char* fmt, ...) {
    char buf[5120];
    va_list ap;
    va_start(ap, fmt);
    int n = vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    if (n < 0) buf[0] = 0;  // a conversion error leaves the buffer undefined
    Set(buf);
    return *this;
}

// On "abcdef", Mid(-2, 5) gives "abc" (the count becomes 3 from 0), Mid(2, -1) gives "cdef", and
// Mid(7, 1) gives an empty string.
cString cString::Mid(int start, int count) const {
    int64_t from = start, n = count;  // wide, so a negative start cannot overflow the count
    if (from < 0) {
        n += from;
        from = 0;
    }
    if ((uint64_t)from > size() || n == 0) return cString();
    if (n < 0 || (uint64_t)(from + n) > size()) return cString(substr((size_t)from));
    return cString(substr((size_t)from, (size_t)n));
}

int OptionCount(const cString* table) {
    int n = 0;
    while (!table[n].empty()) n++;
    return n;
}

// A null pointer also ends the table.
int OptionCount(const char* const* table) {
    int n = 0;
    while (table[n] && table[n][0]) n++;
    return n;
}
