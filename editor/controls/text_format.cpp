// Appended formatted text and plain decimal text.
#include "editor/controls/text_format.h"

#include <cstdarg>
#include <cstdio>

cString& AppendFormat(cString& out, const char* fmt, ...) {
    char buf[5120];
    va_list ap;
    va_start(ap, fmt);
    const int n = vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    if (n < 0) return out;  // a conversion error leaves the buffer undefined
    out.append(buf);
    return out;
}

cString& StrFromInt(cString& out, int value) {
    out.Format("%d", value);
    return out;
}
