#pragma once
// A control's pop-up menu (the form "menu") as a menu at the cursor: a command chosen is `click ID`,
// a menu dismissed is `close`.

#include "platform/user/User.h"

class QWidget;
class UserScriptWriter;

void RunMenuWindow(QWidget* parent, UserForm& form, UserScriptWriter* writer);
