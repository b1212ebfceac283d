// Flows (one behaviour of a character: timing, conditions, key conditions and commands) and
// key conditions, their lists on file, and the dropping of flows meant for test play only.
#pragma once
#include "common/record.h"
#include "data/command.h"
#include "data/condition.h"
#include "data/record_lists.h"

#include <cstdint>

constexpr int kKeyCount = 19;  // key states of a key condition

class cEdKeyCond final : public cDataRecord {
public:
    cByteVector m_bbKeyState;  // per key: 0 ignored, 1 pressed, 2 released
    int8_t m_bFrontBack = 0;
    int16_t m_nPressMin = 0;  // 1/60 s
    int16_t m_nPressMax = 0;
    int8_t m_bPressEndless = 0;
    int8_t m_nJudgeType = 0;

    cEdKeyCond();
    void Init();
    void DeclareFields(int nVersion) override;
    const cFieldLayout* SharedLayout(int nVersion) override { return SharedLayoutOf(*this, nVersion); }
    void Read(cFileStream* fp) override;
    void Write(cFileStream* fp) override;
    void Validate() {}

    bool operator==(const cEdKeyCond& o) const;
    bool operator!=(const cEdKeyCond& o) const { return !(*this == o); }
};

using cKeyCondList = cVector<cEdKeyCond>;

class cEdFlow final : public cDataRecord {
public:
    int8_t m_nID = 0;     // 0 none, 1-26 A-Z
    int8_t m_nGroup = 0;  // 0 none, 1-26 a-z; only with timing 0
    int8_t m_bTestPlayOnly = 0;
    cConditionList m_Conditions;
    int8_t m_nJudgeType = 0;
    int8_t m_bLatch = 0;
    int8_t m_nTiming = 0;
    int8_t m_nInputEase = 0;
    int8_t m_bHoldRepeat = 0;
    cKeyCondList m_KeyConds;
    cCommandList m_Commands;

    cEdFlow();
    void Init();
    void DeclareFields(int nVersion) override;
    const cFieldLayout* SharedLayout(int nVersion) override { return SharedLayoutOf(*this, nVersion); }
    void Read(cFileStream* fp) override;
    void Write(cFileStream* fp) override;
    void Validate();
    void CheckPaletteRefs();

    bool operator==(const cEdFlow& o) const;
    bool operator!=(const cEdFlow& o) const { return !(*this == o); }
};

void ReadFlowList(cFlowList& list, cFileStream* fp);
void WriteFlowList(cFlowList& list, cFileStream* fp);
void ReadKeyCondList(cKeyCondList& list, cFileStream* fp);
void WriteKeyCondList(cKeyCondList& list, cFileStream* fp);

// How readers treat flows marked for test play only: the editor keeps them; the game drops
// them unless it runs a test play or the project keeps them always. The game's start-up sets
// bGame and bTestPlay, and bAlways from the system data, before it reads any palette.
struct TESTPLAYFLOWS {
    int bGame = 0;
    int bTestPlay = 0;
    int bAlways = 0;
};
extern TESTPLAYFLOWS g_TestPlayFlows;

// Erases every flow marked for test play only, keeping the order of the others.
void RemoveTestPlayOnlyFlows(cFlowList& flows);
// The reader's step after a flow list: removes those flows when the setting above says so.
void DropTestPlayOnlyFlows(cFlowList& flows);
