// The distance ÷ speed check of the movement dialogs.
#include "editor/commands/move_ratio.h"

const char kMoveRatioRefused[] = "「距離÷速度」を0.10以上、または-0.10以下にして下さい！";

double MoveRatio(int16_t distance, int16_t speed, int unit) {
    if (speed == 0) return 0.0;
    // Any unit other than 1 counts in steps of 16 dots. For example, distance 2 at speed 64 gives
    // 32 / 64 = 0.5.
    const double d = unit == 1 ? (double)distance : (double)distance * 16.0;
    return d / (double)speed;
}

// For example, 0.05 is refused, while 0.1 and -0.1 are both accepted.
bool MoveRatioAccepted(double ratio) { return ratio <= -0.1 || ratio >= 0.1; }

cString& FormatMoveRatio(cString& out, double ratio) {
    return out.Format("距離(dot)÷速度　＝　%0.2lf (※分身は無視)", ratio);
}
