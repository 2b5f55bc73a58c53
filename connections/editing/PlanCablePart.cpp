// One part of the scheme line's cable (series, section, conductor composition or cores per pole) given to
// the plan lines of one mark, each line's new combination looked up in its own catalogue first.
#include <memory>
#include <vector>

#include "connections/data/InsertConnectionDialog.h"
#include "connections/data/LepCompositionText.h"
#include "connections/data/LineCatalogLists.h"
#include "connections/data/LineCatalogMatch.h"
#include "connections/editing/PlanSchemeExchange.h"
#include "drawingdata/UnsetValue.h"
#include "marking/LabelEntities.h"
#include "platform/mfc/MessageBox.h"

namespace {

const wchar_t* PartMessage(LepCablePart part) {
  switch (part) {
    case LepCablePart::kSeries:
      return L"Невозможно изменить серию ЛЭП";
    case LepCablePart::kSection:
      return L"Невозможно изменить сечение ЛЭП";
    case LepCablePart::kComposition:
      return L"Невозможно изменить состав жил ЛЭП";
    case LepCablePart::kCoresPerPole:
      break;
  }
  return L"Невозможно изменить количество жил на полюс ЛЭП";
}

// The source's values of the part into the target holder, its dialog fields included.
void TakePart(const CConnectionElemData& s, CInsertConnectionDialog& target, LepCablePart part) {
  CConnectionElemData& d = target.m_Lep;
  switch (part) {
    case LepCablePart::kSeries:
      // The class, series and table, the continuous-current document, the medium with its temperature and
      // the placement of single cores.
      d.ClassName = s.ClassName;
      d.Seria = s.Seria;
      d.CatalogTable = s.CatalogTable;
      d.DocIDop = s.DocIDop;
      d.Media = s.Media;
      d.WorkTemperature = s.WorkTemperature;
      d.Allocation = s.Allocation;
      break;
    case LepCablePart::kSection:
      d.Q = s.Q;
      d.Q1 = s.Q1;
      d.Q2 = s.Q2;
      break;
    case LepCablePart::kComposition:
      d.SingleCore = s.SingleCore;
      d.Count = s.Count;
      d.Count1 = s.Count1;
      d.Count2 = s.Count2;
      break;
    case LepCablePart::kCoresPerPole:
      d.CablesPerPole = s.CablesPerPole;
      break;
  }
  target.FromLep();
}

// The catalogue row of the changed combination taken in: the class, series, cores and sections must agree;
// the row gives the mark, voltages, materials and currents. A new series brings its materials first.
bool LookUpCombination(CInsertConnectionDialog& holder, LepCablePart part) {
  holder.ToLep();
  CConnectionElemData& d = holder.m_Lep;
  if (d.CatalogTable == kNoCatalogAccess) return true;
  if (!d.CatalogDb) return false;
  CDatabase& db = *d.CatalogDb;
  if (part == LepCablePart::kSeries) {
    MakeCatalogFilter(d);
    if (!TakeSeriesMaterials(d, db)) return false;
  }
  LineCatalogStates states;
  states.Mark = states.Unom = states.ConductNat = states.DocIDop = states.DocIShort = states.IDop = true;
  states.IzolH = states.ScreenNat = states.ScreenShortTDop = states.ScreenShort1sIDop = states.ArmorNat = true;
  const bool found = RefreshCatalogData(d, db, states);
  holder.FromLep();
  return found;
}

// Resistances and the permissible current: a catalogue row gives one cable's or none, then the tables give
// it; the stored current is the whole line's, all its cables per pole. A line without a catalogue keeps the
// current it has.
void Recalculate(CInsertConnectionDialog& holder) {
  CConnectionElemData& d = holder.m_Lep;
  d.CalcResistances();
  const bool unset = !IsSet(d.IDop);
  if (d.CatalogTable != kNoCatalogAccess || unset) {
    if (unset) d.CalcIDop();
    if (IsSet(d.IDop)) d.IDop *= d.CablesPerPole;
  }
  holder.FromLep();
}

struct PlannedLine {
  NcDbObjectId id;
  std::unique_ptr<CInsertConnectionDialog> holder;
};

}  // namespace

bool ChangePlanCablePart(const ads_name schemeLine, LepGroup* group, CString& mark, LepCablePart part) {
  NcDbObjectId sourceId;
  if (!group || ncdbGetObjectId(sourceId, schemeLine) != Nc::eOk) return false;
  auto source = std::make_unique<CInsertConnectionDialog>();
  source->ReadElemData(sourceId, sourceId, true);
  const CString oldMark = mark;
  // Every line is looked up before any is written, so that a missing combination leaves the group whole.
  std::vector<PlannedLine> planned;
  bool everyLine = true;
  for (const LepGroup* sub : group->subgroups) {
    if (sub->mark != oldMark) continue;
    for (const resbuf* rb = sub->lines; rb; rb = rb->rbnext) {
      NcDbObjectId id;
      if (rb->restype != RTENAME || ncdbGetObjectId(id, rb->resval.rlname) != Nc::eOk) {
        everyLine = false;
        continue;
      }
      auto holder = std::make_unique<CInsertConnectionDialog>();
      holder->ReadElemData(id, id, true);
      TakePart(source->m_Lep, *holder, part);
      if (!holder->OpenElemDatabase()) {
        everyLine = false;
        continue;
      }
      if (!LookUpCombination(*holder, part)) {
        AfxMessageBox(PartMessage(part), MB_OK);
        return false;
      }
      planned.push_back({id, std::move(holder)});
    }
  }
  for (PlannedLine& line : planned) {
    CInsertConnectionDialog& h = *line.holder;
    Recalculate(h);
    h.m_bConfirmed = 1;
    h.m_bWriteCatalogue = 1;
    h.m_sLayerGroup = L"Не изменять";
    NcDbObjectId elem = line.id, data = line.id;
    h.WriteElemData(elem, data, false, true);
    UpdateElemMarking(line.id, L"Не изменять");
  }
  if (planned.empty()) return everyLine;
  ads_name last = {0, 0};
  ncdbGetAdsName(last, planned.back().id);
  CString newMark;
  GetLepCompositionText(last, true, newMark);
  for (LepGroup* sub : group->subgroups)
    if (sub->mark == oldMark) sub->mark = newMark;
  mark = newMark;
  return everyLine;
}
