// The condition kinds that look at statuses and distances (ステータス条件, ステータス条件2,
// ステータス条件3, 距離条件), evaluated for the owner of a flow, block, character or item.
#pragma once

class cCharaBase;
class cEdCondition;

// Kind 4: a status or variable compared with a constant, a random value, a status or a variable.
bool EvalStatusCondition(cCharaBase* lpChara, const cEdCondition& cond);
// Kind 5: a state byte of a character, or a scroll mode, compared with a value.
bool EvalStatusCondition2(cCharaBase* lpChara, const cEdCondition& cond);
// Kind 6: facing, standing on blocks, or being on screen.
bool EvalStatusCondition3(cCharaBase* lpChara, const cEdCondition& cond);
// Kind 7: whether the hero is within a distance of the character, by direction.
bool EvalDistanceCondition(cCharaBase* lpChara, const cEdCondition& cond);
