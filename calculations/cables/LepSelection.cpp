#include "calculations/cables/LepSelection.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "calculations/loads/LoadCalcServices.h"
#include "catalogue/BaseLepSet.h"
#include "catalogue/DatabaseEx.h"
#include "catalogue/ElemSet.h"
#include "catalogue/KVRecordset.h"
#include "catalogue/LepElectricTables.h"
#include "catalogue/MetalwareSets.h"
#include "connections/data/ConnectionDialogServices.h"
#include "connections/data/ConnectionElemData.h"
#include "connections/data/LineCatalogMatch.h"
#include "drawingdata/ElemSideData.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/UnsetValue.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcEdOutput.h"
#include "shell/NumberTexts.h"

namespace {

// How the texts of one run reach the user.
struct Reporter {
  bool interactive;
  CString name;

  CString Text(const wchar_t* format) const {
    CString text;
    text.Format(format, name.GetString());
    return text;
  }
  void Show(const CString& text) const {
    if (interactive)
      AfxMessageBox(text, MB_OK);
    else
      ncutPrintf(L"\n %s", text.GetString());
  }
  void Alert(const CString& text) const {
    if (interactive)
      ncedAlert(text);
    else
      ncutPrintf(L"\n %s", text.GetString());
  }
  void Box(const CString& text) const { AfxMessageBox(text, MB_OK); }
};

// The referenced element of KVE_CONDITION 333 when it is valid and is not the connection itself.
bool GetReference(const ads_name lep, const ConnectionChoiceRefs& refs, ads_name ref) {
  if (!refs.HasReference || !IsValidEName(refs.Reference) || ads_name_equal(refs.Reference, lep)) return false;
  ads_name_set(refs.Reference, ref);
  return true;
}

// The search of step 9: the smallest qualifying section, then more conductors per pole.
// -1 when the catalogue query fails or finds no row.
int SearchSection(CConnectionElemData& d, NcDbObjectId id, double imax, const Reporter& say, LepSelectionRow& row,
                  CLepSelectionRun& run) {
  const bool busbar = d.Kind == kLepKindBusbar;
  CDatabase* db = d.CatalogDb;
  if (!db) {
    say.Alert(say.Text(L"Для Соединения %s не открыта база каталога: сечение не выбрано"));
    return -1;
  }
  LineCatalogStates states;
  states.Mark = states.Unom = states.Q1 = states.Q2 = true;
  states.Q = states.IDop = true;  // copied from each row before it is compared
  KVQuery query;
  query.strSQL = L"SELECT * FROM \"" + SqlName(d.CatalogTable) + L"\" WHERE ClassName=? AND Seria=?";
  query.params = {d.ClassName, d.Seria};
  if (!busbar) {
    query.strSQL += L" AND Count=? AND Count1=? AND Count2=?";
    query.params.push_back(FormatInt(d.Count));
    query.params.push_back(FormatInt(d.Count1));
    query.params.push_back(FormatInt(d.Count2));
  }
  query.strSQL += L" ORDER BY Q";
  const double k = d.IDopCorrection;
  for (int n = 1;; ++n) {
    CElemSet* set = run.SeriesRows(db, d.CatalogTable, d.Kind, busbar, query);
    const bool noRows = !set || (busbar ? (set->MoveFirst(), set->IsEOF() != 0)
                                        : run.Sections(*static_cast<CBaseLepSet*>(set)).empty());
    if (noRows) {
      CString text;
      text.Format(L"Для Соединения %s в таблице \"%s\" каталога нет строк класса \"%s\" серии \"%s\": сечение не "
                  L"выбрано",
                  say.name.GetString(), d.CatalogTable.GetString(), d.ClassName.GetString(), d.Seria.GetString());
      say.Alert(text);
      return -1;
    }
    CElemSet& rows = *set;
    auto* bars = busbar ? static_cast<CEltechwareFlatsSet*>(set) : nullptr;
    auto* rs = busbar ? nullptr : static_cast<CBaseLepSet*>(set);
    // A cable's rows are passed over by their section and current, read once in the run; the set is moved
    // only to a row those let through.
    const std::vector<CLepSelectionRun::RowSection>* sections = busbar ? nullptr : &run.Sections(*rs);
    if (busbar) rows.MoveFirst();
    d.CablesPerPole = n;
    const double ireq = imax / n;
    bool found = false;
    for (std::size_t r = 0; busbar ? !rows.IsEOF() : r < sections->size(); busbar ? rows.MoveNext() : void(++r)) {
      if (busbar) {
        // A busbar without a section is never chosen.
        if (!bars->HasSection()) continue;
        d.Q = bars->Q;
        d.SizeB1 = bars->SizeB1;
        d.SizeH1 = bars->SizeH1;
        d.ConductorForm = bars->ConductForm;
      } else {
        d.Q = (*sections)[r].q;
        d.IDop = (*sections)[r].idop;
      }
      const double idop = d.CalcIDop();
      if (!IsSet(idop)) continue;
      found = true;
      if (!(idop * k > ireq)) continue;
      if (!busbar) {
        rows.SetAbsolutePosition(static_cast<long>(r) + 1);
        if (!IsLineCatalogEqual(d, *rs, states)) continue;
      }
      // The row is taken: the connection keeps its layer, its current is the found one per conductor.
      if (busbar) {
        ReadBusbarRecord(d, *bars, LineSchemeLevel{});
      } else {
        ReadLineCatalogRecord(d, *rs, states);
      }
      d.CalcResistances(&run.Lookups());
      // The stored current is the whole line's: the conductor's times the conductors per pole.
      d.IDop = idop * n;
      d.CablesPerPole = n;
      d.WriteChosenRow(id);
      row.written = true;
      row.section = d.Q;
      say.Show(say.Text(busbar ? L"Для Соединения %s выбор сечения по расчётному току проведён нормально"
                               : L"Для Соединения %s выбор сечения по расчётному току проведён нормально."));
      GetConnectionDialogServices().UpdateElemMarking(id, L"Не изменять");
      ads_name name = {0, 0};
      ncdbGetAdsName(name, id);
      if (const auto move = GetLoadCalcServices().MoveElemToBaseLayer) move(name);
      return 1;
    }
    if (!found) {
      say.Box(L"Невозможно возвратить значения длительно допустимых токов");
      return 0;
    }
    // More conductors cannot help a factor that is not positive, nor go past the bound.
    if (!(k > 0) || n >= kMaxConductorsPerPole) {
      CString text;
      text.Format(L"Для Соединения %s не найдено сечение, проводящее расчётный ток, при числе проводников на полюс до %d",
                  say.name.GetString(), n);
      row.state = L"не выбрано";
      say.Box(text);
      return 0;
    }
    say.Alert(say.Text(L"Для Соединения %s произведено увеличение количества на полюс"));
  }
}

}  // namespace

CLepSelectionRun::CLepSelectionRun() : m_lookups(std::make_unique<CLepLookupMemo>()) {}
CLepSelectionRun::~CLepSelectionRun() = default;

CElemSet* CLepSelectionRun::SeriesRows(CDatabase* db, const CString& table, const CString& kind, bool busbar,
                                       const KVQuery& query) {
  std::wstring key = std::to_wstring(reinterpret_cast<std::uintptr_t>(db)) + L'\x1f' + (busbar ? L"1" : L"0") +
                     kind.GetString() + L'\x1f' + query.strSQL.GetString();
  for (const CString& p : query.params) key += L'\x1f' + std::wstring(p.GetString());
  const auto kept = m_rows.find(key);
  if (kept != m_rows.end()) return kept->second.get();
  std::unique_ptr<CElemSet> rows;
  if (CatalogTableExists(*db, table)) {
    if (busbar)
      rows = std::make_unique<CEltechwareFlatsSet>(db);
    else
      rows = std::make_unique<CBaseLepSet>(db, kind);
    if (rows->OpenSQL(query) != 1) rows.reset();
  }
  return m_rows.emplace(std::move(key), std::move(rows)).first->second.get();
}

const std::vector<CLepSelectionRun::RowSection>& CLepSelectionRun::Sections(CBaseLepSet& rows) {
  const auto kept = m_sections.find(&rows);
  if (kept != m_sections.end()) return kept->second;
  std::vector<RowSection>& sections = m_sections[&rows];
  for (rows.MoveFirst(); !rows.IsEOF(); rows.MoveNext())
    sections.push_back({rows.Q, rows.CConnectionDopCatalogData::IDop});
  return sections;
}

CDatabaseEx* CLepSelectionRun::Database(const CString& file) {
  std::unique_ptr<CDatabaseEx>& db = m_open[file.GetString()];
  if (!db) db = std::make_unique<CDatabaseEx>();
  if (!db->IsOpen() && !OpenCatalogDatabase(file, db.get())) return nullptr;
  return db.get();
}

double GetLepDesignCurrent(const ads_name elem, int& phases) {
  phases = 0;
  double max = 0;
  for (wchar_t pole : {L'A', L'B', L'C'}) {
    double v = 0;
    if (!GetRealFromPolusRec(elem, pole, 0, 1, 50, v)) continue;
    if (phases == 0 || v > max) max = v;
    ++phases;
  }
  return max;
}

int SelectLepByDesignCurrent(const ads_name lep, bool interactive, bool reselect, LepSelectionRow& row,
                             CLepSelectionRun* run) {
  row = {};
  NcDbObjectId id;
  if (ncdbGetObjectId(id, lep) != Nc::eOk) return 0;
  // Only the values the choice goes by are read, and only those a taken row changes are written.
  CConnectionElemData d;
  ConnectionChoiceRefs refs;
  d.ReadChoiceValues(id, refs);
  CLepSelectionRun own;
  CLepSelectionRun& shared = run ? *run : own;
  d.CatalogDb = shared.Database(refs.Database);
  Reporter say{interactive, d.Designation};

  int phases = 0;
  double imax = GetLepDesignCurrent(lep, phases);
  ads_name ref = {0, 0};
  const bool referenced = GetReference(lep, refs, ref);
  if (phases == 0 && !referenced) {
    row.state = L"не назначен ссылочный элемент";
    say.Box(say.Text(L"Элемент, на который ссылается не имеющее фазных полюсов Соединение %s, не назначен или не "
                     L"существует. Необходимо в режиме коррекции указать ссылочный элемент"));
    return 0;
  }
  if (referenced) {
    int refPhases = 0;
    imax = GetLepDesignCurrent(ref, refPhases);
    say.Show(say.Text(phases == 0 ? L"Для Соединения %s расчёт непосредственно не производился, т.к. оно не имеет "
                                    L"фазных полюсов. Эта линия выбирается по ссылке на другй элемент, имеющий "
                                    L"фазные полюса."
                                  : L"Для Соединения %s расчёт непосредственно не производился, т.к. оно выбирается "
                                    L"по ссылке на  другй элемент."));
  }

  const bool byCalculation = refs.ByCalculation;
  const double idop = d.IDop, k = d.IDopCorrection;
  if (!byCalculation) {
    row.state = L"не соответствует и не может быть перевыбрано";
    if (!IsSet(idop)) {
      say.Alert(say.Text(L"Для невыбираемого расчётом Соединения %s не установлен длительно допустимый ток"));
      return 0;
    }
    if (!(idop * k - imax > 0)) {
      say.Alert(say.Text(L"Невыбираемое расчётом Соединение %s не соответствует расчётному току"));
      return 0;
    }
    say.Show(say.Text(L"Невыбираемое расчётом Соединение %s соответствует расчётному току"));
    row.state = L"соответствует";
    return 1;
  }
  if (IsSet(d.Q) && !reselect) {
    if (!IsSet(idop)) {
      row.state = L"не соответствует и перевыбрано";
      say.Alert(say.Text(L"Для выбранного ранее Соединения %s не установлен длительно допустимый ток. Соединение "
                         L"будет перевыбрано\n"));
    } else if (!(idop * k - imax > 0)) {
      row.state = L"не соответствует и перевыбрано";
      say.Show(say.Text(L"\nВыбранное ранее Соединение %s не соответствует расчётному току и будет перевыбрано\n"));
    } else {
      say.Show(say.Text(L"\nВыбранное ранее Соединение %s соответствует расчётному току.\n"));
      row.state = L"соответствует";
      return 1;
    }
  } else if (reselect) {
    row.state = L"перевыбрано";
    say.Show(say.Text(L"\nСоединение %s будет перевыбрано\n"));
  } else {
    row.state = L"не выбиралась и выбрано";
    say.Show(say.Text(L"\nСоединение %s не выбиралось и будет выбрано\n"));
  }
  const int result = SearchSection(d, id, imax, say, row, shared);
  // A failed catalogue query leaves no state text.
  if (result < 0) row.state.Empty();
  return result > 0 ? 1 : 0;
}
