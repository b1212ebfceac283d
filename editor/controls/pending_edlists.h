// Helpers this module uses that another part of the editor provides; their stand-in bodies
// are in pending_edlists.cpp until they arrive.
#pragma once
#include <string>

int StrEqual(const std::string& a, const std::string& b);
