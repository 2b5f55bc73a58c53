#pragma once
// The dialog templates of the power sources and transformers, added to a resource module.

#include "platform/win/WinDef.h"

void AddSupplyResources(HINSTANCE module);

#include <vector>

#include "platform/mfc/Resources.h"

// The catalogue, designation and placement part of the insert dialogs of this folder, and their bottom buttons.
std::vector<KvDialogItem> SupplyCatalogueItems();
void AddSupplyBottomButtons(std::vector<KvDialogItem>& items, int y);
// The templates of the scheme elements of various purpose.
void AddVarSchemeResources(HINSTANCE module);
