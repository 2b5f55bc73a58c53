// The calls the connection dialog makes of the parts built beside and after it, with the defaults that serve
// until their owners install theirs.
#include "connections/data/ConnectionDialogServices.h"

#include "catalogue/BaseLepSet.h"
#include "catalogue/KVRecordset.h"
#include "connections/data/LineCatalogLists.h"
#include "connections/data/LineCatalogMatch.h"
#include "connections/data/LineSelectDialogs.h"
#include "connections/data/InsertConnectionDialog.h"
#include "connections/object/ZT_Connect.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/ElemSideData.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/Geometry.h"
#include "drawingdata/PolusRecords.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/Texts.h"
#include "platform/mfc/Controls.h"
#include "platform/nrx/NcDbEntList.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcEdSelection.h"
#include "scheme/LinkGeometry.h"
#include "scheme/PolusBind.h"

namespace {

CDatabase& CatalogDbOf(CInsertConnectionDialog& dlg) {
  return dlg.m_Lep.CatalogDb ? *dlg.m_Lep.CatalogDb : static_cast<CDatabase&>(g_db);
}

void LineCatalogFilter(CInsertConnectionDialog& dlg) { MakeCatalogFilter(dlg.m_Lep); }

// Every field compared, or in a group those the marks do not free; the row's permissible current of one
// conductor is always taken, since the stored one is the whole line's.
bool LineCatalogRefresh(CInsertConnectionDialog& dlg, bool groupMode) {
  LineCatalogStates states = groupMode ? CatalogStatesOf(dlg.m_ConnectionsChange) : LineCatalogStates{};
  states.IDop = true;
  // A busbar is the row of its class and mark; without the comparison the table's first row would do.
  const CConnectionElemData& d = dlg.m_Lep;
  LineSchemeLevel busbar;
  busbar.IsEqual = [&d](const CSchemeElemSet& rs) { return rs.ClassName == d.ClassName && rs.Mark == d.Mark; };
  return RefreshCatalogData(dlg.m_Lep, CatalogDbOf(dlg), states, busbar);
}

void LineCatalogLists(CInsertConnectionDialog& dlg, int step) {
  CConnectionElemData& d = dlg.m_Lep;
  const int ids[] = {0, 0, 0, IDC_LEP_DOC_IDOP, IDC_LEP_DOC_ISHORT, 0, IDC_LEP_MEDIA, IDC_LEP_ALLOCATION};
  CWnd* control = step >= 3 && step <= 7 && ids[step] ? dlg.GetDlgItem(ids[step]) : nullptr;
  if (!control) return;
  switch (step) {
    case 3:
      FillIDopNormDocCombo(d, CatalogDbOf(dlg), *static_cast<CComboBox*>(control));
      break;
    case 4:
      FillShortNormDocCombo(d, CatalogDbOf(dlg), *static_cast<CComboBox*>(control));
      break;
    case 6:
      FillMediaList(d, *static_cast<CListCtrl*>(control));
      break;
    case 7:
      FillAllocationList(d, *static_cast<CListBox*>(control));
      break;
  }
}

bool LineSeriesMaterials(CInsertConnectionDialog& dlg) { return TakeSeriesMaterials(dlg.m_Lep, CatalogDbOf(dlg)); }

// The owner a line or cable selection reads and writes: the connection's data, its kind's database, classes,
// series choice and supplies; a catalogue row changed there refreshes the dialog's lists.
class CInsertDialogSelectOwner : public CConnectionSelectOwner {
 public:
  explicit CInsertDialogSelectOwner(CInsertConnectionDialog& dlg) : m_dlg(dlg) {
    CConnectionElemData& d = dlg.m_Lep;
    m_pLine = &d;
    m_strCatalogTable = d.CatalogTable;
    m_strSeriaSelection = dlg.ListSeria.IsEmpty() ? d.Seria : dlg.ListSeria;
    m_ClassNames.Copy(dlg.m_aClassNames);
    m_ClassTables.Copy(dlg.m_aClassTables);
    static_cast<CSchemeElemCatalogData&>(*this) = d;
    m_InSupplies = d.Inputs;
    m_OutSupplies = d.Outputs;
    m_nCurrentIn = d.CurInput;
    m_nCurrentOut = d.CurOutput;
    m_bSinglePole = d.SingleCore;
    OpenCatalogDatabase(dlg.m_sDatabase, &m_ElemDb);
  }
  ~CInsertDialogSelectOwner() override {
    if (m_ElemDb.IsOpen()) m_ElemDb.Close();
  }
  void OpenCatalogSet() override { m_dlg.RefreshSteps({1, 2}); }

 private:
  CInsertConnectionDialog& m_dlg;
};

// Cables and lines through their selections; the row chosen is the connection's catalogue data.
bool SelectLineRow(CInsertConnectionDialog& dlg) {
  CConnectionElemData& d = dlg.m_Lep;
  if (d.Kind != kLepKindCable && d.Kind != kLepKindLine) return false;
  CInsertDialogSelectOwner owner(dlg);
  INT_PTR result = IDCANCEL;
  if (d.Kind == kLepKindCable) {
    CForceCableSelectDialog select(&owner, &dlg);
    result = select.DoModal();
  } else {
    CConnectionSelectDialog select(&owner, &dlg);
    result = select.DoModal();
  }
  if (result != IDOK) return false;
  dlg.FromLep();
  dlg.SetDlgItemText(IDC_ELEM_MARK, d.Mark);
  return true;
}

bool NoObjectProperties(CInsertConnectionDialog&, double&) { return false; }
void NoEmbeddedElems(CInsertConnectionDialog&, const CString&) {}
bool NoLayingCondition(CInsertConnectionDialog&, int, CString&) { return false; }

// No labels until the marking installs its refresh.
void NoElemMarking(NcDbObjectId, const wchar_t*) {}

// A scheme element other than a connection whose drawing the point touches.
bool ElemAt(const NcGePoint3d& p, NcDbObjectId conn, ads_name elem) {
  ads_name ss = {0, 0};
  if (!SelectAtPoints({p}, 0.5, ss)) return false;
  std::int32_t n = 0;
  ncedSSLength(ss, &n);
  bool found = false;
  for (std::int32_t i = 0; i < n && !found; ++i) {
    ads_name e = {0, 0};
    if (ncedSSName(ss, i, e) != RTNORM || IdFromEName(e) == conn) continue;
    CString purpose, group;
    if (!GetElemString(e, L"KVE_WHAT", 1, purpose) || purpose != L"Схемный элемент") continue;
    GetElemString(e, L"KVE_WHAT", 2, group);
    if (group == L"Соединение") continue;
    ads_name_set(e, elem);
    found = true;
  }
  ncedSSFree(ss);
  return found;
}

// The start of the connection to the output of the element there, its end to the input of the other, on
// the poles the connection has.
void PlainBindConnectionEnds(NcDbObjectId conn) {
  ads_name self = {0, 0};
  ncdbGetAdsName(self, conn);
  std::vector<NcGePoint3d> all, starts, finishes;
  if (!GetElemContactPoints(self, all, starts, finishes) || starts.empty() || finishes.empty()) return;
  // The end points follow the vertices; a connection object's end lead comes after its last vertex.
  const bool object = NcDbObjectPointer<ZT_Connect>(conn, NcDb::kForRead).openStatus() == Nc::eOk;
  const NcGePoint3d& last = object && finishes.size() >= 2 ? finishes[finishes.size() - 2] : finishes.back();
  const struct {
    const NcGePoint3d& at;
    int side, partnerSide;
  } ends[] = {{starts.front(), 1, 2}, {last, 2, 1}};
  for (const auto& e : ends) {
    ads_name elem = {0, 0};
    if (!ElemAt(e.at, conn, elem)) continue;
    for (int pole : {kPolusA, kPolusB, kPolusC, kPolusP, kPolusN, kPolusG})
      if (IsPolusExist(self, pole)) WritePolusBind(self, e.side, 1, elem, e.partnerSide, 1, L"KVE_NDER", wchar_t(pole));
  }
}

double StoredLepLength(NcDbObjectId conn, double, double) {
  double length = 0;
  GetElemReal(conn, L"KVE_CONSTRUCTION", 50, length);
  return length;
}

ConnectionDialogServices Defaults() {
  ConnectionDialogServices s;
  s.MakeCatalogFilter = LineCatalogFilter;
  s.RefreshCatalogData = LineCatalogRefresh;
  s.FillCatalogLists = LineCatalogLists;
  s.TakeSeriesMaterials = LineSeriesMaterials;
  s.SelectCatalogRow = SelectLineRow;
  s.EditObjectProperties = NoObjectProperties;
  s.ShowEmbeddedElems = NoEmbeddedElems;
  s.ChooseLayingCondition = NoLayingCondition;
  s.UpdateElemMarking = NoElemMarking;
  s.BindConnectionEnds = PlainBindConnectionEnds;
  s.MeasureLepLength = StoredLepLength;
  const ConnectionDataServices data = DefaultConnectionDataServices();
  s.ReadLepLayingConditions = data.ReadLepLayingConditions;
  s.GetLepLayingTextAtPoint = data.GetLepLayingTextAtPoint;
  s.EditGroupSymbolFlags = data.EditGroupSymbolFlags;
  s.ApplyLepLayingLists = data.ApplyLepLayingLists;
  return s;
}

ConnectionDialogServices& Current() {
  static ConnectionDialogServices s = Defaults();
  return s;
}

}  // namespace

const ConnectionDialogServices& GetConnectionDialogServices() { return Current(); }

std::unique_ptr<CConnectionSelectOwner> MakeConnectionSelectOwner(CInsertConnectionDialog& dlg) {
  return std::make_unique<CInsertDialogSelectOwner>(dlg);
}

ConnectionDialogServices SetConnectionDialogServices(const ConnectionDialogServices& services) {
  ConnectionDialogServices before = Current();
  ConnectionDialogServices& s = Current();
  auto take = [](auto& mine, auto theirs) {
    if (theirs) mine = theirs;
  };
  take(s.MakeCatalogFilter, services.MakeCatalogFilter);
  take(s.RefreshCatalogData, services.RefreshCatalogData);
  take(s.FillCatalogLists, services.FillCatalogLists);
  take(s.TakeSeriesMaterials, services.TakeSeriesMaterials);
  take(s.SelectCatalogRow, services.SelectCatalogRow);
  take(s.EditObjectProperties, services.EditObjectProperties);
  take(s.ShowEmbeddedElems, services.ShowEmbeddedElems);
  take(s.ChooseLayingCondition, services.ChooseLayingCondition);
  take(s.WorkTemperatureByCurrent, services.WorkTemperatureByCurrent);
  take(s.UpdateElemMarking, services.UpdateElemMarking);
  take(s.BindConnectionEnds, services.BindConnectionEnds);
  take(s.MeasureLepLength, services.MeasureLepLength);
  take(s.ReadLepLayingConditions, services.ReadLepLayingConditions);
  take(s.GetLepLayingTextAtPoint, services.GetLepLayingTextAtPoint);
  take(s.EditGroupSymbolFlags, services.EditGroupSymbolFlags);
  take(s.ApplyLepLayingLists, services.ApplyLepLayingLists);
  // The data's own calls, where that data reads them.
  ConnectionDataServices& data = ConnectionDataServicesInForce();
  take(data.ReadLepLayingConditions, services.ReadLepLayingConditions);
  take(data.GetLepLayingTextAtPoint, services.GetLepLayingTextAtPoint);
  take(data.EditGroupSymbolFlags, services.EditGroupSymbolFlags);
  take(data.ApplyLepLayingLists, services.ApplyLepLayingLists);
  return before;
}

void ResetConnectionDialogServices() {
  ConnectionDataServicesInForce() = DefaultConnectionDataServices();
  Current() = Defaults();
}
