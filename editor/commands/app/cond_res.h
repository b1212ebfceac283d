// Resource ids of the condition dialogs.
#pragma once

#define IDD_COND_PALETTE 170
#define IDD_COND_COMMON_VAR 196
#define IDD_COND_STAGE_VAR 197
#define IDD_COND_CHARA_VAR 218
#define IDD_COND_DISTANCE 219
#define IDD_COND_STATUS 269
#define IDD_COND_STATUS2 274
#define IDD_COND_STATUS3 275
// The palette's buttons, in kind order (1267 to 1273).
#define IDC_COND_BUTTON_1 1267
