// cString and option-text tables.
#include "data/cstring.h"

#include <cstdarg>
#include <cstdio>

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
    vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    Set(buf);
    return *this;
}

cString cString::Mid(int start, int count) const {
    if (start < 0) {
        count += start;
        start = 0;
    }
    if ((size_t)start > size() || count == 0) return cString();
    if (count < 0 || (size_t)start + (size_t)count > size()) return cString(substr((size_t)start));
    return cString(substr((size_t)start, (size_t)count));
}

int OptionCount(const cString* table) {
    int n = 0;
    while (!table[n].empty()) n++;
    return n;
}

int OptionCount(const char* const* table) {
    int n = 0;
    while (table[n] && table[n][0]) n++;
    return n;
}
