#include "calculations/loads/CableCheckServices.h"

#include "calculations/loads/CheckTablePrint.h"

namespace {

double NoShortCurrent(const ads_name, short& phases) {
  phases = 0;
  return 0.0;
}
double NoPeakCurrent(const ads_name) { return 0.0; }


CableCheckServices Defaults() {
  CableCheckServices s;
  s.GetInputShortCurrent = NoShortCurrent;
  s.GetOutputShortCurrent = NoShortCurrent;
  s.GetOutputPeakCurrent = NoPeakCurrent;
  s.PrintCheckTable = PrintCheckTableFromTemplate;
  return s;
}

CableCheckServices& Current() {
  static CableCheckServices s = Defaults();
  return s;
}

}  // namespace

const CableCheckServices& GetCableCheckServices() { return Current(); }

CableCheckServices SetCableCheckServices(const CableCheckServices& services) {
  CableCheckServices before = Current();
  CableCheckServices& s = Current();
  auto take = [](auto& mine, auto theirs) {
    if (theirs) mine = theirs;
  };
  take(s.GetInputShortCurrent, services.GetInputShortCurrent);
  take(s.GetOutputShortCurrent, services.GetOutputShortCurrent);
  take(s.GetOutputPeakCurrent, services.GetOutputPeakCurrent);
  take(s.PrintCheckTable, services.PrintCheckTable);
  return before;
}

void ResetCableCheckServices() { Current() = Defaults(); }
