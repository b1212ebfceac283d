// The template data of the starter project: what each writer puts below default\, and the
// numbers by which one part of the data names another. Compiled with Shift-JIS literals.
#pragma once
#include <string>

namespace starter::tpl {
// The pictures and sounds the tool writes (assets.cpp), as the data names them.
//
// Character sheets bmp\Character1.bmp .. Character8.bmp: 15 characters per sheet, one per
// 32-dot row, 20 frames per row, all facing left. Rows: 0 nobody (sheet 1) / villager
// (sheets 2-8), 1 hero, 2 slime, 3 walker, 4 robot, 5 bat, 6 ghost, 7 frog, 8 turtle, 9 bird,
// 10 plant, 11 knight, 12 girl, 13 mage, 14 imp; sheets 2-8 recolour sheet 1.
// Frames: 0-1 stand, 2-5 walk, 6 jump, 7 fall, 8-9 attack, 10 damage, 11 defeated,
// 12-13 fly, 14 crouch, 15 look up, 16-17 climb, 18 victory, 19 blink.
enum eCharaRow {
    kRowNobody = 0, kRowHero, kRowSlime, kRowWalker, kRowRobot, kRowBat, kRowGhost, kRowFrog,
    kRowTurtle, kRowBird, kRowPlant, kRowKnight, kRowGirl, kRowMage, kRowImp
};
enum eCharaFrame {
    kFrStand = 0, kFrWalk = 2, kFrJump = 6, kFrFall = 7, kFrAttack = 8, kFrDamage = 10,
    kFrDefeated = 11, kFrFly = 12, kFrCrouch = 14, kFrLookUp = 15, kFrClimb = 16,
    kFrVictory = 18, kFrBlink = 19
};
// Block chips of bmp\Block.bmp, 32-dot cells, chip n at ((n / 15) * 32, (n % 15) * 32).
enum eBlockChip {
    kChipNone = 0, kChipGrass, kChipDirt, kChipBrick, kChipQuestion, kChipUsed, kChipStone,
    kChipMetal, kChipCrate, kChipIce, kChipCloud, kChipBridge, kChipSpikes, kChipLava,
    kChipWater, kChipLadder, kChipGrassLeft, kChipGrassRight, kChipCastleBrick, kChipSand,
    kChipSnow, kChipPipeTop, kChipPipeBody, kChipPole, kChipPoleTop, kChipBush, kChipFlower,
    kChipFence, kChipCaveRock, kChipCaveRockDark, kChipSwitch, kChipSpring, kChipCoinBlock,
    kChipBlueBrick, kChipGreyDirt
};
// Items of bmp\Item.bmp (two 32-dot frames side by side, item n at ((n / 15) * 64,
// (n % 15) * 32)) and their 16-dot minis in bmp\Item_Mini.bmp.
enum eItemPic {
    kItemNone = 0, kItemCoin, kItemGemBlue, kItemHeart, kItemOneUp, kItemStar, kItemKey,
    kItemGoal, kItemPotionBlue, kItemApple, kItemShield, kItemSword, kItemClock, kItemBomb,
    kItemChest, kItemCrown, kItemSilverCoin, kItemMushroomRed, kItemFeather, kItemBoots,
    kItemTrophy, kItemGemRed, kItemGemGreen, kItemPotionRed, kItemMushroomGreen
};
// Shots of bmp\Shot.bmp: two 16-dot frames, shot 30c + b at (32c, 16b); column c 0 is the
// shot's own colour, 1-3 other colourings.
enum eShotPic {
    kShotNone = 0, kShotFireball, kShotEnergy, kShotBullet, kShotArrow, kShotStar, kShotIce,
    kShotLeaf, kShotBubble, kShotLaser
};

// Sound list (database Sound.dat): entry 0 "なし" without a file, then the files of wave\ in
// this order. The first 17 are the system sounds, in the order of the system data's list.
inline const char* const kSoundFiles[] = {
    "cursor.wav", "decide.wav", "cancel.wav", "error.wav", "menu.wav", "save.wav", "page.wav",
    "damage.wav", "death.wav", "enemy_death.wav", "block_jump.wav", "message.wav",
    "message_next.wav", "warning.wav", "clear.wav", "oneup.wav", "ranking.wav",
    "jump.wav", "shot.wav", "coin.wav", "item.wav", "hit.wav", "explosion.wav",
    "enemy_shot.wav", "free.wav"};
constexpr int kSoundFileCount = sizeof(kSoundFiles) / sizeof(kSoundFiles[0]);
constexpr int kSystemSoundCount = 17;
// Sound list index of a file of kSoundFiles (entry 0 is none).
enum eSound {
    kSndCursor = 1, kSndDecide, kSndCancel, kSndError, kSndMenu, kSndSave, kSndPage,
    kSndDamage, kSndDeath, kSndEnemyDeath, kSndBlockJump, kSndMessage, kSndMessageNext,
    kSndWarning, kSndClear, kSndOneUp, kSndRanking, kSndJump, kSndShot, kSndCoin, kSndItem,
    kSndHit, kSndExplosion, kSndEnemyShot, kSndFree
};
// Music list (database Bgm.dat): entry 0 "なし" without a file, then these files of bgm\.
inline const char* const kBgmFiles[] = {"Title.ogg", "World.mid",  "Stage1.mid", "Stage2.mid",
                                        "Castle.mid", "Clear.mid", "Free.mid",  "Title.mid"};
constexpr int kBgmFileCount = sizeof(kBgmFiles) / sizeof(kBgmFiles[0]);
enum eBgm { kBgmTitle = 1, kBgmWorld, kBgmStage1, kBgmStage2, kBgmCastle, kBgmClear, kBgmFree, kBgmTitleMidi };

// Animation sets (database AnimeSet.dat): entry 0 is the standard set every character of the
// starter uses (stand 0-1, walk 2-5, fly 12-13 on the character's own row).
constexpr int kAnimeSetStandard = 0;

// Stage files below default\stg4\, without the extension "stg4_646": the story stages in
// play order (the world map's events start them), and challenge world 1 (the game names
// challenge world n "c%02d-1").
inline const char* const kStoryStages[] = {"stage1", "stage2", "stage3"};
constexpr int kStoryStageCount = sizeof(kStoryStages) / sizeof(kStoryStages[0]);
inline const char* const kChallengeStage = "c01-1";
constexpr int kChallengeWorlds = 1;
// The path by which the programs name a stage of the list above: the name the editor's stage
// browser gives it below data\stg4\ (the game loads the newest numbered file of that name).
std::string StageFileName(const char* stage);

// The writers; each returns false after printing why to stderr. dir is the output folder
// (the project folder), files go below dir/default/ with the build machine's separator.
bool WriteDatabase(const std::string& dir);     // default/database/*.dat
bool WriteSystemData(const std::string& dir);   // default/System.dat
bool WriteProjectFiles(const std::string& dir); // default/PrjOption.dat, default/GValInfo.dat
bool WriteWorldMap(const std::string& dir);     // default/WorldMap.dat
bool WriteCommonPalette(const std::string& dir);// default/CommonPalette.cplt4
bool WriteStages(const std::string& dir);       // default/stg4/*.stg4_646
}  // namespace starter::tpl
