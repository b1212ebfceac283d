// Resource identifiers of the key-condition dialog (key_cond.rc). Only #define lines: windres
// reads it too.
#pragma once

#define IDD_KEY_COND 204
// The 19 key-state combos, in key order: direction neutral, ←, →, ↑, ↓, ←↑, ←↓, →↑, →↓, any
// direction, action neutral, Z, X, C, V, A, S, D, F.
#define IDC_KC_DIR_NEUTRAL 1089
#define IDC_KC_ACT_NEUTRAL 1090
#define IDC_KC_LEFT 1091
#define IDC_KC_RIGHT 1092
#define IDC_KC_UP 1093
#define IDC_KC_DOWN 1094
#define IDC_KC_LEFT_UP 1095
#define IDC_KC_LEFT_DOWN 1096
#define IDC_KC_RIGHT_UP 1097
#define IDC_KC_RIGHT_DOWN 1098
#define IDC_KC_Z 1099
#define IDC_KC_X 1100
#define IDC_KC_C 1101
#define IDC_KC_V 1102
#define IDC_KC_A 1103
#define IDC_KC_S 1104
#define IDC_KC_D 1105
#define IDC_KC_F 1106
#define IDC_KC_ANY_DIR 1107
#define IDC_KC_FRONT_BACK 1108
#define IDC_KC_MIN 1038
#define IDC_KC_MIN_SPIN 1039
#define IDC_KC_MAX 1109
#define IDC_KC_MAX_SPIN 1110
#define IDC_KC_ENDLESS 1111
#define IDC_KC_JUDGE 1112
#define IDC_KC_OK 1000
#define IDC_KC_CANCEL 1001
