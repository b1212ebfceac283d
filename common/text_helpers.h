// Small text and number helpers of the editor's controls and lists: fixed-width decimal
// text, string tests, and stepping an index around a range.
#pragma once
#include "common/checked.h"

#include <cstdint>
#include <string>

// Decimal digits of the value without its sign: 1 to 10.
int CountDigits(uint32_t value);
int CountDigits(int32_t value);
int CountDigits(int16_t value);

// The decimal text of value padded to width (a smaller width never cuts digits): with zeroPad
// the padding is zeros, else leading zeros become blanks (the last digit stays). A negative
// value gets "-" in front, otherwise plus adds "+".
void IntToStr(std::string& out, int32_t value, int width, int zeroPad, int plus);
void IntToStr(std::string& out, int16_t value, int width, int zeroPad, int plus);
// The numbering of list and combo lines: zero-padded, no plus sign.
void IntToStrZero(std::string& out, int32_t value, int width);
void IntToStrZero(std::string& out, int16_t value, int width);

// Cuts the string at its first zero byte (after text was written into its storage) and
// returns the new length.
int StrLen(std::string& s);
int HasText(const std::string& s);
int StrEqual(const std::string& a, const std::string& b);
template <class S>
int StrVecContains(const cVector<S>& v, const std::string& s) {
    for (size_t i = 0; i < v.size(); i++)
        if (StrEqual(v[i], s)) return 1;
    return 0;
}

// value + step, wrapped to max below min and to min above max; stored and returned.
int StepWrap(int* value, int step, int min, int max);
