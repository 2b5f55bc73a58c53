#include "connections/data/LineCurrents.h"

#include "catalogue/KVRecordset.h"
#include "catalogue/LepElectricTables.h"
#include "drawingdata/UnsetValue.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcEdOutput.h"
#include "shell/NumberTexts.h"

namespace {

// The section-lookup messages shared by the continuous and the one-second tables: the first line only
// for a section that has no column, the second whenever no value was found.
void PrintMissingSection(double dSection, const wchar_t* table, const wchar_t* tail) {
  CString section = FormatDouble(dSection, 3);
  if (GetLepSectionIndex(dSection) < 0) {
    ncutPrintf(L"\nОшибка в таблице \"ЛЭП\" \nВ таблице \"ЛЭП\" установлено сечение %s, которое отсутствует в "
               L"таблице \"%s\"",
               section.GetString(), table);
  }
  ncutPrintf(L"\nВ таблице \"%s\" для сечения %s, %s", table, section.GetString(), tail);
}

}  // namespace

CString LineCurrentData::CurrentKind() const { return GetLepCurrentKind(Input.NetMode); }

double LineCurrentData::CalcIDop() {
  if (Kind == L"КИ.ШИНА ЭЛЕКТРОТЕХНИЧЕСКАЯ") return IDop = CalcBusIDop();
  if (Kind == L"КИ.КАБЕЛЬНОЕ ИЗДЕЛИЕ" || Kind == L"КИ.ЛЭП") return IDop = CalcLepIDop();
  // Metalware has no current tables.
  return IDop = kCatalogUnset;
}

int LineCurrentData::GetLoadedCoreCount() const {
  if (SingleCore) return 1;
  int n = Input.PhaseCount();
  if (n == 0) n = Output.PhaseCount();
  bool hasNeutral = Input.PolusFlags[3] != 0 || Input.PolusFlags[4] != 0;  // PEN, N
  if (!hasNeutral) return n;
  if (Count1 == 0) return n + 1;
  if (NPlacement == 1 && Q1 > Q) return n + 1;
  return n;
}

double LineCurrentData::CalcLepIDop() const {
  if (IsSet(IDop)) return IDop;
  if (!IsSet(Q)) return kCatalogUnset;
  LepIDopQuery query;
  query.DocName = DocIDop;
  query.ClassName = ClassName;
  query.IzolNat = IzolNat;
  query.ConductNat = ConductNat;
  query.Count = GetLoadedCoreCount();
  query.Media = Media;
  query.Allocation = Allocation;
  query.Current = CurrentKind();
  switch (Input.NetMode) {
    case 0:
      query.Unom = Input.PhaseCount() == 1 ? Input.Unom1 : Input.UnomPhase;
      break;
    case 11:
    case 12:
    case 21:
    case 22:
      query.Unom = Input.Unom1;
      break;
    default:
      query.Unom = Unom;
  }
  CIDopSet rs(&g_db);
  int opened = rs.OpenSQL(BuildIDopSQL(query, Count == 1 ? LepIDopForm::kLaying : LepIDopForm::kLayingAnyPlace));
  if (opened == 0) {
    ncutPrintf(L"\nДля сочетаний свойств:\nКЛАСС=\"%s\"\nМАТЕРИАЛ=\"%s\"\nИЗОЛЯЦИЯ=\"%s\"\nНОРМАТИВНЫЙ ДОКУМЕНТ=%s\n"
               L"КОЛИЧЕСТВО НАГРУЖЕННЫХ ЖИЛ=\"%d\"\n СРЕДА=\"%s\"\nРАЗМЕЩЕНИЕ=\"%s\"\nНОМИНАЛЬНОЕ НАПРЯЖЕНИЕ=\"%s\"\n"
               L"отсутствуют записи в таблице \"Кабели и провода Длительные токи\" базы KolvardBase.mdb. Измените "
               L"свойства соединения или добавьте записи в таблицу",
               ClassName.GetString(), ConductNat.GetString(), IzolNat.GetString(), DocIDop.GetString(), query.Count,
               Media.GetString(), Allocation.GetString(), FormatDouble(query.Unom, 2).GetString());
  }
  if (opened != 1) return kCatalogUnset;
  double value = rs.GetSectionValue(Q);
  if (IsSet(value)) return value;
  PrintMissingSection(Q, L"Кабели и провода Длительные токи", L"отсутствуют даные по токовым нагрузкам");
  return kCatalogUnset;
}

double LineCurrentData::CalcBusIDop() const {
  CString kind = CurrentKind();
  double value = kCatalogUnset;
  int found = LookupBusbarAllowCurrent(ConductNat, CablesPerPole, kind, Form, SizeB1, SizeH1, value);
  if (found == 0) {
    CString text;
    text.Format(L"Для сочетаний свойств: \nМАТЕРИАЛ=%s\nРОД ТОКА=%s\nШИРИНА=%s\nВЫСОТА=%s\nотсутствуют записи в "
                L"таблице \"Шины Длительные токи\" базы KolvardBase.mdb. Измените свойства соединения или добавьте "
                L"записи в таблиц",
                ConductNat.GetString(), kind.GetString(), FormatDouble(SizeB1, 2).GetString(),
                FormatDouble(SizeH1, 2).GetString());
    ncutPrintf(L"\n%s", text.GetString());
    AfxMessageBox(text);
  }
  // A package of no strips cannot carry a current per strip.
  if (found != 1 || CablesPerPole < 1) return kCatalogUnset;
  return value / CablesPerPole;
}

double LineCurrentData::CalcIShortDop(double* pTmax) const {
  *pTmax = 0.0;
  if (!IsSet(Q)) return -1.0;
  CIShortDopSet rs;
  if (rs.OpenSQL(IShortDopQuery(ClassName, DocIShort, IzolNat, ConductNat, Unom)) != 1) return -1.0;
  *pTmax = rs.Tmax;
  double value = rs.GetSectionValue(Q);
  if (IsSet(value)) return value;
  PrintMissingSection(Q, L"Кабели и провода Кратковременные токи", L"отсутствуют даные");
  return 0.0;
}
