#include "elements/receivers/SpravRecords.h"

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/EmbedElems.h"
#include "drawingdata/Geometry.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/TextStyles.h"
#include "drawingdata/Texts.h"
#include "drawingdata/UnsetValue.h"
#include "elements/receivers/RoomPick.h"
#include "elements/receivers/RoomRecords.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbEntList.h"
#include "platform/nrx/NcEdSelection.h"
#include "shell/SmallDialogs.h"
#include "shell/TemporaryResourceOverride.h"

namespace {

// The calculated illuminance of the room's calculation zone (its first embedded element), 0 without one.
double RoomIllumination(NcDbObjectId room) {
  ads_name name;
  if (ncdbGetAdsName(name, room) != Nc::eOk) return 0.0;
  NcDbObjectIdArray embedded;
  GetEmbedElemList(name, embedded, false);
  if (embedded.empty()) return 0.0;
  int method = 0;
  GetElemInt(embedded.front(), L"KVE_CONSTRUCTION", 65, method);
  double e = 0.0;
  if (method == 1 || method == 2) GetElemReal(embedded.front(), L"KVE_CONDITION", method == 1 ? 40 : 41, e);
  return e;
}

// A text of the record, its extents; null id when it was not made.
NcDbObjectId RecordText(const CString& text, const NcGePoint3d& at, int vert, int horz, const CString& layer,
                        NcGePoint3d& lower, NcGePoint3d& upper) {
  ads_name before, last;
  const bool had = ncdbEntLast(before) == RTNORM;
  DrawText(text, at, 0.0, 0.0, 0.0, 256, vert, horz);
  if (ncdbEntLast(last) != RTNORM || (had && IdFromEName(last) == IdFromEName(before))) return {};
  const NcDbObjectId id = IdFromEName(last);
  MoveToRoomLayer(id, layer);
  lower = upper = at;
  GetEntExtents(id, lower, upper);
  return id;
}

std::vector<NcDbObjectId> SelectedIds(const ads_name ss) {
  std::vector<NcDbObjectId> ids;
  std::int32_t count = 0;
  ncedSSLength(ss, &count);
  for (std::int32_t i = 0; i < count; ++i) {
    ads_name ent;
    if (ncedSSName(ss, i, ent) == RTNORM) ids.push_back(IdFromEName(ent));
  }
  return ids;
}

}  // namespace

CString LumTypeText(const CString& type) {
  CString text = type;
  int at = -1;
  for (const wchar_t* ending : {L".ldt", L".LDT", L".ies", L".IES"}) {
    const int found = text.Find(ending);
    if (found >= 0 && (at < 0 || found < at)) at = found;
  }
  if (at >= 0) text.Delete(at, 4);
  return text;
}

void InsertRoomLightRecords(NcDbObjectId room, const LumLightData* groups, bool withIllum) {
  double e = 0.0;
  if (!room.isNull()) {
    CString kind, number, name;
    GetElemString(room, L"KVE_WHAT", 4, kind);
    if (kind == kRoomClass) {
      GetElemString(room, L"KVE_DRAW", 2, number);
      GetElemString(room, L"KVE_CONDITION", 1, name);
      CString text;
      text.Format(L"Установка справочных записей для помещения %s %s", number.GetString(), name.GetString());
      AfxMessageBox(text);
    }
    if (withIllum) e = RoomIllumination(room);
  }
  CString prefix;
  GetStringFromRootDic(L"KV_SCHEME_PREF", 3, prefix);
  const CString layer = prefix + L"СправЗаписи";
  const double h = GetTextHeight();
  const double units = IsMillimetreDrawing() ? 1000.0 : 1.0;
  int k = 0;
  for (const LumLightData* node = groups; node; node = node->Next, ++k) {
    const LumLightData& g = *node;
    CString prompt;
    prompt.Format(L"\nТОЧКА УСТАНОВКИ СПРАВОЧНОЙ ЗАПИСИ ДЛЯ ГРУППЫ %d-->", k + 1);
    ads_point p;
    const int rc = GetPointInput(nullptr, prompt, 0, p);
    // Esc ends the records; an empty answer leaves this group without one.
    if (rc == RTCAN) return;
    if (rc != RTNORM) continue;
    const NcGePoint3d at(p[0], p[1] + 0.1, p[2]);
    NcGePoint3d lower, upper;
    CString text;
    text.Format(L"%d-%s", g.Count, LumTypeText(g.Series).GetString());
    RecordText(text, at, NcDb::kTextVertMid, NcDb::kTextLeft, layer, lower, upper);
    const NcGePoint3d right(upper.x + h * 0.5, at.y, at.z);
    // A lamp power not given prints nothing after the "x", never the unset marker's digits.
    text.Format(L"%s%dx%.f", L"%%u", g.LampsPerLuminaire, g.LampPower);
    if (IsUnset(g.LampPower)) text.Format(L"%s%dx", L"%%u", g.LampsPerLuminaire);
    RecordText(text, right, NcDb::kTextBottom, NcDb::kTextLeft, layer, lower, upper);
    const double height = g.Points ? g.Points->resval.rpoint[2] / units : 0.0;
    text.Format(L"%.2f", height);
    RecordText(text, NcGePoint3d(right.x, at.y - h / 5, at.z), NcDb::kTextTop, NcDb::kTextLeft, layer, lower, upper);
    if (!withIllum) continue;
    text.Format(L"%.fлк", e);
    RecordText(text, NcGePoint3d(right.x, lower.y, at.z), NcDb::kTextTop, NcDb::kTextCenter, layer, lower, upper);
  }
}

void InsertSpravRecord() {
  CTemporaryResourceOverride resources;
  const LumGroupServices& lums = GetLumGroupServices();
  lums.ResetReaderReports();
  CRejimeDialog dlg;
  dlg.m_strCaption = L"Справочная запись";
  dlg.m_strRejime1 = L"Для помещения (площадки)";
  dlg.m_strRejime2 = L"Для выбранных светильников";
  dlg.m_bRejime1 = true;
  dlg.m_bRejime2 = false;
  if (dlg.DoModal() != IDOK) return;
  ads_name ss;
  if (dlg.m_bRejime1) {
    AfxMessageBox(L"Укажите помещения/площадки");
    if (ncedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) {
      AfxMessageBox(L"Не указаны примитивы");
      return;
    }
    const std::vector<NcDbObjectId> rooms = GetRoomElems(ss);
    ncedSSFree(ss);
    if (rooms.empty()) {
      AfxMessageBox(L"Не указаны помещения/площадки");
      return;
    }
    for (NcDbObjectId room : rooms) {
      ads_name name;
      if (ncdbGetAdsName(name, room) != Nc::eOk) continue;
      LumLightData* list = lums.GetRoomLumList(name);
      InsertRoomLightRecords(room, list, true);
      lums.FreeLumDataList(list);
    }
    return;
  }
  AfxMessageBox(L"Укажите светильники");
  if (ncedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) {
    AfxMessageBox(L"Не выбраны примитивы");
    return;
  }
  resbuf* luminaires = nullptr;
  resbuf** tail = &luminaires;
  for (NcDbObjectId id : SelectedIds(ss)) {
    if (!IsLuminaireElem(id)) continue;
    *tail = ncutNewRb(RTENAME);
    ncdbGetAdsName((*tail)->resval.rlname, id);
    tail = &(*tail)->rbnext;
  }
  ncedSSFree(ss);
  if (!luminaires) {
    AfxMessageBox(L"Не указаны светильники");
    return;
  }
  LumLightData* list = lums.GetLumLightData(luminaires);
  ncutRelRb(luminaires);
  InsertRoomLightRecords(NcDbObjectId(), list, false);
  lums.FreeLumDataList(list);
}
