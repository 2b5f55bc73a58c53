#include "elements/commut/CommutSelectDialogs.h"

#include "platform/win/MessageBox.h"

namespace {
INT_PTR NoSelection(CommutSelectKind, CInsertCommutDialog&) { return IDCANCEL; }
CommutSelectionServices g_services{NoSelection};
}  // namespace

const CommutSelectionServices& GetCommutSelectionServices() { return g_services; }

CommutSelectionServices SetCommutSelectionServices(const CommutSelectionServices& services) {
  CommutSelectionServices old = g_services;
  if (services.RunSelection) g_services.RunSelection = services.RunSelection;
  return old;
}
