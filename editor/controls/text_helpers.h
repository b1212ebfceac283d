// Numbers as fixed-width text, shared by the controls, the list boxes and the editors.
#pragma once
#include <cstdint>
#include <string>

// Decimal digits of the value without its sign: 1 to 10.
int CountDigits(uint32_t value);
int CountDigits(int32_t value);
int CountDigits(int16_t value);
// The decimal text of value, at least width digits (zero-padded or blank-padded), "-" before a
// negative value, "+" before another one when plus is set.
void IntToStr(std::string& out, int32_t value, int width, int zeroPad, int plus);
void IntToStr(std::string& out, int16_t value, int width, int zeroPad, int plus);
// The numbering of list and combo lines: zero-padded, no plus sign.
void IntToStrZero(std::string& out, int32_t value, int width);
void IntToStrZero(std::string& out, int16_t value, int width);
