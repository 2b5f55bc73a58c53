#pragma once
// The voltage of a load against its nominal: the nominal phase voltage from the load's current network
// record, and the level judgement with its deviation in per cent.

#include "platform/nrx/NcDbObjectId.h"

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
