#pragma once
// The command CommutCalc: the picked protective and switching devices into the calculation dialog.

void CommutCalc();
