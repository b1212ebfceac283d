/*
 * Maps a command of either set to its flow kind, fills new graphic, animation-set and animation
 * commands, and gives the graphic dialog's ranges for each sheet kind. GraphicNewDefaults relies
 * on FlowKindOf to pick its case.
 */
#include "editor/commands/cmd_graphic.h"

#include "data/flow_tables.h"

int FlowKindOf(const cEdCommand& cmd) {
    // Item kinds 0 and 1 keep their number; item kind 10, for example, maps to 10 +
    // kEventCmdShift.
    return cmd.m_bEventCmd && cmd.m_nKind >= 2 ? cmd.m_nKind + kEventCmdShift : cmd.m_nKind;
}

void GraphicNewDefaults(cEdCommand& cmd) {
    cmd.m_nTime = 0;
    cmd.m_bParallel = 1;
    if (cmd.m_Params.empty()) return;
    switch (FlowKindOf(cmd)) {
    case 25:
        if (cmd.m_Params.size() < 3) return;
        cmd.m_Params[0] = kGraphicSheetChara;
        cmd.m_Params[1] = 1;
        cmd.m_Params[2] = 0;
        break;
    case 26: cmd.m_Params[0] = 0; break;
    case 27: cmd.m_Params[0] = 1; break;
    default: break;
    }
}

GRAPHIC_RULE GraphicRule(int32_t sheetKind, int bmpExcCount) {
    switch (sheetKind) {
    case kGraphicSheetChara: return {true, true, -19, 19, 1, 119, true};
    // Its own bitmaps have no sheet to list; record 0 is none.
    case kGraphicSheetExc: return {true, true, -239, 239, 1, bmpExcCount - 1, false};
    default: return {false, false, 0, 0, 1, 119, true};
    }
}
