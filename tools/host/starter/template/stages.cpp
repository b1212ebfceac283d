// default\stg4\: the default stage new stages start from, the story stages and the challenge
// stage. Every placed object is an entry of the common palette (its parent), so that a change of
// the common palette reaches all stages.
#include "data/inherit.h"
#include "data/palette_lists.h"
#include "data/prj_option.h"
#include "data/stage.h"
#include "tools/host/starter/template/default_path.h"
#include "tools/host/starter/template/palette_ids.h"

#include <cstdio>
#include <string>

namespace starter::tpl {
namespace {

constexpr int kHeight = 15;     // one screen high
constexpr int kGroundTop = 12;  // the usual ground: rows 12-14, the hero stands in row 11

// How a stage looks and sounds.
struct STAGELOOK {
    const char* name;
    const char* back;  // picture below bmp\back\ (without .bmp)
    int bgm;
    int timeLimit;     // seconds, 0 for none
};

// Places common palette entries on a stage the way the stage editor does: a copy of the entry
// that takes the entry's properties as its parent's.
class cStagePlan {
public:
    cStagePlan(cEdStage& stage, const cEdCommonPalette& pal) : m_Stage(stage), m_Pal(pal) {}

    void Block(int x, int y, int entry) {
        cEdBlock b = m_Pal.m_vBlock[(size_t)entry];
        SetInheritParent(b, kInheritCommon, (int16_t)entry, DefaultInheritFlags(kRoleCommonToPlaced, kKindBlock));
        m_Stage.m_vBlock[Cell(x, y)] = b;
    }
    void Fill(int x0, int y0, int x1, int y1, int entry) {
        for (int y = y0; y <= y1; y++)
            for (int x = x0; x <= x1; x++) Block(x, y, entry);
    }
    // Solid ground from row top down to the bottom, columns x0-x1; grass gets its edge chips
    // where the ground ends inside the stage.
    void Ground(int x0, int x1, int top, int surface = kChipGrass, int below = kChipDirt) {
        for (int x = x0; x <= x1; x++) {
            int chip = surface;
            if (surface == kChipGrass && x == x0 && x0 > 0) chip = kChipGrassLeft;
            if (surface == kChipGrass && x == x1 && x1 < m_Stage.m_nWidth - 1) chip = kChipGrassRight;
            Block(x, top, chip);
        }
        Fill(x0, top + 1, x1, kHeight - 1, below);
    }
    void Castle(int x0, int x1, int top) { Ground(x0, x1, top, kChipCastleBrick, kChipCastleBrick); }
    // A gap whose floor is deadly.
    void LavaPit(int x0, int x1) { Fill(x0, kHeight - 2, x1, kHeight - 1, kChipLava); }
    void Pole(int x, int top) {
        Block(x, top, kChipPoleTop);
        Fill(x, top + 1, x, kGroundTop - 1, kChipPole);
    }

    void Chara(int x, int y, int entry, bool faceRight = false) {
        cEdChara c = m_Pal.m_vChara[(size_t)entry];
        c.m_bFaceRight = faceRight ? 1 : 0;
        SetInheritParent(c, kInheritCommon, (int16_t)entry, DefaultInheritFlags(kRoleCommonToPlaced, kKindChara));
        m_Stage.PutCharaAt(x, y, c);
    }
    void Hero(int x, int y) { Chara(x, y, kPalHero, true); }
    void Item(int x, int y, int entry) {
        cEdItem i = m_Pal.m_vItem[(size_t)entry];
        SetInheritParent(i, kInheritCommon, (int16_t)entry, DefaultInheritFlags(kRoleCommonToPlaced, kKindItem));
        m_Stage.m_vItem[Cell(x, y)] = i;
    }
    void Items(int x, int y, int n, int entry) {
        for (int k = 0; k < n; k++) Item(x + k, y, entry);
    }

private:
    size_t Cell(int x, int y) const { return (size_t)m_Stage.CellIndex(x, y); }
    cEdStage& m_Stage;
    const cEdCommonPalette& m_Pal;
};

// A new stage of the given width with its look; its own palette holds the empty entry and a
// plain copy of the first entry of each common list, as a stage made from the common palette.
void SetUp(cEdStage& s, const cEdCommonPalette& pal, int width, const STAGELOOK& look) {
    s.Reset();
    s.SetSize(width, kHeight, 0, 0);
    s.m_strName = look.name;
    s.m_vPltBlock.push_back(pal.m_vBlock[1]);
    s.m_vPltChara.push_back(pal.m_vChara[1]);
    s.m_vPltItem.push_back(pal.m_vItem[1]);
    cEdStageBack& back = s.m_vBack[0];
    back.m_bUseColour = 0;
    back.m_strImage = std::string("bmp\\back\\") + look.back + ".bmp";
    back.m_dScrollX = 0.2;
    back.m_dScrollY = 0.0;
    s.m_nBgm = look.bgm;
    s.m_bBgmLoop = 1;
    s.m_bTimeLimit = look.timeLimit > 0 ? 1 : 0;
    if (look.timeLimit > 0) s.m_nTimeLimit = look.timeLimit;
    // A second after a hit, so that one enemy cannot take several lives' worth at once.
    s.m_nInvincibleTimePlayer = 60;
}

void DefaultStage(cStagePlan& p) {
    p.Ground(0, 39, kGroundTop);
    p.Hero(2, kGroundTop - 1);
}

// The first story stage: flat meadows, two small gaps, pipes and the first enemies.
void Stage1(cStagePlan& p) {
    p.Ground(0, 29, 12);
    p.Ground(32, 44, 12);
    p.Ground(45, 54, 10);
    p.Ground(58, 79, 12);
    p.Ground(80, 119, 12);
    for (int x : {4, 26, 60, 84, 108}) p.Block(x, 11, kChipBush);
    for (int x : {12, 38, 105}) p.Block(x, 11, kChipFlower);
    p.Fill(75, 11, 77, 11, kChipFence);

    p.Hero(2, 11);
    p.Items(6, 9, 4, kPalCoin);
    p.Fill(14, 9, 18, 9, kChipBrick);
    p.Block(16, 9, kChipQuestion);
    p.Items(14, 8, 5, kPalCoin);
    p.Chara(22, 11, kPalSlime);
    p.Items(30, 9, 2, kPalCoin);
    p.Chara(37, 11, kPalSlime);
    p.Chara(50, 9, kPalWalker);
    p.Fill(47, 7, 49, 7, kChipBrick);
    p.Item(48, 6, kPalHeart);
    // pipes
    p.Block(64, 10, kChipPipeTop);
    p.Block(64, 11, kChipPipeBody);
    p.Block(70, 9, kChipPipeTop);
    p.Fill(70, 10, 70, 11, kChipPipeBody);
    p.Item(64, 9, kPalCoin);
    p.Item(70, 8, kPalCoin);
    p.Chara(67, 11, kPalSlime);
    p.Item(74, 11, kPalClock);
    // the last meadow
    p.Chara(88, 11, kPalWalker);
    p.Fill(92, 9, 96, 9, kChipBrick);
    p.Items(92, 8, 5, kPalCoin);
    p.Fill(98, 6, 100, 6, kChipBrick);
    p.Item(99, 5, kPalOneUp);
    p.Chara(103, 11, kPalSlime);
    p.Fill(106, 10, 106, 11, kChipCrate);
    p.Item(106, 9, kPalGemBlue);
    p.Item(115, 11, kPalGoal);
    p.Pole(117, 8);
}

// The second story stage: hills, clouds over a wide gap, a jump pad and flying enemies.
void Stage2(cStagePlan& p) {
    p.Ground(0, 24, 12);
    p.Ground(25, 34, 10);
    p.Ground(38, 49, 11);
    p.Fill(53, 10, 54, 10, kChipCloud);
    p.Fill(57, 9, 58, 9, kChipCloud);
    p.Ground(60, 79, 11);
    p.Ground(80, 99, 12);
    p.Ground(103, 119, 11);
    p.Ground(120, 149, 12);
    p.Block(6, 11, kChipBush);
    p.Block(44, 10, kChipBush);
    p.Block(85, 11, kChipBush);
    p.Block(124, 11, kChipBush);
    p.Block(14, 11, kChipFlower);
    p.Block(72, 10, kChipFlower);
    p.Block(112, 10, kChipFlower);
    p.Fill(140, 11, 142, 11, kChipFence);

    p.Hero(2, 11);
    p.Items(9, 9, 3, kPalCoin);
    p.Chara(18, 11, kPalSlime);
    p.Chara(30, 9, kPalSlime);
    p.Items(35, 8, 3, kPalCoin);
    p.Chara(45, 10, kPalWalker);
    p.Items(51, 8, 6, kPalSilverCoin);
    // a jump pad up to a ledge of treasure
    p.Block(65, 11, kChipSpring);
    p.Fill(68, 7, 74, 7, kChipBrick);
    p.Items(69, 6, 2, kPalCoin);
    p.Item(71, 6, kPalGemBlue);
    p.Items(72, 6, 2, kPalCoin);
    p.Chara(77, 10, kPalWalker);
    p.Chara(88, 8, kPalBat);
    p.Chara(92, 11, kPalSlime);
    p.Item(96, 11, kPalHeart);
    p.Items(100, 9, 3, kPalCoin);
    p.Chara(110, 10, kPalWalker);
    p.Chara(116, 7, kPalBat);
    p.Chara(126, 11, kPalSlime);
    p.Chara(132, 11, kPalSlime);
    p.Items(128, 8, 4, kPalSilverCoin);
    p.Chara(138, 11, kPalWalker);
    p.Item(145, 11, kPalGoal);
    p.Pole(147, 8);
}

// The last story stage: a castle with lava, spikes and turrets.
void Stage3(cStagePlan& p) {
    p.Fill(0, 0, 159, 1, kChipCastleBrick);
    p.Castle(0, 19, 12);
    p.LavaPit(20, 22);
    p.Castle(23, 39, 12);
    p.Castle(40, 59, 10);
    p.LavaPit(60, 62);
    p.Castle(63, 89, 12);
    p.LavaPit(90, 101);
    p.Fill(93, 10, 94, 10, kChipStone);
    p.Fill(97, 10, 98, 10, kChipStone);
    p.Castle(102, 129, 12);
    p.Castle(130, 159, 12);

    p.Hero(2, 11);
    p.Items(8, 9, 3, kPalCoin);
    p.Items(20, 9, 3, kPalCoin);
    p.Fill(30, 11, 31, 11, kChipSpikes);
    p.Items(30, 9, 2, kPalCoin);
    p.Chara(35, 11, kPalWalker);
    p.Chara(46, 9, kPalSlime);
    p.Fill(50, 7, 53, 7, kChipBlueBrick);
    p.Item(52, 6, kPalChest);
    p.Item(57, 9, kPalGemRed);
    p.Item(70, 11, kPalApple);
    p.Items(74, 9, 3, kPalCoin);
    // the turret keeps a heart that it drops when destroyed
    p.Chara(80, 11, kPalRobot);
    p.Item(80, 11, kPalHeart);
    p.Item(86, 11, kPalClock);
    p.Items(93, 9, 2, kPalCoin);
    p.Items(97, 9, 2, kPalCoin);
    p.Chara(108, 8, kPalBat);
    p.Chara(110, 11, kPalWalker);
    p.Chara(118, 11, kPalSlime);
    p.Fill(122, 11, 123, 11, kChipSpikes);
    p.Items(122, 9, 2, kPalCoin);
    p.Fill(133, 9, 135, 9, kChipBlueBrick);  // three blocks up: the hero jumps a little under four
    p.Item(134, 8, kPalOneUp);
    p.Chara(140, 11, kPalRobot);
    p.Item(145, 9, kPalGemRed);
    p.Chara(148, 11, kPalWalker);
    p.Item(155, 11, kPalGoal);
    p.Pole(157, 8);
}

// Challenge world 1: a short night run full of coins and gems against the clock.
void Challenge1(cStagePlan& p) {
    p.Ground(0, 14, 12);
    p.Ground(15, 22, 10);
    p.Ground(26, 45, 12);
    p.Ground(46, 60, 11);
    p.Ground(64, 79, 12);
    p.Ground(80, 99, 12);

    p.Hero(2, 11);
    p.Items(4, 9, 8, kPalCoin);
    p.Items(15, 7, 8, kPalSilverCoin);
    p.Chara(19, 9, kPalWalker);
    p.Items(23, 8, 3, kPalCoin);
    p.Chara(30, 11, kPalSlime);
    p.Chara(34, 11, kPalSlime);
    p.Fill(36, 9, 42, 9, kChipBrick);
    p.Items(36, 8, 7, kPalCoin);
    p.Item(44, 11, kPalHeart);
    p.Chara(48, 7, kPalBat);
    p.Item(50, 10, kPalGemBlue);
    p.Chara(56, 10, kPalRobot);
    p.Items(61, 8, 3, kPalCoin);
    p.Fill(66, 10, 66, 11, kChipCrate);
    p.Item(66, 9, kPalGemRed);
    p.Items(68, 8, 6, kPalCoin);
    p.Chara(70, 11, kPalWalker);
    p.Chara(75, 11, kPalSlime);
    p.Item(83, 11, kPalClock);
    p.Chara(86, 11, kPalWalker);
    p.Fill(88, 9, 91, 9, kChipBlueBrick);
    p.Item(90, 8, kPalChest);
    p.Item(96, 11, kPalGoal);
    p.Pole(98, 8);
}

struct STAGEDEF {
    const char* file;
    int width;
    STAGELOOK look;
    void (*build)(cStagePlan&);
};

bool WriteStage(const std::string& dir, const cEdCommonPalette& pal, const STAGEDEF& d) {
    cEdStage s;
    cLiveStageScope live(&s);  // its own palette and speeds, not the editor's stage
    SetUp(s, pal, d.width, d.look);
    cStagePlan plan(s, pal);
    d.build(plan);
    cEdStage built = s;
    s.Validate();
    if (!SameRecords(s.m_vBlock, built.m_vBlock) || !SameRecords(s.m_vChara, built.m_vChara) ||
        !SameRecords(s.m_vItem, built.m_vItem) || !SameRecords(s.m_vPltBlock, built.m_vPltBlock) ||
        !SameRecords(s.m_vPltChara, built.m_vPltChara) || !SameRecords(s.m_vPltItem, built.m_vPltItem) ||
        s.m_nBgm != built.m_nBgm) {
        fprintf(stderr, "make_starter: stage %s names something the palettes or the database do not hold\n", d.file);
        return false;
    }
    std::string path = DefaultFile(dir, std::string("stg4/") + d.file + ".stg4_" + std::to_string(kDataVersion));
    return Written(s.Save(path.c_str()) != 0, path);
}

}  // namespace

bool WriteStages(const std::string& dir) {
    // The stages inherit from the common palette as the programs will read it.
    cEdCommonPalette pal;
    std::string palPath = DefaultFile(dir, "CommonPalette.cplt4");
    if (!pal.Load(palPath.c_str())) {
        fprintf(stderr, "make_starter: the stages need %s\n", palPath.c_str());
        return false;
    }
    PALETTE_LISTS oldLists = g_CommonPaletteLists;
    g_CommonPaletteLists = {&pal.m_vBlock, &pal.m_vChara, &pal.m_vItem};

    static_assert(kStoryStageCount == 3, "one layout per story stage");
    const STAGEDEF stages[] = {
        {"Default", 40, {"新しいステージ", "Sky", kBgmStage1, 0}, DefaultStage},
        {kStoryStages[0], 120, {"はじまりの草原", "Sky", kBgmStage1, 300}, Stage1},
        {kStoryStages[1], 150, {"夕焼けの丘", "Sunset", kBgmStage2, 300}, Stage2},
        {kStoryStages[2], 160, {"炎の古城", "Castle", kBgmCastle, 300}, Stage3},
        {kChallengeStage, 100, {"星降る夜", "Night", kBgmStage2, 150}, Challenge1},
    };
    bool ok = true;
    for (const STAGEDEF& d : stages) ok = WriteStage(dir, pal, d) && ok;
    g_CommonPaletteLists = oldLists;
    return ok;
}
}  // namespace starter::tpl
