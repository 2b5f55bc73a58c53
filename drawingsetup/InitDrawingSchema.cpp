#include "drawingsetup/InitDrawingSchema.h"

#include <cwchar>
#include <vector>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/Layers.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/WholeRecords.h"
#include "drawingsetup/InsertDefaultRecords.h"
#include "drawingsetup/SettingsRecords.h"
#include "drawingsetup/UpgradeOperations.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcEdOutput.h"

namespace {

struct TextStyle {
  const wchar_t* name;
  const wchar_t* font;
};
constexpr TextStyle kStyles[] = {
    {L"KvTxtStyle01", L"txt.shx"},     {L"KvTxtStyle02", L"simplex.shx"}, {L"KvTxtStyle03", L"complex.shx"},
    {L"KvTxtStyle04", L"gost2304.shx"}, {L"KvTxtStyle05", L"arial.ttf"},  {L"KvTxtStyle06", L"times.ttf"},
    {L"KvTxtStyle07", L"isocpeur.ttf"},
};

// Settings records renamed when the version is below 67.
constexpr const wchar_t* kOldRootNames[][2] = {
    {L"LIGHT_PREF", L"KV_LIGHT_PREF"},
    {L"CONNECT_PREF", L"KV_CONNECT_PREF"},
    {L"LIDER_PREF", L"KV_LEADER_PREF"},
    {L"SCHEME_PREF_SHORT", L"KV_SCHEME_PREF_SHORT"},
    {L"SPEC_CONDITION", L"KV_SPEC_CONDITION"},
    {L"CAB_JUR_CONDITION", L"KV_CAB_JUR_CONDITION"},
    {L"ELEM_INFO_CONDITION", L"KV_ELEM_INFO_CONDITION"},
    {L"REC_GROUPS_EXCHANGE_CONDITION", L"KV_REC_GROUPS_EXCHANGE_CONDITION"},
    {L"ROOM_INFORMATION", L"KV_ROOM_INFORMATION"},
    {L"RECEIVER_INFORMATION", L"KV_RECEIVER_INFORMATION"},
    {L"COMMUT_INFORMATION", L"KV_COMMUT_INFORMATION"},
    {L"LEP_INFORMATION", L"KV_CONNECTION_INFORMATION"},
    {L"PROJECT_CODE_LIST", L"KV_PROJECT_CODE_LIST"},
    {L"DISTRIBDEV_INFORMATION", L"KV_DISTRIBDEV_INFORMATION"},
    {L"CONVERTER_INFORMATION", L"KV_CONVERTER_INFORMATION"},
    {L"SOURCE_INFORMATION", L"KV_SOURCE_INFORMATION"},
    {L"CABELSUPPORT_INFORMATION", L"KV_CABELSUPPORT_INFORMATION"},
    {L"LAYER_GROUPS", L"KV_LAYER_GROUPS"},
    {L"ELEM_GROUP_LAYERS", L"KV_ELEM_GROUP_LAYERS"},
};

// Element records that take the prefix "KVE_" below version 68.
constexpr const wchar_t* kOldElemNames[] = {
    L"WHAT", L"CONDITION", L"ELECTRICAL_CHAR", L"CALC_ELECTRICAL_CHAR", L"CALC_SHORT_CHAR1", L"CALC_SHORT_CHAR2",
    L"LEP_ELECTRICAL_CHAR", L"LEP_ELECTRICAL_CHAR2", L"GENER_ELECTRICAL_CHAR", L"MECHANICAL_CHAR",
    L"CONSTRUCTION", L"DRAW", L"DRAW1", L"DRAW2", L"BELONG", L"COMMUTREC", L"COMMUTREC_LTD", L"COMMUTREC_STD",
    L"COMMUTREC_INST", L"COMMUTREC_DIF", L"COMMUTCONDITIONREC", L"CUR_ROOM", L"LIGHT_CHAR", L"LTU_LAMPDATA",
    L"LTU_CURVEDATA_P0_AL0_90", L"LTU_CURVEDATA_P0_AL95_180", L"LTU_CURVEDATA_P90_AL0_90",
    L"LTU_CURVEDATA_P90_AL95_180", L"LTU_CURVEDATA_P180_AL0_90", L"LTU_CURVEDATA_P180_AL95_180",
    L"LTU_CURVEDATA_P270_AL0_90", L"LTU_CURVEDATA_P270_AL95_180", L"SOUND_CALC_CONDITION", L"DOCUMENT",
    L"MARKING_ORDER", L"PLOT_PROPERTY", L"MEASURE_WIRE", L"PROTECT_WIRE",
};

// Marker rules: entries whose name contains the marker get the new prefix in place of the marker's first
// `drop` characters (0 keeps the whole old name behind the prefix).
struct MarkerRule {
  const wchar_t* marker;
  const wchar_t* prefix;
  int drop;
  bool embedded;  // names an embedded element; applied at the element's own level only
};
constexpr MarkerRule kMarkerRules[] = {
    {L"POLUS", L"KVE_", 0, false},      {L"NET", L"KVE_", 0, false},
    {L"NDER", L"KVE_", 0, false},       {L"Ярлык", L"KVE_LABEL", 5, false},
    {L"ЭЛЕМЕНТ", L"KVE_ELEMENT", 7, true},
};

struct GroupLayer {
  const wchar_t* category;
  const wchar_t* layer;
  int color, lineWeight;
};
constexpr GroupLayer kGroupLayers[] = {
    {L"Элементы", L"E-{Общее}-Элементы", 12, 30},
    {L"Маркировка", L"E-{Общее}-Маркировка", 14, 13},
    {L"Справочные записи", L"E-{Общее}-СправЗаписи", 16, 13},
    {L"Габариты", L"E-{Общее}-Габариты", 18, 13},
    {L"Расстояния", L"E-{Общее}-Расстояния", 20, 13},
    {L"Ярлыки", L"E-{Общее}-Ярлыки", 30, 30},
};

NcDbObjectId RootDic() { return ncdbHostApplicationServices()->workingDatabase()->namedObjectsDictionaryId(); }

void CreateTextStyles(NcDbDatabase* db) {
  NcDbTextStyleTable* table = nullptr;
  if (db->getTextStyleTable(table, NcDb::kForWrite) != Nc::eOk) return;
  for (const TextStyle& s : kStyles) {
    if (table->has(s.name)) continue;
    ncutPrintf(L"\nСоздаётся стиль %ls", s.name);
    auto* rec = new NcDbTextStyleTableRecord;
    rec->setName(s.name);
    rec->setFileName(s.font);
    rec->setXScale(0.8);
    if (table->add(rec) == Nc::eOk)
      rec->close();
    else
      delete rec;
  }
  table->close();
}

short DataVersion(NcDbDatabase* db) {
  if (HasDicEntry(RootDic(), L"KV_UPDATE")) {
    int v = 0;
    GetIntFromRootDic(L"KV_UPDATE", 60, v);
    return static_cast<short>(v);
  }
  int v = 0;
  bool elements = false;
  ForEachModelSpaceElement(db, [&](NcDbObjectId, CExtDicRecs& recs) {
    elements = true;
    // Each element starts from 0, so an element without the record never takes the previous one's value.
    int own = 0;
    NcDbObjectId rec;
    if (recs.Find(L"KV_UPDATE", rec)) CRecordRead(rec).GetInt(60, own);
    if (own > v) v = own;
  });
  if (!elements) v = HasDicEntry(RootDic(), L"KV_SCHEME_PREF") ? 0 : 152;
  AddRootSettingsRecord(L"KV_UPDATE", BuildUpdateChain(static_cast<short>(v)), nullptr, false);
  return static_cast<short>(v);
}

// The entry names of a dictionary that contain the marker.
std::vector<CString> EntriesWith(const NcDbDictionary* dict, const wchar_t* marker) {
  std::vector<CString> names;
  resbuf* list = GetDicEntryNames(dict, marker);
  for (const resbuf* rb = list; rb; rb = rb->rbnext) names.emplace_back(rb->resval.rstring);
  FreeRb(list);
  return names;
}

// Applies the whole-name renames and the marker rules (the last one only with embedded); gives the new
// names of the embedded elements.
std::vector<CString> RenameElemRecords(NcDbDictionary* dict, bool embedded) {
  for (const wchar_t* old : kOldElemNames)
    if (dict->has(old)) dict->setName(old, CString(L"KVE_") + old);
  std::vector<CString> elements;
  for (const MarkerRule& rule : kMarkerRules) {
    if (rule.embedded && !embedded) continue;
    std::vector<CString> names = EntriesWith(dict, rule.marker);
    for (const CString& name : names) {
      // A name already in the new form (a drawing whose version record was never raised since the last
      // rename) is left as it is, so the renames never stack their prefixes.
      if (name.Find(L"KVE_") == 0) continue;
      CString renamed = CString(rule.prefix) + (rule.drop ? name.Mid(rule.drop) : name);
      if (dict->setName(name, renamed) == Nc::eOk && rule.embedded) elements.push_back(renamed);
    }
  }
  return elements;
}

// Whether every entry has its current name already: none of the renames above applies to a name that
// begins with "KVE_".
bool AllRenamed(const NcDbDictionary* dict) {
  for (const NcDbDictionary::Entry& entry : dict->entries())
    if (std::wcsncmp(entry.name.c_str(), L"KVE_", 4) != 0) return false;
  return true;
}

void RenameElementRecords(NcDbDatabase* db) {
  bool tileOff = !db->tilemode();
  if (tileOff) db->setTilemode(true);
  for (NcDbObjectId id : ModelSpaceEntities(db, false)) {
    NcDbObjectPointer<NcDbEntity> ent(id, NcDb::kForWrite);
    if (!ent) {
      ncutPrintf(L"Ошибки при открытии элемента\n");
      continue;
    }
    NcDbObjectId dictId = ent->extensionDictionary();
    if (dictId.isNull()) continue;
    NcDbObjectPointer<NcDbDictionary> dict(dictId, NcDb::kForWrite);
    if (!dict) {
      ncutPrintf(L"Ошибка при открытии словаря\n");
      continue;
    }
    if (AllRenamed(dict.object())) continue;
    for (const CString& name : RenameElemRecords(dict.object(), true)) {
      NcDbObjectId embeddedId;
      if (dict->getAt(name, embeddedId) != Nc::eOk) continue;
      NcDbObjectPointer<NcDbObject> embedded(embeddedId, NcDb::kForWrite);
      if (!embedded || embedded->extensionDictionary().isNull()) continue;
      NcDbObjectPointer<NcDbDictionary> inner(embedded->extensionDictionary(), NcDb::kForWrite);
      if (!inner) continue;
      RenameElemRecords(inner.object(), false);
      if (inner->has(L"UPDATE")) inner->remove(L"UPDATE");
    }
    if (dict->has(L"UPDATE")) dict->remove(L"UPDATE");
  }
  if (tileOff) db->setTilemode(false);
}

void CreateElemGroupLayers() {
  if (HasDicEntry(RootDic(), L"KV_ELEM_GROUP_LAYERS")) return;
  std::vector<resbuf*> items{ncutNewRb(300)};
  if (items[0]) nrx::setRbString(items[0], L"Общее");
  for (const GroupLayer& g : kGroupLayers) {
    resbuf* category = ncutNewRb(301);
    resbuf* layer = ncutNewRb(302);
    if (category) nrx::setRbString(category, g.category);
    if (layer) nrx::setRbString(layer, g.layer);
    items.push_back(category);
    items.push_back(layer);
    CreateLayer(g.layer, g.color, static_cast<NcDb::LineWeight>(g.lineWeight), false, false, false);
  }
  resbuf* chain = nullptr;
  bool complete = true;
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (!*it) {
      complete = false;
      continue;
    }
    (*it)->rbnext = chain;
    chain = *it;
  }
  if (!complete) {
    FreeRb(chain);
    chain = nullptr;
  }
  AddRootSettingsRecord(L"KV_ELEM_GROUP_LAYERS", chain, nullptr, false);
}

bool RealIs(const wchar_t* rec, int code, double value) {
  double v;
  return GetRealFromRootDic(rec, code, v) && v == value;
}

bool StringIs(const wchar_t* rec, int code, const wchar_t* value) {
  CString v;
  return GetStringFromRootDic(rec, code, v) && v == value;
}

void SetUpSchemePref() {
  constexpr const wchar_t* rec = L"KV_SCHEME_PREF";
  if (!CreateSettingsRecordWhenMissing(rec) && HasDicEntry(RootDic(), rec)) {
    if (RealIs(rec, 45, 0.0)) ModRealInRootDic(rec, 45, 0.001);
    if (RealIs(rec, 46, 0.0)) ModRealInRootDic(rec, 46, 0.1);
    if (RealIs(rec, 40, 0.0)) {
      ModRealInRootDic(rec, 40, 400.0);
      ModRealInRootDic(rec, 41, 380.0);
      ModRealInRootDic(rec, 42, 220.0);
      ModIntInRootDic(rec, 171, 0);
    }
    short mode;
    if (GetShortFromRootDic(rec, 171, mode) && (mode == 1 || mode == 2)) ModIntInRootDic(rec, 171, mode * 10 + 1);
  }
  if (StringIs(rec, 2, L"")) ModStringInRootDic(rec, 2, L"1:1");
}

}  // namespace

void InitDrawingSchema() {
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  if (!db) return;
  CreateTextStyles(db);
  RenameRootDicEntry(L"UPDATE", L"KV_UPDATE");
  RenameRootDicEntry(L"SCHEME_PREF", L"KV_SCHEME_PREF");
  short version = DataVersion(db);
  if (version < 67)
    for (const auto& names : kOldRootNames) RenameRootDicEntry(names[0], names[1]);
  if (version < 68) RenameElementRecords(db);
  CreateElemGroupLayers();
  if (!HasDicEntry(RootDic(), L"KV_LAYER_GROUPS")) {
    NcDbObjectPointer<NcDbDictionary> root(RootDic(), NcDb::kForWrite);
    auto* empty = new NcDbXrecord;
    NcDbObjectId id;
    if (root && root->setAt(L"KV_LAYER_GROUPS", empty, id) == Nc::eOk)
      empty->close();
    else
      delete empty;
  }
  CreateLayer(kHighlightedLayer, 2, static_cast<NcDb::LineWeight>(30), false, false, false);
  CreateLayer(kInactiveLayer, 9, static_cast<NcDb::LineWeight>(30), false, false, false);
  SetUpSchemePref();
  if (!CreateSettingsRecordWhenMissing(L"KV_LEADER_PREF") && StringIs(L"KV_LEADER_PREF", 1, L""))
    ModStringInRootDic(L"KV_LEADER_PREF", 1, L"1");
  CreateSettingsRecordWhenMissing(L"KV_CONNECT_PREF");
  CreateSettingsRecordWhenMissing(L"KV_SCHEME_PREF_SHORT");
  // Code 1 of the lighting settings is a folder the user chose; it is kept as it is.
  CreateSettingsRecordWhenMissing(L"KV_LIGHT_PREF");
  std::span<const wchar_t* const> inserts = GetInsertDefaultNames();
  for (std::size_t i = 0; i + 2 < inserts.size(); ++i) CreateInsertDefaultRecord(inserts[i]);
  SetUpRoomInformation(version);
  CreateInsertDefaultRecord(inserts[inserts.size() - 2]);
  CreateInsertDefaultRecord(inserts[inserts.size() - 1]);
  for (const wchar_t* rec : {L"KV_SPEC_CONDITION", L"KV_CAB_JUR_CONDITION", L"KV_ELEM_INFO_CONDITION",
                             L"KV_REC_GROUPS_EXCHANGE_CONDITION"})
    CreateSettingsRecordWhenMissing(rec);
}
