// What the kinds of character effects and screen effects are called, what they note about
// speed with and without Direct3D, and what their five parameters mean.
#pragma once
#include "data/cstring.h"

#include <cstdint>

// One parameter of an effect kind; an empty label: the kind does not use the parameter.
struct EFFECTPARAM {
    cString label;
    int16_t min;
    int16_t max;
    int16_t def;
};

constexpr int kCharaEffectKinds = 16;
constexpr int kScrEffectKinds = 13;
constexpr int kEffectParams = 5;

// Kind names: entry i names kind i + 1; ended by an empty entry.
extern const cString g_szCharaEffectKind[kCharaEffectKinds + 1];
extern const cString g_szScrEffectKind[kScrEffectKinds + 1];
// Notes: entry i belongs to kind i + 1; ended by an empty entry.
extern const cString cEdCharaEffectNotes[kCharaEffectKinds + 1];
extern const cString cEdScrEffectNotes[kScrEffectKinds + 1];
// Parameters: entry 5k + i - 1 describes parameter i (1-5) of kind k; kind 0 is all empty.
extern const EFFECTPARAM cEdCharaEffectKindTable[(kCharaEffectKinds + 1) * kEffectParams];
extern const EFFECTPARAM cEdScrEffectKindTable[(kScrEffectKinds + 1) * kEffectParams];

// Parameter i (1-5) of kind k.
inline const EFFECTPARAM& CharaEffectParam(int kind, int i) { return cEdCharaEffectKindTable[kEffectParams * kind + i - 1]; }
inline const EFFECTPARAM& ScrEffectParam(int kind, int i) { return cEdScrEffectKindTable[kEffectParams * kind + i - 1]; }
