/*
 * Builds the flow page's texts and rules: a flow's summary line from its command count and two
 * letters, a note for two special timings, and the message shown after a paste that did not fit.
 */
#include "editor/palettes/flow_rules.h"
#include "data/flow_tables.h"
#include "editor/controls/text_format.h"

namespace {

// A letter out of a 27-entry table ("-" then 26 letters); "?" for a damaged value.
const char* LetterOf(const cString* table, int value) {
    // Values outside 0..26 would index past the table, so they show as "?".
    if (value < 0 || value > 26) return "?";
    return table[value].c_str();
}

}  // namespace

void FormatFlowSummary(cString& out, int, const cEdFlow& flow) {
    out.clear();
    AppendFormat(out, "×%d %s %s", (int)flow.m_Commands.size(), LetterOf(g_szGroupId, flow.m_nGroup),
                 LetterOf(g_szFlowId, flow.m_nID));
}

const char* FlowTimingNote(int timing) {
    switch (timing) {
    case 3: return "※実行時間0の並列実行コマンド（P-0）のみ実行可";
    case 18: return "※移動・アクション系以外の並列実行コマンド（P-）のみ実行可";
    default: return " ";
    }
}

cString PasteCutShortMessage(const char* what, int max, int offered, int pasted) {
    cString text;
    // A full paste or a negative count gives the empty string.
    if (pasted < 0 || pasted >= offered) return text;
    AppendFormat(text, "%sは%d個までです。%d個のうち%d個を貼り付けました。", what, max, offered, pasted);
    return text;
}
