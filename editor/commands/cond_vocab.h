// The vocabulary that condition dialogs, command dialogs, summaries and the world event dialog
// share. Each table ends with an empty string.
#pragma once
#include "data/cstring.h"

extern const cString g_szCompare[7];        // "である" … "より下"
extern const cString g_szTruth[3];          // "なら", "でないなら"
extern const cString g_szCharaVarLabel[9];  // "1 キャラ変数-1" … "8 キャラ変数-8"
extern const cString g_szArith[8];          // "＝" … "X ％"

// Entry `i` of a table of `n` strings, or "?" when `i` is outside it (a stored value from a file).
const cString& VocabAt(const cString* table, int n, int i);
