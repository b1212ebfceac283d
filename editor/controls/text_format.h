// Text helpers of the editor's list lines and dialogs: formatted text appended to a string,
// and the plain decimal text of a number.
#pragma once
#include "common/types.h"
#include "data/cstring.h"

// Formats with printf rules into a 5120-byte buffer (a longer result is cut) and appends it.
// The format is always the caller's literal: text from data goes in as a "%s" argument.
cString& AppendFormat(cString& out, const char* fmt, ...) B4_PRINTF(2, 3);
// The decimal text of value: no width, no zero fill, no plus sign.
cString& StrFromInt(cString& out, int value);
