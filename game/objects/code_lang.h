// The code language of the command コードの実行: one statement of integer arithmetic that reads
// and assigns character statuses, system values and variables ("hp = hp + 10").
#pragma once
#include <cstdint>
#include <string>

class cCharaBase;

// What a token is; a result of an operation is a constant.
enum eCodeTokenKind { kTokenConstant, kTokenVariable, kTokenMember, kTokenSysMember, kTokenOperator };

// One token of a statement.
struct CODETOKEN {
    int32_t nKind = kTokenConstant;  // an eCodeTokenKind
    int32_t nValue = 0;
    void* lpLoc = nullptr;     // what an assignment writes (none for constants and results)
    int32_t nWidth = 4;        // bytes: 1, 2 or 4
    int32_t nMin = -999999, nMax = 999999;
    int32_t nMember = 0;       // index in its member table
    int32_t nOp = 0;           // an eCodeOp
    cCharaBase* lpChara = nullptr;  // the character a member belongs to
};

// Set by every error of the language; RunCode clears it.
extern int g_bCodeError;
// Bytes a working copy of a text holds; a longer text is refused.
constexpr int kCodeTextMax = 5119;

// Runs one statement for the character; 1 on success, 0 when an error was reported. The
// running character's HP and SP gauges show what the statement changed.
int RunCode(const char* szText, cCharaBase* lpChara);
// Resolves parentheses and rand(), then evaluates the flat text.
int32_t ParseExpression(const char* szText, cCharaBase* lpChara);
// Tokenizes and evaluates one flat statement.
int32_t EvalExpression(const char* szText, cCharaBase* lpChara);

// Cuts the string at its first zero byte; its length.
int StrLength(std::string& s);
// count bytes from start; -1 or a count past the end: to the end; a negative start shortens
// the count and starts at 0.
std::string StrMid(const std::string& s, int nStart, int nCount);
