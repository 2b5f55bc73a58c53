#pragma once
// The resources of the setup program InstallKV: its dialog templates, strings and control ids.

#include "platform/mfc/Resources.h"

#define IDR_MAINFRAME 128
#define IDD_ABOUTBOX 100
#define IDS_ABOUTBOX 101
#define IDD_INSTALLKV_DIALOG 102
#define IDM_ABOUTBOX 0x0010

#define IDC_BROWSE_FOLDER 1001
#define IDC_INSTALL_FOLDER 1008
#define IDC_PRODUCT_LIST 1013
#define IDC_COPY_FILE 1018
#define IDC_NEW_INSTALL 1023
#define IDC_CHANGE_SETTINGS 1024
#define IDC_PROFILE_LIST 1026
#define IDC_OTHER_PROFILE 1027
#define IDC_OS32 1028
#define IDC_OS64 1029

// The setup program's resource module, made with its templates and strings on first use.
HINSTANCE SetupResourceModule();
