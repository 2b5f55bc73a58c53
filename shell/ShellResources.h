#pragma once
// The resources of the plug-in shell: dialog templates and their ids.

#include "platform/mfc/Resources.h"

// Dialog templates
#define IDD_REJIME 165
#define IDD_MESSAGE1 238
#define IDD_ABOUTBOX 242
#define IDD_MESSAGE2 274
#define IDD_EDITLISTCTRL_MENU 397

// Controls
#define IDC_STATIC (-1)
#define IDC_MESSAGE_CHECK 536
#define IDC_MESSAGE_TEXT 537
#define IDC_MENU_LIST 567
#define IDC_ABOUT_PRODUCTS 1177
#define IDC_THIRD_BUTTON 1653
#define IDC_REJIME1 1686
#define IDC_REJIME2 1687

// Adds the shell's templates to a module's resources.
void AddShellResources(HINSTANCE module);

// The module's resources as the shell knows them: a resource module made on first use with the
// shell's resources in it (the module's instance handle until the entry point sets its own).
HINSTANCE ShellResourceModule();
