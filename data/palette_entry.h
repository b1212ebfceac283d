// Steps that blocks, items and charas share: the check of their inheritance source and of the
// palette entries they name, and the renumbering of shot graphics in old files.
#pragma once
#include <cstdint>

// Whether a source kind (1 common, 2 stage palette) names an entry beyond that palette's list
// of the type (0 block, 1 chara, 2 item); compared unsigned, so a negative index is outside.
// Other kinds name nothing and are never outside.
bool OutsidePalette(int nKind, int nIndex, int nType);

// Files before 219 counted shot graphics from 0: one up, 119 at most.
void UpgradeShotGraphic(int8_t nGraphicKind, int16_t& nGraphic);
