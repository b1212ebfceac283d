// Shots of a running test stage: the character fixture with the real shot and summon
// executors, empty shot lists and sword types, and helpers that fire a command's volley.
#pragma once
#include "game/objects/game_rand.h"
#include "game/objects/shot_fire.h"
#include "game/objects/shot_obj.h"
#include "tests/game/objects/chara_fixture.h"

#include <cmath>

class ShotTest : public CharaTest {
protected:
    void SetUp() override {
        CharaTest::SetUp();
        for (int k = 11; k <= 15; k++) g_CmdExecTable[k] = m_SavedExec[k];
        m_Stage.m_lShots.clear();
        m_Stage.m_vFactionShots.assign(8, {});
        g_Database.m_vSwordType.clear();
    }
    void TearDown() override {
        // The shots unlink themselves from their targets: they go before the characters.
        m_Stage.m_lShots.clear();
        m_Stage.m_vFactionShots.assign(8, {});
        g_Database.m_vSwordType.clear();
        CharaTest::TearDown();
    }

    // Parameters of a volley flying left (direction 左) at speed 2 dots per frame.
    static cEdShot Volley(int formation, int count) {
        cEdShot s;
        s.m_nFormation = (int8_t)formation;
        s.m_nCount = (int8_t)count;
        s.m_nDirection = 2;
        s.m_nSpeed = 20;
        s.m_nGraphic = 1;
        return s;
    }
    static cEdCommand ShotCmd(int kind, const cEdShot& shot, int tenths = 1) {
        cEdCommand c = Cmd(kind, tenths);
        c.m_pShot = std::make_shared<cEdShot>(shot);
        return c;
    }
    // A computer character facing left at (480, 480) of the map, its screen place refreshed.
    cChara& Firer() {
        cChara& c = Place(Def(), 5, 5);
        c.m_dX = 480, c.m_dY = 480;
        c.ClampX(2), c.ClampY(2);
        c.m_nFacing = 0;
        c.UpdateScreenPos();
        return c;
    }
    void Fire(cChara& c, const cEdCommand& cmd) {
        cRunCommand rc;
        rc.m_lpCmd = const_cast<cEdCommand*>(&cmd);
        rc.Reset();
        FireShots(m_Stage.m_lShots, &c, &rc, *cmd.m_pShot);
    }
    // The flight angle of each shot (0 left, 90 up), from its own velocity.
    std::vector<double> Angles() const {
        std::vector<double> v;
        for (const cShotObj& s : m_Stage.m_lShots)
            v.push_back(std::round(std::atan2(-s.m_dBaseVY, -s.m_dBaseVX) * 180 / 3.14159265358979323846 * 1000) / 1000);
        return v;
    }
};
