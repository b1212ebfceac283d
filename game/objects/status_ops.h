// Comparisons, percentages and status arithmetic shared by the conditions, the status operation
// and the code language, the status tables of characters and of the system, and the status
// operation command (ステータスの操作).
#pragma once
#include <cstdint>

class cCharaBase;
class cEdCommand;
class cEdSysStatusItem;

// Comparison operators: 0 である, 1 でない, 2 以上, 3 以下, 4 より上, 5 より下. Other operators give 0.
int CompareValues(int32_t a, int32_t b, int nOp);
int CompareValues8(int8_t a, int8_t b, int nOp);
int CompareValues16(int16_t a, int16_t b, int nOp);

// a × b × 0.01 rounded half away from zero; the product a × b wraps as a 32-bit integer.
int32_t PercentOf(int32_t a, int32_t b);
int8_t PercentOf8(int8_t a, int32_t b);
int16_t PercentOf16(int16_t a, int32_t b);

int32_t ClampValue(int32_t v, int32_t nMin, int32_t nMax);
int8_t ClampValue8(int8_t v, int8_t nMin, int8_t nMax);

// Arithmetic operators of ステータスの操作.
enum eStatusOp { kOpAssign = 0, kOpAdd, kOpSub, kOpMul, kOpDiv, kOpMod, kOpPercent };

// Applies the operator to the field, then keeps the field in [min, max]. Division and remainder
// by 0 leave the field; a product whose sign is wrong for its factors becomes max or min.
void ApplyStatusValue(int32_t& field, int32_t operand, int nOp, int32_t nMin, int32_t nMax);
// The same in the field's width: the operand is first cut to it.
void ApplyStatusValue8(int8_t& field, int32_t operand, int nOp, int32_t nMin, int32_t nMax);
void ApplyStatusValue16(int16_t& field, int32_t operand, int nOp, int32_t nMin, int32_t nMax);

// Status indices of a character (キャラ変数 … 獲得スコア) and of the system.
enum eCharaStatus {
    kStVar = 0, kStHp, kStSp, kStMaxHp, kStMaxSp, kStCharaId, kStZ, kStMark, kStSight, kStRamPower,
    kStRamImpact, kStDefence, kStImpactResist, kStStopEase, kStScore, kCharaStatusCount
};
enum eSystemStatus { kSysTime = 0, kSysScrollX, kSysScrollY, kSysScore, kSysLives, kSystemStatusCount };
// Objects of conditions and operations.
enum eStatusObject { kObjSelf = 0, kObjTarget = 1, kObjSystem = 2 };

// Storage width in bits (8, 16 or 32) of a character status; 0 outside the table.
int CharaStatusWidth(int nStatus);
// Whether the character takes part in sight (the player's side).
bool IsPlayerSide(const cCharaBase& c);
// The character or its target by object (null for the system or a missing target).
cCharaBase* StatusObject(cCharaBase* lpChara, int nObject);
// A character variable (1-8) or a common or stage variable (scope 0 / 1); null when the
// index or the scope is outside its table.
int32_t* CharaVarSlot(cCharaBase& c, int nIndex);
int32_t* VariableSlot(int nScope, int nIndex);

// Random value between the bounds (lo + GameRand() mod (hi − lo + 1), the remainder taking the
// dividend's sign); an empty width gives lo. While drawing, no number is drawn and lo is given.
int32_t RandomBetween(int32_t lo, int32_t hi);

// A system status: 時間 (as a source 0 without a time limit, else 999 then), the scroll speeds,
// スコア and 残り人数 (as a source 0 when unlimited). 0 outside the table.
int ReadSystemStatus(int nStatus, bool bAsSource, int32_t* pOut);
// The right-hand value of a status condition or operation by source (0 定数, 1 乱数, 2 ステータス,
// 3 変数); 0 when it cannot be had (a missing target, 視界範囲 of a character not of the player's
// side), which makes a condition false and an operation do nothing.
int ReadStatusSource(cCharaBase* lpChara, int nKind, int32_t nConst, int32_t nRandLo, int32_t nRandHi, int nObject,
                     int nStatus, int nScope, int nIndex, int32_t* pOut);

// ステータスの操作 (flow command kind 22, item command kind 7) for the character.
int ExecStatusOperation(cCharaBase* lpChara, const cEdCommand& cmd);

// While one exists (drawing), random values are not drawn: a frame drawn twice or not at all
// must not change play.
class cNoRandomDraw {
public:
    cNoRandomDraw() { s_nDepth++; }
    ~cNoRandomDraw() { s_nDepth--; }
    cNoRandomDraw(const cNoRandomDraw&) = delete;
    cNoRandomDraw& operator=(const cNoRandomDraw&) = delete;
    static bool Active() { return s_nDepth > 0; }

private:
    static int s_nDepth;
};

// 1 when the bar of status item 2 or 3 takes the colour past its threshold.
int CheckStatusThreshold(const cEdSysStatusItem& item, int nValue, int nMax);
