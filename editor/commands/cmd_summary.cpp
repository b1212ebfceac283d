// Command lines. Each fragment goes through AppendFormat with a literal format; names from data
// are "%s" arguments. Stored numbers that index a table or a list read "?" outside it; times
// are summed in 64 bits and shown in 32.
#include "editor/commands/cmd_summary.h"

#include "common/text_helpers.h"
#include "data/block.h"
#include "data/chara.h"
#include "data/database.h"
#include "data/database_refs.h"
#include "data/item.h"
#include "data/palette_lists.h"
#include "editor/commands/cond_vocab.h"
#include "editor/commands/summary_sources.h"
#include "editor/controls/text_format.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace {

// Parameter n, 0 when a damaged record holds fewer.
int32_t P(const cEdCommand& c, int n) { return n < (int)c.m_Params.size() ? c.m_Params[(size_t)n] : 0; }

// A command without move data reads as a default-constructed static move, so formatters need no
// null checks; Shot below does the same for shot data.
const cEdMove& Move(const cEdCommand& c) {
    static const cEdMove none;
    return c.m_pMove ? *c.m_pMove : none;
}
const cEdShot& Shot(const cEdCommand& c) {
    static const cEdShot none;
    return c.m_pShot ? *c.m_pShot : none;
}

// Clamps a 64-bit sum into int32; e.g. 3000000000 becomes 2147483647 and -3000000000 becomes
// INT32_MIN.
int32_t Saturate(int64_t v) { return (int32_t)std::clamp<int64_t>(v, INT32_MIN, INT32_MAX); }

// Without a reference database every list lookup goes to a static empty database instead.
const cEdDatabase& Db() {
    static const cEdDatabase empty;
    const cEdDatabase* db = ReferenceDatabase();
    return db ? *db : empty;
}

cString Num3(int32_t n) {
    cString s;
    IntToStrZero(s, n, 3);
    return s;
}

// The name of entry i of a palette list (source 0 common, 1 stage; type 0 block, 1 chara, 2
// item); empty outside the list or for another source.
template <class R>
const cString& EntryName(const cVector<R>* list, int i) {
    static const cString empty;
    // Returning the static empty string keeps the reference valid after the call, which a
    // temporary would not.
    return list && i >= 0 && i < (int)list->size() ? (*list)[(size_t)i].m_szName : empty;
}
const cString& PaletteEntryName(int source, int type, int i) {
    static const cString empty;
    if (source != 0 && source != 1) return empty;
    const PALETTE_LISTS& l = source == 0 ? g_CommonPaletteLists : g_StagePaletteLists;
    switch (type) {
    case 0: return EntryName(l.pBlock, i);
    case 1: return EntryName(l.pChara, i);
    // Any type other than 0 and 1 reads the item list.
    default: return EntryName(l.pItem, i);
    }
}

void AppendEntry(cString& s, int source, int type, int index) {
    // The index is formatted by Num3 whether or not the list holds it; only the name goes empty.
    AppendFormat(s, " 「%s %s」", Num3(index).c_str(), PaletteEntryName(source, type, index).c_str());
}

// The kinds whose details follow the name and the mark.
void Head(cString& s, const cEdCommand& c) {
    // AppendCmdName already writes " ◆" before the name, so a line reads e.g. "P-30 ◆ name ◆"
    // followed by the details.
    AppendCmdName(s, c);
    AppendCmdMark(s);
}

// Kinds 2, 3, 5, 6, 7.
void MovePrefix(cString& s, const cEdCommand& c) {
    const cEdMove& m = Move(c);
    // Time mode 2 stores speed and distance rather than a time, so the prefix is the derived time
    // with one decimal and a "?"; e.g. speed 20, distance 3, unit 0 gives "4.0?".
    if (m.m_nTimeMode == 2)
        AppendCmdTimeText(s, c, "%0.1lf?", CalcMoveTime(m.m_nSpeed, m.m_nDistance, m.m_nDistanceUnit));
    else
        AppendCmdTime(s, c, c.m_nTime);
}

void MoveTimePart(cString& s, const cEdCommand& c) {
    const cEdMove& m = Move(c);
    // Each mode prints the two values it stores; unit 1 tags the distance "dot", and an unknown
    // mode prints nothing.
    switch (m.m_nTimeMode) {
    case 0: AppendFormat(s, " 時%d 速%d", c.m_nTime, m.m_nSpeed); break;
    case 1:
        AppendFormat(s, " 時%d 距%d", c.m_nTime, m.m_nDistance);
        if (m.m_nDistanceUnit == 1) AppendFormat(s, "dot");
        break;
    case 2:
        AppendFormat(s, " 速%d 距%d", m.m_nSpeed, m.m_nDistance);
        if (m.m_nDistanceUnit == 1) AppendFormat(s, "dot");
        break;
    default: break;
    }
}

void DirectionPart(cString& s, const cEdCommand& c, bool bLinear) {
    const cEdMove& m = Move(c);
    if (m.m_nDirMode == 0) {
        AppendFormat(s, " %s", OptionAt(g_szMoveDir, m.m_nDirection).c_str());
        if (m.m_nAngle != 0) AppendFormat(s, "%d", m.m_nAngle);
    } else if (m.m_nDirMode == 1) {
        // Only the linear move may leave an axis unused and show it as "-"; every other move
        // prints both coordinates.
        if (!bLinear || (m.m_bUseTargetX && m.m_bUseTargetY))
            AppendFormat(s, " 目標(%d,%d)", m.m_nTargetX, m.m_nTargetY);
        else if (m.m_bUseTargetX)
            AppendFormat(s, " 目標(%d,-)", m.m_nTargetX);
        else if (m.m_bUseTargetY)
            AppendFormat(s, " 目標(-,%d)", m.m_nTargetY);
        else
            AppendFormat(s, " 目標(-,-)");
    }
}

void FormatMove(cString& out, const cEdCommand& c, int dirPart) {
    cString s;
    MovePrefix(s, c);
    Head(s, c);
    // dirPart 0 omits the direction, 1 prints targets in full and 2 marks unused axes; the order
    // prefix, head, direction, time sets the layout of the line.
    if (dirPart) DirectionPart(s, c, dirPart == 2);
    MoveTimePart(s, c);
    out += s;
}

// Kinds whose line is a plain prefix, name and mark.
void FormatPlain(cString& out, const cEdCommand& c, int32_t time) {
    cString s;
    AppendCmdTime(s, c, time);
    Head(s, c);
    out += s;
}

void FormatSummon(cString& out, const cEdCommand& c, int type) {
    const cEdShot& sh = Shot(c);
    cString s;
    AppendCmdTime(s, c, c.m_nTime);
    Head(s, c);
    // Characters and items always show their entry; a block shows it in modes 0 and 2, the erase
    // text in mode 1, and nothing after the head in any other mode.
    if (type != 0 || sh.m_nSummonMode == 0 || sh.m_nSummonMode == 2)
        AppendEntry(s, sh.m_nSummonPalette, type, sh.m_nSummonIndex);
    else if (sh.m_nSummonMode == 1)
        AppendFormat(s, " ブロックを消す");
    out += s;
}

// A database record's name after the separator.
template <class R>
void FormatRecordName(cString& out, const cEdCommand& c, const cVector<R>& list) {
    cString s;
    // Record-name kinds show time 0 and take the record index from parameter 0.
    AppendCmdTime(s, c, 0);
    Head(s, c);
    AppendFormat(s, " %s", RecordNameAt(list, P(c, 0)).c_str());
    out += s;
}

// Kinds 29 and 30.
template <class R>
void FormatKindEffect(cString& out, const cEdCommand& c, const cVector<R>& list) {
    const int32_t n = P(c, 0);
    const bool known = n >= 0 && n < (int)list.size();
    // The time is the record's first parameter, doubled in play mode 2, e.g. 30 becomes 60; an
    // index outside the list gives 0.
    int64_t d = known ? list[(size_t)n].m_anParam[0] : 0;
    if (P(c, 1) == 2) d *= 2;
    cString s;
    AppendCmdTime(s, c, Saturate(d));
    Head(s, c);
    // Index 0 reads "なし" and suppresses the mode and loop texts.
    if (n == 0) {
        AppendFormat(s, " なし");
    } else {
        AppendFormat(s, " %s", RecordNameAt(list, n).c_str());
        if (P(c, 1) != 0) AppendFormat(s, " %s", OptionAt(g_szEffectPlayMode, P(c, 1)).c_str());
        if (P(c, 2) != 0) AppendFormat(s, " ループ実行");
    }
    out += s;
}

// A character status (subject 0 or 1) or a system value (subject 2) as kind 22 names it: the
// changed value (followed by "を") names its subject from a table of two, the operand from a
// table of three.
void StatusName(cString& s, bool bChanged, int subject, int status, int var) {
    // The changed value puts " を" after a status name but "を" straight after the closing bracket
    // of a character variable.
    const char* wo = bChanged ? " を" : "";
    if (subject == 0 || subject == 1) {
        // Status 0 names a character variable, with var counted from 1; statuses 1 to 14 index the
        // character table, and any other reads "?".
        if (status != 0)
            AppendFormat(s, " %s の %s%s", OptionAt(bChanged ? g_szSubject2 : g_szSubject3, subject).c_str(),
                         status > 0 && status < 15 ? g_CharaStatusDef[status].strName.c_str() : "?", wo);
        else
            AppendFormat(s, " %s の 「%s」%s", OptionAt(g_szSubject2, subject).c_str(),
                         VocabAt(g_szCharaVarLabel, 8, var - 1).c_str(), bChanged ? "を" : "");
    } else if (subject == 2) {
        // System statuses 0 to 4 index the system table; a subject outside 0 to 2 appends nothing
        // at all.
        AppendFormat(s, " %s%s", status >= 0 && status < 5 ? g_SystemStatusDef[status].strName.c_str() : "?", wo);
    }
}

void VariableName(cString& s, int scope, int n, const char* after) {
    // Scope 0 names a common variable, 1 a stage variable; any other scope appends nothing.
    if (scope == 0)
        AppendFormat(s, " 「%s %s」%s", Num3(n).c_str(), CommonVarName(n).c_str(), after);
    else if (scope == 1)
        AppendFormat(s, " 「%s %s」%s", Num3(n).c_str(), StageVarName(n).c_str(), after);
}

const cString& StateValueName(const STATE_DEF& st, int value) {
    static const cString unknown("?");
    // Labels start at nLabelBase; e.g. base 1 and value 3 pick label 2, and a value below the base
    // or past the last label reads "?".
    const int i = value - st.nLabelBase;
    return i >= 0 && i < (int)st.vLabels.size() ? st.vLabels[(size_t)i] : unknown;
}

}  // namespace

void AppendCmdTime(cString& out, const cEdCommand& cmd, int32_t value) {
    // Only m_bParallel equal to 1 adds "P-"; e.g. parallel with value 30 gives "P-30", otherwise
    // "30".
    if (cmd.m_bParallel == 1)
        AppendFormat(out, "P-%d", value);
    else
        AppendFormat(out, "%d", value);
}

void AppendCmdTimeText(cString& out, const cEdCommand& cmd, const char* fmt, ...) {
    char buf[260];
    va_list ap;
    va_start(ap, fmt);
    // Longer text is cut to fit the 260-byte buffer, and an encoding failure (negative n) leaves
    // the text empty.
    const int n = vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    if (n < 0) buf[0] = 0;
    // The formatted text goes in as a "%s" argument, so a "%" it contains is not read as a format
    // again.
    if (cmd.m_bParallel == 1)
        AppendFormat(out, "P-%s", buf);
    else
        AppendFormat(out, "%s", buf);
}

void AppendCmdMark(cString& out) { AppendFormat(out, " ◆"); }

void AppendCmdName(cString& out, const cEdCommand& cmd) {
    const int k = cmd.m_nKind;
    const char* name = "?";
    if (cmd.m_bEventCmd) {
        // The bound is inclusive, as in FormatCmdSummary; a negative or larger kind keeps "?".
        if (k >= 0 && k <= kEventCmdKinds) name = g_EventCmdKindTable[k].strName.c_str();
    } else if (k >= 0 && k <= kCmdKinds) {
        name = g_CmdKindTable[k].strName.c_str();
    }
    AppendFormat(out, " ◆");
    AppendFormat(out, " %s", name);
}

double CalcMoveTime(int speed, int distance, int unit) {
    if (speed == 0) return 0.0;
    // Unit 0 distances are converted at 16 dots each; dots over speed/10 dots per frame gives
    // frames, and frames / 6 the time; e.g. speed 20, distance 3: 48 dots, 24 frames, 4.0.
    const double dots = unit == 1 ? (double)distance : (double)distance * 16;
    return dots / (speed / 10.0) / 6.0;
}

double CalcCircleTime(int endAngle, int startAngle, int speed) {
    if (speed == 0) return 0.0;
    // (end - start) / speed * 10 is the frame count; e.g. 0 to 360 at speed 10 gives 360 frames
    // and 60.0, and an end below the start gives a negative time.
    return ((double)endAngle - startAngle) / speed * 10.0 / 6.0;
}

void FormatCmdWait(cString& out, const cEdCommand& c) { FormatPlain(out, c, c.m_nTime); }
void FormatCmdLinearMove(cString& out, const cEdCommand& c) { FormatMove(out, c, 2); }
void FormatCmdGroundTurnMove(cString& out, const cEdCommand& c) { FormatMove(out, c, 0); }

void FormatCmdCircleMove(cString& out, const cEdCommand& c) {
    const cEdMove& m = Move(c);
    cString s;
    // Mode 1 stores speed instead of time, so the time is derived with m_nAngle as the start and
    // m_nDistance as the end angle, which the line then prints as "角start～end".
    if (m.m_nTimeMode == 1)
        AppendCmdTimeText(s, c, "%0.1lf?", CalcCircleTime(m.m_nDistance, m.m_nAngle, m.m_nSpeed));
    else
        AppendCmdTime(s, c, c.m_nTime);
    Head(s, c);
    if (m.m_nTimeMode == 0) AppendFormat(s, " 時%d", c.m_nTime);
    if (m.m_nTimeMode == 1) AppendFormat(s, " 速%d", m.m_nSpeed);
    AppendFormat(s, " 角%d～%d", m.m_nAngle, m.m_nDistance);
    out += s;
}

void FormatCmdChargeMove(cString& out, const cEdCommand& c) { FormatMove(out, c, 0); }
void FormatCmdHomingMove(cString& out, const cEdCommand& c) { FormatMove(out, c, 0); }
void FormatCmdOffscreenAvoidMove(cString& out, const cEdCommand& c) { FormatMove(out, c, 1); }
void FormatCmdDisableMove(cString& out, const cEdCommand& c) { FormatPlain(out, c, c.m_nTime); }

void FormatCmdChangeFacing(cString& out, const cEdCommand& c) {
    cString s;
    AppendCmdTime(s, c, c.m_nTime);
    Head(s, c);
    AppendFormat(s, " %s", OptionAt(g_szFacing, P(c, 0)).c_str());
    out += s;
}

void FormatCmdJump(cString& out, const cEdCommand& c) {
    cString s;
    // A jump has no stored time, so the prefix is always "?" after any parallel mark.
    AppendCmdTimeText(s, c, "?");
    Head(s, c);
    // Modes 0 and 1 show the height in parameter 2, mode 2 the range from parameter 4 to parameter
    // 2; other modes add nothing.
    switch (P(c, 0)) {
    case 0:
    case 1: AppendFormat(s, " 高さ%d", P(c, 2)); break;
    case 2: AppendFormat(s, " 高さ%d～%d", P(c, 4), P(c, 2)); break;
    default: break;
    }
    out += s;
}

void FormatCmdShot(cString& out, const cEdCommand& c) {
    const cEdShot& sh = Shot(c);
    cString s;
    AppendCmdTime(s, c, c.m_nTime);
    Head(s, c);
    // The count is followed by the clone count in parentheses, and the angle is printed only when
    // nonzero.
    AppendFormat(s, " %s 数%d(%d)", OptionAt(g_szShotFormation, sh.m_nFormation).c_str(), sh.m_nCount, sh.m_nClones);
    AppendFormat(s, " %s", OptionAt(g_szMoveDir, sh.m_nDirection).c_str());
    if (sh.m_nAngle != 0) AppendFormat(s, "%d", sh.m_nAngle);
    AppendFormat(s, " 速%d 威%d %s", sh.m_nSpeed, sh.m_nPower, OptionAt(g_szShotTrajectory, sh.m_nMoveType).c_str());
    out += s;
}

void FormatCmdSword(cString& out, const cEdCommand& c) {
    const cEdShot& sh = Shot(c);
    cString s;
    AppendCmdTime(s, c, c.m_nTime);
    Head(s, c);
    // The trajectory field serves as the sword type here; the cast keeps its low 8 bits, so e.g.
    // -1 indexes 255.
    AppendFormat(s, " %s 威%d", RecordNameAt(Db().m_vSwordType, (uint8_t)sh.m_nMoveType).c_str(), sh.m_nPower);
    out += s;
}

void FormatCmdSummonBlock(cString& out, const cEdCommand& c) { FormatSummon(out, c, 0); }
void FormatCmdSummonChara(cString& out, const cEdCommand& c) { FormatSummon(out, c, 1); }
void FormatCmdSummonItem(cString& out, const cEdCommand& c) { FormatSummon(out, c, 2); }

void FormatCmdFlowOp(cString& out, const cEdCommand& c) {
    cString s;
    AppendCmdTime(s, c, 0);
    Head(s, c);
    AppendFormat(s, " %s %s", OptionAt(g_szFlowOp, P(c, 0)).c_str(), OptionAt(g_szFlowTarget, P(c, 1)).c_str());
    // Only target option 2 adds the flow id in parentheses.
    if (P(c, 1) == 2) AppendFormat(s, "(%s)", OptionAt(g_szFlowId, P(c, 2)).c_str());
    out += s;
}

void FormatCmdStageClear(cString& out, const cEdCommand& c) { FormatPlain(out, c, 0); }
// Game wait stores its time in parameter 0, not in m_nTime.
void FormatCmdGameWait(cString& out, const cEdCommand& c) { FormatPlain(out, c, P(c, 0)); }

void FormatCmdMessage(cString& out, const cEdCommand& c) {
    cString s;
    const bool erase = P(c, 15) != 0;
    // An erase shows "P-0" whatever the parallel flag; otherwise parameter 6 picks the time: 0
    // "?", 1 "P-∞", 2 parameter 7 as a normal prefix, any other none.
    if (erase) {
        AppendFormat(s, "P-0");
    } else {
        switch (P(c, 6)) {
        case 0: AppendFormat(s, "?"); break;
        case 1: AppendFormat(s, "P-∞"); break;
        case 2: AppendCmdTime(s, c, P(c, 7)); break;
        default: break;
        }
    }
    Head(s, c);
    if (erase)
        AppendFormat(s, " メッセージの消去");
    else
        AppendFormat(s, " %s", c.m_strText.c_str());
    out += s;
}

void FormatCmdWarp(cString& out, const cEdCommand& c) {
    const cEdMove& m = Move(c);
    cString s;
    AppendCmdTime(s, c, 0);
    Head(s, c);
    AppendFormat(s, " %s", OptionAt(g_szWarpType, m.m_nDirMode).c_str());
    // Modes 0 and 1 add a direction and distance, mode 2 a coordinate kind and point; other modes
    // show only the type.
    if (m.m_nDirMode == 0 || m.m_nDirMode == 1)
        AppendFormat(s, " %s 距%d", OptionAt(g_szMoveDir, m.m_nDirection).c_str(), m.m_nDistance);
    else if (m.m_nDirMode == 2)
        AppendFormat(s, " %s (%d,%d)", OptionAt(g_szCoordKind, m.m_nTargetType).c_str(), m.m_nTargetX, m.m_nTargetY);
    out += s;
}

void FormatCmdSetTarget(cString& out, const cEdCommand& c) {
    cString s;
    AppendCmdTime(s, c, 0);
    Head(s, c);
    AppendFormat(s, " %s", OptionAt(g_szTargetKind, P(c, 0)).c_str());
    out += s;
}

void FormatCmdStatusOp(cString& out, const cEdCommand& c) {
    cString s;
    AppendCmdTime(s, c, 0);
    Head(s, c);
    // Parameters follow the kSo order of cmd_status.h: 0 left kind, 1-2 left variable kind and
    // variable, 3-4 subject and item, 5 operator, 6 right kind, 7 constant, 8-9 random bounds,
    // 10-13 right side, 14 percent.
    if (P(c, 0) == 0) StatusName(s, true, P(c, 3), P(c, 4), P(c, 2));
    else if (P(c, 0) == 1) VariableName(s, P(c, 1), P(c, 2), "を");
    AppendFormat(s, " %s", VocabAt(g_szArith, 7, P(c, 5)).c_str());
    switch (P(c, 6)) {
    case 0: AppendFormat(s, " %d", P(c, 7)); break;
    case 1: AppendFormat(s, " %d～%d", P(c, 8), P(c, 9)); break;
    case 2: StatusName(s, false, P(c, 12), P(c, 13), P(c, 11)); break;
    case 3: VariableName(s, P(c, 10), P(c, 11), ""); break;
    default: break;
    }
    // "%%" writes a single "%" when the percent parameter is set.
    if (P(c, 14) != 0) AppendFormat(s, "%%");
    out += s;
}

void FormatCmdStatusOp2(cString& out, const cEdCommand& c) {
    cString s;
    AppendCmdTime(s, c, 0);
    Head(s, c);
    const int subject = P(c, 0), state = P(c, 1);
    if (subject == 0 || subject == 1) {
        // Character subjects accept states 0 to 6 and the system subject states 0 and 1; the value
        // in parameter 2 is then named through that state's labels.
        const bool known = state >= 0 && state < 7;
        AppendFormat(s, " %s の %s を", OptionAt(g_szSubject3, subject).c_str(),
                     known ? g_CharaStateDef[state].strName.c_str() : "?");
        AppendFormat(s, " %s にする", known ? StateValueName(g_CharaStateDef[state], P(c, 2)).c_str() : "?");
    } else if (subject == 2) {
        const bool known = state >= 0 && state < 2;
        AppendFormat(s, " %s を %s にする", known ? g_SystemStateDef[state].strName.c_str() : "?",
                     known ? StateValueName(g_SystemStateDef[state], P(c, 2)).c_str() : "?");
    }
    out += s;
}

void FormatCmdGetItem(cString& out, const cEdCommand& c) {
    cString s;
    AppendCmdTime(s, c, c.m_nTime);
    Head(s, c);
    // Parameter 0 is the palette source and parameter 1 the entry, always read from the item
    // lists.
    AppendEntry(s, P(c, 0), 2, P(c, 1));
    out += s;
}

void FormatCmdChangeGraphic(cString& out, const cEdCommand& c) { FormatPlain(out, c, 0); }
void FormatCmdChangeAnimeSet(cString& out, const cEdCommand& c) { FormatRecordName(out, c, Db().m_vAnimeSet); }

void FormatCmdPlayAnime(cString& out, const cEdCommand& c) {
    const auto& list = Db().m_vAnime;
    const int32_t n = P(c, 0);
    int64_t sum = 0;
    if (n >= 0 && n < (int)list.size())
        for (const cEdAnimeFrame& f : list[(size_t)n].m_vFrame) sum = std::min<int64_t>(sum + f.m_nTime, 9999);
    cString s;
    AppendCmdTime(s, c, Saturate(sum));
    Head(s, c);
    AppendFormat(s, " %s", RecordNameAt(list, n).c_str());
    out += s;
}

void FormatCmdPlayEffect(cString& out, const cEdCommand& c) {
    const auto& list = Db().m_vEffect;
    const int32_t n = P(c, 0);
    cString s;
    // Index 0 erases the effect and shows "P-0" whatever the parallel flag.
    if (n == 0) {
        AppendFormat(s, "P-0");
        Head(s, c);
        AppendFormat(s, " エフェクトの消去");
    } else {
        int64_t sum = 0;
        if (n > 0 && n < (int)list.size())
            for (const cEdEffectFrame& f : list[(size_t)n].m_vFrame) sum += f.m_nTime;
        AppendCmdTime(s, c, Saturate(sum));
        Head(s, c);
        AppendFormat(s, " %s", RecordNameAt(list, n).c_str());
    }
    out += s;
}

void FormatCmdPlayCharaEffect(cString& out, const cEdCommand& c) { FormatKindEffect(out, c, Db().m_vCharaEffect); }
void FormatCmdPlayScrEffect(cString& out, const cEdCommand& c) { FormatKindEffect(out, c, Db().m_vScrEffect); }

void FormatCmdShowPicture(cString& out, const cEdCommand& c) {
    cString s;
    // Picture 0 means erase; the time mode is parameter 8 and its time parameter 9, as in the
    // message kind.
    const bool erase = P(c, 0) == 0;
    if (erase) {
        AppendFormat(s, "P-0");
    } else {
        switch (P(c, 8)) {
        case 0: AppendFormat(s, "?"); break;
        case 1: AppendFormat(s, "P-∞"); break;
        case 2: AppendCmdTime(s, c, P(c, 9)); break;
        default: break;
        }
    }
    Head(s, c);
    if (erase)
        AppendFormat(s, " ピクチャーの消去");
    else
        AppendFormat(s, " %s", RecordNameAt(Db().m_vPicture, P(c, 0)).c_str());
    out += s;
}

void FormatCmdScreenColor(cString& out, const cEdCommand& c) {
    cString s;
    // With the instant display in parameter 6 set, the time is parameter 5 times the count in
    // parameter 7, e.g. 20 × 3 = 60; otherwise parameter 5 alone.
    AppendCmdTime(s, c, P(c, 6) != 0 ? Saturate((int64_t)P(c, 5) * P(c, 7)) : P(c, 5));
    Head(s, c);
    // Parameter 4 set restores the colour and hides the RGB and percentage values.
    if (P(c, 4) != 0) {
        AppendFormat(s, " 元に戻す");
    } else {
        AppendFormat(s, " R%d G%d B%d %d%%", P(c, 0), P(c, 1), P(c, 2), P(c, 3));
        if (P(c, 6) != 0) AppendFormat(s, " 瞬間表示 × %d", P(c, 7));
    }
    out += s;
}

void FormatCmdChangeBackground(cString& out, const cEdCommand& c) {
    cString s;
    AppendCmdTime(s, c, 0);
    Head(s, c);
    AppendFormat(s, " %d番 を %s", P(c, 0), OptionAt(g_szBackShow, P(c, 1)).c_str());
    out += s;
}

void FormatCmdPlaySound(cString& out, const cEdCommand& c) { FormatRecordName(out, c, Db().m_vSound); }
void FormatCmdPlayBgm(cString& out, const cEdCommand& c) { FormatRecordName(out, c, Db().m_vBgm); }

void FormatCmdRunCode(cString& out, const cEdCommand& c) {
    cString s;
    AppendCmdTime(s, c, 0);
    Head(s, c);
    AppendFormat(s, " %s", c.m_strText.c_str());
    out += s;
}

void FormatCmdFlowChange(cString& out, const cEdCommand& c) { FormatPlain(out, c, 0); }

// Entries are by flow kind in order; a shorter initializer would leave the last kinds null, which
// FormatCmdSummary treats as no text.
const CmdSummaryFn g_CmdSummaryTable[kCmdKinds + 1] = {
    nullptr,
    FormatCmdWait, FormatCmdLinearMove, FormatCmdGroundTurnMove, FormatCmdCircleMove, FormatCmdChargeMove,
    FormatCmdHomingMove, FormatCmdOffscreenAvoidMove, FormatCmdDisableMove, FormatCmdChangeFacing, FormatCmdJump,
    FormatCmdShot, FormatCmdSword, FormatCmdSummonBlock, FormatCmdSummonChara, FormatCmdSummonItem,
    FormatCmdFlowOp, FormatCmdStageClear, FormatCmdGameWait, FormatCmdMessage, FormatCmdWarp,
    FormatCmdSetTarget, FormatCmdStatusOp, FormatCmdStatusOp2, FormatCmdGetItem, FormatCmdChangeGraphic,
    FormatCmdChangeAnimeSet, FormatCmdPlayAnime, FormatCmdPlayEffect, FormatCmdPlayCharaEffect,
    FormatCmdPlayScrEffect, FormatCmdShowPicture, FormatCmdScreenColor, FormatCmdChangeBackground,
    FormatCmdPlaySound, FormatCmdPlayBgm, FormatCmdRunCode,
};

const CmdSummaryFn g_EventCmdSummaryTable[kEventCmdKinds + 1] = {
    nullptr,
    FormatCmdFlowChange, FormatCmdStageClear, FormatCmdGameWait, FormatCmdMessage, FormatCmdWarp,
    FormatCmdSetTarget, FormatCmdStatusOp, FormatCmdStatusOp2, FormatCmdGetItem, FormatCmdChangeGraphic,
    FormatCmdChangeAnimeSet, FormatCmdPlayAnime, FormatCmdPlayEffect, FormatCmdPlayCharaEffect,
    FormatCmdPlayScrEffect, FormatCmdShowPicture, FormatCmdScreenColor, FormatCmdChangeBackground,
    FormatCmdPlaySound, FormatCmdPlayBgm, FormatCmdRunCode,
};

void FormatCmdSummary(cString& out, const cEdCommand& cmd) {
    const int k = cmd.m_nKind;
    CmdSummaryFn f = nullptr;
    if (cmd.m_bEventCmd) {
        if (k >= 0 && k <= kEventCmdKinds) f = g_EventCmdSummaryTable[k];
    } else if (k >= 0 && k <= kCmdKinds) {
        f = g_CmdSummaryTable[k];
    }
    // A null entry, kind 0 or an unknown kind leaves out unchanged.
    if (f) f(out, cmd);
}
