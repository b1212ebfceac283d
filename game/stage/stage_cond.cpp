// The condition lists of stage content: the appearance conditions of blocks, characters and
// items and the conditions of flows, with the once-only latch kept by each holder. The variable
// conditions are judged here, the status and distance conditions by their evaluators.
#include "game/stage/stage_scene.h"

#include "game/objects/chara_base.h"
#include "game/objects/conditions.h"
#include "game/objects/hero.h"
#include "game/objects/item_obj.h"
#include "game/objects/run_flow.h"
#include "game/objects/status_ops.h"
#include "game/shell/globals.h"
#include "game/objects/play_data.h"
#include "game/objects/block_map.h"

cVector<uint8_t> g_BlockCondLatch;

namespace {
// The procedure the four owner checks share: an empty list holds without touching the latch; a
// once-only list that held once holds from then on; every success sets the latch.
int CheckHolder(cScStage& stage, const cConditionList& list, int nJudge, int bOnce, uint8_t& latch,
                cCharaBase* lpChara) {
    if (list.empty()) return 1;
    if (bOnce && latch) return 1;
    if (!stage.CheckConditions(list, nJudge, lpChara)) return 0;
    latch = 1;
    return 1;
}

cCharaBase* Hero() { return &Player.CheckedAt(0); }
}  // namespace

int cScStage::CheckBlockConditions(cEdBlock& cell) {
    // A record outside the map (a palette entry) keeps no latch.
    uint8_t scratch = 0;
    uint8_t* latch = &scratch;
    if (!g_BlockMap.empty() && &cell >= g_BlockMap.data() && &cell < g_BlockMap.data() + g_BlockMap.size()) {
        const size_t index = (size_t)(&cell - g_BlockMap.data());
        if (g_BlockCondLatch.size() != g_BlockMap.size()) g_BlockCondLatch.assign(g_BlockMap.size(), 0);
        latch = &g_BlockCondLatch[index];
    }
    if (cell.m_vCondition.empty()) return 1;
    return CheckHolder(*this, cell.m_vCondition, cell.m_nJudgeType, cell.m_bJudgeOnce, *latch, Hero());
}

int cScStage::CheckCharaConditions(cCharaBase& chara) {
    const cEdChara& d = chara.m_Def;
    return CheckHolder(*this, d.m_vCondition, d.m_nJudgeType, d.m_bJudgeOnce, chara.m_bAppearDone, &chara);
}

int cScStage::CheckItemConditions(cItemObj& item) {
    const cEdItem& d = item.m_ItemDef;
    if (d.m_vCondition.empty()) return 1;
    return CheckHolder(*this, d.m_vCondition, d.m_nJudgeType, d.m_bJudgeOnce, item.m_bAppearDone, Hero());
}

int cScStage::CheckFlowConditions(cRunFlow* lpFlow, cCharaBase* lpChara) {
    if (!lpFlow || !lpFlow->m_lpFlow) return 1;
    const cEdFlow& f = *lpFlow->m_lpFlow;
    return CheckHolder(*this, f.m_Conditions, f.m_nJudgeType, f.m_bLatch, lpFlow->m_bCondLatch, lpChara);
}

int cScStage::CheckConditions(const cConditionList& list, int nJudge, cCharaBase* lpChara) {
    // The walk stops at the first condition that decides: a later one may draw a random number.
    switch (nJudge) {
    case 0:
        for (const cEdCondition& c : list)
            if (!CheckCondition(c, lpChara)) return 0;
        return 1;
    case 1:
        for (const cEdCondition& c : list)
            if (CheckCondition(c, lpChara)) return 1;
        return 0;
    default: return 0;
    }
}

int cScStage::CheckCondition(const cEdCondition& cond, cCharaBase* lpChara) {
    switch (cond.m_nKind) {
    case (int)eCondKind::CommonVar:
        return CompareValues(::CheckedAt(g_Play.m_vCommonVars, cond.m_nVarIndex), cond.m_nValue, cond.m_nCompare);
    case (int)eCondKind::StageVar:
        return CompareValues(::CheckedAt(m_vStageVars, cond.m_nVarIndex), cond.m_nValue, cond.m_nCompare);
    case (int)eCondKind::CharaVar: {
        if (!lpChara) return 0;
        return CompareValues(lpChara->m_vCharaVar.CheckedAt(cond.m_nVarIndex), cond.m_nValue, cond.m_nCompare);
    }
    case (int)eCondKind::Status: return EvalStatusCondition(lpChara, cond) ? 1 : 0;
    case (int)eCondKind::Status2: return EvalStatusCondition2(lpChara, cond) ? 1 : 0;
    case (int)eCondKind::Status3: return EvalStatusCondition3(lpChara, cond) ? 1 : 0;
    case (int)eCondKind::Distance: return EvalDistanceCondition(lpChara, cond) ? 1 : 0;
    default: return 0;
    }
}
