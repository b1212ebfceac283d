// Helpers this module uses that another part of the editor provides (text and number
// helpers); their stand-in bodies are in pending_edlists.cpp until they arrive.
#pragma once
#include <cstdint>
#include <string>

int CountDigits(int32_t value);
void IntToStrZero(std::string& out, int32_t value, int width);
int StrEqual(const std::string& a, const std::string& b);
