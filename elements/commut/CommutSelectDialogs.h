#pragma once
// What the device dialog asks of the catalogue selection of switching devices: the selection dialogs
// themselves belong to the catalogue selection, which fills CommutSelectionServices at load.

#include "platform/win/WinDef.h"

class CInsertCommutDialog;

// The device families the catalogue selection is asked for.
enum class CommutSelectKind {
  InstallSwitch, Switch, Contactor, Fuse, VDT, Relay, Trip, Breaker
};

// RunSelection shows the family's selection dialog on the device dialog's data and returns its DoModal
// result (IDCANCEL: nothing taken).
struct CommutSelectionServices {
  INT_PTR (*RunSelection)(CommutSelectKind kind, CInsertCommutDialog& owner) = nullptr;
};
// The calls in force; without the catalogue selection every selection ends as cancelled.
const CommutSelectionServices& GetCommutSelectionServices();
CommutSelectionServices SetCommutSelectionServices(const CommutSelectionServices& services);
