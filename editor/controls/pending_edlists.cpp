// Stand-ins until the editor's text helpers are on the main line.
#include "editor/controls/pending_edlists.h"

#include <cstring>

// ED-SHELL's (text and number helpers).
int StrEqual(const std::string& a, const std::string& b) { return strcmp(a.c_str(), b.c_str()) == 0 ? 1 : 0; }
