// Resource ids of the record list box tests.
#pragma once
#define IDD_LISTTEST 310
#define IDD_LISTEDIT 311
#define IDC_L_LIST1 2101
#define IDC_L_LIST2 2102
#define IDC_L_SINGLE 2103
#define IDC_L_NAME 2104
