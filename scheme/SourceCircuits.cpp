#include "scheme/SourceCircuits.h"

#include "scheme/CircuitFileList.h"
#include "scheme/FormCircuit.h"
#include "scheme/SchemeNavigation.h"

bool FormSourceCircuits(const ads_name source, const wchar_t* pole, bool stopAtSwitchedOff, int mode) {
  return FormCircuit(source, pole, stopAtSwitchedOff, mode, GetSchemeDrawBases());
}

bool FormSourceCircuits(const ads_name source, const wchar_t* pole, bool stopAtSwitchedOff, int mode,
                        CCircuitFormings& formings) {
  return formings.Form(source, pole, stopAtSwitchedOff, mode, GetSchemeDrawBases());
}

int OpenCircuitFiles(bool forWrite) {
  if (!GetCircuitFileList(forWrite)) return -1;
  return static_cast<int>(GetSchemeDrawBases().size());
}
