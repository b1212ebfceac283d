// The string of the data model: a byte string (Shift-JIS, counted in bytes) with the few
// operations records and dialogs use; and the option-text tables built from it.
#pragma once
#include "common/types.h"

#include <string>

class cString : public std::string {
public:
    using std::string::string;
    cString() {}
    cString(const std::string& s) : std::string(s) {}
    cString(std::string&& s) : std::string(std::move(s)) {}

    // Assigns text; null assigns "" and returns null.
    const char* Set(const char* text);
    const char* Str() const { return c_str(); }
    bool IsEmpty() const { return empty(); }
    cString& Assign(const cString& other) { std::string::assign(other); return *this; }
    // Formats into a 5120-byte work buffer; a longer result is cut.
    cString& Format(const char* fmt, ...) B4_PRINTF(2, 3);
    // Bytes from start, at most count (negative count: to the end; negative start shortens).
    cString Mid(int start, int count) const;
};

// An option-text table: texts in value order, ended by one empty entry.
// Number of entries: the index of the first empty one.
int OptionCount(const cString* table);
int OptionCount(const char* const* table);
