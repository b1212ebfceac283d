// The distance ÷ speed check of the movement dialogs in the time mode "速度と距離を指定": a
// move so short for its speed that it would end within a tenth of a step is refused.
#pragma once
#include "data/cstring.h"

#include <cstdint>

// Distance in dots over speed, from the values the dialog shows (unit 1 dots, else hbl of 16
// dots); 0 at speed 0. Clone factors take no part.
double MoveRatio(int16_t distance, int16_t speed, int unit);
// Whether OK may store the move: the ratio is -0.1 or less, or 0.1 or more.
bool MoveRatioAccepted(double ratio);
// The live line the dialog shows under the distance.
cString& FormatMoveRatio(cString& out, double ratio);
// The refusal shown on OK.
extern const char kMoveRatioRefused[];
