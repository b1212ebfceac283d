// One test of a condition list (appearance conditions of palette entries, basic conditions of
// flows), its list on file, and the option texts of the condition fields.
#pragma once
#include "common/record.h"
#include "data/cstring.h"
#include "data/record_lists.h"

#include <cstdint>

enum class eCondKind : int8_t {
    CommonVar = 1,
    StageVar = 2,
    CharaVar = 3,
    Status = 4,
    Status2 = 5,
    Status3 = 6,
    Distance = 7,
};

class cEdCondition final : public cDataRecord {
public:
    int8_t m_nKind = 0;
    int8_t m_nLeftSource = 0;   // kind 4: 0 status, 1 variable
    int8_t m_nLeftScope = 0;    // 0 common variable, 1 stage variable
    int8_t m_nSubject = 0;      // 0 self, 1 target, 2 system
    int8_t m_nStatus = 0;
    int16_t m_nVarIndex = 0;
    int8_t m_nRightKind = 0;    // 0 constant, 1 random, 2 status, 3 variable
    int32_t m_nValue = 0;
    int32_t m_nRandomMin = 0;
    int32_t m_nRandomMax = 0;
    int8_t m_nRightSubject = 0;
    int8_t m_nRightStatus = 0;
    int8_t m_nRightScope = 0;
    int16_t m_nRightVarIndex = 0;
    int8_t m_nCompare = 0;
    int8_t m_bPercent = 0;
    int8_t m_nAxis = 0;

    cEdCondition();
    void Init();
    void DeclareFields(int nVersion) override;
    const cFieldLayout* SharedLayout(int nVersion) override { return SharedLayoutOf(*this, nVersion); }
    void Read(cFileStream* fp) override;
    void Write(cFileStream* fp) override;
    void Validate() {}

    bool operator==(const cEdCondition& o) const { return Compare(*this, o) != 0; }
    bool operator!=(const cEdCondition& o) const { return !(*this == o); }
};

using cConditionList = cVector<cEdCondition>;

void ReadConditionList(cConditionList& list, cFileStream* fp);
void WriteConditionList(cConditionList& list, cFileStream* fp);

// Condition kind names, indexed by kind: entry 0 is empty and there is no end entry.
extern const cString g_szCondKind[8];
// Combine modes of a condition list (also the judge type of a flow's basic conditions).
extern const cString g_szJudgeType[3];
extern const cString g_szDistanceAxis[8];
extern const cString g_szWithinOutside[3];
