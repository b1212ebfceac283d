// The character groups that the chara group window shows: which of the 60 groups the placed
// characters of a stage use, and the button of each group in that window.
#pragma once
#include "common/checked.h"
#include "data/chara.h"

#include <array>

constexpr int kCharaGroups = 60;

// Flag g is set when a cell of the layer holds a character with its group flag and group g;
// group numbers outside 0 .. 59 name no button and are left out.
std::array<bool, kCharaGroups> UsedCharaGroups(const cVector<cEdChara>& layer);

// The dialog item of group g's button: 1453 for group 0, 1413 .. 1452 for groups 1 .. 40,
// 1454 .. 1472 for groups 41 .. 59.
int CharaGroupButtonId(int group);
