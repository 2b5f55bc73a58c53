// The upgrade steps of leader objects and rooms: the leaders' captured elements worked out again (the last
// pass of the step below 1), their annotation scale (below 46), and a room's lighting data made into its
// calculation zone (below 48).
#include <memory>
#include <vector>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/EmbedElems.h"
#include "drawingdata/RecordValues.h"
#include "drawingsetup/StepsEarly.h"
#include "drawingsetup/StepsMiddle.h"
#include "drawingsetup/UpgradeDriver.h"
#include "drawingsetup/UpgradeServices.h"
#include "drawingsetup/UpgradeStepTools.h"
#include "platform/nrx/NcDbEntities.h"

namespace {

constexpr const wchar_t* kWhat = L"KVE_WHAT";
constexpr const wchar_t* kCons = L"KVE_CONSTRUCTION";
constexpr const wchar_t* kCond = L"KVE_CONDITION";

// ---- the room's variant records ----

// The texts 2, 3, 4 and 6 of each "LT_UN_VARN<i>" from 1 on, as code-300 items, the records removed.
resbuf* TakeVariantRecords(NcDbObjectId room) {
  resbuf* head = nullptr;
  resbuf** tail = &head;
  for (int i = 1;; ++i) {
    CString name;
    name.Format(L"LT_UN_VARN%d", i);
    if (!HasExtDicRec(room, name)) break;
    for (int code : {2, 3, 4, 6}) {
      CString text;
      GetElemString(room, name, code, text);
      *tail = ncutNewRb(300);
      nrx::setRbString(*tail, text.GetString());
      tail = &(*tail)->rbnext;
    }
    RemoveExtDicRec(room, name);
  }
  return head;
}

// ---- the zone's values ----

enum class Kind { Text, Int, Real };

struct ZoneRow {
  const wchar_t* fromRec;
  int fromCode;
  Kind kind;
  const wchar_t* toRec = nullptr;  // null: the same record and code
  int toCode = 0;
};

// The rooms' values in the order they are copied; the 74 of the zone's conditions is set after the row of 70.
constexpr ZoneRow kZoneRows[] = {
    {kCons, 6, Kind::Text},   {kCons, 7, Kind::Text},    {kCons, 8, Kind::Text},    {kCons, 65, Kind::Int},
    {kWhat, 300, Kind::Text}, {kCons, 301, Kind::Text},  {kCons, 43, Kind::Real},   {kCons, 56, Kind::Real},
    {kCons, 44, Kind::Real},  {kCons, 45, Kind::Real},   {kCons, 46, Kind::Real},   {kCons, 47, Kind::Real},
    {kCons, 42, Kind::Real, kCond, 39},
    {kCond, 1, Kind::Text},   {kCond, 2, Kind::Text},    {kCond, 3, Kind::Text},    {kCond, 4, Kind::Text},
    {kCond, 6, Kind::Text},   {kCond, 7, Kind::Text},    {kCond, 40, Kind::Real},   {kCond, 41, Kind::Real},
    {kCond, 42, Kind::Real},  {kCond, 44, Kind::Real},   {kCond, 45, Kind::Real},   {kCond, 46, Kind::Real},
    {kCond, 47, Kind::Real},  {kCond, 62, Kind::Int},    {kCond, 63, Kind::Int},    {kCond, 64, Kind::Int},
    {kCond, 65, Kind::Int},   {kCond, 50, Kind::Real},   {kCond, 51, Kind::Real},   {kCond, 66, Kind::Int},
    {kCond, 69, Kind::Int},   {kCond, 70, Kind::Int},    {kCond, 72, Kind::Int},
    {kCond, 63, Kind::Int, kCons, 63},
    {kCond, 73, Kind::Int},
    {kCond, 53, Kind::Real, kCons, 53}, {kCond, 54, Kind::Real, kCons, 54}, {kCond, 55, Kind::Real, kCons, 55},
};

// The values of a new zone's data holder, by the record and code the zone files them under: a scratch zone
// of a drawing of its own, whose records the holder's values are written into.
class CZoneDefaults {
 public:
  CZoneDefaults() : m_db(true, true) {
    NcDbDatabase* working = ncdbHostApplicationServices()->workingDatabase();
    ncdbHostApplicationServices()->setWorkingDatabase(&m_db);
    auto* line = new NcDbLine({0, 0, 0}, {1, 0, 0});
    NcDbObjectPointer<NcDbBlockTableRecord> ms(m_db.modelSpaceId(), NcDb::kForWrite);
    if (ms.openStatus() == Nc::eOk && ms->appendNcDbEntity(m_zone, line) == Nc::eOk) {
      line->close();
      for (const wchar_t* rec : {kWhat, kCons, kCond}) CreateDefaultElemRec(m_zone, rec);
      if (g_UpgradeServices.writeCalcZoneDefaults) g_UpgradeServices.writeCalcZoneDefaults(m_zone);
    } else {
      delete line;
    }
    ncdbHostApplicationServices()->setWorkingDatabase(working);
  }
  NcDbObjectId Zone() const { return m_zone; }

 private:
  NcDbDatabase m_db;
  NcDbObjectId m_zone;
};

// A value of the room, or the holder's when the room lacks it, written into the zone.
void CopyRow(NcDbObjectId room, NcDbObjectId zone, NcDbObjectId holder, const ZoneRow& row) {
  const wchar_t* toRec = row.toRec ? row.toRec : row.fromRec;
  const int toCode = row.toRec ? row.toCode : row.fromCode;
  switch (row.kind) {
    case Kind::Text: {
      CString v;
      if (GetElemString(room, row.fromRec, row.fromCode, v) || GetElemString(holder, toRec, toCode, v))
        SetElemString(zone, toRec, toCode, v);
      break;
    }
    case Kind::Int: {
      int v = 0;
      if (GetElemInt(room, row.fromRec, row.fromCode, v) || GetElemInt(holder, toRec, toCode, v))
        SetElemInt(zone, toRec, toCode, v);
      break;
    }
    case Kind::Real: {
      double v = 0;
      // The direction of a room that has none is 0.
      const bool direction = row.fromRec == kCons && row.fromCode == 43;
      if (GetElemReal(room, row.fromRec, row.fromCode, v) || direction || GetElemReal(holder, toRec, toCode, v))
        SetElemReal(zone, toRec, toCode, v);
      break;
    }
  }
}

void MakeRoomZone(NcDbObjectId room, NcDbObjectId zone, NcDbObjectId holder) {
  CreateDefaultElemRec(zone, kWhat);
  SetElemString(zone, kWhat, 1, L"Вспомогательный элемент");
  for (int code : {2, 4, 6}) SetElemString(zone, kWhat, code, L"Расчетная зона освещения");
  CreateDefaultElemRec(zone, L"KVE_DRAW");
  SetElemString(zone, L"KVE_DRAW", 2, L"Расчетная зона");
  CreateDefaultElemRec(zone, kCons);
  CreateDefaultElemRec(zone, kCond);
  for (const ZoneRow& row : kZoneRows) {
    CopyRow(room, zone, holder, row);
    if (row.fromRec == kCond && row.fromCode == 70 && !row.toRec) SetElemInt(zone, kCond, 74, 1);
  }
  for (const wchar_t* rec : {L"KVE_DRAW1", L"KVE_DRAW2", L"KVE_MARKING_ORDER"}) CreateDefaultElemRec(zone, rec);
}

}  // namespace

void RecaptureLeaderObjects(const UpgradeRun& run) {
  if (!g_UpgradeServices.recaptureLeaders) return;
  resbuf* elems = StepElems(run, true, 3, {.kind = L"-LEADER"});
  g_UpgradeServices.recaptureLeaders(elems);
  FreeRb(elems);
}

namespace {

void SetLeaderAnnoScale(const ads_name elem) {
  if (g_UpgradeServices.setLeaderAnnoScale) g_UpgradeServices.setLeaderAnnoScale(elem);
}

void MakeZoneOfRoom(const ads_name name, const CZoneDefaults& defaults) {
  const NcDbObjectId room = IdFromEName(name);
  if (!HasExtDicRec(room, L"KVE_ELEMENT0")) {
    resbuf* variants = TakeVariantRecords(room);
    NcDbObjectId first;
    // A room without variant records gets no variant record in its zone.
    if (GetEmbedElemRec(room, L"KVE_ELEMENT0", first) && variants) AddExtDicRec(first, L"KVE_LT_UN_VARN", variants);
    FreeRb(variants);
  }
  NcDbObjectIdArray embedded;
  GetEmbedElemList(room, embedded, false);
  if (!embedded.empty()) MakeRoomZone(room, embedded[0], defaults.Zone());
}

// The zone defaults are made at the first room, once for the walk.
UpgradeElemPass::Work MakeRoomZones(const UpgradeRun&) {
  return [defaults = std::shared_ptr<CZoneDefaults>()](const ads_name room) mutable {
    if (!defaults) defaults = std::make_shared<CZoneDefaults>();
    MakeZoneOfRoom(room, *defaults);
  };
}

constexpr UpgradeElemPass kBelow46[] = {{false, 0, {.kind = L"Выноска"}, SetLeaderAnnoScale}};
constexpr UpgradeElemPass kBelow48[] = {{false, 0, {.kind = L"Помещение"}, nullptr, MakeRoomZones}};

}  // namespace

void UpgradeBelow46(UpgradeRun&) { RunElemPasses(kBelow46); }
std::span<const UpgradeElemPass> PassesBelow46() { return kBelow46; }

void UpgradeBelow48(UpgradeRun&) { RunElemPasses(kBelow48); }
std::span<const UpgradeElemPass> PassesBelow48() { return kBelow48; }
