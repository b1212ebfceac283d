// Starting values of new commands, by flow kind.
#include "editor/commands/cmd_defaults.h"

namespace {

// Writes only an index that lies inside the vector, so a kind whose vector is shorter leaves that
// value unset instead of writing past the end.
void SetParam(cEdCommand& c, size_t i, int32_t v) {
    if (i < c.m_Params.size()) c.m_Params[i] = v;
}

}  // namespace

// Each movement kind calls NewMove before writing through m_pMove. Kinds outside the cases, such
// as 11 or 19, change nothing.
void SetNewCommandDefaults(cEdCommand& c, int flowKind) {
    switch (flowKind) {
    case 1: c.m_nTime = 1; break;
    // These four kinds share one setup: time 1 and a speed cap of 200.
    case 2: case 3: case 5: case 7:
        c.NewMove();
        c.m_nTime = 1;
        c.m_pMove->m_nMaxSpeed = 200;
        break;
    case 4:
        c.NewMove();
        c.m_nTime = 1;
        c.m_pMove->m_nTimeMode = 1;  // 速度を指定
        c.m_pMove->m_nSpeed = 20;
        c.m_pMove->m_nAngle = 0;      // start angle
        c.m_pMove->m_nDistance = 360;  // end angle
        c.m_pMove->m_nRadius = 6;
        break;
    case 6:
        c.NewMove();
        c.m_nTime = 1;
        c.m_pMove->m_nRadius = 0;  // homing inaccuracy
        c.m_pMove->m_nMaxSpeed = 200;
        break;
    case 8:
        c.NewMove();
        c.m_nTime = 1;
        break;
    case 9:
        c.m_nTime = 1;
        SetParam(c, 0, 5);  // 最後にブロックが当たった方の逆を向く
        break;
    // Kind 10 runs in parallel yet keeps time 1, unlike the other parallel kinds here, which start
    // at time 0.
    case 10:
        c.m_nTime = 1;
        c.m_bParallel = 1;
        SetParam(c, 1, 100);
        SetParam(c, 2, 7);
        SetParam(c, 3, 0);
        SetParam(c, 4, 4);
        break;
    case 16:
        // Kinds 16 to 18 all start at time 0; 16 runs in parallel, while 17 and 18 do not.
        c.m_nTime = 0;
        c.m_bParallel = 1;
        break;
    case 17:
        c.m_nTime = 0;
        c.m_bParallel = 0;
        SetParam(c, 1, 1);
        break;
    case 18:
        c.m_nTime = 0;
        c.m_bParallel = 0;
        SetParam(c, 0, 20);
        break;
    case 20:
        c.NewMove();
        c.m_nTime = 0;
        c.m_bParallel = 1;
        c.m_pMove->m_nDistance = 2;
        c.m_pMove->m_bMirrorX = 0;
        break;
    case 21:
        c.m_nTime = 0;
        c.m_bParallel = 1;
        SetParam(c, 4, 1);  // 自分は対象外
        SetParam(c, 6, 1);  // 無敵（ショットがすり抜ける）キャラは対象外
        break;
    case 34: case 35:
        c.m_nTime = 0;
        c.m_bParallel = 1;
        SetParam(c, 0, 1);
        break;
    default: break;
    }
}
