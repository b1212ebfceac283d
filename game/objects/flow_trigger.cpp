// Which flows start on a trigger: the per-frame latches, groups, conditions and the matching
// of key conditions against the per-key press logs of the input.
#include "common/checked.h"
#include "data/system.h"
#include "game/objects/chara_base.h"
#include "game/objects/game_data.h"
#include "game/objects/input.h"
#include "game/objects/stage_context.h"

#include <algorithm>
#include <climits>

namespace {
constexpr int kKeySlots = kKeyCount;  // 10 direction logs, then 9 button logs
// The oldest run a cursor may reach, whether or not the log holds that many.
constexpr int kMaxRun = kKeyLogRuns - 1;

// A moment in one key's history; r = 0 with L equal to the current run's length is now.
struct KEYCURSOR {
    int r = 0;  // run index (0: the current run)
    int L = 0;  // frames the key has been in that run's state at the cursor moment
};

// Holds a pointer to each key slot's run log (run 0 newest) and a cursor per slot. All cursors
// move by the same number of frames, so together they mark one moment in the past. The pointers
// refer into the cInput, which must outlive the history.
class cKeyHistory {
public:
    explicit cKeyHistory(const cInput& in) {
        for (int k = 0; k < kKeySlots; k++) {
            m_lpLog[k] = k < kKeySlotButtons ? Log(in.m_vDirLog, k) : Log(in.m_vButtonLog, k - kKeySlotButtons);
            m_Cursor[k].L = RunLen(k, 0);
        }
    }
    int RunLen(int k, int r) const {
        const auto* log = m_lpLog[k];
        return log && r < (int)log->size() ? (*log)[(size_t)r].nFrames : 0;
    }
    bool Pressed(int k, int r) const {
        const auto* log = m_lpLog[k];
        return log && r < (int)log->size() && (*log)[(size_t)r].bPressed != 0;
    }
    int LastRun(int k) const {
        const auto* log = m_lpLog[k];
        return log ? std::min(kMaxRun, (int)log->size() - 1) : 0;
    }
    void Back(int t) {
        for (int k = 0; k < kKeySlots; k++) {
            KEYCURSOR& c = m_Cursor[k];
            int last = LastRun(k);
            c.L -= t;
            while (c.L < 0 && c.r < last) c.L += RunLen(k, ++c.r);
            // Landing exactly on a run's start means the key was still in the older state, so in
            // the same case Back(3) gives r 1, L 5.
            if (c.L == 0 && c.r < last) c.L = RunLen(k, ++c.r);
        }
    }
    void Forward(int t) {
        for (int k = 0; k < kKeySlots; k++) {
            KEYCURSOR& c = m_Cursor[k];
            c.L += t;
            while (c.r > 0 && c.L > RunLen(k, c.r)) c.L -= RunLen(k, c.r--);
        }
    }
    // Whether one step holds at the cursor, and its measured length.
    bool Matches(const cEdKeyCond& kc, bool bMirror, int* pLength) const {
        // Mirroring swaps slots 1 and 2, 5 and 7, and 6 and 8, and keeps every other slot.
        static const int kMirror[kKeySlots] = {0, 2, 1, 3, 4, 7, 8, 5, 6, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
        int considered = 0, holding = 0, length = 0;
        int n = std::min(kKeySlots, (int)kc.m_bbKeyState.size());
        for (int slot = 0; slot < n; slot++) {
            int state = kc.m_bbKeyState.CheckedAt(slot);
            if (state == 0) continue;
            considered++;
            int k = bMirror ? kMirror[slot] : slot;
            const KEYCURSOR& c = m_Cursor[k];
            bool pressed = Pressed(k, c.r);
            bool holds = false;
            // State 1 wants the key pressed for a run length within [m_nPressMin, m_nPressMax], or
            // any length when endless. State 2 wants it released, and 0 ignores the slot.
            if (state == 1)
                holds = pressed && (kc.m_bPressEndless ? c.L > 0 : c.L >= kc.m_nPressMin && c.L <= kc.m_nPressMax);
            else if (state == 2)
                holds = !pressed && c.L > 0;
            if (!holds) continue;
            // The step's length combines the holding keys: the shortest for judge 0, the longest
            // for judge 1, the last for judge 2.
            if (holding == 0) length = c.L;
            else if (kc.m_nJudgeType == 0) length = std::min(length, c.L);
            else if (kc.m_nJudgeType == 1) length = std::max(length, c.L);
            else length = c.L;
            holding++;
        }
        *pLength = length;
        // Judge 0 needs every considered key, so a step with none holds; judge 1 needs at least
        // one, and judge 2 exactly one.
        switch (kc.m_nJudgeType) {
        case 0: return holding == considered;
        case 1: return holding >= 1;
        case 2: return holding == 1;
        default: return false;
        }
    }

    KEYCURSOR m_Cursor[kKeySlots];

private:
    static const std::vector<KEYRUN>* Log(const std::vector<std::vector<KEYRUN>>& logs, int i) {
        // A missing log leaves a null pointer, which every query reads as not pressed with length
        // 0.
        return i < (int)logs.size() ? &logs[(size_t)i] : nullptr;
    }
    const std::vector<KEYRUN>* m_lpLog[kKeySlots] = {};
};

// Keeps the flow context of an outer run while a character fires a trigger inside it.
class cFlowContextScope {
public:
    // Saves the stage context's character, flow and command, and switches the character. The
    // destructor restores all three, so flows started inside cannot leave their own flow or
    // command behind. g_lpStageContext must be set.
    explicit cFlowContextScope(cCharaBase* lpChara)
        : m_lpChara(g_lpStageContext->CurChara()), m_lpFlow(g_lpStageContext->CurFlow()), m_lpCmd(g_lpStageContext->CurCmd()) {
        g_lpStageContext->CurChara() = lpChara;
    }
    ~cFlowContextScope() {
        g_lpStageContext->CurChara() = m_lpChara;
        g_lpStageContext->CurFlow() = m_lpFlow;
        g_lpStageContext->CurCmd() = m_lpCmd;
    }

private:
    cCharaBase* m_lpChara;
    cRunFlow* m_lpFlow;
    cRunCommand* m_lpCmd;
};
}  // namespace

// Entries are steps from oldest to newest, matched backwards from now. Each matched step moves the
// cursors back by its measured length, so the step before it is checked just earlier. An empty
// list matches; a null entry fails.
int cCharaBase::MatchKeyHistory(const cVector<cEdKeyCond*>& entries, int nTolerance) {
    const int n = (int)entries.size();
    if (n == 0) return 1;
    cKeyHistory h(CheckedAt(g_Input, InputIndex()));
    for (int s = n - 1; s >= 0; s--) {
        const cEdKeyCond* kc = entries.CheckedAt(s);
        if (!kc) return 0;
        // Front/back keys are mirrored when the character does not face right.
        const bool mirror = kc->m_bFrontBack && m_nFacing == 0;
        int length = 0;
        bool ok = h.Matches(*kc, mirror, &length);
        if (!ok) {
            // The newest step must hold at this very frame. Earlier steps may be found up to
            // nTolerance frames further back, or else one frame later.
            if (s == n - 1 || nTolerance <= 0) return 0;
            KEYCURSOR saved[kKeySlots];
            std::copy(h.m_Cursor, h.m_Cursor + kKeySlots, saved);
            for (int t = 0; t < nTolerance && !ok; t++) {
                h.Back(1);
                ok = h.Matches(*kc, mirror, &length);
            }
            if (!ok) {
                std::copy(saved, saved + kKeySlots, h.m_Cursor);
                h.Forward(1);
                ok = h.Matches(*kc, mirror, &length);
            }
            if (!ok) return 0;
        }
        if (s == 0) return 1;
        h.Back(length);
    }
    return 1;
}

int cCharaBase::CheckKeyConditions(cRunFlow& flow) {
    if (flow.m_vKeyCond.empty() || !flow.m_lpFlow) return 1;
    const cEdFlow& def = *flow.m_lpFlow;
    // The ease is read as an unsigned byte, so the tolerance is 0..255.
    const int tolerance = (uint8_t)def.m_nInputEase;
    // With hold-repeat the flow may start on every frame the keys match.
    if (def.m_bHoldRepeat) return MatchKeyHistory(flow.m_vKeyCond, tolerance);
    // Otherwise the latch lets the flow start only on the first frame of a match, and it is
    // cleared once the keys stop matching.
    if (!MatchKeyHistory(flow.m_vKeyCond, tolerance)) {
        flow.m_bKeyLatch = 0;
        return 0;
    }
    if (flow.m_bKeyLatch) {
        // The keys are still held: a 常時 group stays occupied for this frame.
        int group = def.m_nGroup;
        // Marking the group in A and B keeps other 常時 flows of the group from starting while A
        // stays set, since FireTrigger skips a group set in A.
        if (def.m_nTiming == TRIG_ALWAYS && group > 0) {
            m_vGroupA.CheckedAt(group) = 1;
            m_vGroupB.CheckedAt(group) = 1;
            m_bGroupRefresh = 1;
        }
        return 0;
    }
    flow.m_bKeyLatch = 1;
    return 1;
}

void cCharaBase::FireTrigger(int nKind) {
    cFlowContextScope context(this);
    for (int i = 0; i < (int)m_vRunFlow.size(); i++) {
        cRunFlow& rf = m_vRunFlow[(size_t)i];
        if (rf.Trigger() != nKind) continue;
        // Unless the old check is on, each flow is tried at most once until ResetTriggerLatches
        // clears m_bTried.
        if (!g_System.m_bOldFlowCheck) {
            if (rf.m_bTried) continue;
            rf.m_bTried = 1;
        }
        if (rf.m_bRunning || rf.m_bPaused || rf.m_bEnded || rf.m_bStarted) continue;
        int group = rf.Group();
        if (nKind == TRIG_ALWAYS && group > 0 && (m_vGroupA.CheckedAt(group) || m_vGroupC.CheckedAt(group))) continue;
        // Flow conditions are checked before key conditions, so the key latch only changes for
        // flows whose other conditions hold.
        if (!CheckFlowConditions(&rf, this)) continue;
        if (!CheckKeyConditions(rf)) continue;
        // The start direction is picked from this character's own direction log.
        rf.m_nStartDir = PickTargetSlot(CheckedAt(g_Input, InputIndex()).m_vDirLog);
        rf.Start();
    }
}

void cCharaBase::ResetTriggerLatches() {
    // Clears the tried and started marks of every flow and resets group C to kGroupCount zeros;
    // groups A and B are left as they are.
    for (auto& rf : m_vRunFlow) rf.m_bTried = rf.m_bStarted = 0;
    m_vGroupC.assign(kGroupCount, 0);
}
