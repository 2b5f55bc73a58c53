#include "calculations/network/LineCableStep.h"

#include <memory>

#include "catalogue/BaseLepSet.h"
#include "catalogue/KVRecordset.h"
#include "connections/data/InsertConnectionDialog.h"
#include "connections/data/LineCatalogMatch.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/UnsetValue.h"
#include "platform/mfc/MessageBox.h"
#include "shell/NumberTexts.h"

namespace {

// The rows of the connection's class, series and conductor counts; with a section, only those above
// (increase) or below it, nearest first.
KVQuery SeriesQuery(const CConnectionElemData& d, bool ascending, const double* beyond) {
  KVQuery q;
  q.strSQL = L"SELECT * FROM \"" + SqlName(d.CatalogTable) +
             L"\" WHERE ClassName=? AND Seria=? AND Count=? AND Count1=? AND Count2=?";
  q.params = {d.ClassName, d.Seria, FormatInt(d.Count), FormatInt(d.Count1), FormatInt(d.Count2)};
  if (beyond) {
    q.strSQL += ascending ? L" AND Q > ?" : L" AND Q < ?";
    q.params.push_back(FormatDouble(*beyond, 10));
  }
  q.strSQL += ascending ? L" ORDER BY Q ASC" : L" ORDER BY Q DESC";
  return q;
}

// Among the leading rows of one section: same construction and voltages, else same construction, else same
// voltages, else the first. Its position in the query; -1 without rows.
int ChooseRow(CBaseLepSet& rs, const CString& construction, const CConnectionElemData& d) {
  if (rs.IsEOF()) return -1;
  const double first = rs.Q;
  int both = -1, sameConstruction = -1, sameVoltages = -1;
  for (int i = 0; !rs.IsEOF() && rs.Q == first; rs.MoveNext(), ++i) {
    const bool c = rs.WireStructure == construction;
    const bool v = rs.VarUnom == d.VarUnom && rs.ConstUnom == d.ConstUnom;
    if (c && v && both < 0) both = i;
    if (c && sameConstruction < 0) sameConstruction = i;
    if (v && sameVoltages < 0) sameVoltages = i;
  }
  return both >= 0 ? both : sameConstruction >= 0 ? sameConstruction : sameVoltages >= 0 ? sameVoltages : 0;
}

// The section step; false when nothing is to be written.
bool StepSection(CInsertConnectionDialog& holder, bool increase, const CString& construction) {
  CConnectionElemData& d = holder.m_Lep;
  if (!CatalogTableExists(holder.m_db, d.CatalogTable)) {
    AfxMessageBox(L"Ошибки при открытии таблицы", MB_OK);
    return false;
  }
  const double section = d.Q;
  KVQuery query = SeriesQuery(d, increase, &section);
  auto rs = std::make_unique<CBaseLepSet>(&holder.m_db, d.Kind);
  const int opened = rs->OpenSQL(query);
  if (opened != 0 && opened != 1) {
    AfxMessageBox(L"Ошибки при открытии таблицы", MB_OK);
    return false;
  }
  if (opened == 0) {
    if (!increase && d.CablesPerPole <= 1) {
      AfxMessageBox(L"Дальнейшее уменьшение сечения невозможно ", MB_OK);
      return false;
    }
    d.CablesPerPole += increase ? 1 : -1;
    query = SeriesQuery(d, increase, nullptr);
    rs = std::make_unique<CBaseLepSet>(&holder.m_db, d.Kind);
    if (rs->OpenSQL(query) != 1 || rs->IsEOF()) return false;
  }
  const int row = ChooseRow(*rs, construction, d);
  rs->Close();
  rs = std::make_unique<CBaseLepSet>(&holder.m_db, d.Kind);
  if (rs->OpenSQL(query) != 1) return false;
  for (int i = 0; i < row && !rs->IsEOF(); ++i) rs->MoveNext();
  if (rs->IsEOF()) return false;

  if (rs->WireStructure != construction) {
    CString text;
    text.Format(L"При последовательном изменении сечения не обнаружено других сечений с конструкцией жил: "
                L"\"%s\"\nКонструкция жил изменена",
                construction.GetString());
    AfxMessageBox(text, MB_OK);
  }
  if (rs->VarUnom != d.VarUnom || rs->ConstUnom != d.ConstUnom) {
    CString text;
    text.Format(L"При последовательном изменении сечения не обнаружено других сечений с номинальными "
                L"напряжениями: \"%sВ\"\nНоминальное напряжение изменено",
                FormatDouble(d.VarUnom, 0).GetString());
    AfxMessageBox(text, MB_OK);
  }
  d.Q = rs->Q;
  d.WireStructure = rs->WireStructure;
  d.VarUnom = rs->VarUnom;
  d.ConstUnom = rs->ConstUnom;
  d.Mark = rs->Mark;
  d.IDop = rs->CConnectionDopCatalogData::IDop;
  LineCatalogStates states;
  states.Unom = states.Mark = true;
  ReadLineCatalogRecord(d, *rs, states);
  rs->Close();
  return true;
}

}  // namespace

void StepLineCable(const ads_name lep, bool increaseSection, bool decreaseSection, bool increaseCount,
                   bool decreaseCount) {
  NcDbObjectId id;
  if (ncdbGetObjectId(id, lep) != Nc::eOk) return;
  auto holder = std::make_unique<CInsertConnectionDialog>();
  holder->ReadElemData(id, id, true);
  holder->OpenElemDatabase();
  holder->ToLep();
  CConnectionElemData& d = holder->m_Lep;
  bool byCalculation = false;
  GetBoolFromExtDic(lep, L"KVE_CONDITION", 62, byCalculation);
  if (!byCalculation) {
    AfxMessageBox(L"Данная ЛЭП не подлежит изменению, т.к. она не выбирается расчётом", MB_OK);
    return;
  }
  CString construction;
  GetElemString(lep, L"KVE_CONSTRUCTION2", 301, construction);
  // The stored permissible current is the line's: one conductor's times the cables per pole.
  const int before = d.CablesPerPole;
  if (IsSet(d.IDop) && before > 0) d.IDop /= before;
  if (increaseSection || decreaseSection) {
    if (!StepSection(*holder, increaseSection, construction)) return;
  } else if (increaseCount) {
    ++d.CablesPerPole;
  } else if (decreaseCount) {
    if (d.CablesPerPole <= 1)
      AfxMessageBox(L"Дальнейшее уменьшение количества невозможно", MB_OK);
    else
      --d.CablesPerPole;
  }
  if (!IsSet(d.IDop)) d.CalcIDop();
  if (IsSet(d.IDop)) d.IDop *= d.CablesPerPole;
  d.CalcResistances();
  holder->FromLep();
  holder->m_bConfirmed = 1;
  holder->m_bWriteCatalogue = 1;
  holder->m_sLayerGroup = L"Не изменять";
  holder->m_nGroupCount = d.CablesPerPole;
  NcDbObjectId elem = id, source = id;
  holder->WriteElemData(elem, source, false, true);
}
