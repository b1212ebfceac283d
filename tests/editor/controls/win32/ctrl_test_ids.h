// Resource ids of the bound-control test dialog.
#pragma once
// Item ids that the test dialog template IDD_CTRLTEST must carry; the tests find each item by its
// number through GetDlgItem.
#define IDD_CTRLTEST 300
#define IDC_T_COMBO 2001
#define IDC_T_COMBO2 2002
#define IDC_T_CHECK 2003
#define IDC_T_CHECK2 2004
#define IDC_T_EDIT 2005
#define IDC_T_SPIN 2006
#define IDC_T_EDITD 2007
#define IDC_T_SPIND 2008
#define IDC_T_EDIT2 2009
#define IDC_T_SLIDER 2010
#define IDC_T_SLIDEREDIT 2011
#define IDC_T_STATIC 2012
#define IDC_T_BUTTON 2013
#define IDC_T_STR 2014
