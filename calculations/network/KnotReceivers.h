#pragma once
// The elements that end the branches of one knot, receivers or child knots, each solved once as the star of
// its phase branches and its neutral branch against the knot's final voltages; their values and those along
// their branches go into the drawing and the log, and come back as one record per element for display.

#include <cstdint>
#include <cstdio>

#include "calculations/loads/Complex.h"
#include "calculations/loads/ElemImpedances.h"
#include "calculations/network/NetworkRecords.h"
#include "drawingdata/ENameIndex.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/Resbuf.h"

struct ShortFaultTask;

struct PowerCalcReceiver {
  PowerCalcReceiver* next;
  wchar_t* text;  // owned copy of the designation (KVE_DRAW 2)
  ads_name elem;
  std::uint8_t onA, onB, onC;  // ends a branch of the knot on the phase
  std::uint8_t isKnot;         // is itself a phase knot of the result
  Complex ZA, UA, IA;
  Complex ZB, UB, IB;
  Complex ZC, UC, IC;
  Complex IN;
};

// ZA, ZB, ZC 1e10 + j1e10, voltages and currents 0, flags 0.
PowerCalcReceiver* NewPowerCalcReceiver();
void FreeCalcTextList(PowerCalcReceiver*& head);

// knot: one of result's phase knots; fault and mode as CalcFullNet had them; flag is not read; receivers: the
// chain CalcFullNet gave out (the neutral drop applies to the elements in it alone). The records come in the
// order the elements first appear among the knot's branches, phase A first. Null for a null result, when the
// knot's branches end at no valid element, or when the user refuses a neutral warning (nothing written then).
PowerCalcReceiver* CalcKnotReceivers(const PowerCalcResult* result, const PowerCalcKnot* knot,
                                     const ShortFaultTask* fault, bool flag, int mode, const resbuf* receivers,
                                     std::FILE* log);

// The impedance records of the receivers as the walks of one calculation read them: valid for the receivers
// of its knots computed right after it, the drawing unchanged but for what the calculation writes itself
// (pole results, link tags, layers and activity, none of which these records hold).
using NetReceiverRecords = ENameMap<CMotorZ>;

// What the receivers of a result's knots look up by element name, built once for all its knots: its phase
// knots, the elements of the chain CalcFullNet gave out and, when given, the receivers' records it read.
class CKnotReceiverLookup {
 public:
  CKnotReceiverLookup(const PowerCalcResult* result, const resbuf* receivers,
                      const NetReceiverRecords* records = nullptr);
  // The first phase knot of the element (of a valid name), as FindKnotOfElem finds it.
  const PowerCalcKnot* PhaseKnot(const ads_name elem) const;
  bool InReceivers(const ads_name elem) const { return m_receivers.count(KeyOf(elem)) != 0; }
  // The receiver's records as the calculation read them, or null.
  const CMotorZ* Records(const ads_name elem) const;

 private:
  ENameMap<const PowerCalcKnot*> m_knots;
  ENameSet m_receivers;
  const NetReceiverRecords* m_records;
};

// The same with the look-ups of the result and its receivers chain built once by the caller.
PowerCalcReceiver* CalcKnotReceivers(const PowerCalcResult* result, const PowerCalcKnot* knot,
                                     const ShortFaultTask* fault, int mode, const CKnotReceiverLookup& lookup,
                                     std::FILE* log);
