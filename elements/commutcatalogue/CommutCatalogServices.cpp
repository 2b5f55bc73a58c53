#include "elements/commutcatalogue/CommutCatalogServices.h"

#include "catalogue/ElemSet.h"
#include "elements/commut/CommutCatalogQuery.h"
#include "elements/commut/CommutRematch.h"
#include "elements/commut/InsertCommutDialog.h"
#include "elements/commutcatalogue/BreakerSelectDialog.h"
#include "elements/commutcatalogue/CommutCommonSelectDialog.h"
#include "elements/commutcatalogue/CommutSchemeLevel.h"
#include "elements/commutcatalogue/ContactorSelectDialog.h"
#include "elements/commutcatalogue/FuzeKindSelectDialogs.h"
#include "elements/commutcatalogue/ElInstallSwitchSelectDialog.h"
#include "elements/commutcatalogue/SwitchSelectDialog.h"
#include "elements/commutcatalogue/TripSelectDialog.h"
#include "platform/win/MessageBox.h"
#include "platform/win/WinUser.h"

namespace {

template <class Dialog>
INT_PTR RunDialog(CInsertCommutDialog& dlg) {
  Dialog select;
  select.m_pInsertDialog = &dlg;
  return select.DoModal();
}

// The selection dialog of each kind; a kind without one ends as cancelled.
struct KindDialog {
  CommutSelectKind kind;
  INT_PTR (*run)(CInsertCommutDialog& dlg);
};
constexpr KindDialog kKindDialogs[] = {
    {CommutSelectKind::InstallSwitch, RunDialog<CElInstallSwitchSelectDialog>},
    {CommutSelectKind::Switch, RunDialog<CSwitchSelectDialog>},
    {CommutSelectKind::Contactor, RunDialog<CContactorSelectDialog>},
    {CommutSelectKind::Fuse, RunDialog<CFuzelinkSelectDialog>},
    {CommutSelectKind::Relay, RunDialog<CRelaySelectDialog>},
    {CommutSelectKind::VDT, RunDialog<CVDTSelectDialog>},
    {CommutSelectKind::Breaker, RunDialog<CCircuitBreakerSelectDialog>},
    {CommutSelectKind::Trip, RunDialog<CTripSelectDialog>},
};

// The first row of the whole table that the test admits, read by the reader; the set is opened on the
// device dialog's connection.
template <class Set, class Test, class Read>
BOOL MatchRow(CInsertCommutDialog& dlg, Set& rs, Test test, Read read) {
  CString sql;
  sql.Format(L"SELECT * FROM \"%s\"", SqlName(dlg.Device().m_strCatalogTable).GetString());
  rs.m_pDatabase = &dlg.m_db;
  rs.m_strRecClass = dlg.Device().m_strKind;
  BOOL found = FALSE;
  if (rs.OpenSQL(sql) == 1) {
    for (; !rs.IsEOF(); rs.MoveNext()) {
      if (!test(rs)) continue;
      read(rs);
      found = TRUE;
      break;
    }
  }
  if (rs.IsOpen()) rs.Close();
  return found;
}

}  // namespace

INT_PTR RunCommutSelection(CommutSelectKind kind, CInsertCommutDialog& dlg) {
  for (const KindDialog& k : kKindDialogs)
    if (k.kind == kind) return k.run(dlg);
  return IDCANCEL;
}

void OpenCommutCatalogSet(CInsertCommutDialog& dlg) {
  // The series control is a combo or a list box by template.
  CWnd* control = dlg.GetDlgItem(IDC_ELEM_SERIA);
  const CString kind = control ? control->GetClassName() : CString();
  CComboBox* combo = kind.CompareNoCase(L"ComboBox") == 0 ? static_cast<CComboBox*>(control) : nullptr;
  CListBox* list = kind.CompareNoCase(L"ListBox") == 0 ? static_cast<CListBox*>(control) : nullptr;
  if (dlg.m_sTable.IsEmpty() || dlg.m_sTable == kNoCatalogAccess || !dlg.m_db.IsOpen()) return;
  const CElemCatalogData& e = dlg.ElemCatalog();
  KVQuery query;
  // A device without a supply port yet (a new one) is not filtered by poles.
  const int poles = GetCommutSupplyPoles(dlg);
  if (poles <= 0 || !MakeCommutCatalogQuery(dlg.m_db, dlg.m_sInterfaceCode, dlg.m_sTable, e.ClassName, poles,
                                            dlg.m_bPolusBySupply != 0, dlg.m_bSinglePolus != 0, query)) {
    // A kind outside the device kinds lists the series of its class.
    if (!CatalogTableExists(dlg.m_db, dlg.m_sTable)) return;
    query.strSQL.Format(L"SELECT * FROM \"%s\" WHERE ClassName=?", SqlName(dlg.m_sTable).GetString());
    query.params = {e.ClassName};
  }
  if (combo) combo->ResetContent();
  if (list) list->ResetContent();
  auto add = [&](const CString& seria) {
    if (combo && combo->FindStringExact(-1, seria) < 0) combo->AddString(seria);
    if (list && list->FindStringExact(-1, seria) < 0) list->AddString(seria);
  };
  CElemSet rows(&dlg.m_db);
  if (rows.OpenSQL(query) == 1) {
    for (; !rows.IsEOF(); rows.MoveNext()) {
      CString seria;
      rows.GetFieldValue(L"Seria", seria);
      if (!seria.IsEmpty()) add(seria);
    }
  }
  if (rows.IsOpen()) rows.Close();
  const int count = combo ? combo->GetCount() : list ? list->GetCount() : 0;
  if (count > 1) add(kAllSeries);
  if (CWnd* none = dlg.GetDlgItem(IDC_ELEM_NO_ROWS_TEXT)) {
    if (CWnd* series = dlg.GetDlgItem(IDC_ELEM_SERIA)) series->ShowWindow(count > 0 ? SW_SHOW : SW_HIDE);
    none->ShowWindow(count == 0 ? SW_SHOW : SW_HIDE);
  }
  const CString& shown = e.ListSeria == kAllSeries ? e.ListSeria : e.Seria;
  if (combo) combo->SetCurSel(combo->FindStringExact(-1, shown));
  if (list) list->SetCurSel(list->FindStringExact(-1, shown));
}

namespace {

// A breaker matches a row of its class's table when its trip-unit values and its scheme-element data both
// agree with the row; in a group the marks' free properties of both come from the row.
BOOL RematchBreaker(CInsertCommutDialog& dlg, NcDbObjectId elem, bool group) {
  if (group && !elem.isNull()) dlg.ReadElemCatalogData(elem, elem, dlg.FamilyChange());
  dlg.SyncDeviceCatalog();
  if (dlg.m_sTable == kNoCatalogAccess) return TRUE;
  // The dialog closes its database when it accepts and the elements of an edit are matched after that: the
  // match opens it for itself and closes it again.
  const bool wasOpen = dlg.m_db.IsOpen() != FALSE;
  if (!wasOpen && !dlg.OpenElemDatabase()) return FALSE;
  SchemeCatalogLevel scheme = MakeCommutSchemeLevel(dlg, group ? &dlg.FamilyChange() : nullptr);
  if (!group) scheme.Copy = nullptr;
  const BOOL found = ReloadCatalogRecord(dlg.Device(), dlg.m_db, BreakerCatalogStates(dlg.m_BreakerChange), scheme);
  if (!wasOpen) dlg.CloseElemDatabase();
  if (found) dlg.SyncFromDevice();
  return found;
}

}  // namespace

BOOL ReloadCommutCatalogRecord(CInsertCommutDialog& dlg, NcDbObjectId elem, bool group) {
  const CommutFamily family = dlg.Family();
  if (family == CommutFamily::Breaker) return RematchBreaker(dlg, elem, group);
  // A class of no kind the catalogue knows ("КИ.КОММУТАТОР" among them) has no row to match: it passes only
  // without a catalogue.
  // In a group each element keeps its own values of the properties its family's marks fix.
  if (group && !elem.isNull()) dlg.ReadElemCatalogData(elem, elem, dlg.FamilyChange());
  dlg.SyncDeviceCatalog();
  CCommutElemData& d = dlg.Device();
  if (d.m_strCatalogTable == kNoCatalogAccess) return TRUE;
  // The dialog closes its database when it accepts; the elements of an edit are matched after that, and the
  // match closes again what it opened.
  const bool wasOpen = dlg.m_db.IsOpen() != FALSE;
  if (!wasOpen) dlg.OpenElemDatabase();
  struct CloseOpened {
    CInsertCommutDialog& dlg;
    bool wasOpen;
    ~CloseOpened() {
      if (!wasOpen) dlg.CloseElemDatabase();
    }
  } closeOpened{dlg, wasOpen};
  if (!dlg.m_db.IsOpen() || !CatalogTableExists(dlg.m_db, d.m_strCatalogTable)) return FALSE;
  // Alone, every property is compared and the device keeps its own; in a group the marks' П properties
  // pass and come from the row.
  const CSchemeElemsChangeDialog* change = group ? &dlg.FamilyChange() : nullptr;
  SchemeCatalogLevel scheme = MakeCommutSchemeLevel(dlg, change);
  if (!group) scheme.Copy = nullptr;
  const CommutCatalogStates states;
  BOOL found = FALSE;
  switch (family) {
    case CommutFamily::InstallSwitch: {
      CElInstallSvitchSet rs;
      found = MatchRow(
          dlg, rs,
          [&](CElInstallSvitchSet& r) {
            return IsEqualWithComposedMark(d, r, d.SwitchMechanismDrive, [&](CElInstallSvitchSet& row) {
              return IsInstallSwitchCatalogEqual(d, row, scheme);
            });
          },
          [&](CElInstallSvitchSet& r) { ReadInstallSwitchRecord(d, r, scheme); });
      break;
    }
    case CommutFamily::Switch: {
      CSwitchSet rs;
      found = MatchRow(dlg, rs, [&](CSwitchSet& r) { return IsSwitchCatalogEqual(d, r, scheme); },
                       [&](CSwitchSet& r) { ReadSwitchRecord(d, r, scheme); });
      break;
    }
    case CommutFamily::Contactor:
    case CommutFamily::Starter: {
      CContactorSet rs;
      found = MatchRow(dlg, rs, [&](CContactorSet& r) { return IsContactorCatalogEqual(d, r, scheme); },
                       [&](CContactorSet& r) { ReadContactorRecord(d, r, scheme); });
      break;
    }
    case CommutFamily::Fuse:
    case CommutFamily::Fuselink: {
      CFuzelinkSet rs;
      found = MatchRow(
          dlg, rs,
          [&](CFuzelinkSet& r) {
            return IsEqualWithComposedMark(d, r, d.SignalDevice,
                                           [&](CFuzelinkSet& row) { return IsFuseCatalogEqual(d, row, scheme); });
          },
          [&](CFuzelinkSet& r) { ReadFuseRecord(d, r, scheme); });
      break;
    }
    case CommutFamily::Relay: {
      CRelaySet rs;
      found = MatchRow(
          dlg, rs,
          [&](CRelaySet& r) {
            return IsEqualWithComposedMark(d, r, d.SignalDevice,
                                           [&](CRelaySet& row) { return IsRelayCatalogEqual(d, row, states, scheme); });
          },
          [&](CRelaySet& r) { ReadRelayRecord(d, r, scheme); });
      break;
    }
    case CommutFamily::VDT: {
      CVDTSet rs;
      found = MatchRow(
          dlg, rs,
          [&](CVDTSet& r) {
            return IsEqualWithComposedMark(d, r, d.SignalDevice,
                                           [&](CVDTSet& row) { return IsVDTCatalogEqual(d, row, states, scheme); });
          },
          [&](CVDTSet& r) { ReadVDTRecord(d, r, scheme); });
      break;
    }
    case CommutFamily::Trip: {
      CTripSet rs;
      found = MatchRow(dlg, rs, [&](CTripSet& r) { return IsTripCatalogEqual(d, r, states, scheme); },
                       [&](CTripSet& r) {
                         if (scheme.Copy) scheme.Copy(d, r);
                       });
      break;
    }
    default:
      return FALSE;
  }
  if (found) dlg.SyncFromDevice();
  return found;
}

void InstallCommutCatalogServices() {
  CommutSelectionServices selection;
  selection.RunSelection = RunCommutSelection;
  SetCommutSelectionServices(selection);
  CommutDialogServices services;
  services.QueryCatalog = OpenCommutCatalogSet;
  services.ReloadCatalogRecord = ReloadCommutCatalogRecord;
  SetCommutDialogServices(services);
}
