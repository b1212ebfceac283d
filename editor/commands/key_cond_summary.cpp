// The key-condition line.
#include "editor/commands/key_cond_summary.h"

namespace {

const char* const kKeyShort[kKeyCount] = {"方n", "←", "→", "↑", "↓", "←↑", "←↓", "→↑", "→↓", "方向",
                                          "アn", "Z",  "X",  "C",  "V",  "A",    "S",    "D",    "F"};
// Judge types 0-2: all keys, one or more, exactly one. Each sign is one byte.
const char* const kJudgeSign[3] = {"+", "･", "/"};

}  // namespace

void FormatKeyCondSummary(cString& out, int, const cEdKeyCond& kc) {
    if (kc.m_bPressEndless) out = "1～∞ ： ";
    else out.Format("%d～%d ： ", kc.m_nPressMin, kc.m_nPressMax);
    const char* sign = kc.m_nJudgeType >= 0 && kc.m_nJudgeType < 3 ? kJudgeSign[kc.m_nJudgeType] : "?";
    bool listed = false;
    for (int i = 0; i < kKeyCount && i < (int)kc.m_bbKeyState.size(); i++) {
        if (kc.m_bbKeyState[(size_t)i] != 1) continue;
        out += kKeyShort[i];
        out += " ";
        out += sign;
        out += " ";
        listed = true;
    }
    // The last sign and the blank after it go; the blank after the last key stays.
    if (listed) out.resize(out.size() - 2);
}
