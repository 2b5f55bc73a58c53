#pragma once
// The supply description of one input or output of a scheme element: which poles it has, its three
// nominal voltages and its network mode. A default one is blank; the insertion subsystem makes new ports from
// the drawing's default network (NewElemSupply) and reads and writes them from the pole and net records.

#include "platform/mfc/String.h"

struct ElemSupply {
  // Presence of the poles A, B, C, P, N, G, then the second flags of P, N, G; one spare byte.
  unsigned char PolusFlags[10] = {};
  int PolusA = 0, PolusB = 0, PolusC = 0, PolusP = 0, PolusN = 0, PolusG = 0;  // kept in this order
  CString Text;  // the port's name (its network record, code 2)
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

  // What each flag means: the phase poles L1, L2, L3 (L+, L- on direct current); the virtual PEN, N and PE
  // poles of the calculation model (their pole records exist); the functional PEN, N and PE poles (physically
  // present); whether the port has phase poles at all.
  enum Flag { kL1, kL2, kL3, kVirtualPEN, kVirtualN, kVirtualPE, kPolePEN, kPoleN, kPolePE, kPhasesPresent };
  bool Has(Flag f) const { return PolusFlags[f] != 0; }
  void Set(Flag f, bool on) { PolusFlags[f] = on ? 1 : 0; }
  // The physical pole counts in the order L1, L2, L3, PEN, N, PE.
  int& PhysPoles(int i) {
    int* counts[] = {&PolusA, &PolusB, &PolusC, &PolusP, &PolusN, &PolusG};
    return *counts[i];
  }
  int PhysPoles(int i) const { return const_cast<ElemSupply*>(this)->PhysPoles(i); }
  // Phase poles plus functional PEN and N; plus PE.
  int PolusCountNoPE() const { return PhaseCount() + Has(kPolePEN) + Has(kPoleN); }
  int PolusCount() const { return PolusCountNoPE() + Has(kPolePE); }
  // The voltage an element takes from the port: the phase-to-phase one without a neutral (modes 1, 11, 21)
  // and for several phases of a network with neutral (mode 0) unless the element is single-pole; the phase
  // voltage otherwise.
  double NominalVoltage(bool singlePolus) const {
    if (NetMode == 1 || NetMode == 11 || NetMode == 21) return UnomPhase;
    if (NetMode == 0 && !singlePolus && PhaseCount() > 1) return UnomPhase;
    return Unom1;
  }
};
