#include "lighting/calculation/LightStatement.h"

#include <memory>

#include "catalogue/LumDataStruct.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemSelection.h"
#include "drawingdata/EmbedElems.h"
#include "drawingdata/Geometry.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/UnsetValue.h"
#include "elements/receivers/RoomRecords.h"
#include "lighting/calculation/CalcZoneRecords.h"
#include "lighting/calculation/RoomGeometry.h"
#include "lighting/calculation/UtilizationFactor.h"
#include "lighting/photometry/lightdata/LumLightData.h"

CLightListConditionDialog::CLightListConditionDialog(CWnd* pParent)
    : CInsertReportDialog(IDD_LIGHT_LIST_CONDITION, pParent) {}

// ---- The room list -----------------------------------------------------------------------------------------

void AddLightRoom(LightRoomList& rooms, const LightRoomNode& node) {
  auto at = rooms.begin();
  for (; at != rooms.end(); ++at)
    if (at->floor > node.floor || (at->floor == node.floor && at->number.Compare(node.number) > 0)) break;
  rooms.insert(at, node);
}

LightRoomList MakeLightRoomList(const resbuf* rooms) {
  LightRoomList list;
  for (const resbuf* rb = rooms; rb; rb = rb->rbnext) {
    if (rb->restype != RTENAME) continue;
    LightRoomNode node;
    node.room = IdFromEName(rb->resval.rlname);
    short floor = 0;
    GetElemShort(node.room, L"KVE_DRAW", 64, floor);
    node.floor = floor;
    GetElemString(node.room, L"KVE_DRAW", 2, node.number);
    if (node.number.GetLength() > 99) node.number = node.number.Left(99);
    AddLightRoom(list, node);
  }
  return list;
}

// ---- The values and the texts ------------------------------------------------------------------------------

bool ReadLightRoomValues(NcDbObjectId room, LightRoomValues& v) {
  NcDbObjectIdArray embedded;
  GetEmbedElemList(room, embedded, false);
  if (embedded.isEmpty()) return false;
  const NcDbObjectId zone = embedded[0];
  GetElemString(room, L"KVE_CONDITION", 1, v.name);
  CalcZoneData z;
  ReadCalcZoneData(zone, z);
  v.fromNorm = z.normLightment;
  v.normRoom = z.room;
  v.normDoc = z.normDoc;
  v.planeHeight = z.horPlaneHeight;
  v.normLightment = z.eHorCommon;
  v.refWall = z.refWall;
  v.refCeil = z.refCeil;
  v.refSurf = z.refSurf;
  GetCurveAreaAndLength(room, v.area, v.perimeter);
  GetElemReal(room, L"KVE_CONSTRUCTION", 42, v.height);
  return true;
}

namespace {

CString Format(const wchar_t* format, double value) {
  CString text;
  text.Format(format, value);
  return text;
}

// The first lamp set of the luminaire of the lamp type; null when it has none.
const LampSetRecord* FindLampSet(const LumDataStruct& data, const wchar_t* lampType) {
  for (int i = 0; i < data.LampSetCount && i < LumCurveData::kLampSets; ++i)
    if (CString(data.LampSets[i].LampType) == lampType) return &data.LampSets[i];
  return nullptr;
}

}  // namespace

LightRoomTexts LightRoomColumns(const LightRoomNode& node, const LightRoomValues& room) {
  LightRoomTexts c;
  c[0] = node.number;
  c[1].Format(L"%d", node.floor);
  CString applied, document;
  if (room.fromNorm != 0) {
    applied.Format(L" применительно к %s", room.normRoom.GetString());
    document.Format(L" в соответствии с %s", room.normDoc.GetString());
  }
  c[2].Format(L"%s%s%s", room.name.GetString(), applied.GetString(), document.GetString());
  c[3].Format(L"%.f-%.f-%.1f", room.perimeter, room.area, room.height);
  c[4].Format(L"%.1f-%.1f-%.1f", room.refCeil, room.refWall, room.refSurf);
  // A zone without a norm keeps the unset value there, which is no illuminance to print.
  c[5] = IsUnset(room.normLightment) ? CString(L"не нормируется") : Format(L"%.1f", room.normLightment);
  return c;
}

LightGroupTexts LightGroupColumns(const LightRoomValues& room, const LumLightData& group, bool mm,
                                  CLumPhotometryMemo* photometry) {
  LightGroupTexts c;
  c[0] = group.Mark;
  c[1].Format(L"%dx%s", group.LampsPerLuminaire, group.LampMark);
  const double z = group.Points ? group.Points->resval.rpoint[2] : 0.0;
  const double H = mm ? z / 1000.0 : z;
  const double hc = room.height - H;
  const double h = H - room.planeHeight;
  c[2] = Format(L"%.1f", H);
  c[3] = h > 0.0 ? Format(L"%.1f", h) : CString(L"Ошибка");
  // Nothing is divided by a height or half-perimeter that is not positive.
  const bool measurable = h > 0.0 && room.perimeter > 0.0;
  if (measurable) c[4] = Format(L"%.1f", room.area / ((room.perimeter / 2.0) * h));
  c[6] = Format(L"%.1f", group.MaintenanceFactor);
  c[7].Format(L"%d", group.Count);
  c[8] = L"нд";
  c[9] = Format(L"%.2f", group.Count * group.LampsPerLuminaire * group.LampPower / 1000.0);
  if (!measurable) return c;
  CLumPhotometryMemo own;
  const LumDataStruct* data = nullptr;
  if ((photometry ? *photometry : own)
          .Read(group.Kind, group.DatabaseName, group.TableName, group.Series, group.FileName, group.Mark, data) != 1)
    return c;
  const LampSetRecord* lamp = FindLampSet(*data, group.LampMark);
  if (!lamp) return c;
  IntensityTable table;
  GetIntensityTable(*data, table);
  double eta = 0, surfFinal = 0, wallFinal = 0, ceilFinal = 0, surfKss = 0, wallFlux = 0, ceilFlux = 0, E = 0,
         Ew = 0, Ec = 0;
  const int result = CalcUtilizationFactor(room.perimeter, room.area, 0.0, 0.0, h, hc, group.Count, table,
                                           lamp->LampCount, lamp->FluxPerLamp, data->ReferenceFlux,
                                           group.MaintenanceFactor, room.refSurf, room.refWall, room.refCeil, eta,
                                           surfFinal, wallFinal, ceilFinal, surfKss, wallFlux, ceilFlux, E, Ew, Ec);
  if (result > 0) {
    c[5] = Format(L"%.2f", eta);
    c[8] = Format(L"%.1f", E);
  } else {
    c[5] = L"нд";
  }
  return c;
}

int WriteLightStatement(const LightRoomList& rooms, LightStatementOutput& output,
                        const std::function<void(const CString&)>& log) {
  int missing = 0;
  const bool mm = IsMillimetreDrawing();
  // Nothing the rows write changes the drawing's luminaires: they are read once for all the rooms.
  CRoomLumLists luminaires;
  for (const LightRoomNode& node : rooms) {
    LightRoomValues room;
    if (!ReadLightRoomValues(node.room, room)) {
      ++missing;
      continue;
    }
    if (log) log(room.name + L"\n");
    output.Room(LightRoomColumns(node, room));
    ads_name name;
    ncdbGetAdsName(name, node.room);
    LumLightData* groups = luminaires.List(name);
    for (const LumLightData* g = groups; g; g = g->Next)
      output.Group(LightGroupColumns(room, *g, mm, &luminaires.Photometry()));
    output.RoomEnd();
    FreeLumDataList(groups);
  }
  return missing;
}
