// The common palette and the stages of the starter project, read as the editor and the game
// read them: they load, come back unchanged when saved again, name only pictures and music
// that exist, and give the hero what it needs to play every stage to its goal.
#include "data/common_palette.h"
#include "data/database.h"
#include "data/database_refs.h"
#include "data/file_name.h"
#include "data/palette_lists.h"
#include "data/stage.h"
#include "tests/tools/starter_files.h"
#include "tools/host/starter/template/default_path.h"
#include "tools/host/starter/template/template.h"

#include <cmath>
#include <string>
#include <vector>

using namespace starter::tpl;

namespace {

struct StageCase {
    const char* name;
    bool playable;  // a stage of the game (the default stage is only a template)
};

std::vector<StageCase> StageCases() {
    std::vector<StageCase> c = {{"Default", false}};
    for (const char* s : kStoryStages) c.push_back({s, true});
    c.push_back({kChallengeStage, true});
    return c;
}

std::string StageFile(const char* name) { return std::string(name) + ".stg4_" + std::to_string(kDataVersion); }

// The starter's default\ data copied into the scratch project's data\, loaded as the game loads
// it at start-up: database, then common palette; the stages inherit from that palette.
class StarterStageTest : public ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        for (const char* d : {"data", "data\\database", "data\\stg4", "data\\work"}) PlatCreateDirectory(d);
        Copy("default/CommonPalette.cplt4", "data\\CommonPalette.cplt4");
        for (const StageCase& c : StageCases()) Copy("default/stg4/" + StageFile(c.name), ("data\\stg4\\" + StageFile(c.name)).c_str());
        // Every database reference is checked against the starter's database, as the
        // programs check them.
        for (int i = 0; i < kDatabaseLists; i++) {
            std::string leaf = LeafName(DatabaseFileName(i).Str());
            ASSERT_TRUE(Copy("default/database/" + leaf, DatabaseFileName(i).Str())) << leaf;
        }
        ASSERT_EQ(m_Db.LoadAllForGame(), 1);
        SetReferenceDatabase(&m_Db);
        ASSERT_EQ(m_Pal.Load("data\\CommonPalette.cplt4"), 1);
        g_CommonPaletteLists = {&m_Pal.m_vBlock, &m_Pal.m_vChara, &m_Pal.m_vItem};
        g_pfnPaletteSize = PaletteListSize;
    }
    void TearDown() override {
        g_CommonPaletteLists = PALETTE_LISTS();
        g_pfnPaletteSize = nullptr;
        SetReferenceDatabase(nullptr);
        g_Stage.Reset();
        ScratchTest::TearDown();
    }
    static bool Copy(const std::string& rel, const char* to) {
        std::vector<uint8_t> bytes = FileBytes(StarterFile(rel).c_str());
        if (bytes.empty()) return false;
        PutFile(to, bytes);
        return true;
    }

    cRecordingPlatform m_Plat;
    cEdDatabase m_Db;
    cEdCommonPalette m_Pal;
};

template <class T>
int CountWhere(const cVector<T>& v, bool (*pred)(const T&)) {
    int n = 0;
    for (const T& r : v) n += pred(r) ? 1 : 0;
    return n;
}
bool IsHero(const cEdChara& c) { return c.m_nGraphic != 0 && c.m_nControl == 0; }
bool IsGoal(const cEdItem& i) { return i.m_nGraphic == kItemGoal && i.m_nGraphicKind == 2; }

bool HasCommand(const cEdChara& c, int kind) {
    for (const cEdFlow& f : c.m_vFlow)
        for (const cEdCommand& cmd : f.m_Commands)
            if (!cmd.m_bEventCmd && cmd.m_nKind == kind) return true;
    return false;
}

// One jump as the game moves the hero, sub-step by sub-step: the height above the take-off and
// the distance walked, in dots, until it has fallen a whole screen. heightHbl is the jump
// command's height (or a jump block's X); a player-operated character reaches a little less,
// by the factor 0.99 - 0.025 * 0.4 (the stage's jump factor is 0.4).
struct JUMPPATH {
    std::vector<double> rise, run;
    double Top() const {
        double t = 0;
        for (double r : rise) t = std::max(t, r);
        return t;
    }
    // Whether it lands on a surface `up` dots higher after `ahead` dots of walking.
    bool Lands(double up, double ahead) const {
        if (Top() < up) return false;
        size_t k = rise.size();
        while (k > 0 && rise[k - 1] < up) k--;  // the last sub-step at or above that height
        return k > 0 && run[k - 1] >= ahead;
    }
};

JUMPPATH JumpPath(const cEdStage& s, int heightHbl, int walkSpeed) {
    double g = s.m_dGravity, h = heightHbl * 16.0;
    double vy = (-g - std::sqrt(g * (8 * h + g))) * 0.5 * (0.99 - 0.025 * 0.4);
    double vx = walkSpeed * 0.1 / s.m_dFrameScale, y = 0, x = 0;
    JUMPPATH p;
    while (y > -480) {
        vy += g;
        y -= vy;
        x += vx;
        p.rise.push_back(y);
        p.run.push_back(x);
    }
    return p;
}

}  // namespace

TEST(StarterJumpPath, HeightsInDots) {
    cEdStage s;
    cLiveStageScope live(&s);
    s.Validate();  // gravity and speeds of hit level 10
    // 8 hbl reaches 123 dots: three blocks up, not four; 10 hbl (the jump block) four.
    struct Case {
        int hbl;
        double up, ahead;
        bool lands;
    } const cases[] = {
        {8, 96, 0, true}, {8, 128, 0, false}, {8, 64, 82, true}, {8, 0, 140, true},
        {8, 0, 160, false}, {10, 128, 0, true}, {10, 160, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(std::to_string(c.hbl) + " hbl " + std::to_string((int)c.up) + " up " + std::to_string((int)c.ahead));
        EXPECT_EQ(JumpPath(s, c.hbl, 30).Lands(c.up, c.ahead), c.lands);
    }
}

TEST_F(StarterStageTest, CommonPaletteSavesBackUnchanged) {
    EXPECT_EQ(m_Pal.Save("again.cplt4"), 1);
    EXPECT_EQ(FileBytes("again.cplt4"), FileBytes("data\\CommonPalette.cplt4"));
    // every entry is named and shows something
    EXPECT_GT(m_Pal.m_vBlock.size(), 2u);
    EXPECT_GT(m_Pal.m_vChara.size(), 2u);
    EXPECT_GT(m_Pal.m_vItem.size(), 2u);
    for (size_t i = 1; i < m_Pal.m_vChara.size(); i++) EXPECT_FALSE(m_Pal.m_vChara[i].m_szName.empty()) << i;
    EXPECT_EQ(CountWhere(m_Pal.m_vChara, IsHero), 1);
    EXPECT_EQ(CountWhere(m_Pal.m_vItem, IsGoal), 1);
}

TEST_F(StarterStageTest, EveryPaletteGraphicLiesInItsSheet) {
    cStarterBmp blocks, items, minis, shots, charas[8];
    ASSERT_TRUE(blocks.Load("bmp/Block.bmp"));
    ASSERT_TRUE(items.Load("bmp/Item.bmp"));
    ASSERT_TRUE(minis.Load("bmp/Item_Mini.bmp"));
    ASSERT_TRUE(shots.Load("bmp/Shot.bmp"));
    for (int s = 0; s < 8; s++) ASSERT_TRUE(charas[s].Load("bmp/Character" + std::to_string(s + 1) + ".bmp"));
    auto cellIn = [](const cStarterBmp& b, int x, int y, int w, int h) {
        return x + w <= b.W() && y + h <= b.H() && b.Filled(x, y, w, h);
    };
    // an effect of the database that has a picture to show
    auto hasPicture = [this](int e) { return e > 0 && e < (int)m_Db.m_vEffect.size() && !m_Db.m_vEffect[(size_t)e].m_strPath.IsEmpty(); };
    for (size_t i = 1; i < m_Pal.m_vBlock.size(); i++) {
        const cEdBlock& b = m_Pal.m_vBlock[i];
        SCOPED_ROW(b.m_szName.Str());
        EXPECT_EQ(b.m_nGraphicKind, 0);
        EXPECT_TRUE(cellIn(blocks, b.m_nGraphic / 15 * 32, b.m_nGraphic % 15 * 32, 32, 32));
    }
    for (size_t i = 1; i < m_Pal.m_vItem.size(); i++) {
        const cEdItem& it = m_Pal.m_vItem[i];
        SCOPED_ROW(it.m_szName.Str());
        EXPECT_EQ(it.m_nGraphicKind, 2);
        int x = it.m_nGraphic / 15, y = it.m_nGraphic % 15;
        EXPECT_TRUE(cellIn(items, x * 64, y * 32, 32, 32));
        EXPECT_TRUE(cellIn(items, x * 64 + 32, y * 32, 32, 32));
        EXPECT_TRUE(cellIn(minis, x * 32, y * 16, 16, 16));
    }
    for (size_t i = 1; i < m_Pal.m_vChara.size(); i++) {
        const cEdChara& c = m_Pal.m_vChara[i];
        SCOPED_ROW(c.m_szName.Str());
        EXPECT_EQ(c.m_nGraphicKind, 1);
        ASSERT_LT(c.m_nGraphic / 15, 8);
        const cStarterBmp& sheet = charas[c.m_nGraphic / 15];
        // all twenty frames of the row: the animation sets step through them
        for (int f = 0; f < 20; f++) EXPECT_TRUE(cellIn(sheet, f * 32, c.m_nGraphic % 15 * 32, 32, 32)) << "frame " << f;
        for (const cEdFlow& fl : c.m_vFlow)
            for (const cEdCommand& cmd : fl.m_Commands) {
                if (cmd.m_nKind != 11 || !cmd.m_pShot) continue;
                int g = cmd.m_pShot->m_nGraphic;
                EXPECT_TRUE(cellIn(shots, g / 30 * 32, g % 30 * 16, 32, 16)) << "shot " << g;
                EXPECT_TRUE(hasPicture(cmd.m_pShot->m_nEffect)) << "hit effect of shot " << g;
            }
        if (c.m_nRamPower > 0) {
            EXPECT_TRUE(hasPicture(c.m_nRamEffect)) << "ramming effect";
        }
    }
}

TEST_F(StarterStageTest, HeroWalksJumpsAndShootsByItsKeys) {
    const cEdChara* hero = nullptr;
    for (const cEdChara& c : m_Pal.m_vChara)
        if (IsHero(c)) hero = &c;
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->m_nGraphic, kRowHero);
    EXPECT_EQ(hero->m_bFixedFacing, 0);  // faces where it walks, so its shots fly ahead
    struct Case {
        const char* name;
        int key;        // key slot that starts the flow
        int kind;       // flow command kind it runs
        int direction;  // movement direction, -1 none
        int sound;
    };
    const Case cases[] = {
        {"left", 1, 2, 2, 0},
        {"right", 2, 2, 3, 0},
        {"jump", 11, 10, -1, kSndJump},
        {"shot", 12, 11, -1, kSndShot},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(c.name);
        const cEdFlow* found = nullptr;
        for (const cEdFlow& f : hero->m_vFlow)
            if (!f.m_KeyConds.empty() && f.m_KeyConds[0].m_bbKeyState[(size_t)c.key] == 1) found = &f;
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->m_nTiming, 0);
        ASSERT_FALSE(found->m_Commands.empty());
        const cEdCommand& cmd = found->m_Commands[0];
        EXPECT_EQ(cmd.m_nKind, c.kind);
        EXPECT_EQ(cmd.m_nSound, c.sound);
        if (c.direction >= 0) {
            ASSERT_TRUE(cmd.m_pMove);
            EXPECT_EQ(cmd.m_pMove->m_nDirection, c.direction);
            EXPECT_EQ(found->m_bHoldRepeat, 1);  // walks on while the key is held
        }
    }
}

TEST_F(StarterStageTest, GoalClearsTheStageAndCoinsScore) {
    for (const cEdItem& it : m_Pal.m_vItem) {
        if (it.m_nGraphic == 0) continue;
        SCOPED_ROW(it.m_szName.Str());
        ASSERT_FALSE(it.m_vCommand.empty());
        const cEdCommand& effect = it.m_vCommand[0];
        EXPECT_EQ(effect.m_bEventCmd, 1);
        EXPECT_EQ(effect.IsKind(17), IsGoal(it));  // ステージクリア
        if (it.m_nGraphic == kItemCoin) {
            EXPECT_TRUE(effect.IsKind(22));  // ステータスの操作: system score plus a constant
            EXPECT_EQ(effect.m_Params[3], 2);
            EXPECT_EQ(effect.m_Params[4], 3);
            EXPECT_GT(effect.m_Params[7], 0);
            EXPECT_EQ(it.m_nTakeSound, kSndCoin);
        }
    }
}

TEST_F(StarterStageTest, StagesLoadAsTheProgramsLoadThemAndSaveBackUnchanged) {
    for (const StageCase& c : StageCases()) {
        SCOPED_ROW(c.name);
        std::string path = "data\\stg4\\" + StageFile(c.name);
        // the game's trailer check and load into its flat lists
        EXPECT_EQ(CheckStageTrailer(path.c_str()), 1);
        {
            cEdStage flat(kStageFlat);
            cLiveStageScope live(&flat);
            ASSERT_EQ(flat.Load(path.c_str()), 1);
            EXPECT_GE(flat.FindHeroIndex(), 0);
            EXPECT_EQ(CountWhere(flat.m_vChara, IsHero), 1);
        }
        // the editor's threaded load, then its save
        ASSERT_EQ(LoadStageThreaded((".\\" + path).c_str(), false, nullptr), 1);
        EXPECT_TRUE(m_Plat.boxes.empty());
        EXPECT_EQ(CountWhere(g_Stage.m_vChara, IsHero), 1);
        int hx, hy;
        ASSERT_TRUE(g_Stage.FindHero(hx, hy));
        const cEdChara& hero = g_Stage.m_vChara[(size_t)g_Stage.CellIndex(hx, hy)];
        EXPECT_EQ(hero.m_nInheritKind, 1);
        ASSERT_LT((size_t)hero.m_nInheritIndex, m_Pal.m_vChara.size());
        EXPECT_TRUE(IsHero(m_Pal.m_vChara[(size_t)hero.m_nInheritIndex]));
        // the hero stands on solid ground
        ASSERT_LT(hy + 1, g_Stage.m_nHeight);
        EXPECT_EQ(g_Stage.m_vBlock[(size_t)g_Stage.CellIndex(hx, hy + 1)].m_nBlockType, 1);
        ASSERT_EQ(g_Stage.Save("again.stg4_646"), 1);
        EXPECT_EQ(FileBytes("again.stg4_646"), FileBytes(path.c_str()));
    }
}

TEST_F(StarterStageTest, StagesNameTheirPicturesAndMusic) {
    for (const StageCase& c : StageCases()) {
        SCOPED_ROW(c.name);
        cEdStage s;
        cLiveStageScope live(&s);
        ASSERT_EQ(s.Load(("data\\stg4\\" + StageFile(c.name)).c_str()), 1);
        ASSERT_FALSE(s.m_vBack.empty());
        for (const cEdStageBack& b : s.m_vBack) {
            if (b.m_bUseColour) continue;
            EXPECT_TRUE(FileExists(StarterDataFile(b.m_strImage.Str()).c_str())) << b.m_strImage.Str();
        }
        ASSERT_GE(s.m_nBgm, 1);
        ASSERT_LE(s.m_nBgm, kBgmFileCount);
        ASSERT_LT((size_t)s.m_nBgm, m_Db.m_vBgm.size());
        EXPECT_TRUE(FileExists(StarterDataFile(m_Db.m_vBgm[(size_t)s.m_nBgm].m_strPath.Str()).c_str()));
        EXPECT_EQ(LeafName(m_Db.m_vBgm[(size_t)s.m_nBgm].m_strPath.Str()), kBgmFiles[s.m_nBgm - 1]);
    }
}

TEST_F(StarterStageTest, PlayableStagesHaveEnemiesItemsAndAGoal) {
    for (const StageCase& c : StageCases()) {
        if (!c.playable) continue;
        SCOPED_ROW(c.name);
        cEdStage s(kStageFlat);
        cLiveStageScope live(&s);
        ASSERT_EQ(s.Load(("data\\stg4\\" + StageFile(c.name)).c_str()), 1);
        EXPECT_GE(s.m_nWidth, 100);
        EXPECT_EQ(s.m_nHeight, 15);
        int walkers = 0, shooters = 0;
        for (const cEdChara& ch : s.m_vChara) {
            if (ch.m_nControl != 1) continue;
            bool shoots = HasCommand(ch, 11), walks = HasCommand(ch, 3);
            walkers += walks && !shoots;
            shooters += walks && shoots;
        }
        EXPECT_GE(walkers, 1);
        EXPECT_GE(shooters, 1);
        EXPECT_EQ(CountWhere(s.m_vItem, IsGoal), 1);
        EXPECT_GE(CountWhere(s.m_vItem, +[](const cEdItem& i) { return i.m_nGraphic == kItemCoin; }), 5);
        EXPECT_GE(CountWhere(s.m_vItem, +[](const cEdItem& i) { return i.m_nGraphic == kItemHeart || i.m_nGraphic == kItemOneUp; }), 1);
    }
}

// The hero can reach the goal and every item from its start: standing places are walked and
// jumped between by the hero's own jump (a jump block launches it by the block's height). The
// model checks heights and distances only; no stage puts a wall in the way of such a jump.
TEST_F(StarterStageTest, HeroReachesEveryItemAndEnemiesStandFree) {
    int jumpHbl = 0, walkSpeed = 0;
    for (const cEdChara& c : m_Pal.m_vChara) {
        if (!IsHero(c)) continue;
        for (const cEdFlow& f : c.m_vFlow)
            for (const cEdCommand& cmd : f.m_Commands) {
                if (cmd.m_nKind == 10) jumpHbl = cmd.m_Params[2];
                if (cmd.m_nKind == 2 && cmd.m_pMove) walkSpeed = cmd.m_pMove->m_nSpeed;
            }
    }
    ASSERT_GT(jumpHbl, 0);
    ASSERT_GT(walkSpeed, 0);
    for (const StageCase& c : StageCases()) {
        if (!c.playable) continue;
        SCOPED_ROW(c.name);
        cEdStage s;
        cLiveStageScope live(&s);
        ASSERT_EQ(s.Load(("data\\stg4\\" + StageFile(c.name)).c_str()), 1);
        ASSERT_GT(s.m_dGravity, 0);
        auto block = [&s](int x, int y) -> const cEdBlock& { return s.m_vBlock[(size_t)s.CellIndex(x, y)]; };
        auto stand = [&](int x, int y) { return y > 0 && block(x, y).m_nBlockType == 1 && block(x, y - 1).m_nBlockType == 0; };
        const int w = s.m_nWidth, h = s.m_nHeight;
        const JUMPPATH own = JumpPath(s, jumpHbl, walkSpeed);
        auto path = [&](int x, int y) {
            const cEdBlock& b = block(x, y);
            return b.m_nAction == 1 ? JumpPath(s, b.m_nActionX, walkSpeed) : own;
        };

        std::vector<char> reached((size_t)(w * h), 0);
        std::vector<int> todo;
        int hx, hy;
        ASSERT_TRUE(s.FindHero(hx, hy));
        ASSERT_TRUE(stand(hx, hy + 1));
        reached[(size_t)((hy + 1) * w + hx)] = 1;
        todo.push_back((hy + 1) * w + hx);
        while (!todo.empty()) {
            int x = todo.back() % w, y = todo.back() / w;
            todo.pop_back();
            JUMPPATH p = path(x, y);
            for (int tx = std::max(0, x - 8); tx <= std::min(w - 1, x + 8); tx++)
                for (int ty = 1; ty < h; ty++) {
                    int n = std::abs(tx - x);
                    // from the edge of its place to the edge of the next, the body 16 dots wide
                    if (n == 0 || reached[(size_t)(ty * w + tx)] || !stand(tx, ty)) continue;
                    if (!p.Lands((y - ty) * 32.0, std::max(0, 32 * n - 46))) continue;
                    reached[(size_t)(ty * w + tx)] = 1;
                    todo.push_back(ty * w + tx);
                }
        }
        for (int iy = 0; iy < h; iy++)
            for (int ix = 0; ix < w; ix++) {
                const cEdItem& it = s.m_vItem[(size_t)s.CellIndex(ix, iy)];
                if (it.m_nGraphic == 0) continue;
                // the hero's body (16 x 24 on the floor of its cell) meets the item's 28 x 28,
                // jumping from a place below it with nothing solid under the item in between
                bool got = false;
                for (int y = iy + 1; y < h && !got; y++) {
                    if (y > iy + 1 && block(ix, y - 1).m_nBlockType == 1) break;
                    for (int x = std::max(0, ix - 2); x <= std::min(w - 1, ix + 2) && !got; x++)
                        got = reached[(size_t)(y * w + x)] && path(x, y).Top() >= (y - iy) * 32 - 53;
                }
                EXPECT_TRUE(got) << it.m_szName.Str() << " at " << ix << "," << iy;
            }
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) {
                const cEdChara& ch = s.m_vChara[(size_t)s.CellIndex(x, y)];
                if (ch.m_nGraphic == 0 || ch.m_nControl != 1) continue;
                EXPECT_NE(block(x, y).m_nBlockType, 1) << ch.m_szName.Str() << " inside a block at " << x << "," << y;
                if (ch.m_nFlying == 0) {
                    EXPECT_TRUE(y + 1 < h && block(x, y + 1).m_nBlockType == 1) << ch.m_szName.Str() << " at " << x << "," << y;
                }
            }
        // walking the stage end to end takes a small part of the time limit
        double seconds = w * 32 / (walkSpeed * 0.1 * s.m_nFrameRate);
        if (s.m_bTimeLimit) {
            EXPECT_LT(seconds * 3, s.m_nTimeLimit);
        }
    }
}
