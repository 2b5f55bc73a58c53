#pragma once
// Resistances of a connection's line per kilometre: the cores at 20 °C checked against the conductor
// material, the loops of phase with main cores, with first additional cores and with a conductive
// sheath, and the positive- and zero-sequence values of the zero-sequence table.

#include "drawingdata/UnsetValue.h"
#include "platform/mfc/String.h"
#include "platform/win/WinDef.h"

class CLepLookupMemo;

// The empty value of the resistance fields; a field holds a value above kResistHeld.
constexpr double kResistEmpty = 1e-10;
constexpr double kResistHeld = 1.1e-10;

// A separately laid N or PE conductor as read from its element: set only when the entity is valid and
// is not the connection itself.
struct SeparateConductor {
  bool Set = false;
  CString Kind;        // KVE_WHAT 2 of the element
  double RC20 = kResistEmpty;
  double Q = 0.0;      // mm²
  double Distance = 0.0;  // m
};

// The loop of the phase with a separate conductor; Rs is the conductor's resistance as last read.
struct SeparateLoop {
  double Rs = kResistEmpty;
  double R = kResistEmpty, X = kResistEmpty, Z = kResistEmpty;
};

struct LineResistanceData {
  CString Designation;
  CString ClassName, Seria, ConductNat, CoverNat, IzolNat;
  double Unom = 380.0;
  int Count = 0, Count1 = 0, Count2 = 0;
  double Q = 0.0, Q1 = 0.0, Q2 = 0.0;
  double RC20 = kResistEmpty, RC20_1 = kResistEmpty, RC20_2 = kResistEmpty;
  double X50 = kResistEmpty;
  BOOL SingleCore = FALSE;    // each pole is one single-core conductor
  int WorkingPoles = 0;       // phases plus N and PEN
  double MeanDistance = 0.0;  // m, single-core conductors
  double CoverDmin = kUnsetValue, CoverH = kUnsetValue;  // mm
  double CoverRC20 = kResistEmpty;
  double LoopR = kResistEmpty, LoopX = kResistEmpty, LoopZ = kResistEmpty;
  double LoopR1 = kResistEmpty, LoopX1 = kResistEmpty, LoopZ1 = kResistEmpty;
  double LoopCoverR = kResistEmpty, LoopCoverX = kResistEmpty, LoopCoverZ = kResistEmpty;
  SeparateConductor SeparateN, SeparatePe;
  SeparateLoop LoopN, LoopPe;
  double R1 = kResistEmpty, X1 = kResistEmpty, R0 = kResistEmpty, X0 = kResistEmpty;

  // The calculation's kept catalogue answers, or null: each lookup then asks the catalogue.
  CLepLookupMemo* Lookups = nullptr;

  // Completes the core, loop, sheath and sequence values; always true.
  bool CalcResistances();

 private:
  void CalcX50(double coreDiameter);
  void CalcSeparateLoop(const SeparateConductor& conductor, SeparateLoop& loop) const;
};
