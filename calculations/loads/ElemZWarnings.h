#pragma once
// The warnings of the impedance readers about missing element data, each with its module-wide switch: a
// warning is shown only while its switch is on, and answering Yes to its question turns the switch off.
// The switches start on; only the short-circuit command turns them all on again.

#include "platform/mfc/String.h"

enum ElemZWarning {
  kZWarnTransformerR1,
  kZWarnTransformerX1,
  kZWarnTransformerR0,
  kZWarnTransformerX0,
  kZWarnTransformerNetwork,
  kZWarnGeneratorPower,
  kZWarnGeneratorQuadrature,
  kZWarnGeneratorDirect,
  kZWarnGeneratorTransient,
  kZWarnGeneratorSubtransient,
  kZWarnLepMainCores,
  kZWarnLepFirstCores,
  kZWarnLepSecondCores,
  kZWarnBusbar,
  kZWarnCount
};

// The switches, one byte each (1 on).
extern unsigned char ElemZWarningFlags[kZWarnCount];

void SetElemZWarningsOn();
// While the switch is on: the Yes/No box of the format (its first %s the element's name, its last the
// question whether to stop showing it); Yes turns the switch off.
void ShowElemZWarning(ElemZWarning which, const wchar_t* format, const CString& name);
// How many warnings have been shown so far: a reader that keeps what it read can tell whether it warned.
unsigned ElemZWarningsShown();
