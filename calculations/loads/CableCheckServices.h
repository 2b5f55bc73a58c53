#pragma once
// What the cable and current-transformer checks ask of subsystems built after them, through hooks those
// subsystems fill at start-up: the short-circuit results of an element (the short-circuit calculation) and
// the printed table of a check (the reports). Until then an element has no short-circuit current, and a
// check prints into the table of a drawing template (CheckTablePrint.h).

#include <vector>

#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"

struct CableCheckServices {
  // The largest input RMS current (A) with the number of faulted phases of its fault.
  double (*GetInputShortCurrent)(const ads_name elem, short& phases) = nullptr;
  // The largest output RMS current (A) with the number of faulted phases of its fault.
  double (*GetOutputShortCurrent)(const ads_name elem, short& phases) = nullptr;
  // The largest output peak current (A).
  double (*GetOutputPeakCurrent)(const ads_name elem) = nullptr;
  // Prints the rows into a drawing table from the template of that name in the document templates folder
  // (documentName names the report, empty for a plain template table); false when no table was placed.
  bool (*PrintCheckTable)(const CString& templateName, const CString& documentName,
                          const std::vector<std::vector<CString>>& rows) = nullptr;
};

// The services in use; SetCableCheckServices installs the non-null members and returns the previous set.
const CableCheckServices& GetCableCheckServices();
CableCheckServices SetCableCheckServices(const CableCheckServices& services);
void ResetCableCheckServices();
