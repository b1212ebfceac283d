// The words of the code language of the command コードの実行: the game runs a statement with
// them and the editor checks one before it stores it. Tables end with an empty string.
#pragma once
#include <string>

inline constexpr const char* g_szCodeFunction[] = {"rand", ""};
inline constexpr const char* g_szCodeOperator[] = {"=", "+", "-", "*", "/", "%", ""};
inline constexpr int g_nCodeOpLevel[] = {2, 1, 1, 0, 0, 0};  // level 0 is applied first
// Operators in the order of g_szCodeOperator.
enum eCodeOp { kCodeOpAssign, kCodeOpAdd, kCodeOpSub, kCodeOpMul, kCodeOpDiv, kCodeOpMod };
constexpr int kCodeOpLevels = 3;
inline constexpr const char* g_szCodeObject[] = {"my", "tg", "pl", "sys", ""};
inline constexpr const char* g_szCodeVarPrefix[] = {"C", "S", ""};
// Variable scopes in the order of g_szCodeVarPrefix.
enum eCodeVarScope { kCodeVarCommon, kCodeVarStage };
inline constexpr const char* g_szCodeMember[] = {
    "v1", "v2", "v3", "v4", "v5", "v6", "v7", "v8", "hp", "sp", "mhp", "msp",
    "cid", "z", "mark", "sight", "power", "imp", "def", "impd", "stop", "getsc", "",
};
inline constexpr const char* g_szCodeSysMember[] = {"time", "scrlx", "scrly", "score", "life", ""};
constexpr int kCodeOperators = 6, kCodeMembers = 22, kCodeSysMembers = 5;
static_assert(kCodeOpMod + 1 == kCodeOperators);

// Index of word in a table, -1 when it is not there.
inline int CodeWordIndex(const char* const* table, const std::string& word) {
    for (int i = 0; table[i][0]; i++)
        if (word == table[i]) return i;
    return -1;
}
