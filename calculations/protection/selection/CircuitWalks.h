#pragma once
// The circuit of a protective device, read from the scheme's pole links: six walks downstream along
// the supply direction and one upstream to the source. They only read element records. A run over many
// devices passes one memo to all its walks; without one a walk reads afresh.

#include "calculations/protection/selection/CircuitWalkMemo.h"
#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/Resbuf.h"

// One receiver that starts through the device; released with FreePtrList.
struct CommutLoadNode {
  CommutLoadNode* next = nullptr;
  ads_name Elem = {0, 0};
  wchar_t Designation[52] = {};  // cut to the field
  double IStart = 0.0;           // the largest phase current, A
  double IMaxPolus = 0.0;        // the largest pole design current, A
  int Phases = 0;
  double TStart = 0.0;  // KVE_MECHANICAL_CHAR 43, s
  double KShock = 1.0;
};

// Whether any release of the device is present and switched on.
bool HasActiveRelease(const ads_name device);

// Entity-name chains (type 5006) in the order met; the caller releases them with FreeRb. Null when empty.
resbuf* GetCommutProtectedLeps(const ads_name device, CCircuitWalkMemo* memo = nullptr);
resbuf* GetCommutMinShortElems(const ads_name device, CCircuitWalkMemo* memo = nullptr);
// Receivers of KVE_ELECTRICAL_CHAR 45 above 1.0 that start (KVE_CONDITION 72).
CommutLoadNode* GetCommutStartLoads(const ads_name device, CCircuitWalkMemo* memo = nullptr);
// The largest peak current and its element's effective current behind the device; both 0 without any.
void GetCommutMaxShortCurrents(const ads_name device, double& peak, double& effective,
                               CCircuitWalkMemo* memo = nullptr);
// Raises the current to the largest receiver design current behind the device.
void GetCommutMaxLoadCurrent(const ads_name device, double& current, CCircuitWalkMemo* memo = nullptr);
// The summed KVE_CONSTRUCTION 50 of the connections behind the device; connections without a length add
// nothing, and unset tells that some were missing.
double GetCommutLepLength(const ads_name device, bool* unset = nullptr, CCircuitWalkMemo* memo = nullptr);
// The devices with an active release from the device up to the source, the device first.
// A loop of supply links ends where it closes.
resbuf* GetUpperCommuts(const ads_name device, CCircuitWalkMemo* memo = nullptr);
