// The movement command dialogs.
#include "editor/commands/cmd_move_dlgs.h"

#include "common/message_box.h"
#include "editor/commands/app/cmd_move_res.h"
#include "editor/commands/cmd_defaults.h"
#include "editor/commands/move_ratio.h"
#include "editor/controls/record_names.h"
#include "editor/core/globals.h"

#include <new>

namespace {

// Returns the control of the group with that id, or null. The value helpers below turn null into
// -1, false or 0.
template <class C>
C* Lookup(cVector<CTRL_GROUP<C>>& v, WORD id) {
    for (auto& g : v)
        if (g.m_Data.wID == id) return &g.m_Ctrl;
    return nullptr;
}

// One class per kind, so that each kind's dialog has a name of its own.
template <int K>
class cEdCmdMoveKindDlg : public cEdCmdMoveDlg {
public:
    // All per-kind binding happens in this constructor, after the base constructor has bound the
    // timing fields.
    cEdCmdMoveKindDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context, cWndList* list,
                      CTRL_CLASS* place, BOOL center);
};

// Builds the kind's dialog with mode 1 and centring; it yields null rather than throwing when
// allocation fails.
template <int K>
cEdCmdDlg* Make(uint32_t resID, cEdCmdPaletteDlg* palette, const EDIT_CONTEXT& context, cWndList* list,
                CTRL_CLASS* anchor) {
    return new (std::nothrow) cEdCmdMoveKindDlg<K>(resID, palette, 1, context, list, anchor, TRUE);
}

}  // namespace

// Each maker fixes one flow kind: 2 linear, 3 ground turn, 4 circle, 5 charge, 6 homing, 7
// off-screen avoid and 8 disable. The kind is the template argument and is also stored in
// m_nFlowKind.
cEdCmdDlg* MakeCmdLinearMoveDlg(uint32_t r, cEdCmdPaletteDlg* p, const EDIT_CONTEXT& c, cWndList* l, CTRL_CLASS* a) {
    return Make<2>(r, p, c, l, a);
}
cEdCmdDlg* MakeCmdGroundTurnMoveDlg(uint32_t r, cEdCmdPaletteDlg* p, const EDIT_CONTEXT& c, cWndList* l, CTRL_CLASS* a) {
    return Make<3>(r, p, c, l, a);
}
cEdCmdDlg* MakeCmdCircleMoveDlg(uint32_t r, cEdCmdPaletteDlg* p, const EDIT_CONTEXT& c, cWndList* l, CTRL_CLASS* a) {
    return Make<4>(r, p, c, l, a);
}
cEdCmdDlg* MakeCmdChargeMoveDlg(uint32_t r, cEdCmdPaletteDlg* p, const EDIT_CONTEXT& c, cWndList* l, CTRL_CLASS* a) {
    return Make<5>(r, p, c, l, a);
}
cEdCmdDlg* MakeCmdHomingMoveDlg(uint32_t r, cEdCmdPaletteDlg* p, const EDIT_CONTEXT& c, cWndList* l, CTRL_CLASS* a) {
    return Make<6>(r, p, c, l, a);
}
cEdCmdDlg* MakeCmdOffscreenAvoidMoveDlg(uint32_t r, cEdCmdPaletteDlg* p, const EDIT_CONTEXT& c, cWndList* l,
                                        CTRL_CLASS* a) {
    return Make<7>(r, p, c, l, a);
}
cEdCmdDlg* MakeCmdDisableMoveDlg(uint32_t r, cEdCmdPaletteDlg* p, const EDIT_CONTEXT& c, cWndList* l, CTRL_CLASS* a) {
    return Make<8>(r, p, c, l, a);
}

// ---- the family

cEdCmdMoveDlg::cEdCmdMoveDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context,
                             cWndList* list, CTRL_CLASS* place, BOOL center, int flowKind)
    : cEdCmdDlg(resID, parent, mode, context, list, place, center), m_nFlowKind(flowKind) {
    // Defaults come first, because every bind stores a pointer into the command and AllDataToCtrl
    // later reads through those pointers.
    if (m_Context.bNew) SetNewCommandDefaults(Cmd(), flowKind);
    if (!Cmd().m_pMove) Cmd().NewMove();  // a damaged record: edit fresh settings rather than none
    // Timing is shared by every kind, so the base binds it; kind 8 binds nothing else.
    BindTiming();
}

// Each bind helper appends one group and stores the field's address. They are called only from
// constructors, before OnInit attaches the groups.
void cEdCmdMoveDlg::Short(WORD id, int16_t* v, int16_t min, int16_t max, WORD spin) {
    m_cgShort.emplace_back();
    m_cgShort.back().m_Data.Set(id, v, min, max, spin, 1);
}
void cEdCmdMoveDlg::Check(WORD id, int8_t* v) {
    m_cgCheck.emplace_back();
    m_cgCheck.back().m_Data.Set(id, v);
}
// The first item of the combo stands for value 0.
void cEdCmdMoveDlg::Combo(WORD id, int8_t* v, const cString* table) {
    m_cgCombo.emplace_back();
    m_cgCombo.back().m_Data.Set(id, v, table, 0);
}

void cEdCmdMoveDlg::BindTiming() {
    cEdCommand& c = Cmd();
    // Time ranges from 1 to 9999 and its clone spread from -500 to 500; the box sets parallel
    // running.
    Short(IDC_MV_TIME, &c.m_nTime, 1, 9999, IDC_MV_TIME_SPIN);
    Short(IDC_MV_TIME_CLONE, &c.m_nTimeClone, -500, 500, IDC_MV_TIME_CLONE_SPIN);
    Check(IDC_MV_PARALLEL, &c.m_bParallel);
}

void cEdCmdMoveDlg::BindAnime() {
    // The animation combo writes the command's m_nAnime, while its box writes the move's
    // m_bNoMoveAnime.
    MakeRecordNameListEx(m_vAnimeNames, g_Database.m_vAnime, "なし", 0, 2, 0);
    m_cgList.resize(1);
    m_cgList[0].m_Data.Set(IDC_MV_ANIME, &Cmd().m_nAnime, &m_vAnimeNames, 0);
    Check(IDC_MV_NO_ANIME, &Move().m_bNoMoveAnime);
}

void cEdCmdMoveDlg::BindSpeedAndDistance() {
    cEdMove& m = Move();
    // Speed ranges from -200 to 200 and distance from 1 to 64, with a clone spread of -40 to 40.
    // The unit is read with these two by MoveRatio.
    Combo(IDC_MV_TIME_MODE, &m.m_nTimeMode, g_szMoveTimeModes);
    Short(IDC_MV_SPEED, &m.m_nSpeed, -200, 200, IDC_MV_SPEED_SPIN);
    Short(IDC_MV_SPEED_CLONE, &m.m_nSpeedClone, -200, 200, IDC_MV_SPEED_CLONE_SPIN);
    Short(IDC_MV_DISTANCE, &m.m_nDistance, 1, 64, IDC_MV_DISTANCE_SPIN);
    Short(IDC_MV_DISTANCE_CLONE, &m.m_nDistanceClone, -40, 40, IDC_MV_DISTANCE_CLONE_SPIN);
    Combo(IDC_MV_UNIT, &m.m_nDistanceUnit, g_szLengthUnits);
    // The two statics hold no data; UpdateSpeedAndDistance writes the ratio text into them and
    // shows or hides them.
    m_cgStatic.resize(2);
    m_cgStatic[0].m_Data.Set(IDC_MV_RATIO);
    m_cgStatic[1].m_Data.Set(IDC_MV_RATIO_NOTE);
    Check(IDC_MV_INERTIA, &m.m_bInertia);
    Short(IDC_MV_MAX_SPEED, &m.m_nMaxSpeed, 0, 200, IDC_MV_MAX_SPEED_SPIN);
    m_cgReal.resize(1);
    // The turn factor ranges from 0.0 to 9.9 in steps of 0.1.
    m_cgReal[0].m_Data.Set(IDC_MV_TURN_FACTOR, &m.m_dTurnFactor, 0.0, 9.9, IDC_MV_TURN_FACTOR_SPIN, 0.1);
    // Every kind that binds speed and distance also gets the animation controls.
    BindAnime();
}

void cEdCmdMoveDlg::OnInit(WPARAM wParam, LPARAM lParam) {
    // Groups are attached before AllDataToCtrl fills them. UpdateControls comes after that because
    // it reads the filled controls, and m_bInit is set last.
    cEdCmdDlg::OnInit(wParam, lParam);
    AddCtrls(m_cgShort);
    AddCtrls(m_cgReal);
    AddCtrls(m_cgCheck);
    AddCtrls(m_cgCombo);
    AddCtrls(m_cgList);
    AddCtrls(m_cgStatic);
    AllDataToCtrl();
    UpdateControls();
    m_bInit = 1;
}

// The circle (4) and disable (8) kinds skip the ratio check on accept.
bool cEdCmdMoveDlg::ValidatesRatio() const { return m_nFlowKind != 4 && m_nFlowKind != 8; }

void cEdCmdMoveDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    // Only command 1000 in time mode 2, where speed and distance are both editable, is
    // intercepted. For example, a kind 2 dialog in mode 2 with a refused ratio stays open.
    if (LOWORD(wParam) == 1000 && ValidatesRatio() && ComboValue(IDC_MV_TIME_MODE) == 2) {
        // The unit and values shown now decide, not the stored ones.
        DLG_CLASS::OnCommand(wParam, lParam);
        const double ratio = MoveRatio(ShortValue(IDC_MV_DISTANCE), ShortValue(IDC_MV_SPEED), ComboValue(IDC_MV_UNIT));
        if (!MoveRatioAccepted(ratio)) {
            ErrorBoxf("%s", kMoveRatioRefused);
            return;
        }
        // Once the ratio is accepted, the controls are copied into the command before the dialog
        // ends with IDOK.
        AllCtrlToData();
        End(IDOK);
        return;
    }
    cEdCmdDlg::OnCommand(wParam, lParam);
}

// Acts on every attached control with the id, so an id bound twice changes all of its controls.
void cEdCmdMoveDlg::Enable(WORD id, BOOL enable) {
    for (CTRL_CLASS* c : m_vCtrl)
        if (c->m_wID == id) c->Enable(enable);
}
void cEdCmdMoveDlg::Show(WORD id, BOOL show) {
    // Calls CTRL_CLASS::Show directly rather than through any override.
    for (CTRL_CLASS* c : m_vCtrl)
        if (c->m_wID == id) c->CTRL_CLASS::Show(show);
}
// Returns -1 when the id has no combo, which the update methods treat as no mode.
int cEdCmdMoveDlg::ComboValue(WORD id) {
    CTRL_COMBO_CLASS<int8_t>* c = Lookup(m_cgCombo, id);
    return c ? c->GetCurData() : -1;
}
bool cEdCmdMoveDlg::Checked(WORD id) {
    CTRL_CHECK_CLASS<int8_t>* c = Lookup(m_cgCheck, id);
    return c && c->GetCheck() == BST_CHECKED;
}
int16_t cEdCmdMoveDlg::ShortValue(WORD id) {
    CTRL_EDITVAL_CLASS<int16_t>* c = Lookup(m_cgShort, id);
    return c ? c->GetValue() : 0;
}

// Kind 2 also updates direction and then falls through to the shared speed, inertia and animation
// rules. Kind 4 has its own time rule, and kind 8 reaches default and changes nothing.
void cEdCmdMoveDlg::UpdateControls() {
    switch (m_nFlowKind) {
    case 2: UpdateDirection(); [[fallthrough]];
    case 3: case 5: case 6: case 7:
        UpdateSpeedAndDistance();
        // Maximum speed and turn factor are enabled only while inertia is ticked.
        Enable(IDC_MV_MAX_SPEED, Checked(IDC_MV_INERTIA));
        Enable(IDC_MV_TURN_FACTOR, Checked(IDC_MV_INERTIA));
        UpdateAnime();
        break;
    case 4:
        UpdateCircle();
        UpdateAnime();
        break;
    default: break;
    }
}

void cEdCmdMoveDlg::UpdateDirection() {
    // Target controls; mode 0 disables them all together.
    static const WORD kTargetIds[] = {IDC_MV_TARGET_KIND, IDC_MV_USE_X, IDC_MV_X, IDC_MV_X_DOT, IDC_MV_FLIP_X,
                                      IDC_MV_USE_Y, IDC_MV_Y, IDC_MV_Y_DOT, IDC_MV_FLIP_Y, IDC_MV_UNTIL_TARGET,
                                      IDC_MV_SMOOTH};
    const int mode = ComboValue(IDC_MV_DIR_MODE);
    // Mode 0 enables the direction controls and mode 1 the target ones; any other value leaves
    // every control as it is.
    if (mode == 0) {
        Enable(IDC_MV_DIR, TRUE);
        Enable(IDC_MV_FLIP_ON_TURN, TRUE);
        for (WORD id : kTargetIds) Enable(id, FALSE);
        Enable(IDC_MV_MIRROR_TURN, ComboValue(IDC_MV_DIR) != 12);  // 入力方向 turns by the key
    } else if (mode == 1) {
        Enable(IDC_MV_DIR, FALSE);
        Enable(IDC_MV_FLIP_ON_TURN, FALSE);
        for (WORD id : {IDC_MV_TARGET_KIND, IDC_MV_USE_X, IDC_MV_USE_Y, IDC_MV_UNTIL_TARGET, IDC_MV_SMOOTH})
            Enable(id, TRUE);
        const int kind = ComboValue(IDC_MV_TARGET_KIND);
        // Target kinds 0 and 1 allow mirroring. Any other kind leaves the flips' enabled state
        // unchanged at this step.
        if (kind == 0 || kind == 1) {
            Enable(IDC_MV_FLIP_X, TRUE);
            Enable(IDC_MV_FLIP_Y, TRUE);
        } else if (kind == 2 || kind == 3) {
            // An absolute or screen position is never mirrored.
            for (WORD id : {IDC_MV_FLIP_X, IDC_MV_FLIP_Y}) {
                Enable(id, FALSE);
                if (CTRL_CHECK_CLASS<int8_t>* c = Lookup(m_cgCheck, id)) c->SetCheck(0);
            }
        }
        // An unticked axis disables its offsets and its flip, whatever the target kind allowed.
        // For example, kind 0 with X unticked and Y ticked leaves only the Y flip enabled.
        const BOOL useX = Checked(IDC_MV_USE_X), useY = Checked(IDC_MV_USE_Y);
        Enable(IDC_MV_X, useX);
        Enable(IDC_MV_X_DOT, useX);
        if (!useX) Enable(IDC_MV_FLIP_X, FALSE);
        Enable(IDC_MV_Y, useY);
        Enable(IDC_MV_Y_DOT, useY);
        if (!useY) Enable(IDC_MV_FLIP_Y, FALSE);
        Enable(IDC_MV_MIRROR_TURN, TRUE);
    }
}

void cEdCmdMoveDlg::UpdateSpeedAndDistance() {
    const int mode = ComboValue(IDC_MV_TIME_MODE);
    // Each of modes 0 to 2 disables one quantity: mode 0 distance, mode 1 speed, mode 2 time. So
    // mode 1 enables time and distance. A -1 from a missing combo returns here.
    if (mode < 0 || mode > 2) return;
    const BOOL time = mode != 2, speed = mode != 1, distance = mode != 0;
    Enable(IDC_MV_TIME, time);
    Enable(IDC_MV_TIME_CLONE, time);
    Enable(IDC_MV_SPEED, speed);
    Enable(IDC_MV_SPEED_CLONE, speed);
    Enable(IDC_MV_DISTANCE, distance);
    Enable(IDC_MV_DISTANCE_CLONE, distance);
    Enable(IDC_MV_UNIT, distance);
    Show(IDC_MV_RATIO, mode == 2);
    Show(IDC_MV_RATIO_NOTE, mode == 2);
    // In mode 2 the ratio line is rebuilt from the on-screen distance, speed and unit, the same
    // inputs OnCommand checks.
    if (mode == 2) {
        cString line;
        FormatMoveRatio(line, MoveRatio(ShortValue(IDC_MV_DISTANCE), ShortValue(IDC_MV_SPEED), ComboValue(IDC_MV_UNIT)));
        if (CTRL_STATIC_CLASS* s = Lookup(m_cgStatic, IDC_MV_RATIO)) s->SetString(line.c_str());
    }
}

void cEdCmdMoveDlg::UpdateCircle() {
    const int mode = ComboValue(IDC_MV_TIME_MODE);
    // The circle has only mode 0 (time) and mode 1 (speed); any other value, including -1, changes
    // nothing.
    if (mode != 0 && mode != 1) return;
    Enable(IDC_MV_TIME, mode == 0);
    Enable(IDC_MV_TIME_CLONE, mode == 0);
    Enable(IDC_MV_SPEED, mode == 1);
    Enable(IDC_MV_SPEED_CLONE, mode == 1);
}

// The animation combo is enabled exactly while IDC_MV_NO_ANIME is ticked.
void cEdCmdMoveDlg::UpdateAnime() { Enable(IDC_MV_ANIME, Checked(IDC_MV_NO_ANIME)); }

// ---- the kinds

namespace {

// The target offsets and their flips, as the linear, charge and homing dialogs bind them.
template <class D>
void BindTargetOffsets(D* d, cEdMove& m) {
    // The X and Y offsets and their dot parts all range from -640 to 640.
    d->Short(IDC_MV_X, &m.m_nTargetX, -640, 640, IDC_MV_X_SPIN);
    d->Short(IDC_MV_X_DOT, &m.m_nTargetDotX, -640, 640, IDC_MV_X_DOT_SPIN);
    d->Check(IDC_MV_FLIP_X, &m.m_bMirrorX);
    d->Short(IDC_MV_Y, &m.m_nTargetY, -640, 640, IDC_MV_Y_SPIN);
    d->Short(IDC_MV_Y_DOT, &m.m_nTargetDotY, -640, 640, IDC_MV_Y_DOT_SPIN);
    d->Check(IDC_MV_FLIP_Y, &m.m_bMirrorY);
}

}  // namespace

template <int K>
cEdCmdMoveKindDlg<K>::cEdCmdMoveKindDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context,
                                        cWndList* list, CTRL_CLASS* place, BOOL center)
    : cEdCmdMoveDlg(resID, parent, mode, context, list, place, center, K) {
    cEdMove& m = Move();
    // Kind 2 binds the direction and target controls that UpdateDirection gates, and then the
    // shared speed block.
    if constexpr (K == 2) {
        Combo(IDC_MV_DIR_MODE, &m.m_nDirMode, g_szMoveSpecModes);
        Combo(IDC_MV_DIR, &m.m_nDirection, g_szMoveDir);
        Check(IDC_MV_FLIP_ON_TURN, &m.m_bFlipOnTurn);
        Combo(IDC_MV_TARGET_KIND, &m.m_nTargetType, g_szMoveTargetKinds);
        Check(IDC_MV_USE_X, &m.m_bUseTargetX);
        Check(IDC_MV_USE_Y, &m.m_bUseTargetY);
        BindTargetOffsets(this, m);
        Check(IDC_MV_UNTIL_TARGET, &m.m_bUntilTarget);
        Check(IDC_MV_SMOOTH, &m.m_bSmooth);
        // Angles range from -7200 to 7200 here and in kinds 4 and 5.
        Short(IDC_MV_ANGLE, &m.m_nAngle, -7200, 7200, IDC_MV_ANGLE_SPIN);
        Short(IDC_MV_ANGLE_CLONE, &m.m_nAngleClone, -7200, 7200, IDC_MV_ANGLE_CLONE_SPIN);
        Check(IDC_MV_MIRROR_TURN, &m.m_bMirrorTurn);
        Check(IDC_MV_NO_X, &m.m_bNoMoveX);
        Check(IDC_MV_NO_Y, &m.m_bNoMoveY);
        Check(IDC_MV_KEEP_FACING, &m.m_bKeepFacing);
        BindSpeedAndDistance();
    } else if constexpr (K == 3 || K == 7) {
        // Kind 7 adds a direction and keep-facing; kind 3 binds only the shared block.
        if constexpr (K == 7) {
            Combo(IDC_MV_DIR, &m.m_nDirection, g_szMoveDir);
            Check(IDC_MV_KEEP_FACING, &m.m_bKeepFacing);
        }
        BindSpeedAndDistance();
    } else if constexpr (K == 5 || K == 6) {
        BindTargetOffsets(this, m);
        if constexpr (K == 5) {
            Short(IDC_MV_ANGLE, &m.m_nAngle, -7200, 7200, IDC_MV_ANGLE_SPIN);
            Short(IDC_MV_ANGLE_CLONE, &m.m_nAngleClone, -7200, 7200, IDC_MV_ANGLE_CLONE_SPIN);
            Check(IDC_MV_MIRROR_TURN, &m.m_bMirrorTurn);
        } else {
            // Homing binds m_nRadius and its clone, each from 0 to 10.
            Short(IDC_MV_HOMING, &m.m_nRadius, 0, 10, IDC_MV_HOMING_SPIN);
            Short(IDC_MV_HOMING_CLONE, &m.m_nRadiusClone, 0, 10, IDC_MV_HOMING_CLONE_SPIN);
            Check(IDC_MV_SMOOTH, &m.m_bSmooth);
        }
        // Here 1146 switches the horizontal movement off.
        Check(IDC_MV_UNTIL_TARGET, &m.m_bNoMoveX);
        Check(IDC_MV_NO_Y, &m.m_bNoMoveY);
        Check(IDC_MV_KEEP_FACING, &m.m_bKeepFacing);
        BindSpeedAndDistance();
    } else if constexpr (K == 4) {
        // The circle reuses move fields under its own ids: rotation in m_nDirection, start in
        // m_nAngle, end in m_nDistance, and radius (0 to 20) in m_nRadius. Its speed ranges from
        // -180 to 180.
        Combo(IDC_MV_ROTATION, &m.m_nDirection, g_szCircleRotations);
        Check(IDC_MV_FLIP_X, &m.m_bMirrorX);
        Check(IDC_MV_FLIP_Y, &m.m_bMirrorY);
        Check(IDC_MV_UNTIL_TARGET, &m.m_bNoMoveX);
        Check(IDC_MV_NO_Y, &m.m_bNoMoveY);
        Check(IDC_MV_KEEP_FACING, &m.m_bKeepFacing);
        Combo(IDC_MV_TIME_MODE, &m.m_nTimeMode, g_szCircleTimeModes);
        Short(IDC_MV_SPEED, &m.m_nSpeed, -180, 180, IDC_MV_SPEED_SPIN);
        Short(IDC_MV_SPEED_CLONE, &m.m_nSpeedClone, -180, 180, IDC_MV_SPEED_CLONE_SPIN);
        Short(IDC_MV_START, &m.m_nAngle, -7200, 7200, IDC_MV_START_SPIN);
        Short(IDC_MV_START_CLONE, &m.m_nAngleClone, -7200, 7200, IDC_MV_START_CLONE_SPIN);
        Short(IDC_MV_END, &m.m_nDistance, -7200, 7200, IDC_MV_END_SPIN);
        Short(IDC_MV_END_CLONE, &m.m_nDistanceClone, -7200, 7200, IDC_MV_END_CLONE_SPIN);
        Short(IDC_MV_RADIUS, &m.m_nRadius, 0, 20, IDC_MV_RADIUS_SPIN);
        Short(IDC_MV_RADIUS_CLONE, &m.m_nRadiusClone, -20, 20, IDC_MV_RADIUS_CLONE_SPIN);
        // Without BindSpeedAndDistance the circle has no inertia, unit or ratio controls; its
        // UpdateControls branch reads only the time mode and the animation box.
        BindAnime();
    }
}
