#pragma once
// Permissible currents of a connection's line: the continuous current of one conductor (cables,
// wires, lines, busbar strips) and the one-second current of cables and wires, from the current
// tables of the main catalogue, chosen by the line's own properties and by its current input supply.

#include "catalogue/ElemSet.h"
#include "catalogue/ElemSupply.h"
#include "platform/mfc/String.h"

// The fields of a connection's data that the current lookups read; IDop is the only one they write.
struct LineCurrentData {
  CString Kind;           // "КИ.ШИНА ЭЛЕКТРОТЕХНИЧЕСКАЯ", "КИ.КАБЕЛЬНОЕ ИЗДЕЛИЕ", "КИ.ЛЭП", ...
  CString ClassName;
  CString ConductNat;
  CString IzolNat;
  CString Form;           // conductor form (busbars)
  double SizeB1 = kCatalogUnset, SizeH1 = kCatalogUnset;  // busbar width and height, mm
  double Unom = 380.0;    // volts
  int Count = 0, Count1 = 0, Count2 = 0;
  double Q = kCatalogUnset, Q1 = kCatalogUnset, Q2 = kCatalogUnset;  // mm²
  double IDop = kCatalogUnset;  // one conductor, A
  CString DocIDop;        // normative document of continuous currents
  CString DocIShort;      // normative document of short-circuit withstand
  CString Media;          // laying medium
  CString Allocation;     // placement of single-core lines
  int CablesPerPole = 1;
  BOOL SingleCore = FALSE;
  int NPlacement = 0;     // 1: N in the first additional cores
  ElemSupply Input;       // the current input supply
  ElemSupply Output;      // the current output supply

  // The continuous current of one conductor, stored in IDop; unset for kinds without tables.
  double CalcIDop();
  // Busbars: the package current of the table divided by the strips per pole; IDop untouched.
  double CalcBusIDop() const;
  // Cables, wires, lines: a value already in IDop wins over the table; IDop untouched.
  double CalcLepIDop() const;
  int GetLoadedCoreCount() const;
  // Cables and wires, kA: 0 when the table has no value, -1 when Q is unset or no row opens.
  double CalcIShortDop(double* pTmax) const;
  // "постоянный" or "переменный" by the input's network mode.
  CString CurrentKind() const;
};
