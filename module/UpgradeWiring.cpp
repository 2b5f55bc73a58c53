// The upgrade steps' calls into the scheme, connection, switching-device, leader, lighting and photometry
// subsystems and their catalogues.
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "catalogue/BaseLepSet.h"
#include "catalogue/CircuitBreakerSet.h"
#include "catalogue/DatabaseEx.h"
#include "catalogue/ElemSet.h"
#include "catalogue/KVRecordset.h"
#include "connections/data/InsertConnectionDialog.h"
#include "connections/data/LepCompositionText.h"
#include "connections/data/LineCatalogMatch.h"
#include "annotation/LeaderCapture.h"
#include "annotation/LeaderCreation.h"
#include "annotation/ZT_Leader.h"
#include "connections/object/ZT_Connect.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecordWrite.h"
#include "drawingsetup/UpgradeServices.h"
#include "elements/commut/InsertCommutDialog.h"
#include "elements/insertion/ElemSupplies.h"
#include "lighting/calculation/CalcZoneDialog.h"
#include "lighting/photometry/curves/PhotometricFiles.h"
#include "lighting/photometry/lightdata/LumCatalog.h"
#include "scheme/RestoreElemLinks.h"
#include "platform/nrx/NcDbAnnotationScale.h"
#include "platform/nrx/NcEdSelectionIndex.h"
#include "shell/NumberTexts.h"

namespace {

bool SetConnectVertexTexts(const ads_name conn, const wchar_t* text) {
  NcDbObjectId id;
  if (!ENameToId(conn, id)) return false;
  NcDbObjectPointer<ZT_Connect> obj(id, NcDb::kForWrite);
  if (obj.openStatus() != Nc::eOk) return false;
  // One text a vertex, as the object files them.
  std::int16_t n = 0;
  obj->GetVertexCount(n);
  obj->LayingIndividual.assign(n > 0 ? n : 0, text);
  return true;
}

// The catalogue file of one run of a refresh, opened at its first use and kept open, and the rows of each
// query on it, read once and kept as copies of their catalogue data. A file that does not open is asked for
// once in the run: the elements after find it missing without a word, however many they are.
template <class Set>
class CRefreshCatalog {
 public:
  using Rows = std::vector<std::unique_ptr<Set>>;
  CRefreshCatalog(const wchar_t* file, std::function<std::unique_ptr<Set>(CDatabase*)> make)
      : m_file(file), m_make(std::move(make)) {}
  ~CRefreshCatalog() {
    if (m_db.IsOpen()) m_db.Close();
  }
  CRefreshCatalog(const CRefreshCatalog&) = delete;
  CRefreshCatalog& operator=(const CRefreshCatalog&) = delete;

  bool Open() {
    if (!m_tried) m_open = OpenCatalogDatabase(m_file, &m_db) != FALSE;
    m_tried = true;
    return m_open;
  }
  // The rows the query gives on the table; none when the catalogue has no such table. Open must have held.
  const Rows& Query(const CString& table, const KVQuery& query) {
    CString key = table + L'\n' + query.strSQL;
    for (const CString& p : query.params) key += L'\n' + p;
    auto [at, fresh] = m_rows.try_emplace(key);
    if (!fresh || !CatalogTableExists(m_db, table)) return at->second;
    const std::unique_ptr<Set> rs = m_make(&m_db);
    if (rs->OpenSQL(query) == 1)
      for (; !rs->IsEOF(); rs->MoveNext()) {
        at->second.push_back(m_make(nullptr));
        *at->second.back() = *rs;
      }
    if (rs->IsOpen()) rs->Close();
    return at->second;
  }

 private:
  CString m_file;
  std::function<std::unique_ptr<Set>(CDatabase*)> m_make;
  CDatabaseEx m_db;
  bool m_tried = false, m_open = false;
  std::map<CString, Rows> m_rows;
};

// The words an element's holder asks the catalogue with: its table, class and series (KVE_WHAT 307, 6 and 302,
// read as the holder reads them); false when the record does not open, and the holder's own defaults stand.
struct CatalogWords {
  CString table, className, series;
};
bool ReadCatalogWords(NcDbObjectId elem, CatalogWords& words) {
  const CElemRecordRead what(elem, L"KVE_WHAT");
  if (!what.IsOpen()) return false;
  CString texts[3];
  what.GetStrings({307, 6, 302}, texts);
  words = {texts[0], texts[1], texts[2]};
  return true;
}

// The rows of the table of the class and series.
KVQuery SeriesQuery(const CatalogWords& words) {
  return {L"SELECT * FROM \"" + SqlName(words.table) + L"\" WHERE ClassName=? AND Seria=?",
          {words.className, words.series}};
}

// Whether a refresh needs the element read whole. Every query of a refresh on an element asks for the rows of
// its table, class and series: when the catalogue has none (or does not open, its message shown as the
// refresh shows it) no row can admit the element. An element whose words are not read is read whole.
template <class Set>
bool NeedsElemRead(CRefreshCatalog<Set>& catalog, NcDbObjectId elem) {
  CatalogWords words;
  if (!ReadCatalogWords(elem, words)) return true;
  return catalog.Open() && !catalog.Query(words.table, SeriesQuery(words)).empty();
}

// The first row of the device's class and series in the switching-device catalogue that the breaker test
// admits, under the marks the refresh leaves free (states): the long-time range bounds, and the maker,
// catalogue, size, pole-set and wire-section values, which the test does not compare. A device its table has
// no row of the class and series for is not read.
bool FindSwitchingDeviceRow(CRefreshCatalog<CCircuitBreakerSet>& catalog, const CommutCatalogStates& states,
                            const ads_name elem, SwitchingDeviceRow& row) {
  const NcDbObjectId id = IdFromEName(elem);
  if (!NeedsElemRead(catalog, id)) return false;
  CInsertCommutDialog holder;
  holder.ReadElemData(id, id, true);
  if (!catalog.Open()) return false;
  const CatalogWords words{holder.m_sTable, holder.ElemCatalog().ClassName, holder.ElemCatalog().Seria};
  for (const auto& rs : catalog.Query(words.table, SeriesQuery(words))) {
    if (!IsBreakerCatalogEqual(holder.Device(), *rs, states)) continue;
    row = {rs->Factory, rs->Country, rs->PolusSet, rs->Standard, rs->Catalog, rs->CatalogNumber, rs->Description,
           rs->SizeL1, rs->SizeB1, rs->SizeH1, rs->BaseCondImageFile, rs->KbLTDLow, rs->KbLTDUpp};
    return true;
  }
  return false;
}

UpgradeServices::SwitchingDeviceFinder SwitchingDeviceFinder() {
  auto catalog = std::make_shared<CRefreshCatalog<CCircuitBreakerSet>>(
      L"Коммутаторы.mdb", [](CDatabase* db) { return std::make_unique<CCircuitBreakerSet>(db); });
  CommutCatalogStates states = BreakerCatalogStates(CCircuitBreakersChangeDialog());
  states.SetFree(CommutMark::KbLTDLow);
  states.SetFree(CommutMark::KbLTDUpp);
  return [catalog, states](const ads_name elem, SwitchingDeviceRow& row) {
    return FindSwitchingDeviceRow(*catalog, states, elem, row);
  };
}

// Every row of the line catalogue of the connection's class, series and cores that the line test admits,
// under the marks the refresh leaves free (conductor form, screen section, catalogue, number, standards,
// rated voltage, short-time norms); each with the connection's short-time norm as that row leaves it. A
// connection its table has no row of the class and series for is not read.
bool FindConnectionRows(CRefreshCatalog<CBaseLepSet>& catalog, const ads_name elem, std::vector<ConnectionRow>& rows) {
  const NcDbObjectId id = IdFromEName(elem);
  if (!NeedsElemRead(catalog, id)) return false;
  CInsertConnectionDialog holder;
  holder.ReadElemData(id, id, true);
  CConnectionElemData& d = holder.m_Lep;
  if (d.ScreenQ == 0.0) d.ScreenQ = kCatalogUnset;
  LineCatalogStates states;
  states.ScreenQ = states.Unom = states.DocIShort = true;
  if (!catalog.Open()) return false;
  KVQuery query = SeriesQuery({d.CatalogTable, d.ClassName, d.Seria});
  query.strSQL += L" AND Count=? AND Q=?";
  query.AddNumber(d.Count);
  query.AddNumber(d.Q);
  const struct {
    int count;
    double q;
    const wchar_t* condition;
  } further[] = {{d.Count1, d.Q1, L" AND Count1=? AND Q1=?"}, {d.Count2, d.Q2, L" AND Count2=? AND Q2=?"}};
  for (const auto& f : further) {
    if (f.count == 0) continue;
    query.strSQL += f.condition;
    query.AddNumber(f.count);
    query.AddNumber(f.q);
  }
  CString norm = d.DocIShort;
  for (const auto& rs : catalog.Query(d.CatalogTable, query)) {
    if (!IsLineCatalogEqual(d, *rs, states)) continue;
    const CString& list = rs->TShort1sIDopNormDocList;
    norm = list.IsEmpty() || list == L"Нет" ? CString() : ChooseNormDoc(list, norm);
    rows.push_back({rs->ConductForm, rs->ScreenQ, rs->Factory, rs->Country, rs->Standard, rs->Catalog,
                    rs->CatalogNumber, rs->Unom, norm});
  }
  return !rows.empty();
}

UpgradeServices::ConnectionFinder ConnectionFinder() {
  auto catalog = std::make_shared<CRefreshCatalog<CBaseLepSet>>(
      L"Линии электропередачи.mdb", [](CDatabase* db) { return std::make_unique<CBaseLepSet>(db, kLepKindLine); });
  return [catalog](const ads_name elem, std::vector<ConnectionRow>& rows) {
    return FindConnectionRows(*catalog, elem, rows);
  };
}

bool RaiseLeaderValue(const ads_name elem, double by) {
  NcDbObjectPointer<ZT_Leader> leader(IdFromEName(elem), NcDb::kForWrite);
  if (leader.openStatus() != Nc::eOk) return false;
  leader->lineSpacing += by;
  return true;
}

// Each capture is worked out over the drawing as it stands, with the space's outlines indexed once for all
// the leaders' window selections; the captures are stored after.
void RecaptureLeaders(const resbuf* elems) {
  std::vector<std::pair<NcDbObjectId, NcDbObjectIdArray>> found;
  {
    const nced::CSelectionIndex index(ncdbHostApplicationServices()->workingDatabase());
    for (const resbuf* rb = elems; rb; rb = rb->rbnext) {
      if (rb->restype != RTENAME) continue;
      const NcDbObjectId id = IdFromEName(rb->resval.rlname);
      NcDbObjectPointer<ZT_Leader> leader(id, NcDb::kForRead);
      if (leader.openStatus() != Nc::eOk) continue;
      NcDbObjectIdArray captured;
      CaptureLeaderObjectElems(leader.object(), 1, captured);
      found.emplace_back(id, std::move(captured));
    }
  }
  for (const auto& [id, captured] : found) {
    NcDbObjectPointer<ZT_Leader> leader(id, NcDb::kForWrite);
    if (leader.openStatus() == Nc::eOk) leader->SetCapturedIds(captured);
  }
}

bool SetLeaderAnnoScale(const ads_name elem) {
  NcDbObjectPointer<ZT_Leader> leader(IdFromEName(elem), NcDb::kForWrite);
  if (leader.openStatus() != Nc::eOk || leader->annotative == 0) return false;
  const NcDbDatabase* db = leader->database();
  const std::vector<AnnoScaleStruct> scales = {{ncdbCannoscaleName(db).c_str(), ncdbCannoscaleValue(db)}};
  WriteAnnoProps(leader.object(), scales);
  return true;
}

void WriteCalcZoneDefaults(NcDbObjectId zone) {
  const CCalcZoneDialog holder;
  WriteCalcZoneData(zone, holder.m_zone);
}

bool NameFirstOutput(const ads_name elem, const wchar_t* name) {
  CArray<ElemSupply> outputs;
  ReadElemSupplies(elem, 1, outputs);
  if (outputs.GetSize() == 0) return false;
  outputs[0].Text = name;
  WriteElemSupplies(elem, 1, outputs);
  return true;
}

}  // namespace

void WireUpgrade() {
  g_UpgradeServices.restoreElemLinks = RestoreElemLinks;
  g_UpgradeServices.setConnectVertexTexts = SetConnectVertexTexts;
  g_UpgradeServices.lepCompositionText = GetLepCompositionText;
  g_UpgradeServices.temperatureFactor = ConductorTemperatureFactor;
  g_UpgradeServices.switchingDeviceFinder = SwitchingDeviceFinder;
  g_UpgradeServices.connectionFinder = ConnectionFinder;
  g_UpgradeServices.raiseLeaderValue = RaiseLeaderValue;
  g_UpgradeServices.nameFirstOutput = NameFirstOutput;
  g_UpgradeServices.recaptureLeaders = RecaptureLeaders;
  g_UpgradeServices.setLeaderAnnoScale = SetLeaderAnnoScale;
  g_UpgradeServices.writeCalcZoneDefaults = WriteCalcZoneDefaults;
  g_UpgradeServices.getLumFromBase = GetLumFromBase;
  g_UpgradeServices.getCurvesFromLdtFile = GetCurvesFromLdtFile;
  g_UpgradeServices.getCurvesFromIesFile = GetCurvesFromIesFile;
}
