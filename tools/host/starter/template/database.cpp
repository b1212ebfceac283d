// The template database: the ten lists below default\database\, written through the
// database's own list writer. The bitmaps they name are written by the picture half of the
// tool (assets.cpp).
#include "data/database.h"
#include "data/database_list.h"
#include "data/database_refs.h"
#include "data/effect_kind.h"
#include "data/file_name.h"
#include "tools/host/starter/template/database_ids.h"
#include "tools/host/starter/template/default_path.h"
#include "tools/host/starter/template/template.h"

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <utility>

namespace starter::tpl {
namespace {
using Frames = std::initializer_list<std::pair<int, int>>;  // frame, time in 1/10 s

// Appends the entry that database_ids.h numbers id; any other place would give the other
// parts of the template wrong numbers, so the tool stops.
template <class T>
void Append(cVector<T>& list, int id, const T& r) {
    // The list must hold exactly id entries before the push, so the record lands at index id. For
    // example, after resize(1) leaves only entry 0, AddAnime with kAnimeAttack (1) finds size 1
    // and appends at index 1. A mismatch ends the whole tool with exit(1) instead of returning
    // false.
    if ((int)list.size() != id) {
        fprintf(stderr, "make_starter: database entry %d out of order\n", id);
        exit(1);
    }
    list.push_back(r);
}

void SetFrames(cEdAnime& a, Frames frames) {
    // Clearing first makes the given pairs the record's only frames. Each pair is a frame number
    // and a time in tenths of a second.
    a.m_vFrame.clear();
    for (auto& f : frames) {
        cEdAnimeFrame fr;
        fr.m_nFrame = f.first;
        fr.m_nTime = f.second;
        a.m_vFrame.push_back(fr);
    }
}

// The editor previews an animation on a character graphic: sheet * 15 + row.
void SetSample(cEdAnime& a, int row) {
    a.m_nSampleKind = 1;
    // The row is stored directly as the sample number, which under the sheet * 15 + row rule names
    // sheet 0. Every preview starts at frame 0.
    a.m_nSampleNo = (int16_t)row;
    a.m_nSampleFrame = 0;
}

cEdAnimeSet MakeAnimeSet(const char* name, int row, Frames stand, Frames walk, Frames fly, Frames flyMove) {
    cEdAnimeSet s;
    s.m_strName.Set(name);
    // The sheets have no separate pictures for the invincible, blocking or flying states.
    s.m_nInvincibleShift = 0;
    s.m_nBlockShift = 0;
    s.m_nFlyShift = 0;
    // The four lists fill m_vAnime slots 0 to 3 in the order stand, walk, fly, flying move. Each
    // slot gets the set's row as its preview.
    Frames all[4] = {stand, walk, fly, flyMove};
    for (int k = 0; k < 4; k++) {
        SetFrames(s.m_vAnime[(size_t)k], all[k]);
        SetSample(s.m_vAnime[(size_t)k], row);
    }
    return s;
}

void AddAnime(cEdDatabase& db, int id, const char* name, Frames frames) {
    cEdAnime a;
    a.m_strName.Set(name);
    SetFrames(a, frames);
    // Every animation made here previews on the hero's row, whichever character later plays it.
    SetSample(a, kRowHero);
    Append(db.m_vAnime, id, a);
}

// An effect of the given kind with every parameter at the kind's default.
template <class T>
void AddEffect(cVector<T>& list, int id, const char* name, int kind, const EFFECTPARAM& (*param)(int, int)) {
    T e;
    e.m_strName.Set(name);
    e.m_nKind = kind;
    // The parameter lookup numbers parameters from 1, but they are stored from 0, so parameter i
    // goes to m_anParam[i - 1]. Only the kind's default is taken.
    for (int i = 1; i <= kEffectParams; i++) e.m_anParam[i - 1] = param(kind, i).def;
    Append(list, id, e);
}


void AddStrip(cEdDatabase& db, int id, const char* name, const char* file, int size, int frames, bool giant) {
    cEdEffect e;
    e.m_strName.Set(name);
    // file comes without its extension, and the path uses backslashes as the programs name it.
    e.m_strPath = std::string("bmp\\effect\\") + file + ".bmp";
    e.m_nWidth = size;
    e.m_nHeight = size;
    e.m_bGiant = giant ? 1 : 0;
    e.m_vFrame.clear();
    // Frames 0 to frames - 1 each last one tenth of a second. The explosion's 8 frames therefore
    // play for 0.8 s, and a frames value of 0 leaves the list empty.
    for (int f = 0; f < frames; f++) {
        cEdEffectFrame fr;
        fr.m_nFrame = f;
        fr.m_nTime = 1;
        e.m_vFrame.push_back(fr);
    }
    Append(db.m_vEffect, id, e);
}

void AddPicture(cEdDatabase& db, int id, const char* name, const char* file) {
    cEdPicture p;
    p.m_strName.Set(name);
    // Unlike AddStrip, file here carries its own extension.
    p.m_strPath = std::string("bmp\\picture\\") + file;
    Append(db.m_vPicture, id, p);
}

void BuildDatabase(cEdDatabase& db) {
    // Each list below is cleared or cut back to its first entry before it is refilled. Of the
    // defaults, only the entries 0 that resize(1) keeps survive, and most of those are renamed.
    db.MakeDatabaseDefaults();

    db.m_vAnimeSet.clear();
    // Animation sets are pushed without Append, so their order has to match kAnimeSetStandard,
    // kAnimeSetStill and kAnimeSetFlap (0, 1, 2) by hand.
    db.m_vAnimeSet.push_back(MakeAnimeSet("標準", kRowHero, {{kFrStand, 6}, {kFrStand + 1, 6}},
                                          {{kFrWalk, 1}, {kFrWalk + 1, 1}, {kFrWalk + 2, 1}, {kFrWalk + 3, 1}},
                                          {{kFrFly, 2}, {kFrFly + 1, 2}}, {{kFrFly, 1}, {kFrFly + 1, 1}}));
    db.m_vAnimeSet.push_back(MakeAnimeSet("静止", kRowPlant, {{kFrStand, 1}}, {{kFrStand, 1}}, {{kFrStand, 1}},
                                          {{kFrStand, 1}}));
    db.m_vAnimeSet.push_back(MakeAnimeSet("羽ばたき", kRowBat, {{kFrFly, 2}, {kFrFly + 1, 2}},
                                          {{kFrFly, 1}, {kFrFly + 1, 1}}, {{kFrFly, 2}, {kFrFly + 1, 2}},
                                          {{kFrFly, 1}, {kFrFly + 1, 1}}));

    db.m_vAnime.resize(1);  // keeps entry 0 "なし"
    AddAnime(db, kAnimeAttack, "攻撃", {{kFrAttack, 1}, {kFrAttack + 1, 3}});
    AddAnime(db, kAnimeJump, "ジャンプ", {{kFrJump, 1}});
    AddAnime(db, kAnimeFall, "落下", {{kFrFall, 1}});
    AddAnime(db, kAnimeDamage, "ダメージ", {{kFrDamage, 5}});
    AddAnime(db, kAnimeDefeated, "やられ", {{kFrDefeated, 10}});
    AddAnime(db, kAnimeCrouch, "しゃがむ", {{kFrCrouch, 1}});
    AddAnime(db, kAnimeLookUp, "上を向く", {{kFrLookUp, 1}});
    AddAnime(db, kAnimeClimb, "はしご", {{kFrClimb, 2}, {kFrClimb + 1, 2}});
    AddAnime(db, kAnimeVictory, "勝利", {{kFrVictory, 10}});
    AddAnime(db, kAnimeBlink, "まばたき", {{kFrBlink, 1}});

    // resize(1) keeps or makes entry 0, and the next line names it, so the first AddEffect finds
    // size 1.
    db.m_vCharaEffect.resize(1);
    db.m_vCharaEffect[0].m_strName.Set("なし");
    AddEffect(db.m_vCharaEffect, kCharaEffBlink, "点滅", 6, CharaEffectParam);
    AddEffect(db.m_vCharaEffect, kCharaEffBurst, "破裂", 1, CharaEffectParam);
    AddEffect(db.m_vCharaEffect, kCharaEffSpin, "回転", 7, CharaEffectParam);
    AddEffect(db.m_vCharaEffect, kCharaEffGrow, "拡大", 11, CharaEffectParam);
    AddEffect(db.m_vCharaEffect, kCharaEffVanish, "消える", 10, CharaEffectParam);
    AddEffect(db.m_vCharaEffect, kCharaEffWave, "ゆらゆら", 4, CharaEffectParam);
    AddEffect(db.m_vCharaEffect, kCharaEffFade, "半透明", 14, CharaEffectParam);
    AddEffect(db.m_vCharaEffect, kCharaEffMosaic, "モザイク", 15, CharaEffectParam);

    db.m_vScrEffect.resize(1);
    db.m_vScrEffect[0].m_strName.Set("なし");
    AddEffect(db.m_vScrEffect, kScrEffShakeX, "横ゆれ", 2, ScrEffectParam);
    AddEffect(db.m_vScrEffect, kScrEffShakeY, "縦ゆれ", 3, ScrEffectParam);
    AddEffect(db.m_vScrEffect, kScrEffWave, "波", 6, ScrEffectParam);
    AddEffect(db.m_vScrEffect, kScrEffFlash, "点滅", 8, ScrEffectParam);
    AddEffect(db.m_vScrEffect, kScrEffMosaic, "モザイク", 13, ScrEffectParam);
    AddEffect(db.m_vScrEffect, kScrEffSpin, "回転", 9, ScrEffectParam);
    AddEffect(db.m_vScrEffect, kScrEffCircle, "円", 10, ScrEffectParam);
    AddEffect(db.m_vScrEffect, kScrEffZoom, "拡大", 11, ScrEffectParam);

    // Character bitmaps: entry 0 stays unused, as the programs skip it.
    db.m_vBmpCharaExc.resize(1);
    // Entry 0 only gets a name. The dragon appended next becomes entry 1.
    db.m_vBmpCharaExc[0].m_strName.Set("なし");
    {
        cEdBmpCharaExc b;
        b.m_strName.Set("ドラゴン");
        b.m_strPath.Set("bmp\\chara_sp\\Dragon.bmp");
        b.m_bGiant = 1;
        b.m_nGiantSize = 2;
        Append(db.m_vBmpCharaExc, kCharaExcDragon, b);
    }

    // Swords: every entry is used. Offsets are for a character facing left and mirrored for
    // one facing right; a positive X pulls the hilt into the character's hand.
    db.m_vSwordType.clear();
    {
        cEdSwordType s;
        s.m_strName.Set("ソード");
        s.m_strLeftPath.Set("bmp\\sword\\Sword_L.bmp");
        s.m_strRightPath.Set("bmp\\sword\\Sword_R.bmp");
        s.m_vPos.clear();
        // Each row gives a direction, an X and Y offset, the X of its cell in the sword bitmaps,
        // and a time.
        struct {
            int dir, x, y, src, time;
        } const pos[] = {{2, -6, 6, 0, 1}, {0, 6, -14, 32, 1}, {0, 4, 0, 64, 2}, {0, 6, 12, 96, 1}};
        for (auto& p : pos) {
            cEdSwordPos sp;
            sp.m_nDir = p.dir;
            sp.m_nOffsetX = p.x;
            sp.m_nOffsetY = p.y;
            // Every position is flipped in X and cuts a 32 x 32 cell from the bitmap's top row.
            // The src values 0, 32, 64 and 96 pick the four cells in order.
            sp.m_bFlipX = 1;
            sp.m_bFlipY = 0;
            sp.m_nSrcX = p.src;
            sp.m_nSrcY = 0;
            sp.m_nWidth = 32;
            sp.m_nHeight = 32;
            sp.m_nTime = p.time;
            s.m_vPos.push_back(sp);
        }
        Append(db.m_vSwordType, kSwordStandard, s);
    }

    // Effects: entry 0 is none; each plays its strip's frames in order, a tenth of a second each.
    db.m_vEffect.resize(1);
    db.m_vEffect[0].m_strName.Set("なし");
    AddStrip(db, kEffExplosion, "爆発", "Explosion", 64, 8, true);
    AddStrip(db, kEffSmoke, "煙", "Smoke", 32, 6, false);
    AddStrip(db, kEffSparkle, "キラキラ", "Sparkle", 32, 6, false);
    AddStrip(db, kEffHit, "ヒット", "Hit", 32, 4, true);

    // Pictures: entry 0 is none.
    db.m_vPicture.resize(1);
    db.m_vPicture[0].m_strName.Set("なし");
    AddPicture(db, kPicClear, "クリア", "Clear.bmp");
    AddPicture(db, kPicPortrait, "主人公", "Hero.bmp");

    // Sound and music: entry 0 is none; the names are the editor's 12 bytes at most.
    static const char* const kSoundNames[kSoundFileCount] = {
        "カーソル移動", "決定", "キャンセル", "エラー", "メニュー", "セーブ", "ページ送り",
        "ダメージ", "主人公死亡", "敵死亡", "ブロック跳躍", "メッセージ", "文字送り", "警告",
        "クリア", "1UP", "ランキング", "ジャンプ", "ショット", "コイン", "アイテム", "ヒット",
        "爆発", "敵ショット", "フリー"};
    db.m_vSound.resize(1);
    db.m_vSound[0].m_strName.Set("なし");
    // Sounds are pushed without Append, so their numbers follow the array order: kSoundFiles[i]
    // becomes database entry i + 1, after the none entry.
    for (int i = 0; i < kSoundFileCount; i++) {
        cEdSound s;
        s.m_strName.Set(kSoundNames[i]);
        s.m_strPath = std::string("wave\\") + kSoundFiles[i];
        db.m_vSound.push_back(s);
    }
    static const char* const kBgmNames[kBgmFileCount] = {
        "タイトル", "ワールド", "ステージ1", "ステージ2", "城", "クリア", "フリー", "タイトルMIDI"};
    db.m_vBgm.resize(1);
    db.m_vBgm[0].m_strName.Set("なし");
    // Music is numbered the same way: kBgmFiles[i] becomes entry i + 1.
    for (int i = 0; i < kBgmFileCount; i++) {
        cEdBgm b;
        b.m_strName.Set(kBgmNames[i]);
        b.m_strPath = std::string("bgm\\") + kBgmFiles[i];
        db.m_vBgm.push_back(b);
    }
}

template <class T>
bool SaveList(cVector<T>& list, const std::string& dir, int i) {
    // i picks the list's project path from the data model. Only its last name is kept and placed
    // below default/database/, so for example data\database\Sound.dat is written as
    // default/database/Sound.dat.
    std::string path = DefaultFile(dir, "database/" + LeafName(DatabaseFileName(i)));
    return Written(SaveRecordListFile(list, path.c_str()) != 0, path);
}

cEdDatabase& Database() {
    // The database is allocated and never deleted, so the pointer handed to SetReferenceDatabase
    // stays valid until the process ends.
    static cEdDatabase* db = new cEdDatabase();  // lives to the end: the reference database
    return *db;
}
}  // namespace

// This returns the same object that WriteDatabase fills. Called before WriteDatabase, it gives a
// database that BuildDatabase has not filled.
const cEdDatabase& TemplateDatabase() { return Database(); }

bool WriteDatabase(const std::string& dir) {
    cEdDatabase& db = Database();
    // The database is built, reset and made the reference before any list is saved. The writers
    // that WriteDefaultData calls after this one check their database numbers against it.
    BuildDatabase(db);
    db.ResetFirst();
    SetReferenceDatabase(&db);
    // Each later save sits to the left of && ok, so it still runs after an earlier failure. The
    // result is false if any list could not be written.
    bool ok = SaveList(db.m_vAnimeSet, dir, 0);
    ok = SaveList(db.m_vAnime, dir, 1) && ok;
    ok = SaveList(db.m_vBmpCharaExc, dir, 2) && ok;
    ok = SaveList(db.m_vSwordType, dir, 3) && ok;
    ok = SaveList(db.m_vEffect, dir, 4) && ok;
    ok = SaveList(db.m_vCharaEffect, dir, 5) && ok;
    ok = SaveList(db.m_vScrEffect, dir, 6) && ok;
    ok = SaveList(db.m_vPicture, dir, 7) && ok;
    ok = SaveList(db.m_vSound, dir, 8) && ok;
    ok = SaveList(db.m_vBgm, dir, 9) && ok;
    return ok;
}
}  // namespace starter::tpl
