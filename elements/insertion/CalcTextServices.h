#pragma once
// The label texts of calculated values (short-circuit currents, powers, currents, voltage deviations,
// voltage and power losses) need the load and short-circuit calculations, so the marking subsystem builds
// them and the module's wiring installs them here for the label builders of the subsystems below it.
// Every builder has the signature of CalcValueTexts.h; without one installed the text is empty.

#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"

using CalcTextBuilder = CString (*)(NcDbObjectId elem, CString flags, bool caption, bool units,
                                    const CString& separator);

struct CalcTextServices {
  CalcTextBuilder shortCircuit = nullptr;      // property 29
  CalcTextBuilder power = nullptr;             // properties 20 and 31
  CalcTextBuilder current = nullptr;           // property 28
  CalcTextBuilder voltageDeviation = nullptr;  // property 25
  CalcTextBuilder elemLoss = nullptr;          // property 26
  CalcTextBuilder sourceLoss = nullptr;        // property 27
};
extern CalcTextServices g_CalcTextServices;

// The builder's text, or an empty text while it is not installed.
CString CallCalcText(CalcTextBuilder builder, NcDbObjectId elem, const CString& flags, bool caption, bool units,
                     const CString& separator);
