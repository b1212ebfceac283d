// Property groups of the three palette records, the inheritance step and the setting of a
// parent.
#include "data/inherit.h"
#include "common/message_box.h"

namespace {

// Copies that blocks, items and charas share.
template <class T>
void CopyName(T& d, const T& s) { d.m_szName = s.m_szName; }
// The condition list, judge type and judge-once flag move as one group, so a child never mixes the
// parent's conditions with its own judging settings.
template <class T>
void CopyConditions(T& d, const T& s) {
    d.m_vCondition = s.m_vCondition;
    d.m_nJudgeType = s.m_nJudgeType;
    d.m_bJudgeOnce = s.m_bJudgeOnce;
}
// Graphic kind, graphic and frame are copied together.
template <class T>
void CopyGraphic(T& d, const T& s) {
    d.m_nGraphicKind = s.m_nGraphicKind;
    d.m_nGraphic = s.m_nGraphic;
    d.m_nFrame = s.m_nFrame;
}
template <class T>
void CopyTransparent(T& d, const T& s) { d.m_bTransparent = s.m_bTransparent; }
// Mark mode and mark number travel together.
template <class T>
void CopyMark(T& d, const T& s) {
    d.m_nMarkMode = s.m_nMarkMode;
    d.m_nMark = s.m_nMark;
}
template <class T>
void CopyZ(T& d, const T& s) { d.m_nZ = s.m_nZ; }
template <class T>
void CopyGiant(T& d, const T& s) { d.m_nGiant = s.m_nGiant; }

// The parent a record names, after the check of its source: null when it has none, when the
// palette is not known, or when the index is beyond the list (the record then loses its kind).
template <class T>
const T* ResolveParent(T& rec, cVector<T>* PALETTE_LISTS::*list, int nType) {
    // Index 0 counts as no parent even when a kind is set, so the first entry of a list can never
    // be inherited from.
    if (rec.m_nInheritIndex == 0 || rec.m_nInheritKind == kInheritNone) return nullptr;
    // A null result returns with kind and index untouched, so the link survives until lists are
    // available.
    const PALETTE_LISTS* lists = InheritLists(rec.m_nInheritKind);
    if (!lists) return nullptr;
    // The unsigned cast sends a negative index through the same check. For example, with a list of
    // 5 entries, index 5 or -1 clears the kind but keeps the index. The palette number passed is
    // kind − 1, and nType is the record type.
    if ((unsigned)rec.m_nInheritIndex >= (unsigned)PaletteListSize(rec.m_nInheritKind - 1, nType)) {
        rec.m_nInheritKind = kInheritNone;
        return nullptr;
    }
    // The member pointer picks the block, chara or item list from the palette's lists. A null list
    // means no parent.
    cVector<T>* v = lists->*list;
    return v ? &(*v)[(size_t)rec.m_nInheritIndex] : nullptr;
}

// Flags beyond the kind's groups (only a damaged file has them) name nothing and are skipped.
template <class T, size_t N>
void Apply(T& rec, cVector<T>* PALETTE_LISTS::*list, int nType, const INHERIT_GROUP<T> (&groups)[N]) {
    // The parent's fields are copied as they stand. Apply does not first apply the parent's own
    // inheritance.
    const T* parent = ResolveParent(rec, list, nType);
    if (!parent) return;
    // Flag i selects group i, and the loop stops at the shorter of the two. For example, three
    // flags on a kind with more groups consider only the first three groups.
    for (size_t i = 0; i < rec.m_bbInherit.size() && i < N; i++) {
        if (rec.m_bbInherit[i]) groups[i].pfnCopy(rec, *parent);
    }
}

// Kinds other than common and stage skip the range check and store the given index as is. A none
// kind then resolves to no parent in ApplyInherit.
template <class T>
void SetParent(T& rec, int nType, int nKind, int16_t nIndex, const cByteVector& defFlags) {
    if ((nKind == kInheritCommon || nKind == kInheritStage) &&
        (unsigned)nIndex >= (unsigned)PaletteListSize(nKind - 1, nType)) {
        rec.m_nInheritKind = kInheritNone;
        rec.m_nInheritIndex = 0;
        // An out-of-range parent drops the link entirely and zeroes every flag, keeping the flag
        // count.
        rec.m_bbInherit.Fill(0);
    } else {
        rec.m_nInheritKind = (int8_t)nKind;
        rec.m_nInheritIndex = nIndex;
        if (rec.m_bbInherit.size() != defFlags.size()) {
            // Only reported: the assignment below still replaces the flags, and they take the
            // default's size.
            DebugErrorBoxf("%s", "lpData->m_bbInherit.size() != DefInheritCheck.size()\nデフォルトの継承設定がおかしい？");
        }
        rec.m_bbInherit = defFlags;
    }
    // Runs in both branches, so the record reflects its new parent (or none) at once.
    rec.ApplyInherit();
}

}  // namespace

// Row i is governed by m_bbInherit[i]. Inserting or reordering rows changes what saved flags mean.
constinit const INHERIT_GROUP<cEdBlock> g_BlockInheritGroups[kBlockInheritGroups] = {
    {"ブロック名", CopyName<cEdBlock>},
    {"出現条件", CopyConditions<cEdBlock>},
    {"グラフィック", CopyGraphic<cEdBlock>},
    {"キャラより手前に表示", [](cEdBlock& d, const cEdBlock& s) { d.m_bFront = s.m_bFront; }},
    {"透明", CopyTransparent<cEdBlock>},
    {"マーク", CopyMark<cEdBlock>},
    {"ブロックタイプ", [](cEdBlock& d, const cEdBlock& s) { d.m_nBlockType = s.m_nBlockType; }},
    {"無効勢力", [](cEdBlock& d, const cEdBlock& s) { d.m_nIgnoreFaction = s.m_nIgnoreFaction; }},
    {"アクション",
     [](cEdBlock& d, const cEdBlock& s) {
         d.m_nAction = s.m_nAction;
         d.m_nActionX = s.m_nActionX;
     }},
    {"取得アイテム",
     [](cEdBlock& d, const cEdBlock& s) {
         d.m_nItemKind = s.m_nItemKind;
         d.m_nItemIndex = s.m_nItemIndex;
     }},
    {"ブロック召喚を無効化", [](cEdBlock& d, const cEdBlock& s) { d.m_bSummonProof = s.m_bSummonProof; }},
};

// Same rule as the block table: the row position is the flag index.
constinit const INHERIT_GROUP<cEdItem> g_ItemInheritGroups[kItemInheritGroups] = {
    {"アイテム名", CopyName<cEdItem>},
    {"出現条件", CopyConditions<cEdItem>},
    {"初期位置のズレX", [](cEdItem& d, const cEdItem& s) { d.m_nOffsetX = s.m_nOffsetX; }},
    {"初期位置のズレY", [](cEdItem& d, const cEdItem& s) { d.m_nOffsetY = s.m_nOffsetY; }},
    {"グラフィック", CopyGraphic<cEdItem>},
    {"Z座標", CopyZ<cEdItem>},
    {"透明", CopyTransparent<cEdItem>},
    {"マーク", CopyMark<cEdItem>},
    {"巨大化", CopyGiant<cEdItem>},
    {"取得タイプ", [](cEdItem& d, const cEdItem& s) { d.m_nTakeMode = s.m_nTakeMode; }},
    {"取得時、キャラの頭上にアイテムを表示", [](cEdItem& d, const cEdItem& s) { d.m_bShowOnTake = s.m_bShowOnTake; }},
    {"効果音", [](cEdItem& d, const cEdItem& s) { d.m_nTakeSound = s.m_nTakeSound; }},
    {"効果", [](cEdItem& d, const cEdItem& s) { d.m_vCommand = s.m_vCommand; }},
};

// Same rule: row order matches the chara's flag order.
constinit const INHERIT_GROUP<cEdChara> g_CharaInheritGroups[kCharaInheritGroups] = {
    {"キャラ名", CopyName<cEdChara>},
    {"操作",
     [](cEdChara& d, const cEdChara& s) {
         d.m_nControl = s.m_nControl;
         d.m_nPlayerNo = s.m_nPlayerNo;
     }},
    {"勢力", [](cEdChara& d, const cEdChara& s) { d.m_nFaction = s.m_nFaction; }},
    {"キャラID", [](cEdChara& d, const cEdChara& s) { d.m_nCharaId = s.m_nCharaId; }},
    {"出現条件", CopyConditions<cEdChara>},
    {"右向き", [](cEdChara& d, const cEdChara& s) { d.m_bFaceRight = s.m_bFaceRight; }},
    {"分身数", [](cEdChara& d, const cEdChara& s) { d.m_nClones = s.m_nClones; }},
    {"初期位置のズレX",
     [](cEdChara& d, const cEdChara& s) {
         d.m_nShiftX = s.m_nShiftX;
         d.m_nShiftStepX = s.m_nShiftStepX;
         d.m_bMirrorShiftX = s.m_bMirrorShiftX;
     }},
    {"初期位置のズレY",
     [](cEdChara& d, const cEdChara& s) {
         d.m_nShiftY = s.m_nShiftY;
         d.m_nShiftStepY = s.m_nShiftStepY;
         d.m_bMirrorShiftY = s.m_bMirrorShiftY;
     }},
    {"グラフィック", CopyGraphic<cEdChara>},
    {"アニメセット", [](cEdChara& d, const cEdChara& s) { d.m_nAnimeSet = s.m_nAnimeSet; }},
    {"Z座標", CopyZ<cEdChara>},
    {"透明", CopyTransparent<cEdChara>},
    {"初期のキャラエフェクト",
     [](cEdChara& d, const cEdChara& s) {
         d.m_nStartEffect = s.m_nStartEffect;
         d.m_nStartEffectRun = s.m_nStartEffectRun;
         d.m_bStartEffectLoop = s.m_bStartEffectLoop;
     }},
    {"死亡時のキャラエフェクト",
     [](cEdChara& d, const cEdChara& s) {
         d.m_nDeathEffect = s.m_nDeathEffect;
         d.m_nDeathEffectRun = s.m_nDeathEffectRun;
     }},
    {"マーク", CopyMark<cEdChara>},
    {"向き固定", [](cEdChara& d, const cEdChara& s) { d.m_bFixedFacing = s.m_bFixedFacing; }},
    {"飛行", [](cEdChara& d, const cEdChara& s) { d.m_nFlying = s.m_nFlying; }},
    {"無敵",
     [](cEdChara& d, const cEdChara& s) {
         d.m_nInvincible = s.m_nInvincible;
         d.m_nInvincibleEffect = s.m_nInvincibleEffect;
     }},
    {"ブロック", [](cEdChara& d, const cEdChara& s) { d.m_bBlock = s.m_bBlock; }},
    {"巨大化", CopyGiant<cEdChara>},
    {"オートスクロールとシンクロ", [](cEdChara& d, const cEdChara& s) { d.m_bScrollSync = s.m_bScrollSync; }},
    {"視界",
     [](cEdChara& d, const cEdChara& s) {
         d.m_nSightShape = s.m_nSightShape;
         d.m_nSightRange = s.m_nSightRange;
     }},
    {"HP", [](cEdChara& d, const cEdChara& s) { d.m_nHP = s.m_nHP; }},
    {"SP", [](cEdChara& d, const cEdChara& s) { d.m_nSP = s.m_nSP; }},
    {"体当たりの当たり判定範囲", [](cEdChara& d, const cEdChara& s) { d.m_nRamRange = s.m_nRamRange; }},
    {"体当たりの威力", [](cEdChara& d, const cEdChara& s) { d.m_nRamPower = s.m_nRamPower; }},
    {"体当たりの衝撃", [](cEdChara& d, const cEdChara& s) { d.m_nRamImpact = s.m_nRamImpact; }},
    {"体当たりのエフェクト", [](cEdChara& d, const cEdChara& s) { d.m_nRamEffect = s.m_nRamEffect; }},
    {"防御力", [](cEdChara& d, const cEdChara& s) { d.m_nDefence = s.m_nDefence; }},
    {"衝撃耐性", [](cEdChara& d, const cEdChara& s) { d.m_nImpactResist = s.m_nImpactResist; }},
    {"慣性移動時の止まりやすさ", [](cEdChara& d, const cEdChara& s) { d.m_nStopEase = s.m_nStopEase; }},
    {"行動条件",
     [](cEdChara& d, const cEdChara& s) {
         d.m_nActRange = s.m_nActRange;
         d.m_nActJudge = s.m_nActJudge;
     }},
    {"グループ",
     [](cEdChara& d, const cEdChara& s) {
         d.m_bGrouped = s.m_bGrouped;
         d.m_nGroupNo = s.m_nGroupNo;
     }},
    {"スコア", [](cEdChara& d, const cEdChara& s) { d.m_nScore = s.m_nScore; }},
    {"キャラと同位置のアイテムを所持", [](cEdChara& d, const cEdChara& s) { d.m_bHoldItem = s.m_bHoldItem; }},
    // A chara without flows gets one empty flow to edit.
    {"行動",
     [](cEdChara& d, const cEdChara& s) {
         d.m_vFlow = s.m_vFlow;
         // cEdFlow() brings its Init defaults, including input ease 3.
         if (d.m_vFlow.empty()) d.m_vFlow.push_back(cEdFlow());
     }},
};

// The type numbers 0 block, 1 chara, 2 item must agree with the member pointers and with
// SetInheritParent below, because PaletteListSize receives them.
void cEdBlock::ApplyInherit() { Apply(*this, &PALETTE_LISTS::pBlock, 0, g_BlockInheritGroups); }
void cEdChara::ApplyInherit() { Apply(*this, &PALETTE_LISTS::pChara, 1, g_CharaInheritGroups); }
void cEdItem::ApplyInherit() { Apply(*this, &PALETTE_LISTS::pItem, 2, g_ItemInheritGroups); }

// Each overload passes the same type number as the matching ApplyInherit.
void SetInheritParent(cEdBlock& rec, int nKind, int16_t nIndex, const cByteVector& defFlags) {
    SetParent(rec, 0, nKind, nIndex, defFlags);
}
void SetInheritParent(cEdChara& rec, int nKind, int16_t nIndex, const cByteVector& defFlags) {
    SetParent(rec, 1, nKind, nIndex, defFlags);
}
void SetInheritParent(cEdItem& rec, int nKind, int16_t nIndex, const cByteVector& defFlags) {
    SetParent(rec, 2, nKind, nIndex, defFlags);
}
