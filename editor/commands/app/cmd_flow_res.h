// Resource ids of the flow-operation, stage-clear, game-wait, warp and target-setting command
// dialogs.
#pragma once

#define IDD_CMD_FLOW_OP 225
#define IDD_CMD_GAME_WAIT 244
#define IDD_CMD_STAGE_CLEAR 245

#define IDC_FLOW_OP 1178
#define IDC_FLOW_OP_TARGET 11175
#define IDC_FLOW_OP_ID 1096
#define IDC_CLEAR_NEXT 1313
#define IDC_CLEAR_STAGE 1314
#define IDC_CLEAR_STAGE_SPIN 1315
#define IDC_CLEAR_WARP 1437
#define IDC_CLEAR_X 1316
#define IDC_CLEAR_X_SPIN 1317
#define IDC_CLEAR_Y 1318
#define IDC_CLEAR_Y_SPIN 1319
#define IDC_GAME_WAIT_TIME 1113
#define IDC_GAME_WAIT_TIME_SPIN 1114
