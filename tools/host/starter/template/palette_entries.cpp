// The blocks, characters and items of the starter's common palette, with the flows that make
// the hero walk, jump and shoot and the enemies patrol and fire, and the effects of the items.
#include "data/command.h"
#include "data/flow.h"
#include "tools/host/starter/template/database_ids.h"
#include "tools/host/starter/template/palette_ids.h"

#include <initializer_list>

namespace starter::tpl {
namespace {

// Key slots of a key condition.
enum { kKeyLeft = 1, kKeyRight = 2, kKeyUpLeft = 5, kKeyDownLeft = 6, kKeyUpRight = 7, kKeyDownRight = 8, kKeyZ = 11, kKeyX = 12 };
// Flow command kinds.
enum { kCmdWait = 1, kCmdLine = 2, kCmdPatrol = 3, kCmdCircle = 4, kCmdFace = 9, kCmdJump = 10, kCmdShot = 11 };
// Event command kinds of an item's effect list.
enum { kEvtStageClear = 2, kEvtStatus = 7 };
// Movement directions.
enum { kDirFront = 0, kDirLeft = 2, kDirRight = 3 };

// --- blocks

struct BlockDef {
    int chip;
    const char* name;
    int type;  // 0 not solid, 1 solid, 2 kills the hero
    int action = 0, actionX = 0;
};

const BlockDef kBlocks[] = {
    {kChipGrass, "草地", 1},
    {kChipDirt, "土", 1},
    {kChipBrick, "レンガ", 1},
    {kChipQuestion, "ハテナブロック", 1},
    {kChipUsed, "使用済みブロック", 1},
    {kChipStone, "石", 1},
    {kChipMetal, "鉄板", 1},
    {kChipCrate, "木箱", 1},
    {kChipIce, "氷", 1},
    {kChipCloud, "雲", 1},
    {kChipBridge, "橋", 1},
    {kChipSpikes, "トゲ", 2},
    {kChipLava, "溶岩", 2},
    {kChipWater, "水", 0},
    {kChipLadder, "はしご", 0},
    {kChipGrassLeft, "草地（左端）", 1},
    {kChipGrassRight, "草地（右端）", 1},
    {kChipCastleBrick, "城のレンガ", 1},
    {kChipSand, "砂", 1},
    {kChipSnow, "雪", 1},
    {kChipPipeTop, "土管（上）", 1},
    {kChipPipeBody, "土管", 1},
    {kChipPole, "ポール", 0},
    {kChipPoleTop, "ポールの先", 0},
    {kChipBush, "草むら", 0},
    {kChipFlower, "花", 0},
    {kChipFence, "柵", 0},
    {kChipCaveRock, "岩", 1},
    {kChipCaveRockDark, "岩壁（背景）", 0},
    {kChipSwitch, "スイッチ", 1},
    {kChipSpring, "ジャンプ台", 1, 1, 10},  // action ジャンプ, 10 hbl
    {kChipCoinBlock, "コインブロック", 1},
    {kChipBlueBrick, "青レンガ", 1},
    {kChipGreyDirt, "灰色の土", 1},
};
static_assert(sizeof(kBlocks) / sizeof(kBlocks[0]) == kCommonBlocks - 1, "one entry per chip");

cEdBlock MakeBlock(const BlockDef& d) {
    cEdBlock b;
    b.m_szName = d.name;
    b.m_nGraphicKind = 0;
    b.m_nGraphic = (int16_t)d.chip;
    b.m_nBlockType = (int8_t)d.type;
    b.m_nAction = (int8_t)d.action;
    b.m_nActionX = d.actionX;
    return b;
}

// --- commands and flows

cEdCommand Command(int kind, int time) {
    cEdCommand c;
    c.m_nKind = (int8_t)kind;
    c.m_nTime = (int16_t)time;
    c.m_Params.assign((size_t)c.ParamCount(), 0);
    if (c.NeedsMove()) c.NewMove();
    if (c.NeedsShot()) c.NewShot();
    return c;
}

// Walks in a fixed direction for time (1/10 s) at speed (1/10 dot a frame).
cEdCommand Walk(int dir, int speed, int time) {
    cEdCommand c = Command(kCmdLine, time);
    c.m_pMove->m_nDirection = (int8_t)dir;
    c.m_pMove->m_nSpeed = (int16_t)speed;
    c.m_pMove->m_nMaxSpeed = 200;
    return c;
}

// Walks on, turning back at walls and ledges.
cEdCommand Patrol(int speed, int time) {
    cEdCommand c = Command(kCmdPatrol, time);
    c.m_pMove->m_nSpeed = (int16_t)speed;
    c.m_pMove->m_nMaxSpeed = 200;
    return c;
}

// Circles around the place where it started, radius in hbl.
cEdCommand Circle(int radius, int speed) {
    cEdCommand c = Command(kCmdCircle, 1);
    c.m_pMove->m_nTimeMode = 1;  // 速度を指定
    c.m_pMove->m_nSpeed = (int16_t)speed;
    c.m_pMove->m_nAngle = 0;
    c.m_pMove->m_nDistance = 360;
    c.m_pMove->m_nRadius = (int16_t)radius;
    return c;
}

// A jump whose height the key adjusts, up to height hbl.
cEdCommand Jump(int height) {
    cEdCommand c = Command(kCmdJump, 1);
    c.m_bParallel = 1;
    c.m_Params = {1, 100, height, 0, 4};
    c.m_nSound = kSndJump;
    c.m_nAnime = kAnimeJump;  // the jump picture while the jump lasts
    return c;
}

// One shot straight ahead: graphic of the shot sheet, speed in 1/10 dot a frame.
cEdCommand Shot(int graphic, int speed, int sound) {
    cEdCommand c = Command(kCmdShot, 1);
    cEdShot& s = *c.m_pShot;
    s.m_nCount = 1;
    s.m_nFormation = 0;  // 直進A
    s.m_nDirection = kDirFront;
    s.m_nGraphic = (int16_t)graphic;
    s.m_nSpeed = (int16_t)speed;
    s.m_nPower = 1;
    s.m_nZ = 3;
    s.m_nEffect = kEffHit;  // a spark where it strikes
    c.m_nSound = (int16_t)sound;
    c.m_nAnime = kAnimeAttack;
    return c;
}

// Turns toward the target (the hero); only for characters with a fixed facing.
cEdCommand FaceTarget() {
    cEdCommand c = Command(kCmdFace, 1);
    c.m_Params = {2};  // ターゲットがいる方を向く
    return c;
}

// Any of the keys pressed, for as long as they are held.
cEdKeyCond Keys(std::initializer_list<int> keys) {
    cEdKeyCond k;
    for (int key : keys) k.m_bbKeyState[(size_t)key] = 1;
    k.m_nPressMin = 1;
    k.m_nPressMax = 1;
    k.m_bPressEndless = 1;
    k.m_nJudgeType = 1;  // 1つ以上のキーが真なら成立
    return k;
}

// A flow that runs all the time (常時), or while its keys hold when given.
cEdFlow Flow(std::initializer_list<cEdCommand> cmds) {
    cEdFlow f;
    for (const cEdCommand& c : cmds) f.m_Commands.push_back(c);
    return f;
}

cEdFlow KeyFlow(const cEdKeyCond& keys, bool holdRepeat, std::initializer_list<cEdCommand> cmds) {
    cEdFlow f = Flow(cmds);
    f.m_KeyConds.push_back(keys);
    f.m_bHoldRepeat = holdRepeat ? 1 : 0;
    return f;
}

// --- characters

cEdChara MakeChara(const char* name, int row, int hp, int score) {
    cEdChara c;
    c.m_szName = name;
    c.m_nGraphicKind = 1;
    c.m_nGraphic = (int16_t)row;  // sheet 1: graphic number = row
    c.m_nAnimeSet = kAnimeSetStandard;
    c.m_nHP = hp;
    c.m_nScore = score;
    return c;
}

cEdChara Hero() {
    cEdChara c = MakeChara("主人公", kRowHero, 5, 0);
    c.m_nControl = 0;
    c.m_nFaction = 0;
    c.m_bFaceRight = 1;
    c.m_bFixedFacing = 0;  // turns to where it walks, so its shots fly ahead
    // Walking restarts while the key is held; a tenth of a second of walking per start.
    c.m_vFlow.push_back(KeyFlow(Keys({kKeyLeft, kKeyUpLeft, kKeyDownLeft}), true, {Walk(kDirLeft, 30, 1)}));
    c.m_vFlow.push_back(KeyFlow(Keys({kKeyRight, kKeyUpRight, kKeyDownRight}), true, {Walk(kDirRight, 30, 1)}));
    // One jump per press; holding the key longer jumps higher.
    c.m_vFlow.push_back(KeyFlow(Keys({kKeyZ}), false, {Jump(8)}));
    // One shot per press, then a short pause before the next.
    c.m_vFlow.push_back(KeyFlow(Keys({kKeyX}), false, {Shot(kShotFireball, 60, kSndShot), Command(kCmdWait, 2)}));
    return c;
}

cEdChara Enemy(const char* name, int row, int hp, int score) {
    cEdChara c = MakeChara(name, row, hp, score);
    c.m_nRamPower = 1;
    c.m_nRamImpact = 2;
    c.m_nRamEffect = kEffHit;
    c.m_nDeathEffect = kCharaEffBurst;  // a defeated enemy flies apart
    return c;
}

cEdChara Slime() {
    cEdChara c = Enemy("スライム", kRowSlime, 1, 100);
    c.m_vFlow.push_back(Flow({Patrol(10, 10)}));
    return c;
}

cEdChara Walker() {
    cEdChara c = Enemy("ウォーカー", kRowWalker, 2, 200);
    c.m_vFlow.push_back(Flow({Patrol(12, 20), Shot(kShotEnergy, 30, kSndEnemyShot), Command(kCmdWait, 8)}));
    return c;
}

cEdChara Robot() {
    cEdChara c = Enemy("ロボット", kRowRobot, 3, 300);
    c.m_vFlow.push_back(Flow({FaceTarget(), Shot(kShotBullet, 40, kSndEnemyShot), Command(kCmdWait, 15)}));
    return c;
}

cEdChara Bat() {
    cEdChara c = Enemy("コウモリ", kRowBat, 1, 150);
    c.m_nFlying = 1;  // ON (ブロックをすり抜ける)
    c.m_nAnimeSet = kAnimeSetFlap;
    c.m_vFlow.push_back(Flow({Circle(3, 20)}));
    return c;
}

// --- items

// ステータスの操作: object 0 自分 / 2 システム, status, + value.
cEdCommand AddStatus(int object, int status, int value) {
    cEdCommand c;
    c.m_bEventCmd = 1;
    c.m_nKind = kEvtStatus;
    c.m_Params.assign((size_t)c.ParamCount(), 0);
    c.m_Params[3] = object;
    c.m_Params[4] = status;
    c.m_Params[5] = 1;  // ＋
    c.m_Params[7] = value;
    c.m_Params[16] = object == 0 ? 1 : 0;  // the bar over the hero shows what it gained
    return c;
}

enum { kObjSelf = 0, kObjSystem = 2 };
enum { kStatusHp = 1 };
enum { kSysTime = 0, kSysScore = 3, kSysLives = 4 };

cEdItem MakeItem(const char* name, int pic, int sound, bool showOnTake, const cEdCommand& effect) {
    cEdItem i;
    i.m_szName = name;
    i.m_nGraphicKind = 2;
    i.m_nGraphic = (int16_t)pic;
    i.m_nTakeSound = (int16_t)sound;
    i.m_bShowOnTake = showOnTake ? 1 : 0;
    i.m_vCommand.push_back(effect);
    return i;
}

cEdCommand StageClear() {
    cEdCommand c;
    c.m_bEventCmd = 1;
    c.m_nKind = kEvtStageClear;
    c.m_Params.assign((size_t)c.ParamCount(), 0);  // 次のステージへ
    return c;
}

}  // namespace

void BuildCommonPalette(cEdCommonPalette& pal) {
    pal.MakeCommonPaletteDefaults();
    for (const BlockDef& d : kBlocks) pal.m_vBlock.push_back(MakeBlock(d));
    for (const cEdChara& c : {Hero(), Slime(), Walker(), Robot(), Bat()}) pal.m_vChara.push_back(c);
    pal.m_vItem.push_back(MakeItem("コイン", kItemCoin, kSndCoin, false, AddStatus(kObjSystem, kSysScore, 50)));
    pal.m_vItem.push_back(MakeItem("銀貨", kItemSilverCoin, kSndCoin, false, AddStatus(kObjSystem, kSysScore, 10)));
    pal.m_vItem.push_back(MakeItem("青い宝石", kItemGemBlue, kSndItem, true, AddStatus(kObjSystem, kSysScore, 500)));
    pal.m_vItem.push_back(MakeItem("赤い宝石", kItemGemRed, kSndItem, true, AddStatus(kObjSystem, kSysScore, 1000)));
    pal.m_vItem.push_back(MakeItem("ハート", kItemHeart, kSndItem, true, AddStatus(kObjSelf, kStatusHp, 3)));
    pal.m_vItem.push_back(MakeItem("りんご", kItemApple, kSndItem, true, AddStatus(kObjSelf, kStatusHp, 1)));
    pal.m_vItem.push_back(MakeItem("1UP", kItemOneUp, kSndOneUp, true, AddStatus(kObjSystem, kSysLives, 1)));
    pal.m_vItem.push_back(MakeItem("時計", kItemClock, kSndItem, true, AddStatus(kObjSystem, kSysTime, 30)));
    pal.m_vItem.push_back(MakeItem("宝箱", kItemChest, kSndItem, true, AddStatus(kObjSystem, kSysScore, 2000)));
    pal.m_vItem.push_back(MakeItem("ゴール", kItemGoal, 0, false, StageClear()));
}
}  // namespace starter::tpl
