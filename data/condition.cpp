// Conditions and condition lists.
#include "data/condition.h"
#include "data/data_versions.h"
#include "data/flow_tables.h"

#include <iterator>

// Reads, writes and upgrades one condition of a condition list. DeclareFields picks the layout by
// file version: from kPltVerCondOperands on, the file holds the operand fields; before that, two
// unused shorts stand in their place. Only files from kPltVerCondPercent on hold the percent flag.
// Read then remaps kinds and status indexes for files older than kDataVersion, in ascending gate
// order, and Write validates and writes the declared fields.
cEdCondition::cEdCondition() {
    Init();
}

void cEdCondition::Init() { Reset(); }

void cEdCondition::DeclareFields(int v) {
    ClearFields();
    AddByte(&m_nKind);
    AddInt(&m_nValue);
    if (v >= kPltVerCondOperands) {
        AddInt(&m_nRandomMin);
        AddInt(&m_nRandomMax);
        AddByte(&m_nSubject);
        AddByte(&m_nStatus);
        AddByte(&m_nLeftSource);
        AddByte(&m_nLeftScope);
        AddShort(&m_nVarIndex);
        AddByte(&m_nRightKind);
        AddByte(&m_nRightSubject);
        AddByte(&m_nRightStatus);
        AddByte(&m_nRightScope);
        AddShort(&m_nRightVarIndex);
    } else {
        // Two values of the first layout that nothing uses any more.
        AddShort(&g_sDummy);
        AddShort(&g_sDummy);
    }
    AddByte(&m_nCompare);
    if (v >= kPltVerCondPercent) AddByte(&m_bPercent);
    AddByte(&m_nAxis);
}

void cEdCondition::Read(cFileStream* fp) {
    cDataRecord::Read(fp);
    const int v = g_nFileVersion;
    if (v < kDataVersion) {
        // The distance condition was kind 5 before the two status kinds 5 and 6 came in.
        if (v < kPltVerStatusCondKinds) ShiftIndex(m_nKind, 5, (int)std::size(g_szCondKind), 2);
        // XOR with 1 swaps comparisons 0 and 1 (and 2 and 3).
        if (v < kPltVerStatus3Compare && m_nKind == (int8_t)eCondKind::Status3 && m_nStatus == 2) m_nCompare ^= 1;
        // Character statuses gained an entry at 10 and later one at 5.
        const int statuses = (int)std::size(g_CharaStatusDef);
        // Only status conditions change. The left status moves when the left source is 0 and the
        // subject is not 2; the right status moves when the right kind is 2 and the right subject
        // is not 2.
        auto shift = [&](int limit) {
            if (m_nKind != (int8_t)eCondKind::Status) return;
            if (m_nLeftSource == 0 && m_nSubject != 2) ShiftIndex(m_nStatus, limit, statuses);
            if (m_nRightKind == 2 && m_nRightSubject != 2) ShiftIndex(m_nRightStatus, limit, statuses);
        };
        // The shift at 10 runs before the shift at 5, matching the order of their gates.
        if (v < kPltVerDefence) shift(10);
        if (v < kPltVerStatusAt5) shift(5);
        if (v < kPltVerScrollSync && m_nKind == (int8_t)eCondKind::Status2 && m_nSubject != 2)
            ShiftIndex(m_nStatus, 6, (int)std::size(g_CharaStateDef));
    }
    Validate();
}

void cEdCondition::Write(cFileStream* fp) {
    Validate();
    cDataRecord::Write(fp);
}

void ReadConditionList(cConditionList& list, cFileStream* fp) { ReadRecordVector(list, fp, "条件"); }

void WriteConditionList(cConditionList& list, cFileStream* fp) { WriteRecordVector(list, fp); }

const cString g_szCondKind[8] = {
    "", "コモン変数条件", "ステージ変数条件", "キャラ変数条件", "ステータス条件", "ステータス条件2", "ステータス条件3", "距離条件",
};
// The empty last entry ends the table, so OptionCount gives 2 here and 7 for the axis table.
const cString g_szJudgeType[3] = {"全ての条件が真なら成立", "1つ以上の条件が真なら成立", ""};
const cString g_szDistanceAxis[8] = {"横", "前", "後", "縦", "前Y", "後Y", "円", ""};
const cString g_szWithinOutside[3] = {"以内", "外", ""};
