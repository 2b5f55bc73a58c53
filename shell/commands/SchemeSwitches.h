#pragma once
// Commands that switch one scheme setting of the drawing each, without a dialog.

void SetMaxCalcI();
void SetMinMaxReceiverU();
void SetMinMaxShort();
void SetCalcForAllIP();

// Installs the four switch commands in the command table.
void InstallSchemeSwitchHandlers();
