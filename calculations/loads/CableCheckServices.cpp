#include "calculations/loads/CableCheckServices.h"

#include "platform/mfc/MessageBox.h"

namespace {

double NoShortCurrent(const ads_name, short& phases) {
  phases = 0;
  return 0.0;
}
double NoPeakCurrent(const ads_name) { return 0.0; }

bool NoTable(const CString& templateName, const CString&, const std::vector<std::vector<CString>>&) {
  CString text;
  text.Format(L"Не найден шаблон таблицы %s", templateName.GetString());
  AfxMessageBox(text, MB_OK);
  return false;
}

CableCheckServices Defaults() {
  CableCheckServices s;
  s.GetInputShortCurrent = NoShortCurrent;
  s.GetOutputShortCurrent = NoShortCurrent;
  s.GetOutputPeakCurrent = NoPeakCurrent;
  s.PrintCheckTable = NoTable;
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
