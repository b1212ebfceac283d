// Resource ids of the command dialogs.
#pragma once

#define IDD_CMD_PALETTE 205
// The palette's buttons: entry 1 to 32 is 1266 + entry, entry 33 to 45 is 1267 + entry (1299 is
// not used). Entries 1 to 36 are the command kinds; 37 to 45 stay hidden.
#define IDC_CMD_BUTTON_1 1267
#define IDC_CMD_BUTTON_33 1300
