#pragma once
// Whether one device with one combination of trip settings suits its place in the scheme: network
// voltage, design current, breaking capacity, sensitivity, overload of the protected line, start and
// residual current.

#include <functional>

#include "calculations/protection/selection/CommutCalcNode.h"
#include "calculations/protection/tcc/TccCurve.h"
#include "catalogue/CircuitBreakerSet.h"
#include "catalogue/DatabaseEx.h"
#include "elements/commut/CommutDataParts.h"

class CCommutCatalogMemo;
class CCommutElemData;

// What the check reads of the device beside the candidate: release switches and selection conditions.
struct CommutCheckDevice {
  int LTDOn = 1, STDOn = 0, STDI2tOn = 0, INSTMainOn = 1, INSTRezOn = 0;
  double TMS = 1.0, MediaT = 20.0;
  CString Designation, HeatState = L"холодное";
  CString StoredLTDName;  // the characteristic of the device placed now
  CommutCtrlProperty Cond;
};

// The network the device sits in: the voltage to compare and the network mode.
struct CommutCheckNetwork {
  double U = 0.0;
  int Mode = 0;
};

// Gives the chain of a curve name for a band (null for none); the check releases it.
using CurveSource = std::function<TccCurveRecord*(const CString& name, const CString& band)>;

// 1 when every check is met, else 0. With force the dialog's disabling flags are ignored, except the
// network's.
int CheckCommutAgainstScheme(CommutCheckState& state, const CommutCheckDevice& device, CCircuitBreakerSet& candidate,
                             const CommutCalcNode& entry, const CommutCheckNetwork& net, const CurveSource& curves,
                             bool force);

// What the check of one element reads once for all its candidates: the network, the device's switches
// and conditions, and its catalogue database for the table curves.
struct CommutCheckPlace {
  CommutCheckNetwork net;
  CommutCheckDevice device;
  CDatabaseEx db;   // opened here unless the caller lends one already open on the device's catalogue
  CDatabase* curves = nullptr;
  CCommutCatalogMemo* memo = nullptr;  // when set, the curves are asked of it: once per run
  bool open = false;
  CommutCheckPlace() = default;
  CommutCheckPlace(const CommutCheckPlace&) = delete;
  CommutCheckPlace& operator=(const CommutCheckPlace&) = delete;
};
// False when the element's catalogue database cannot be opened. An open database lent is used, not closed;
// device data already read from the element are taken instead of reading them again.
bool PrepareCommutCheck(const ads_name elem, CommutCheckPlace& place, CDatabase* lent = nullptr,
                        const CCommutElemData* read = nullptr);
int CheckCommutAtPlace(CommutCheckState& state, CommutCheckPlace& place, CCircuitBreakerSet& candidate,
                       const CommutCalcNode& entry, bool force);

// The placed device's check: network and device records of the entry's element, curves from its own
// catalogue database (the open connection to it lent, else one opened for the check); 0 when that database
// cannot be opened.
int CheckCommutBySchemeParams(CommutCheckState& state, CCircuitBreakerSet& candidate, const CommutCalcNode& entry,
                              bool force, CDatabase* lent = nullptr);
