// The numbers by which the starter's data names the records of its template database
// (WriteDatabase): animation sets, animations, character effects and screen effects.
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

// The database WriteDatabase wrote. It stays the data model's reference database, so that the
// system data and the stages written after it check their database numbers against it.
const cEdDatabase& TemplateDatabase();
}  // namespace starter::tpl
