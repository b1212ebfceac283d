// The code language: parentheses and rand() are resolved into numbers in the text, then the
// flat statement is cut into tokens at blanks and reduced operator by operator, "*" "/" "%"
// first, then "+" "-", then "=". Arithmetic wraps in 32 bits without undefined behaviour.
#include "game/objects/code_lang.h"

#include "common/checked.h"
#include "common/log.h"
#include "common/message_box.h"
#include "data/code_words.h"
#include "game/objects/chara_base.h"
#include "game/objects/game_rand.h"
#include "game/objects/hero.h"
#include "game/objects/game_data.h"
#include "game/objects/play_data.h"
#include "game/objects/stage_context.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

// Raised by every failure through Fail. In this file only RunCode clears it, so a direct caller of
// ParseExpression or EvalExpression must clear it before testing it.
int g_bCodeError = 0;

namespace {

// Deeper nesting than any text the editor can store (100 bytes) is refused, so that a
// damaged text cannot exhaust the game thread's stack.
constexpr int kMaxNesting = 256;
constexpr int32_t kValueMin = -999999, kValueMax = 999999;

// The index found in g_szCodeObject is used directly as one of these, so this order must match
// that table.
enum { kObjMy = 0, kObjTarget = 1, kObjPlayer = 2, kObjSystem = 3, kObjCount = 4 };

// Character members in the order of g_szCodeMember: width, range (a max of INT32_MIN stands
// for the character's own maximum HP or SP).
struct MEMBERDEF {
    int32_t nWidth, nMin, nMax;
};
// Indices 0 to 7 are the eight character variables. HP and the later members follow in table
// order, up to kMemScore = 21.
enum {
    kMemVar1 = 0, kMemHp = 8, kMemSp, kMemMaxHp, kMemMaxSp, kMemCharaId, kMemZ, kMemMark, kMemSight,
    kMemPower, kMemImpact, kMemDefence, kMemImpactResist, kMemStop, kMemScore,
};
// As a maximum, this marker is replaced in MakeMember by the character's own maximum HP or SP.
constexpr int32_t kOwnMax = INT32_MIN;
const MEMBERDEF s_Member[] = {
    {4, -999999, 999999}, {4, -999999, 999999}, {4, -999999, 999999}, {4, -999999, 999999},
    {4, -999999, 999999}, {4, -999999, 999999}, {4, -999999, 999999}, {4, -999999, 999999},
    {4, 0, kOwnMax},      {4, 0, kOwnMax},      {4, 1, 999999},       {4, 1, 999999},
    {1, 0, 99},           {1, 0, 7},            {2, 0, 119},          {1, 0, 40},
    {4, -999999, 999999}, {1, -20, 20},         {4, 0, 999999},       {1, 0, 20},
    {2, 0, 200},          {4, -999999, 999999},
};
constexpr int kMemberCount = kCodeMembers;
// The asserts tie the range table, the enum and the word table's count together, so a member added
// to only one of them stops the build.
static_assert(std::size(s_Member) == kMemberCount && kMemScore + 1 == kMemberCount);

// System members in the order of g_szCodeSysMember: range.
struct SYSMEMBERDEF {
    int32_t nMin, nMax;
};
enum { kSysTime = 0, kSysScrollX = 1, kSysScrollY = 2, kSysScore = 3, kSysLife = 4, kSysCount = 5 };
const SYSMEMBERDEF s_SysMember[] = {{0, 999}, {-480, 480}, {-480, 480}, {0, 999999}, {0, 99}};
static_assert(std::size(s_SysMember) == kSysCount && kSysCount == kCodeSysMembers);

int Find(const char* const* table, const std::string& s) { return CodeWordIndex(table, s); }
int FindMember(const std::string& s) { return CodeWordIndex(g_szCodeMember, s); }
int FindSysMember(const std::string& s) { return CodeWordIndex(g_szCodeSysMember, s); }

// The decimal value of the leading digits (an optional sign first), held in 32 bits.
int32_t DecimalValue(const char* p) {
    bool neg = false;
    if (*p == '+' || *p == '-') neg = *p++ == '-';
    int64_t v = 0;
    for (; *p >= '0' && *p <= '9'; p++) {
        v = v * 10 + (*p - '0');
        if (v > (int64_t)INT32_MAX + 1) v = (int64_t)INT32_MAX + 1;
    }
    if (neg) v = -v;
    if (v > INT32_MAX) v = INT32_MAX;
    return (int32_t)v;
}

int32_t Clamp(int32_t v, int32_t lo, int32_t hi) {
    if (v < lo) v = lo;
    if (v > hi) v = hi;
    return v;
}

// Keeps the low 32 bits, so 2147483647 + 1 becomes -2147483648.
int32_t Wrap(int64_t v) { return (int32_t)(uint32_t)(uint64_t)v; }

// Widths 1 and 2 read a signed byte or short with sign extension; any other width reads 32 bits.
// The width given must be the size of the field at p.
int32_t ReadLoc(const void* p, int nWidth) {
    switch (nWidth) {
    case 1: return *(const int8_t*)p;
    case 2: return *(const int16_t*)p;
    default: return *(const int32_t*)p;
    }
}

// Narrow writes keep only the low bits. Assignments are clamped to the member's range first, so
// the 1-byte members' ranges fit.
void WriteLoc(void* p, int nWidth, int32_t v) {
    switch (nWidth) {
    case 1: *(int8_t*)p = (int8_t)v; break;
    case 2: *(int16_t*)p = (int16_t)v; break;
    default: *(int32_t*)p = v; break;
    }
}

// Every error path returns through here, so the flag is raised and 0 becomes the result.
int32_t Fail() {
    g_bCodeError = 1;
    return 0;
}

void* MemberLoc(cCharaBase& c, int m) {
    // Variables 0 to 7 map to m_vCharaVar entries 1 to 8; entry 0 is never reached from here.
    if (m >= kMemVar1 && m < kMemHp) return &CheckedAt(c.m_vCharaVar, m - kMemVar1 + 1);
    switch (m) {
    case kMemHp: return &c.m_nHp;
    case kMemSp: return &c.m_nSp;
    case kMemMaxHp: return &c.m_Def.m_nHP;
    case kMemMaxSp: return &c.m_Def.m_nSP;
    case kMemCharaId: return &c.m_Def.m_nCharaId;
    case kMemZ: return &c.m_Def.m_nZ;
    case kMemMark: return &c.m_Def.m_nMark;
    case kMemSight: return &c.m_Def.m_nSightRange;
    case kMemPower: return &c.m_Def.m_nRamPower;
    case kMemImpact: return &c.m_Def.m_nRamImpact;
    case kMemDefence: return &c.m_Def.m_nDefence;
    case kMemImpactResist: return &c.m_Def.m_nImpactResist;
    case kMemStop: return &c.m_Def.m_nStopEase;
    case kMemScore: return &c.m_Def.m_nScore;
    default: return nullptr;
    }
}

// A character member token; false after an error.
bool MakeMember(CODETOKEN& t, cCharaBase* c, int m) {
    if (m < 0 || m >= kMemberCount) {
        DebugErrorBoxf("ステータスの識別エラー（未定義？）");
        return false;
    }
    const MEMBERDEF& d = s_Member[m];
    t.nKind = kTokenMember;
    t.nMember = m;
    t.lpChara = c;
    t.nWidth = d.nWidth;
    t.lpLoc = MemberLoc(*c, m);
    t.nValue = ReadLoc(t.lpLoc, t.nWidth);
    t.nMin = d.nMin;
    t.nMax = d.nMax;
    if (m == kMemHp) t.nMax = c->m_Def.m_nHP;
    if (m == kMemSp) t.nMax = c->m_Def.m_nSP;
    return true;
}

bool MakeSysMember(CODETOKEN& t, int m) {
    // Without a stage context no system member can be read, so the token fails. Any index past
    // kSysScore reaches lives.
    if (!g_lpStageContext) return false;
    if (m < 0 || m >= kSysCount) {
        DebugErrorBoxf("ステータスの識別エラー（未定義？）");
        return false;
    }
    t.nKind = kTokenSysMember;
    t.nMember = m;
    t.nWidth = 4;
    t.nMin = s_SysMember[m].nMin;
    t.nMax = s_SysMember[m].nMax;
    switch (m) {
    case kSysTime: t.lpLoc = &g_lpStageContext->TimeLeft(); break;
    case kSysScrollX: t.lpLoc = &g_StageData.m_nAutoScrollSpeedX; break;
    case kSysScrollY: t.lpLoc = &g_StageData.m_nAutoScrollSpeedY; break;
    case kSysScore: t.lpLoc = &g_Play.m_nScore; break;
    default: t.lpLoc = &g_Play.m_nLives; break;
    }
    t.nValue = ReadLoc(t.lpLoc, 4);
    if (m == kSysLife && t.nValue == kUnlimitedLives) {
        // Unlimited lives read 0 and can only be assigned unlimited again.
        t.nValue = 0;
        t.nMin = t.nMax = kUnlimitedLives;
    }
    return true;
}

bool MakeVariable(CODETOKEN& t, int nPrefix, const char* szNumber) {
    // The digits after the one-character prefix give the index. Stage variables also need a stage
    // context.
    const int n = DecimalValue(szNumber);
    t.nKind = kTokenVariable;
    t.nWidth = 4;
    switch (nPrefix) {
    case kCodeVarCommon: t.lpLoc = &g_Play.m_vCommonVars.CheckedAt(n); break;
    case kCodeVarStage:
        if (!g_lpStageContext) return false;
        t.lpLoc = &CheckedAt(g_lpStageContext->StageVars(), n);
        break;
    default: DebugErrorBoxf("変数の識別エラー（未定義？）"); return false;
    }
    t.nValue = ReadLoc(t.lpLoc, 4);
    return true;
}

// After an assignment to a member: what depends on the new value follows it.
void AfterAssign(const CODETOKEN& t, cCharaBase* lpRunning) {
    // A new scroll speed is handed to the scroll objects at once, together with the stage's
    // auto-scroll flags.
    if (t.nKind == kTokenSysMember) {
        if (t.nMember == kSysScrollX) g_lpStageContext->ScrollX().SetAutoSpeed(g_StageData.m_bAutoScrollX, g_StageData.m_nAutoScrollSpeedX);
        if (t.nMember == kSysScrollY) g_lpStageContext->ScrollY().SetAutoSpeed(g_StageData.m_bAutoScrollY, g_StageData.m_nAutoScrollSpeedY);
        return;
    }
    if (t.nKind != kTokenMember) return;
    cCharaBase& c = *t.lpChara;
    switch (t.nMember) {
    case kMemHp:
        // HP falling below 1 on a character other than the running one raises the stage's CheckHp
        // flag.
        if (&c != lpRunning && c.m_nHp < 1 && g_lpStageContext) g_lpStageContext->CheckHp() = 1;
        break;
    // Lowering a maximum pulls the current value down to it, and never below 1.
    case kMemMaxHp: c.m_nHp = Clamp(c.m_nHp, 1, c.m_Def.m_nHP); break;
    case kMemMaxSp: c.m_nSp = Clamp(c.m_nSp, 1, c.m_Def.m_nSP); break;
    case kMemSight:
        // Only the player's character sees through a sight mask.
        if (c.m_nOperation == 0) {
            // Example: a sight range of 5 gives a radius of 80, and the mask is rebuilt.
            c.m_nSightRadius = (uint8_t)c.m_Def.m_nSightRange * 16;
            if (g_lpStageContext) g_lpStageContext->MakeSightMask(&g_Surface[SF_SIGHT_MASK], &g_Surface[SF_SIGHT_DISC]);
        }
        break;
    default: break;
    }
}

// One operation on two operands; false after an error.
bool Operate(const CODETOKEN& l, int op, const CODETOKEN& r, const std::string& text, cCharaBase* lpRunning,
             int32_t& out) {
    const int64_t a = l.nValue, b = r.nValue;
    switch (op) {
    case kCodeOpAssign:
        if (!l.lpLoc) return false;  // a constant or a result has no place to write to
        // Assignment stores the clamped value and yields it. Assigning 150 to HP with a maximum of
        // 100 stores 100 and yields 100.
        out = Clamp(r.nValue, l.nMin, l.nMax);
        WriteLoc(l.lpLoc, l.nWidth, out);
        AfterAssign(l, lpRunning);
        return true;
    case kCodeOpAdd: out = Wrap(a + b); return true;
    case kCodeOpSub: out = Wrap(a - b); return true;
    // Operands are 64-bit, so a product is exact before it wraps. 100000 * 100000 = 10^10 wraps to
    // 1410065408.
    case kCodeOpMul: out = Wrap(a * b); return true;
    case kCodeOpDiv:
    case kCodeOpMod:
        if (b == 0) {
            ErrorBoxf("0除算が行われました！(%s)", text.c_str());
            return false;
        }
        // In 64 bits the smallest value divided by -1 does not trap; narrowing wraps it.
        out = Wrap(op == kCodeOpDiv ? a / b : a % b);
        return true;
    default: DebugErrorBoxf("演算子のエラー（未定義？）"); return false;
    }
}

int32_t Parse(const std::string& text, cCharaBase* lpChara, int nDepth);

// The arguments of a call from behind its "(": each ended by "," or ")" at depth 0. pos is
// left on the closing ")"; false when the text ends first.
bool ReadArguments(const std::string& w, size_t& pos, cCharaBase* lpChara, int nDepth, std::vector<int32_t>& args) {
    std::string arg;
    int depth = 0;
    for (; pos < w.size(); pos++) {
        const char c = w[pos];
        if (depth == 0 && (c == ',' || c == ')')) {
            if (!arg.empty()) args.push_back(Parse(arg, lpChara, nDepth + 1));
            arg.clear();
            if (c == ')') return true;
            continue;
        }
        if (c == '(') depth++;
        if (c == ')') depth--;
        arg += c;
    }
    return false;
}

// Each parenthesised group is replaced by its value as decimal text before EvalExpression sees the
// flat text. "a = (2 + 3) * 4" becomes "a = 5 * 4".
int32_t Parse(const std::string& text, cCharaBase* lpChara, int nDepth) {
    if (text.size() > (size_t)kCodeTextMax || nDepth > kMaxNesting) return Fail();
    std::string w = text;
    size_t p = 0;  // start of the current word
    for (size_t i = 0; i < w.size();) {
        if (w[i] == ' ') {
            p = ++i;
            continue;
        }
        if (w[i] != '(') {
            i++;
            continue;
        }
        size_t close = i + 1;
        for (int n = 1; close < w.size(); close++) {
            if (w[close] == '(') n++;
            if (w[close] == ')' && --n == 0) break;
        }
        if (close >= w.size()) {
            ErrorBoxf("\")\"が見つかりません！");
            return Fail();
        }
        int32_t value;
        size_t end;
        // A '(' at the start of a word opens a plain group; after other characters, it makes a
        // call of the word before it.
        if (i == p) {
            value = Parse(w.substr(i + 1, close - i - 1), lpChara, nDepth + 1);
            end = close;
        } else {
            const std::string name = w.substr(p, i - p);
            // Only the word at index 0 of g_szCodeFunction is called. For any other word the scan
            // moves on inside its parentheses, so groups within them are still resolved.
            if (Find(g_szCodeFunction, name) != 0) {
                i++;  // not a function: the parentheses stay part of the word
                continue;
            }
            std::vector<int32_t> args;
            end = i + 1;
            if (!ReadArguments(w, end, lpChara, nDepth, args)) {
                ErrorBoxf("関数 %s で\")\"が見つかりません！", name.c_str());
                return Fail();
            }
            if (args.size() != 2) {
                ErrorBoxf("関数 %s の引数が不正です！", name.c_str());
                return Fail();
            }
            // The bounds may come in either order, and the span is computed in 64 bits. rand(5, 2)
            // draws 2 + GameRand() % 4.
            const int64_t lo = std::min(args[0], args[1]), hi = std::max(args[0], args[1]);
            value = (int32_t)(lo + GameRand() % (hi - lo + 1));
        }
        // The text from the word start through the ')' is replaced by the value, and scanning
        // resumes at the word start. Replacements can lengthen the text, hence the length check.
        w = w.substr(0, p) + std::to_string(value) + w.substr(end + 1);
        if (w.size() > (size_t)kCodeTextMax) return Fail();
        i = p;
    }
    return EvalExpression(w.c_str(), lpChara);
}

}  // namespace

int StrLength(std::string& s) {
    // Cuts the string in place at its first NUL, so later uses see the same length: "ab\0cd"
    // becomes "ab", length 2.
    const size_t z = s.find('\0');
    if (z != std::string::npos) s.resize(z);
    return (int)s.size();
}

std::string StrMid(const std::string& s, int nStart, int nCount) {
    // A negative start shortens a given count by the part before the string, and count -1 means to
    // the end. Start -2 with count 5 on "abcdef" gives "abc". A start past the end, or a count of
    // 0, gives an empty string.
    const int64_t len = (int64_t)s.size();
    int64_t start = nStart, count = nCount;
    if (start < 0) {
        if (count != -1) count += start;
        start = 0;
    }
    if (start >= len || count == 0) return std::string();
    if (count < 0 || start + count > len) count = len - start;
    return s.substr((size_t)start, (size_t)count);
}

int32_t ParseExpression(const char* szText, cCharaBase* lpChara) {
    // Null text yields 0 and leaves the error flag alone; oversized text is logged and fails.
    if (!szText) return 0;
    if (strlen(szText) > (size_t)kCodeTextMax) {
        ReportLog("A code text of more than %d bytes was refused.", kCodeTextMax);
        return Fail();
    }
    return Parse(szText, lpChara, 0);
}

int32_t EvalExpression(const char* szText, cCharaBase* lpChara) {
    if (!szText) return 0;
    const std::string text = szText;
    if (text.size() > (size_t)kCodeTextMax) return Fail();

    std::vector<CODETOKEN> toks;
    std::string tok;
    int obj = kObjMy;
    bool completed = false;  // a token was completed since the start or the last "."
    // The loop runs one step past the end with c = 0, so the last token is completed as if a blank
    // ended it.
    for (size_t i = 0; i <= text.size(); i++) {
        const char c = i < text.size() ? text[i] : 0;
        if (c == '.') {
            const int o = Find(g_szCodeObject, tok);
            if (o >= 0) {
                obj = o;
            } else if (!completed) {
                ErrorBoxf("オブジェクト \"%s.\" が認識できません！", tok.c_str());
                return Fail();
            }
            tok.clear();
            completed = false;
            continue;
        }
        if (c != ' ' && c != 0) {
            tok += c;
            continue;
        }
        if (tok.empty()) continue;

        CODETOKEN t;
        const int op = Find(g_szCodeOperator, tok);
        if (op >= 0) {
            t.nKind = kTokenOperator;
            t.nOp = op;
        } else {
            cCharaBase* who = nullptr;
            switch (obj) {
            case kObjMy:
                if (!lpChara) return Fail();
                who = lpChara;
                break;
            case kObjTarget:
                if (!lpChara || !lpChara->m_lpTarget) return Fail();
                who = lpChara->m_lpTarget;
                break;
            case kObjPlayer: who = &Player.CheckedAt(0); break;
            case kObjSystem: break;
            default: ErrorBoxf("オブジェクトの設定エラー!"); return Fail();
            }
            // A first character that is a variable prefix makes a variable. Otherwise a member
            // name is tried, then a system member name, and anything else is read as a number, so
            // an unknown word such as "abc" counts as 0.
            const int var = Find(g_szCodeVarPrefix, tok.substr(0, 1));
            const int mem = var < 0 ? FindMember(tok) : -1;
            const int sys = var < 0 && mem < 0 ? FindSysMember(tok) : -1;
            if (var >= 0) {
                if (!MakeVariable(t, var, tok.c_str() + 1)) return Fail();
            } else if (mem >= 0) {
                if (!who) return Fail();  // sys. has no character statuses
                if (!MakeMember(t, who, mem)) return Fail();
            } else if (sys >= 0) {
                if (!MakeSysMember(t, sys)) return Fail();
            } else {
                t.nValue = DecimalValue(tok.c_str());
            }
        }
        toks.push_back(t);
        tok.clear();
        // The object goes back to the running character after every token. In "target.hp = hp" the
        // right-hand hp is the running character's own.
        obj = kObjMy;
        completed = true;
    }

    bool operated = false;
    int32_t result = 0;
    // Levels are reduced in order, and within a level the leftmost operator goes first. With the
    // file's levels, "10 - 3 - 2" is (10 - 3) - 2 = 5 and "a = 2 + 3 * 4" stores 14.
    for (int level = 0; level < kCodeOpLevels; level++) {
        for (;;) {
            int i = 0;
            while (i < (int)toks.size() && !(toks[(size_t)i].nKind == kTokenOperator && g_nCodeOpLevel[toks[(size_t)i].nOp] == level)) i++;
            if (i == (int)toks.size()) break;
            // A missing operand is an indexing error: token 0 stands in.
            const CODETOKEN l = CheckedAt(toks, i - 1), r = CheckedAt(toks, i + 1);
            // Two operators in a row fail the statement.
            if (l.nKind == kTokenOperator || r.nKind == kTokenOperator) return Fail();
            if (toks[(size_t)i].nOp < 0 || toks[(size_t)i].nOp >= kCodeOperators) {
                DebugErrorBoxf("演算子のエラー（未定義？）");
                return Fail();
            }
            if (!Operate(l, toks[(size_t)i].nOp, r, text, lpChara, result)) return Fail();
            operated = true;
            CODETOKEN res;
            res.nValue = result;
            const int lo = i > 0 ? i - 1 : i, hi = i + 1 < (int)toks.size() ? i + 1 : i;
            // The operator and its operands collapse into one value token at the left operand's
            // place, and the search for that level starts over.
            toks.erase(toks.begin() + lo, toks.begin() + hi + 1);
            toks.insert(toks.begin() + lo, res);
        }
    }
    // With no operator, the last token's value is the result: "5 7" gives 7.
    if (operated) return result;
    return toks.empty() ? 0 : toks.back().nValue;
}

int RunCode(const char* szText, cCharaBase* lpChara) {
    // HP and SP are taken before parsing, so a gauge starts only on a real change, by the
    // difference clamped to int. HP going from 80 to 50 starts the HP gauge with -30. After an
    // error no gauge starts, 0 is returned, and writes made before the error stay.
    const int32_t hp = lpChara ? lpChara->m_nHp : 0, sp = lpChara ? lpChara->m_nSp : 0;
    g_bCodeError = 0;
    ParseExpression(szText, lpChara);
    if (g_bCodeError) return 0;
    if (lpChara) {
        auto change = [](int32_t now, int32_t was) { return (int)std::max<int64_t>(INT32_MIN, std::min<int64_t>(INT32_MAX, (int64_t)now - was)); };
        if (lpChara->m_nHp != hp) lpChara->StartHpGauge(change(lpChara->m_nHp, hp));
        if (lpChara->m_nSp != sp) lpChara->StartSpGauge(change(lpChara->m_nSp, sp));
    }
    return 1;
}
