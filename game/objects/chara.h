// An ordinary character of the stage (enemies, allies and block characters, placed or
// summoned): its set-up, its activation area, its steps along x and y with their wall codes,
// its frame of flows, its jump and the item it carries.
#pragma once
#include "common/checked.h"
#include "data/item.h"
#include "game/graphics/dd_surface.h"
#include "game/objects/chara_base.h"

#include <cstdint>

// Wall codes of StepX and StepY beyond the clamp codes.
constexpr int kWallMapEdgeX = 4;   // held at the map's left or right end
constexpr int kWallFellOut = 7;    // a walking character left the stage downward
constexpr int kWallFlyEdgeY = 8;   // a flying character met the map's top or bottom

class cChara : public cCharaBase {
public:
    cChara() {}
    cChara(const cChara& o);
    cChara& operator=(const cChara& o);
    ~cChara() override;

    void ScaleHitBoxes(int nScale) override;
    void UpdateHitBoxX() override;
    void UpdateHitBoxY() override;
    const cEdItem* GetCarriedItem() override { return m_bCarries ? &m_CarriedItem : nullptr; }
    int AfterMoveX() override { return ClampX(2); }
    int AfterMoveY() override { return ClampY(2); }
    int StepX() override;
    int StepY() override;
    int DoFrame(int bDying) override;
    int Jump(cRunCommand* lpCmd) override;

    // lpPlace: the placed record whose carried-item link names an item of the stage (or null).
    void Setup(int nInstance, const cEdChara* lpDef, const cEdChara* lpPlace, double x, double y, int nClone);
    void SetCellPosition(int nColumn, int nRow);
    // Activation: in the area this frame (marking its group), or active for another reason.
    int UpdateActivation(cVector<uint8_t>& groupFlags);
    int TryActivate(const cVector<uint8_t>& groupFlags);
    void DrawCarriedItemIcon(DDSURFACEDATA* lpDst);

    int32_t m_bInRange = 0;
    cEdItem m_CarriedItem;  // what it gives the hero when it dies
    int32_t m_bCarries = 0;
    int32_t m_nIconCount = 0;
    int32_t m_bIgnoreX = 0, m_bIgnoreY = 0;  // activation area (範囲) axes not tested
    int32_t m_bActivatedOnce = 0;
    int32_t m_bLatch2 = 0;
};

// The ordinary characters of the running stage.
extern cList<cChara> g_CharaList;
