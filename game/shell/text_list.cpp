// Measuring and building the menu text lists.
#include "game/shell/text_list.h"

#include "common/edit_text.h"

int StringListWidth(const cVector<cString>& terms, int nFirst, int nCount, int bFramed) {
    int w = 0;
    for (int i = 0; i < nCount; i++) {
        // Double-byte characters count one each, and terms are reached through the checked access.
        int n = CountChars(terms.CheckedAt(nFirst + i).Str());
        if (n > w) w = n;
    }
    // The extra column holds the leading blank that StringListText puts before framed terms:
    // widest 5 framed gives 6.
    return bFramed ? w + 1 : w;
}

std::string StringListText(const cVector<cString>& terms, int nFirst, int nCount, int bFramed) {
    std::string text;
    for (int i = 0; i < nCount; i++) {
        if (bFramed) text += ' ';
        text += terms.CheckedAt(nFirst + i);
        // Every term ends with a line feed, the last one too.
        text += '\n';
    }
    return text;
}
