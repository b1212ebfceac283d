// The project objects that command and condition lines read: a small database, palettes and
// variable names, set up for one test and taken down after it.
#pragma once
#include "data/block.h"
#include "data/chara.h"
#include "data/database.h"
#include "data/database_refs.h"
#include "data/ed_state.h"
#include "data/flow_tables.h"
#include "data/item.h"
#include "data/palette_lists.h"
#include "data/stage.h"
#include "editor/commands/summary_sources.h"

#include <gtest/gtest.h>

// SetUp fills a small database and points the reference database, the common palette lists, the
// stage's palettes and variable names, and SummarySources at this fixture's members. TearDown
// undoes each of these, so any global set here must be reset there, or a later test reads members
// of a destroyed fixture.
class SummaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Entry 0 of each list keeps its defaults, and names start at index 1.
        m_Db.m_vAnime.assign(3, cEdAnime());
        m_Db.m_vAnime[1].m_strName = "walk";
        m_Db.m_vAnime[2].m_strName = "long";
        m_Db.m_vAnime[2].m_vFrame.resize(3);
        // Three frames of 4000 make 12000.
        for (auto& f : m_Db.m_vAnime[2].m_vFrame) f.m_nTime = 4000;  // 12000 in all
        m_Db.m_vEffect.assign(2, cEdEffect());
        m_Db.m_vEffect[1].m_strName = "boom";
        m_Db.m_vEffect[1].m_vFrame.resize(2);
        // Two frames of 30000 make 60000, above the 32767 that a signed 16-bit value holds.
        for (auto& f : m_Db.m_vEffect[1].m_vFrame) f.m_nTime = 30000;  // past 16 bits
        m_Db.m_vCharaEffect.assign(2, cEdCharaEffect());
        m_Db.m_vCharaEffect[0].m_anParam[0] = 5;
        m_Db.m_vCharaEffect[1].m_strName = "flash";
        m_Db.m_vCharaEffect[1].m_anParam[0] = 20000;
        m_Db.m_vSound.assign(2, cEdSound());
        m_Db.m_vSound[1].m_strName = "jump";
        m_Db.m_vSwordType.assign(2, cEdSwordType());
        m_Db.m_vSwordType[1].m_strName = "blade";
        m_Db.m_vScrEffect.assign(1, cEdScrEffect());
        m_Db.m_vPicture.assign(1, cEdPicture());
        m_Db.m_vBgm.assign(1, cEdBgm());
        m_Db.m_vAnimeSet.assign(1, cEdAnimeSet());
        SetReferenceDatabase(&m_Db);

        m_Common.resize(3);
        m_Common[1].m_szName = "c-one";
        m_Common[2].m_szName = "c-two";
        // The previous common lists are saved so TearDown can put them back.
        m_OldCommon = g_CommonPaletteLists;
        g_CommonPaletteLists.pBlock = &m_Common;
        g_Stage.m_vPltBlock.assign(5, cEdBlock());
        g_Stage.m_vPltBlock[3].m_szName = "s-three";
        g_Stage.m_vPltItem.assign(3, cEdItem());
        g_Stage.m_vPltItem[2].m_szName = "coin";

        // Only common variable 7 is named, and stage variable 3 is the only stage name.
        m_Vars.resize(kCommonVarCount);
        m_Vars[7].m_strName = "score";
        g_Stage.m_vVarName.assign(256, cEdVarName());
        g_Stage.m_vVarName[3].m_strName = "door";
        // Summary lines read the common variable names and the editor state, with its frame
        // pointers, from here.
        SummarySources() = {&m_Vars, &m_State};
        const cString scroll[] = {"主人公の位置に合わせてスクロール", "オートスクロール", ""};
        InitScrollKindTable(scroll);
    }
    void TearDown() override {
        SetReferenceDatabase(nullptr);
        g_CommonPaletteLists = m_OldCommon;
        g_Stage.m_vPltBlock.clear();
        g_Stage.m_vPltItem.clear();
        g_Stage.m_vVarName.clear();
        SummarySources() = {};
    }

    cEdDatabase m_Db;
    cVector<cEdBlock> m_Common;
    PALETTE_LISTS m_OldCommon;
    cVector<cEdVarName> m_Vars;
    cEdState m_State;
};
