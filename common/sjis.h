// Shift-JIS (code page 932) byte classes, for walking texts forward without splitting a character.
#pragma once

inline bool IsSjisLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Calls f(index) for every byte of text that is a single-byte character or a lead byte,
// i.e. every character start; a lead byte at the end of the text stands alone.
template <class F>
inline void ForEachSjisChar(const char* text, F f) {
    for (int i = 0; text[i];) {
        f(i);
        i += (IsSjisLead((unsigned char)text[i]) && text[i + 1]) ? 2 : 1;
    }
}

// Index of the last byte c that is a whole character (not a trail byte), or -1.
inline int SjisFindLast(const char* text, char c) {
    int found = -1;
    ForEachSjisChar(text, [&](int i) { if (text[i] == c) found = i; });
    return found;
}
