#pragma once
// A module's dialog on screen, modal over the window: the person works it until it closes.

#include "platform/user/User.h"

class QWidget;

// Runs the form until it closes; every act of the person reaches it as the UserAct a script line gives.
UserAnswer RunFormWindow(QWidget* parent, UserForm& form);
