#pragma once
// The selection and the check of the device of one calculation entry against the catalogue: the rows of
// its class, series and poles rated above the design current, expanded into their setting combinations and
// checked against the entry's scheme values; then, by the device's state, the present device kept, the
// first passing combination written, the passing ones offered for a choice by hand, or the failure told.

#include <vector>

#include "calculations/protection/selection/CommutCalcNode.h"
#include "catalogue/CircuitBreakerSet.h"
#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"

class CCalcCommutDialog;
class CInsertCommutDialog;

// -1 the user stopped (the dialog is then closed as by Cancel), 0 the element was not served, 1 handled.
// The entry of the row must be the dialog's current entry.
int SelectCommutForElem(CCalcCommutDialog& dlg, bool allRows, unsigned row, bool checkOnly);

// The outcome of one device: "%s %s %s" of class, designation and message for a new device, else
// "Существующий %s %s %s"; with ask, " Продолжить?" in a Yes/No box (0 for No, else 1); without, an OK box.
int AskCommutSelectContinue(short newDevice, const CString& className, const CString& designation,
                            const CString& message, bool ask);

// What "не проходит по совокупности параметров" names: the checks in force for the entry, each on its own
// line, after the rated release current when the device has a release.
CString CommutNoPassMessage(const CommutCheckState& state, const CommutCalcNode& entry, bool release);

// The first of the passing combinations that is the element's present device (mark, trip unit, ratings,
// capacities and the settings of its present releases); null when none is.
CCircuitBreakerSet* FindPresentCommut(CInsertCommutDialog& holder, const ads_name elem,
                                      const std::vector<CCircuitBreakerSet*>& passing);

// Stores a catalogue record with one combination of settings in the device's records: full (a new device)
// or settings only (the element keeps its identity, ratings and the settings of its present releases).
void WriteCommutCatalogRec(CCircuitBreakerSet& rec, const ads_name elem, bool full);
