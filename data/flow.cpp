// Flows, key conditions and their lists.
#include "data/flow.h"
#include "data/data_versions.h"
#include "data/flow_tables.h"

#include <algorithm>
#include <iterator>

// Starts with all three members 0. Until start-up sets bGame, DropTestPlayOnlyFlows removes
// nothing.
TESTPLAYFLOWS g_TestPlayFlows;

// --- key conditions

cEdKeyCond::cEdKeyCond() {
    Init();
}

// Reset clears the declared fields. The key-state vector then gets kKeyCount entries, and any new
// entry is 0, meaning the key is ignored.
void cEdKeyCond::Init() {
    Reset();
    m_bbKeyState.resize(kKeyCount, 0);
}

// The order of the Add calls is the order of the fixed fields on file. The version argument is
// ignored, so every version shares one layout. m_bbKeyState is not declared here; Read and Write
// handle it after the record.
void cEdKeyCond::DeclareFields(int) {
    ClearFields();
    AddByte(&m_bFrontBack);
    AddShort(&m_nPressMin);
    AddShort(&m_nPressMax);
    AddByte(&m_bPressEndless);
    AddByte(&m_nJudgeType);
}

// Must mirror Write: the declared fields come first, then the key-state vector.
void cEdKeyCond::Read(cFileStream* fp) {
    cDataRecord::Read(fp);
    ReadByteVector(m_bbKeyState, fp);
    Validate();
}

void cEdKeyCond::Write(cFileStream* fp) {
    Validate();
    cDataRecord::Write(fp);
    WriteByteVector(m_bbKeyState, fp);
}

// Compare covers only the declared fields, so the key-state vector, which lies outside the layout,
// is compared separately.
bool cEdKeyCond::operator==(const cEdKeyCond& o) const {
    return Compare(*this, o) && m_bbKeyState == o.m_bbKeyState;
}

// --- flows

cEdFlow::cEdFlow() {
    Init();
}

// Reset zeroes the declared fields. Input ease then starts at 3 rather than 0.
void cEdFlow::Init() {
    Reset();
    m_nInputEase = 3;
}

// Eight single-byte fields in file order. The three lists follow them in Read and Write.
void cEdFlow::DeclareFields(int) {
    ClearFields();
    AddByte(&m_nID);
    AddByte(&m_nGroup);
    AddByte(&m_bTestPlayOnly);
    AddByte(&m_nJudgeType);
    AddByte(&m_bLatch);
    AddByte(&m_nTiming);
    AddByte(&m_nInputEase);
    AddByte(&m_bHoldRepeat);
}

// The lists are read in the order Write uses: conditions, key conditions, commands.
void cEdFlow::Read(cFileStream* fp) {
    cDataRecord::Read(fp);
    ReadConditionList(m_Conditions, fp);
    ReadKeyCondList(m_KeyConds, fp);
    ReadCommandList(m_Commands, fp);
    const int v = g_nFileVersion;
    // The conversions apply only to files older than the current data version. They run oldest
    // step first, so the group check sees the timing already renumbered by the shift at 11.
    if (v < kDataVersion) {
        // Timings were inserted at 11 and later two at 5; groups came to mean something
        // only for the timing 常時.
        const int timings = (int)std::size(g_szTrigger) - 1;  // without the end entry
        if (v < kPltVerTimingAt11) ShiftIndex(m_nTiming, 11, timings);
        if (v < kPltVerGroupsAlways && m_nTiming != 0) m_nGroup = 0;
        if (v < kPltVerTimingsAt5) ShiftIndex(m_nTiming, 5, timings, 2);
    }
    // Runs after the conversion, so each list is validated with current numbering.
    Validate();
}

void cEdFlow::Write(cFileStream* fp) {
    Validate();
    cDataRecord::Write(fp);
    WriteConditionList(m_Conditions, fp);
    WriteKeyCondList(m_KeyConds, fp);
    WriteCommandList(m_Commands, fp);
}

void cEdFlow::Validate() {
    for (auto& c : m_Conditions) c.Validate();
    for (auto& k : m_KeyConds) k.Validate();
    for (auto& c : m_Commands) c.Validate();
}

// Of the three lists, only the commands are asked to check their palette references.
void cEdFlow::CheckPaletteRefs() {
    for (auto& c : m_Commands) c.CheckPaletteRefs();
}

// Two flows are equal only when their declared fields and all three lists match element by
// element.
bool cEdFlow::operator==(const cEdFlow& o) const {
    return Compare(*this, o) && m_Conditions == o.m_Conditions && m_KeyConds == o.m_KeyConds &&
           m_Commands == o.m_Commands;
}

// --- lists

void ReadFlowList(cFlowList& list, cFileStream* fp) { ReadRecordVector(list, fp, "フロー"); }
// Unlike the readers, the writers pass no label.
void WriteFlowList(cFlowList& list, cFileStream* fp) { WriteRecordVector(list, fp); }
void ReadKeyCondList(cKeyCondList& list, cFileStream* fp) { ReadRecordVector(list, fp, "キー条件"); }
void WriteKeyCondList(cKeyCondList& list, cFileStream* fp) { WriteRecordVector(list, fp); }

// The erase-remove pattern keeps the survivors in order. Any nonzero flag counts as marked.
void RemoveTestPlayOnlyFlows(cFlowList& flows) {
    flows.erase(std::remove_if(flows.begin(), flows.end(), [](const cEdFlow& f) { return f.m_bTestPlayOnly != 0; }),
                flows.end());
}

// Example: in the game with bTestPlay 0 and bAlways 0, the marked flows are erased. With either
// flag set, or in the editor where bGame is 0, the list is left whole.
void DropTestPlayOnlyFlows(cFlowList& flows) {
    if (g_TestPlayFlows.bGame && !g_TestPlayFlows.bTestPlay && !g_TestPlayFlows.bAlways) RemoveTestPlayOnlyFlows(flows);
}
