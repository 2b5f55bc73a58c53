#pragma once
// The about box (template 242) and the command that shows it.

#include "platform/mfc/Dialog.h"

class CAboutKolvardDialog : public CDialog
{
public:
    CAboutKolvardDialog();

protected:
    BOOL OnInitDialog() override;
};

// The products this build of the module runs in, shown in the about box.
#define KV_HOST_PRODUCTS L"NanoCAD 2022, 2023"

// The AboutKolvard command: shows the about box with the module's resources current; any button
// closes it and the result is ignored. The command table registers it.
void AboutKolvard();
