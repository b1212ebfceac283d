// The text rules of the editor's number edit: value types and their limits, the decimals of a
// step, cleaning and reading typed text, the text shown for a value, and the step of a click.
#pragma once
#include "common/types.h"

#include <cstdint>
#include <string>
#include <type_traits>

// 0 char, 1 unsigned char, 2 short, 3 unsigned short, 4 int, 5 unsigned int, 6 float,
// 7 double; -1 any other type.
template <class T>
constexpr int GetTypeIndex() {
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<U, char> || std::is_same_v<U, signed char>) return 0;
    else if constexpr (std::is_same_v<U, unsigned char>) return 1;
    else if constexpr (std::is_same_v<U, short>) return 2;
    else if constexpr (std::is_same_v<U, unsigned short>) return 3;
    else if constexpr (std::is_same_v<U, int>) return 4;
    else if constexpr (std::is_same_v<U, unsigned int>) return 5;
    else if constexpr (std::is_same_v<U, float>) return 6;
    else if constexpr (std::is_same_v<U, double>) return 7;
    else return -1;
}

// The limits of an integer type by index, as int64; -1 for the others.
int64_t TypeIndexMax(int index);
int64_t TypeIndexMin(int index);

template <class T>
T GetTypeMax(int index) { return (T)TypeIndexMax(index); }
template <class T>
T GetTypeMin(int index) { return (T)TypeIndexMin(index); }

// Decimals needed to show the step: 1 gives 0, 0.1 gives 1, 0.05 gives 2, 0.125 gives 3.
int GetPrecision(double step);

// Removes from typed text what cannot be part of a number: double-byte characters, a minus
// sign not in front, and every byte but digits and points.
void CleanNumberText(std::string& text);
// The full-width digits, minus sign and point of an input-method result as ASCII; every other
// character of the result is dropped.
std::string FullWidthNumberChars(const char* bytes, int count);
// value with the given decimals ("%.*f").
std::string FormatFixed(double value, int precision);

// The state a number edit keeps while the user types.
struct EDITVAL_STATE {
    int32_t bIncomplete = 0;  // the text is empty
    std::string strPending;   // shown instead of the formatted value while typing
};

// Reads the edit's text as the bound type. Empty text reads as min when min > 0, else 0, and
// marks the state incomplete. Integers beyond the type read as its limit; a lone "-" or a
// minus sign before zeros is kept as pending text; floating text is kept as typed.
template <class T>
T ParseEditValue(const char* raw, T min, int precision, EDITVAL_STATE& st);

// The text to show for value clamped to [min, max]; false when the text stays as it is.
template <class T>
bool EditValueText(T& value, T min, T max, BOOL force, int precision, const EDITVAL_STATE& st, std::string& out);

// value + delta * step without wrapping in T.
template <class T>
T StepEditValue(T value, int delta, T step);
