// Shift-JIS counting and edit-text limits.
#include "common/edit_text.h"
#include "common/sjis.h"

#include <algorithm>

namespace {

// Shift-JIS trail bytes are 0x40–0x7E and 0x80–0xFC.
bool IsTrail(unsigned char c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC); }

size_t Length(const std::string& s, bool doubleWidth) {
    // With doubleWidth the count is in characters (a two-byte pair counts once, LF not at all);
    // otherwise it is bytes.
    return doubleWidth ? (size_t)CountChars(s.c_str()) : s.size();
}

int Lines(const std::string& s) {
    // Lines are counted by LF: "a\r\nb" gives 2, an empty string 0.
    if (s.empty()) return 0;
    int n = 1;
    for (char c : s) n += c == '\n';
    return n;
}

// Cuts whole characters off the end while the text is longer than limit, at most cap times.
void CutToLength(std::string& s, int limit, int cap, bool doubleWidth) {
    // Each pass drops one whole character, one or two bytes, so a pair is never split; cap bounds
    // the passes.
    for (int removals = 0; removals < cap && Length(s, doubleWidth) > (size_t)limit; removals++)
        s.resize(LastCharStart(s));
}

}  // namespace

BOOL IsDBCSPair(const char* p) {
    return IsSjisLead((unsigned char)p[0]) && IsTrail((unsigned char)p[1]);
}

int CountChars(const char* text) {
    int n = 0;
    for (int i = 0; text[i];) {
        if (IsDBCSPair(text + i)) {
            n++;
            i += 2;
        } else {
            // Single bytes count one each except LF, so a CR LF break adds one.
            n += text[i] != '\n';
            i++;
        }
    }
    return n;
}

size_t LastCharStart(const std::string& text) {
    size_t last = 0;
    for (size_t i = 0; i < text.size();) {
        last = i;
        // The text is walked from the start because whether a byte begins a pair depends on the
        // bytes before it.
        i += IsDBCSPair(text.c_str() + i) ? 2 : 1;
    }
    return last;
}

void DropSplitChar(std::string& text) {
    if (text.empty()) return;
    size_t last = LastCharStart(text);
    // A final lone lead byte, with no trail byte after it, is removed.
    if (last == text.size() - 1 && IsSjisLead((unsigned char)text[last])) text.pop_back();
}

void ShapeEditText(std::string& text, int& start, int& end, const std::string& prev, const EDITSHAPE& s) {
    const int savedStart = start, savedEnd = end;
    // Lines are measured in characters with doubleWidth, which may take up to twice lineLen
    // removals.
    const int cap = s.doubleWidth ? 2 * s.lineLen : s.lineLen;
    // With neither limit set the text and caret are left as they are.
    if (s.lineCount <= 0 && s.lineLen <= 0) return;

    // A Backspace that joined two lines is refused when the line before the join is full.
    if (s.backspace && start == end && prev.size() == text.size() + 2 && Lines(text) < Lines(prev)) {
        std::string head = prev.substr(0, std::min((size_t)(end < 0 ? 0 : end), prev.size()));
        size_t cr = head.rfind('\r');
        // head becomes the caret's line in prev from its CR on; if that is already at the limit,
        // the join is undone by restoring prev.
        if (cr != std::string::npos) head = head.substr(cr);
        if (Length(head, s.doubleWidth) >= (size_t)s.lineLen) {
            text = prev;
            return;
        }
    }

    // Each line within the length limit; what is cut off starts the next line.
    size_t ls = 0;
    bool last = false;
    for (int n = 0; n < s.lineCount; n++) {
        size_t cr = text.find('\r', ls);
        size_t le = cr == std::string::npos ? text.size() : cr;
        std::string line = text.substr(ls, le - ls);
        if (Length(line, s.doubleWidth) > (size_t)s.lineLen) {
            std::string kept = line;
            CutToLength(kept, s.lineLen, cap, s.doubleWidth);
            if (kept.size() < line.size()) {
                // ins is where the line is cut; removed is the byte count of the overflow moved to
                // the next line.
                size_t ins = ls + kept.size(), removed = line.size() - kept.size();
                text.insert(ins, "\r\n");
                if (start >= (int)ins) start += 2;
                // Caret positions at or after the cut shift by the two inserted bytes.
                if (end >= (int)ins) end += 2;
                // Example, lineLen 3: "abcd\r\nef" becomes "abc\r\nd\r\nef", and removing the old
                // break after "d" gives "abc\r\ndef".
                size_t next = text.find('\r', ins + 2 + removed);
                if (next != std::string::npos) text.erase(next, 2);
            }
        }
        if (last) break;
        size_t nc = text.find('\r', ls);
        if (nc == std::string::npos) last = true;  // the last line is looked at once more
        else ls = std::min(nc + 2, text.size());
    }

    // Too many lines: prev is restored. On the initial pass it is only trimmed to one line length
    // and the caret is not touched; otherwise the caret returns to where it was.
    if (Lines(text) > s.lineCount) {
        text = prev;
        if (s.initialPass) {
            CutToLength(text, s.lineLen, cap, s.doubleWidth);
            return;
        }
        start = savedStart;
        end = savedEnd;
    }

    // Never leave the caret between CR and LF.
    int size = (int)text.size();
    // A caret on an LF is moved past it.
    if (start >= 0 && start < size && text[start] == '\n') start++;
    if (end >= 0 && end < size && text[end] == '\n') end++;
    // Both caret positions end within 0 and the text size.
    start = std::max(0, std::min(start, size));
    end = std::max(0, std::min(end, size));
}
