/*
 * Defines the word tables shared by conditions and commands. Each table holds one more entry than
 * it has words, and VocabAt checks an index before reading.
 */
#include "editor/commands/cond_vocab.h"

const cString g_szCompare[7] = {"である", "でない", "以上", "以下", "より上", "より下", ""};
const cString g_szTruth[3] = {"なら", "でないなら", ""};
const cString g_szCharaVarLabel[9] = {"1 キャラ変数-1", "2 キャラ変数-2", "3 キャラ変数-3",
                                      "4 キャラ変数-4", "5 キャラ変数-5", "6 キャラ変数-6",
                                      "7 キャラ変数-7", "8 キャラ変数-8", ""};
const cString g_szArith[8] = {"＝", "＋", "－", "×", "÷", "÷ X の余り", "X ％", ""};

// Any index below 0 or at n and above gives "?".
const cString& VocabAt(const cString* table, int n, int i) {
    static const cString unknown("?");
    return i >= 0 && i < n ? table[i] : unknown;
}
