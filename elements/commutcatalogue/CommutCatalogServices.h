#pragma once
// What the catalogue selection gives the device dialog: the selection dialog of each device kind, the
// series refresh of the device's class and poles, and the re-match of a device with its catalogue table.

#include "elements/commut/CommutSelectDialogs.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/win/WinDef.h"

class CInsertCommutDialog;

// The kind's selection dialog run on the device dialog; IDCANCEL for a kind that has none yet.
INT_PTR RunCommutSelection(CommutSelectKind kind, CInsertCommutDialog& dlg);
// The device dialog's series combo and list from the rows of its class that fit its supply poles, with
// "Все серии" when there is more than one series.
void OpenCommutCatalogSet(CInsertCommutDialog& dlg);
// TRUE when a row of the device's table admits the device (taken as the device's row: in a group the
// properties the family's marks leave to the catalogue come from it), or the device has no catalogue;
// FALSE when no row admits it or the table is not in the catalogue.
BOOL ReloadCommutCatalogRecord(CInsertCommutDialog& dlg, NcDbObjectId elem, bool group);

// Installs the three into the device dialog's services and the selection hook.
void InstallCommutCatalogServices();
