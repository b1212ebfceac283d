// The database window's rules that need no window: the lines of its lists, the animated
// sample's sequence, the sample edits' ranges by graphic kind, the name that follows a file
// name, and the labels, ranges and defaults of the effect kinds.
#pragma once
#include "common/anime_player.h"
#include "data/cstring.h"
#include "data/database_records.h"
#include "data/effect_kind.h"

// The ten pages in tab order: template, caption, record list, first record shown (record 0 of
// the others is their "none" entry), most records, least records kept in the database list.
struct DB_PAGE_INFO {
    int nTemplate;
    const char* szCaption;
    int nListId;
    int nFirst;
    int nMax;
    int nLeast;
};
constexpr int kDbPages = 10;
extern const DB_PAGE_INFO g_DbPages[kDbPages];

// "%s(%d,%d) 横%d 縦%d 時間%d" of a sword position; an unknown direction shows "?".
void SwordPosLine(cString& out, const cEdSwordPos& pos);
// "実行 %d-%d" for a frame that runs the command, else "%d-%d" (frame, display time).
void AnimeFrameLine(cString& out, const cEdAnimeFrame& frame);
void EffectFrameLine(cString& out, const cEdEffectFrame& frame);
// "%s ×%d": an action animation's name and its number of frames.
void ActionLine(cString& out, const cEdAnime& anime);

// One sequence: each frame for its display time in sixtieths of a second (tenths × 6), then
// back to the first frame.
void BuildAnimePreview(ANIMESEQS& out, const cEdAnime& anime);

// Sample kinds (g_szGraphicKind): 1 キャラ, 4 専用bmp.
enum { kSampleChara = 1, kSampleCharaExc = 4 };
struct SAMPLE_RANGE {
    bool bFrameOn;       // the start-frame edit
    int nFrameMin, nFrameMax;
    bool bNumberOn;      // the graphic-number edit: off when its range is empty
    int nNumberMin, nNumberMax;
    bool bListOn;        // the 一覧 button
};
// The sample edits for a kind; bmpCount is the number of records of the dedicated-bitmap list
// (record 0 is its "none" entry, so one record leaves nothing to choose).
SAMPLE_RANGE SampleRange(int kind, int bmpCount);

// The name that the check box "ファイル名と同じ" gives a record: the file name of path without
// folder and extension. false (name unchanged) when the file name has no extension.
bool NameFromPath(cString& name, const char* path);

// The effect kinds of the two effect pages.
struct EFFECT_KINDS {
    int nKinds;                  // highest kind
    const EFFECTPARAM* lpTable;  // (nKinds + 1) × 5 descriptors
    const cString* lpNotes;      // note of kind k at k - 1
};
extern const EFFECT_KINDS g_CharaEffectKinds;
extern const EFFECT_KINDS g_ScrEffectKinds;
// Parameter i (1-5) of a kind; an unknown kind has none (empty descriptor).
const EFFECTPARAM& EffectParam(const EFFECT_KINDS& k, int kind, int i);
// The note shown for a kind; empty for kind 0 or an unknown kind.
const cString& EffectNote(const EFFECT_KINDS& k, int kind);
// Whether choosing kind after prev (255: none yet) writes the kind's default values.
inline bool EffectKindResets(int prev, int kind) { return prev != 255 && prev != kind; }
// The five defaults of a kind (0 for a parameter the kind does not use).
void EffectDefaults(const EFFECT_KINDS& k, int kind, int32_t out[kEffectParams]);
