#pragma once
// What the load calculation asks of a subsystem built after it, through a hook that subsystem fills at
// start-up: moving a reached element back from a state layer to its base layer (the layers subsystem; by
// default nothing moves); and the load data of a receiver, read from the records the
// receivers write.

#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"

// What the walk reads of a receiver; a value the receiver does not give keeps its preset.
struct ReceiverLoadData {
  CString designation, category;              // KVE_DRAW 2, KVE_WHAT 6
  CString normDoc, group, subgroup, purpose;   // KVE_CONDITION 2, 4, 9, 305
  CString buildGroup, buildSubgroup, buildProfil, construct;  // KVE_CONDITION 306 to 309
  CString loadType;                            // KVE_ELECTRICAL_CHAR 4
  int calcMethod = 0;                          // KVE_CONDITION 170
  bool ownBuildData = false;                   // 172
  bool reserve = false;                        // 63
  bool divideByEfficiency = false;             // 64
  double ki = 1.0;                             // 50
  double k51 = 1.0, k141 = 1.0, k142 = 1.0, k143 = 1.0;
  double k52 = 0.0;                            // 0 when not given
  int count = 0;                               // KVE_CONSTRUCTION 66
  double s = 0.0, cos = 0.0, efficiency = 100.0;  // KVE_ELECTRICAL_CHAR 39, 42, 43 (%)
};

// Reads the receiver's load data from its records.
void ReadReceiverLoadData(const ads_name receiver, ReceiverLoadData& data);

struct LoadCalcServices {
  // Moves the element off a state layer onto its base layer (KVE_DRAW 3).
  void (*MoveElemToBaseLayer)(const ads_name elem) = nullptr;
};
// The services in use; SetLoadCalcServices installs the non-null members and returns the previous set.
const LoadCalcServices& GetLoadCalcServices();
LoadCalcServices SetLoadCalcServices(const LoadCalcServices& services);
void ResetLoadCalcServices();
