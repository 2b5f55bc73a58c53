#pragma once
// The supply description of one input or output of a scheme element: which poles it has, its three
// nominal voltages and its network mode. Only what the catalogue choices read is here; the element
// subsystems read and write it from the pole and net records.

#include "platform/mfc/String.h"

struct ElemSupply {
  // Presence of the poles A, B, C, P, N, G, then the second flags of P, N, G; one spare byte.
  unsigned char PolusFlags[10] = {};
  int PolusA = 0, PolusB = 0, PolusC = 0, PolusP = 0, PolusN = 0, PolusG = 0;
  CString Text;
  double UnomSource = 380.0;  // volts
  double UnomPhase = 380.0;   // phase-to-phase: the network and three-phase receivers
  double Unom1 = 220.0;       // phase: single-phase receivers
  int NetMode = 0;

  // Takes the network of another description: its three voltages and its mode.
  void SetNetwork(const ElemSupply& from) {
    UnomSource = from.UnomSource;
    UnomPhase = from.UnomPhase;
    Unom1 = from.Unom1;
    NetMode = from.NetMode;
  }

  // The number of phase poles (A, B, C) present.
  int PhaseCount() const { return (PolusFlags[0] != 0) + (PolusFlags[1] != 0) + (PolusFlags[2] != 0); }
};
