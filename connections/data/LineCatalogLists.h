#pragma once
// The lists of the connection dialog that follow the catalogue: the normative documents of continuous
// currents and of short-circuit withstand of the chosen series, the laying media and the placements of
// single-core lines that the current table knows for the line. The connection's chosen value is selected,
// or the first entry becomes its value. Values reach the queries as parameters.
//
// The operations take the connection data as a template argument (CConnectionElemData), as the catalogue
// match does.

#include "catalogue/BaseLepSet.h"
#include "catalogue/KVRecordset.h"
#include "connections/data/LineCatalogMatch.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/ListCtrl.h"
#include "platform/win/Crt.h"
#include "shell/FieldValidation.h"

// The stored texts of a laying list into its combo, entry 0 selected and current.
template <class TextList>
void FillLayingCombo(CComboBox& combo, TextList& list) {
  combo.ResetContent();
  for (const CString& text : list.Read) combo.AddString(text);
  combo.SetCurSel(0);
  list.Current = 0;
}

// Fills the combo with the items of the comma-separated list in order and selects the chosen one (or
// entry 0, which becomes the chosen one).
void AddNormDocs(CComboBox& combo, const CString& strList, CString& strChosen);

// The rows of the continuous-current table for a line: "Кабели и провода Длительные токи" on the
// catalogue connection, by norm document, class, insulation (contained), conductor material and count
// of loaded cores; with a medium, of that medium and single cores only.
struct LineCurrentRowsQuery {
  CString DocIDop, ClassName, IzolNat, ConductNat, Media;
  int LoadedCores = 0;
};
KVQuery MediaQuery(const LineCurrentRowsQuery& q);
KVQuery AllocationQuery(const LineCurrentRowsQuery& q);

// The media of the rows, each once, with its design temperature (two decimals at most) beside it; the
// index of the item of strMedia or -1. False (after the message box) when the table does not open.
bool FillMediaItems(CListCtrl& list, const KVQuery& query, const CString& strMedia, int& nChosen);
// The placements of the rows, each once. False (after the message box) when the table does not open.
bool FillAllocationItems(CListBox& list, const KVQuery& query);

template <class Data>
LineCurrentRowsQuery CurrentRowsOf(const Data& d) {
  LineCurrentRowsQuery q;
  q.DocIDop = d.DocIDop;
  q.ClassName = d.ClassName;
  q.IzolNat = d.IzolNat;
  q.ConductNat = d.ConductNat;
  q.Media = d.Media;
  q.LoadedCores = d.LoadedCores;
  return q;
}

// The first row of the connection's series under its filter, in a recordset of its kind; false without
// one (no series, a kind without line table, a table the catalogue does not have).
template <class Data>
bool OpenSeriesRow(const Data& d, CDatabase& db, CBaseLepSet& rs) {
  if (d.Seria.IsEmpty() || (d.Kind != kLepKindLine && d.Kind != kLepKindCable)) return false;
  if (!CatalogTableExists(db, d.CatalogTable)) return false;
  return rs.OpenSQL(LineSeriesQuery(d.CatalogFilter, d.Seria)) == 1;
}

// Combo 680: the continuous-current documents of the series.
template <class Data>
void FillIDopNormDocCombo(Data& d, CDatabase& db, CComboBox& combo) {
  combo.ResetContent();
  if (d.Kind.Find(L"МЕТАЛЛОПРОКАТ") >= 0 || d.Seria.IsEmpty()) return;
  CBaseLepSet rs(&db, d.Kind);
  if (OpenSeriesRow(d, db, rs)) AddNormDocs(combo, rs.IDopNormDocList, d.DocIDop);
}

// Combo 682: the short-circuit withstand documents of the series (none for busbars).
template <class Data>
void FillShortNormDocCombo(Data& d, CDatabase& db, CComboBox& combo) {
  combo.ResetContent();
  if (d.Kind.Find(L"МЕТАЛЛОПРОКАТ") >= 0 || d.Kind == kLepKindBusbar || d.Seria.IsEmpty()) return;
  CBaseLepSet rs(&db, d.Kind);
  if (OpenSeriesRow(d, db, rs)) AddNormDocs(combo, rs.TShort1sIDopNormDocList, d.DocIShort);
}

// List view 965 (scheme elements only): the media of the line; the selected one becomes the connection's
// medium and its design temperature the connection's.
template <class Data>
void FillMediaList(Data& d, CListCtrl& list) {
  if (d.Purpose != L"Схемный элемент") return;
  list.DeleteAllItems();
  int chosen = -1;
  if (!FillMediaItems(list, MediaQuery(CurrentRowsOf(d)), d.Media, chosen) || list.GetItemCount() == 0) return;
  if (chosen < 0) chosen = 0;
  list.SetItemState(chosen, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  d.Media = list.GetItemText(chosen, 0);
  const CString temperature = list.GetItemText(chosen, 1);
  if (!temperature.IsEmpty()) d.WorkTemperature = _wtof(temperature.GetString());
}

// List box 1233: the placements of a single-core line; disabled and empty otherwise.
template <class Data>
void FillAllocationList(Data& d, CListBox& list) {
  list.ResetContent();
  if (!d.SingleCore) {
    list.EnableWindow(FALSE);
    return;
  }
  list.EnableWindow(TRUE);
  if (FillAllocationItems(list, AllocationQuery(CurrentRowsOf(d))) && list.GetCount() > 0)
    SelectListBoxItemByText(&list, d.Allocation);
}

// The materials of the connection's series: insulation, conductor, sheath, screen and armour of the first
// row of the series under the filter replace the connection's. False when the series has no row.
template <class Data>
bool TakeSeriesMaterials(Data& d, CDatabase& db) {
  if (d.Kind == kLepKindBusbar) {
    // A busbar takes the conductor material of its series' first row.
    if (d.Seria.IsEmpty() || !CatalogTableExists(db, d.CatalogTable)) return false;
    CEltechwareFlatsSet busbars(&db);
    if (busbars.OpenSQL(KVQuery{L"SELECT * FROM \"" + SqlName(d.CatalogTable) + L"\" WHERE Seria=?", {d.Seria}}) != 1)
      return false;
    d.ConductNat = busbars.ConductNat;
    busbars.Close();
    return true;
  }
  CBaseLepSet rs(&db, d.Kind);
  if (!OpenSeriesRow(d, db, rs)) return false;
  d.IzolNat = rs.IzolNat;
  d.ConductNat = rs.ConductNat;
  d.CoveringNat = rs.CoveringNat;
  d.ScreenNat = rs.ScreenNat;
  d.ArmorNat = rs.ArmorNat;
  return true;
}
