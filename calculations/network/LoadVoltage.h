#pragma once
// The voltage of a load against its nominal: the nominal phase voltage from the load's current network
// record, and the level judgement with its deviation in per cent.

#include <vector>

#include "calculations/network/NetworkRecords.h"
#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/Resbuf.h"

struct ShortFaultTask;

struct LoadNominal {
  double phase = 0;    // the nominal the load is judged by
  double line = 0;     // KVE current network record 41
  int netMode = 0;     // 60
};

// The phase voltage (42); in network mode 0 with it unset, the line voltage over √3; halved in modes 11, 21.
LoadNominal GetLoadNominal(const ads_name load);

// Below the norm strictly: U − U·d/100 > V.
inline bool IsBelowNorm(double nominal, double measured, double deviation) {
  return nominal - nominal * deviation / 100 > measured;
}
// (V − U) / U · 100, negative below the nominal.
inline double VoltageDeviation(double nominal, double measured) { return (measured - nominal) / nominal * 100; }

// The loads ("Электроприемник") among the receivers of every knot, in order, judged for the check mode (0
// normal: KVE_CONDITION 45, 1 emergency: 43; 44 whenever 72 is set) by the lowest pole voltage (with
// KV_SCHEME_PREF 63 the stored static one where it is lower). Loads in the norm are reported on the command
// line and leave the highlight layer for their KVE_DRAW1 3 layer.
struct LoadCheckResult {
  struct Row {
    CString name;
    ads_name elem = {0, 0};
  };
  int loads = 0;
  std::vector<Row> below;  // in the order found
};
LoadCheckResult CheckNetLoads(const PowerCalcResult* result, const ShortFaultTask* fault, int calcMode,
                              const resbuf* chain, int mode);
