// Shift-JIS character counting and the re-shaping of a multi-line edit's text to its byte,
// line and line-length limits (the text arithmetic of the string edit control).
#pragma once
#include "common/types.h"

#include <string>

// The first byte is a lead byte and the second a trail byte (code page 932).
BOOL IsDBCSPair(const char* p);
// Characters up to the terminator: a pair counts 1, "\n" counts 0, any other byte 1.
int CountChars(const char* text);

// Index of the first byte of the last character of text (0 for an empty text).
size_t LastCharStart(const std::string& text);
// Cuts a trailing lone lead byte (left when a read cut a text inside a character).
void DropSplitChar(std::string& text);

// Limits and state of one string edit.
struct EDITSHAPE {
    int lineLen = 1024;       // characters (double width) or bytes per line
    int lineCount = 32;
    bool doubleWidth = false;
    bool initialPass = false;  // the text was set by the program, not typed
    bool backspace = false;    // Backspace is held
};

// Re-applies the limits to text after a change. prev is the text as last accepted, start and
// end the selection read from the control. Lines end at "\r\n"; the overflow of a line moves
// to the start of the next one; a change that leaves too many lines, or a Backspace that
// would join onto a full line, is undone. Never leaves half of a double-byte character.
void ShapeEditText(std::string& text, int& start, int& end, const std::string& prev, const EDITSHAPE& s);
