// The numbers by which the starter's data names the records of its template database
// (WriteDatabase): animation sets, animations, character bitmaps, swords, effects, character
// effects, screen effects and pictures.
#pragma once

class cEdDatabase;

namespace starter::tpl {
// Animation sets (AnimeSet.dat), besides kAnimeSetStandard (0, template.h): a character
// that never moves its picture, and one that flaps its wings (frames 12-13) all the time.
enum eAnimeSetId { kAnimeSetStill = 1, kAnimeSetFlap = 2, kAnimeSetCount };

// Animations (Anime.dat): entry 0 is none; each plays the frames of template.h on the
// character's own row.
enum eAnimeId {
    kAnimeNone = 0, kAnimeAttack, kAnimeJump, kAnimeFall, kAnimeDamage, kAnimeDefeated,
    kAnimeCrouch, kAnimeLookUp, kAnimeClimb, kAnimeVictory, kAnimeBlink, kAnimeCount
};

// Character effects (CharaEffect.dat): entry 0 is none; parameters are the kinds' defaults.
enum eCharaEffectId {
    kCharaEffNone = 0,
    kCharaEffBlink,    // 点滅, 1 s
    kCharaEffBurst,    // 破裂, 0.5 s: a defeated character flies apart
    kCharaEffSpin,     // 回転A, 1 s
    kCharaEffGrow,     // 拡大, 1 s
    kCharaEffVanish,   // 円, 0.5 s: the picture shrinks into a closing circle
    kCharaEffWave,     // 波（横）, 0.5 s
    kCharaEffFade,     // 半透明, 1 s
    kCharaEffMosaic,   // モザイク, 1 s
    kCharaEffCount
};

// Screen effects (ScrEffect.dat): entry 0 is none; parameters are the kinds' defaults.
enum eScrEffectId {
    kScrEffNone = 0,
    kScrEffShakeX,  // 振動（横）, 1 s
    kScrEffShakeY,  // 振動（縦）, 1 s
    kScrEffWave,    // 波（横）, 1 s
    kScrEffFlash,   // 点滅, 1 s
    kScrEffMosaic,  // モザイク, 1 s
    kScrEffSpin,    // 回転, 1 s
    kScrEffCircle,  // 円, 1 s: the screen closes into a circle
    kScrEffZoom,    // 拡大, 1 s
    kScrEffCount
};

// Character bitmaps (Bmp_CharaExc.dat): entry 0 is none (the programs never load it).
// A dragon of 2 x 2 blocks: bmp\chara_sp\Dragon.bmp, giant size 2, frames 0-19 of the
// character sheets in 64-dot cells, eight to a row.
enum eCharaExcId { kCharaExcNone = 0, kCharaExcDragon, kCharaExcCount };

// Sword types (SwordType.dat): every entry is a sword, entry 0 too. The standard sword swings
// from above the head down in front of the character in four 32-dot positions, cut from
// bmp\sword\Sword_L.bmp and Sword_R.bmp (cells raised, forward and up, forward, forward and
// down, at x 0, 32, 64, 96).
enum eSwordId { kSwordStandard = 0, kSwordCount };

// Effects (Effect.dat): entry 0 is none (the game never loads it). Frames lie in one row of
// bmp\effect\<name>.bmp, frame n at x = n * width.
enum eEffectId {
    kEffNone = 0,
    kEffExplosion,  // 爆発, 64 x 64, 8 frames, 0.8 s, may be enlarged: a big enemy or a bomb
    kEffSmoke,      // 煙, 32 x 32, 6 frames, 0.6 s: a flash and puffs, an enemy defeated
    kEffSparkle,    // キラキラ, 32 x 32, 6 frames, 0.6 s: stars, an item picked up
    kEffHit,        // ヒット, 32 x 32, 4 frames, 0.4 s, may be enlarged: a shot striking
    kEffCount
};

// Pictures (Picture.dat): entry 0 is none; files below bmp\picture\, keyed with index 0.
enum ePictureId {
    kPicNone = 0,
    kPicClear,     // クリア, Clear.bmp 384 x 96: a "STAGE CLEAR!" ribbon
    kPicPortrait,  // 主人公, Hero.bmp 96 x 96: the hero in a gold frame, for messages
    kPicCount
};

// The database WriteDatabase wrote. It stays the data model's reference database, so that the
// system data and the stages written after it check their database numbers against it.
const cEdDatabase& TemplateDatabase();
}  // namespace starter::tpl
