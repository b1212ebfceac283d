// The code-language checker. It shares the language's words with the game's interpreter
// (data/code_words.h) but not its evaluation: the game runs a statement on live objects with
// 32-bit wrapping and lets unknown words pass as numbers, while here unknown words, overflow
// and statements without an operand are errors.
//
// Variables and members have no value while checking: they and everything computed from them
// are "unknown", so that `C1 = 10 / (C2 - 1)` passes while `C1 = 10 / (5 - 5)` does not. A group
// or call whose value is unknown is put back into the text as kUnknown.
#include "editor/commands/code_check.h"

#include "common/message_box.h"
#include "data/code_words.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr size_t kTextMax = 5119;  // as the game's working copy
constexpr int kMaxNesting = 256;
constexpr char kUnknown = '\x01';
constexpr int64_t kVarMin = -999999, kVarMax = 999999;
constexpr int64_t kMemberMin = 0, kMemberMax = INT32_MAX;


struct VALUE {
    int64_t n = 0;
    bool bKnown = true;
};

struct TOKEN {
    int nOp = -1;  // an operator: its eCodeOp
    VALUE v;
    bool bAssignable = false;
    int64_t nMin = 0, nMax = 0;
};

// Text as the user sees it: unknown values read "?".
std::string Shown(std::string s) {
    std::replace(s.begin(), s.end(), kUnknown, '?');
    return s;
}

bool InInt32(int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; }

class cCodeChecker {
public:
    int m_nErrors = 0;

    VALUE ParseExpression(const std::string& text, int depth);
    VALUE EvalExpression(const std::string& text);

private:
    VALUE Fail() {
        m_nErrors++;
        return VALUE{};
    }
    VALUE FailMalformed(const std::string& text) {
        ErrorBoxf("式が正しくありません！(%s)", Shown(text).c_str());
        return Fail();
    }
    bool ReadArguments(const std::string& w, size_t& pos, int depth, std::vector<VALUE>& args);
    bool Classify(const std::string& tok, TOKEN& t);
    bool Operate(const TOKEN& l, int op, const TOKEN& r, const std::string& text, VALUE& out);
};

// The arguments of a call from behind its "(": each ended by "," or ")" at depth 0; empty ones
// are skipped. pos is left on the closing ")"; false when the text ends first.
bool cCodeChecker::ReadArguments(const std::string& w, size_t& pos, int depth, std::vector<VALUE>& args) {
    std::string arg;
    int nest = 0;
    for (; pos < w.size(); pos++) {
        const char c = w[pos];
        if (nest == 0 && (c == ',' || c == ')')) {
            if (!arg.empty()) args.push_back(ParseExpression(arg, depth + 1));
            arg.clear();
            if (c == ')') return true;
            continue;
        }
        if (c == '(') nest++;
        if (c == ')') nest--;
        arg += c;
    }
    return false;
}

VALUE cCodeChecker::ParseExpression(const std::string& text, int depth) {
    if (text.size() > kTextMax || depth > kMaxNesting) return FailMalformed(text.substr(0, 64));
    std::string w = text;
    size_t p = 0;  // start of the current token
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
        VALUE v;
        size_t end;
        if (i == p) {
            v = ParseExpression(w.substr(i + 1, close - i - 1), depth + 1);
            end = close;
        } else {
            const std::string name = w.substr(p, i - p);
            if (CodeWordIndex(g_szCodeFunction, name) < 0) {
                i++;  // not a function: the parentheses stay part of the token
                continue;
            }
            std::vector<VALUE> args;
            end = i + 1;
            if (!ReadArguments(w, end, depth, args)) {
                ErrorBoxf("関数 %s で\")\"が見つかりません！", name.c_str());
                return Fail();
            }
            if (args.size() != 2) {
                ErrorBoxf("関数 %s の引数が不正です！", name.c_str());
                return Fail();
            }
            const int64_t lo = std::min(args[0].n, args[1].n), hi = std::max(args[0].n, args[1].n);
            // Both within 32 bits, so the range fits in 64; a draw is known only without choice.
            v.n = lo + (int64_t)std::rand() % (hi - lo + 1);
            v.bKnown = args[0].bKnown && args[1].bKnown && lo == hi;
        }
        w = w.substr(0, p) + (v.bKnown ? std::to_string(v.n) : std::string(1, kUnknown)) + w.substr(end + 1);
        if (w.size() > kTextMax) return FailMalformed(w.substr(0, 64));
        i = p;
    }
    return EvalExpression(w);
}

bool cCodeChecker::Classify(const std::string& tok, TOKEN& t) {
    t.nOp = CodeWordIndex(g_szCodeOperator, tok);
    if (t.nOp >= 0) return true;
    if (CodeWordIndex(g_szCodeVarPrefix, tok.substr(0, 1)) >= 0) {
        t.v.bKnown = false;
        t.bAssignable = true;
        t.nMin = kVarMin;
        t.nMax = kVarMax;
        return true;
    }
    if (CodeWordIndex(g_szCodeMember, tok) >= 0 || CodeWordIndex(g_szCodeSysMember, tok) >= 0) {
        t.v.bKnown = false;
        t.bAssignable = true;
        t.nMin = kMemberMin;
        t.nMax = kMemberMax;
        return true;
    }
    // A number, or a group whose value is unknown followed by digits.
    size_t k = 0;
    bool neg = false;
    if (tok[0] == kUnknown) {
        t.v.bKnown = false;
        k = 1;
    } else if (tok[0] == '-' || tok[0] == '+') {
        neg = tok[0] == '-';
        k = 1;
    }
    int64_t v = 0;
    for (size_t j = k; j < tok.size(); j++) {
        if (tok[j] < '0' || tok[j] > '9') {
            ErrorBoxf("定数 \"%s\" が認識できません！", Shown(tok).c_str());
            return false;
        }
        v = std::min<int64_t>(v * 10 + (tok[j] - '0'), (int64_t)INT32_MAX + 1);
    }
    t.v.n = neg ? -v : v;
    return true;
}

bool cCodeChecker::Operate(const TOKEN& l, int op, const TOKEN& r, const std::string& text, VALUE& out) {
    const bool known = l.v.bKnown && r.v.bKnown;
    out.bKnown = known;
    switch (op) {
    case kCodeOpAssign:
        if (!l.bAssignable) {
            FailMalformed(text);
            return false;
        }
        out.bKnown = r.v.bKnown;
        out.n = std::clamp(r.v.n, l.nMin, l.nMax);
        return true;
    case kCodeOpAdd: out.n = l.v.n + r.v.n; break;
    case kCodeOpSub: out.n = l.v.n - r.v.n; break;
    case kCodeOpMul: out.n = l.v.n * r.v.n; break;  // both within 32 bits: no 64-bit overflow
    default:  // kCodeOpDiv, kCodeOpMod
        if (r.v.bKnown && r.v.n == 0) {
            ErrorBoxf("0除算が行われました！(%s)", Shown(text).c_str());
            Fail();
            return false;
        }
        if (!known) {
            out.n = 0;
            return true;
        }
        out.n = op == kCodeOpDiv ? l.v.n / r.v.n : l.v.n % r.v.n;
        break;
    }
    if (known && !InInt32(out.n)) {
        ErrorBoxf("計算結果が範囲を超えました！(%s)", Shown(text).c_str());
        Fail();
        return false;
    }
    if (!known) out.n = 0;
    return true;
}

VALUE cCodeChecker::EvalExpression(const std::string& text) {
    std::vector<TOKEN> toks;
    std::string tok;
    for (size_t i = 0; i <= text.size(); i++) {
        const char c = i < text.size() ? text[i] : ' ';
        if (c == '.') {
            if (CodeWordIndex(g_szCodeObject, tok) < 0) {
                ErrorBoxf("オブジェクト \"%s.\" が認識できません！", Shown(tok).c_str());
                return Fail();
            }
            tok.clear();
            continue;
        }
        if (c != ' ') {
            tok += c;
            continue;
        }
        if (tok.empty()) continue;
        TOKEN t;
        if (!Classify(tok, t)) return Fail();
        if (t.nOp < 0 && t.v.bKnown && !InInt32(t.v.n)) {
            ErrorBoxf("計算結果が範囲を超えました！(%s)", Shown(text).c_str());
            return Fail();
        }
        toks.push_back(t);
        tok.clear();
    }

    bool operated = false;
    VALUE result;
    for (int level = 0; level < kCodeOpLevels; level++) {
        for (;;) {
            size_t i = 0;
            while (i < toks.size() && !(toks[i].nOp >= 0 && g_nCodeOpLevel[toks[i].nOp] == level)) i++;
            if (i == toks.size()) break;
            // An operator needs an operand on each side.
            if (i == 0 || i + 1 == toks.size() || toks[i - 1].nOp >= 0 || toks[i + 1].nOp >= 0) return FailMalformed(text);
            if (!Operate(toks[i - 1], toks[i].nOp, toks[i + 1], text, result)) return VALUE{};
            operated = true;
            TOKEN res;
            res.v = result;
            toks.erase(toks.begin() + (long)i - 1, toks.begin() + (long)i + 2);
            toks.insert(toks.begin() + (long)i - 1, res);
        }
    }
    if (operated) return result;
    return toks.empty() ? VALUE{} : toks.back().v;
}

}  // namespace

int CheckExpression(const char* text, int context) {
    cCodeChecker checker;
    checker.ParseExpression(text ? text : "", 0);
    return checker.m_nErrors == 0;
}
