#pragma once
// The label texts of an element's calculated values, each from the element's records and the property's
// flag string under the builder contract of elements/insertion/CalcValueTexts.h. A flag string too short
// for a position reads '0' there.

#include <functional>

#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"

// Short-circuit currents (90 characters): 0-15 the reduced currents of the short-circuit getters, 16-63 the
// stored values of KVE_CALC_SHORT_CHAR1/2 ("-" while below 1e-8); units digit at 88: '0' А, '1' кА.
CString GetShortCircuitText(NcDbObjectId elem, CString flags, bool caption, bool units, const CString& separator);
// Nominal, installed and calculated powers (25 characters, values 0-14, units digit at 23). Without a
// nominal power the text is "Sпс=??" with captions and empty without.
CString GetPowerText(NcDbObjectId elem, CString flags, bool caption, bool units, const CString& separator);
// Currents at nominal and actual voltage and in the starting mode (19 characters, values 0-8), in А.
CString GetCurrentText(NcDbObjectId elem, CString flags, bool caption, bool units, const CString& separator);
// Deviations of the lowest phase voltage from the nominal one, static (0-2) and starting (4-6), in В or,
// with '1' at 13, in percent of the reference component; a value without a reference is left out.
CString GetVoltageDeviationText(NcDbObjectId elem, CString flags, bool caption, bool units,
                                const CString& separator);
// One deviation with its sign ("+" above 0), in volts or in percent of reference; empty in percent when the
// reference is not above 0.
CString FormatDeviationValue(double deviation, double reference, bool percent, int decimals);
// Voltage and power losses in the element itself (15 characters, values 0-11, '1' at 13 percent).
CString GetElemCalcText(NcDbObjectId elem, CString flags, bool caption, bool units, const CString& separator);
// The same losses summed over the chain from the element up to its power source; empty when the chain
// breaks or runs round in a loop.
CString GetSourceLossText(NcDbObjectId elem, CString flags, bool caption, bool units, const CString& separator);

// The steps of the walks up to the source that the source-loss texts take, kept while it stands: for a refresh
// of many labels in which no element's records change, so that each element's step (its kind, its impedance,
// its phases' currents and drops, and the link it is fed through from the end a walk came in by) is read once
// for every walk that passes it. A step whose feeding link is not found is not kept: each walk asks again, and
// the message is said again. Becomes the running one, unless one is already (then it keeps nothing itself).
class CSourceLossWalks {
 public:
  CSourceLossWalks();
  ~CSourceLossWalks();
  CSourceLossWalks(const CSourceLossWalks&) = delete;
  CSourceLossWalks& operator=(const CSourceLossWalks&) = delete;
  struct Steps;

 private:
  bool m_installed = false;
};
// Runs a refresh of many labels inside walks kept for its whole run: the hook by which the scheme-wide label
// refresh, built before the marking, keeps them.
void KeepSourceLossWalks(const std::function<void()>& refresh);

// Installs the builders in the hook table of the lower label builders.
void InstallCalcTexts();
