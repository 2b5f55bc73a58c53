#include "lighting/photometry/lightdata/LumLightData.h"

#include <cmath>
#include <cwchar>
#include <memory>
#include <vector>

#include "catalogue/ElemSet.h"
#include "catalogue/LumSet.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemSelection.h"
#include "drawingdata/Geometry.h"
#include "drawingdata/RecordValues.h"
#include "elements/receivers/InsertReceiverDialog.h"
#include "lighting/photometry/nlight/LumImage.h"
#include "lighting/photometry/curves/PhotometricFiles.h"
#include "lighting/photometry/lightdata/LumCatalog.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbPolylines.h"

namespace {

template <std::size_t N>
void Put(wchar_t (&field)[N], const CString& text) {
  const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(text.GetLength()), N - 1);
  std::wmemcpy(field, text.GetString(), n);
  field[n] = L'\0';
}

// What a luminaire element says of itself.
struct LumElem {
  CString kind, file, series, mark, table, database, lampMark;
  CString curves[4];  // KVE_LIGHT_CHAR 1, 3, 2, 4: along forward, along backward, across left, across right
  double maintenance = 0.0, referenceFlux = 0.0, lampPower = 0.0, lampFlux = 0.0;
  int lamps = 0, units = 1;
};

LumElem ReadLumElem(NcDbObjectId id) {
  LumElem e;
  GetElemString(id, L"KVE_WHAT", 8, e.kind);
  GetElemString(id, L"KVE_WHAT", 9, e.file);
  GetElemString(id, L"KVE_WHAT", 302, e.series);
  GetElemString(id, L"KVE_WHAT", 303, e.mark);
  GetElemString(id, L"KVE_WHAT", 307, e.table);
  GetElemString(id, L"KVE_WHAT", 308, e.database);
  const int codes[4] = {1, 3, 2, 4};
  for (int i = 0; i < 4; ++i) GetElemString(id, L"KVE_LIGHT_CHAR", codes[i], e.curves[i]);
  GetElemReal(id, L"KVE_LIGHT_CHAR", 41, e.maintenance);
  GetElemReal(id, L"KVE_LIGHT_CHAR", 44, e.referenceFlux);
  GetElemInt(id, L"KVE_LIGHT_CHAR", 60, e.lamps);
  GetElemReal(id, L"KVE_LTU_LAMPDATA", 40, e.lampPower);
  GetElemReal(id, L"KVE_LTU_LAMPDATA", 50, e.lampFlux);
  GetElemString(id, L"KVE_LTU_LAMPDATA", 303, e.lampMark);
  GetElemInt(id, L"KVE_CONSTRUCTION", 66, e.units);
  return e;
}

// The main curves of a luminaire, all zero when its photometry does not read.
void ReadLumCurves(const LumElem& e, float (&curves)[5][361], CLumPhotometryMemo* photometry) {
  std::unique_ptr<LumDataStruct> own;
  const LumDataStruct* record = nullptr;
  if (photometry) {
    photometry->Read(e.kind, e.database, e.table, e.series, e.file, e.mark, record);
  } else {
    own = std::make_unique<LumDataStruct>();
    ReadLumPhotometry(e.kind, e.database, e.table, e.series, e.file, e.mark, *own);
    record = own.get();
  }
  std::copy(&record->MainCurves[0][0], &record->MainCurves[0][0] + 5 * 361, &curves[0][0]);
}

resbuf* PointRb(const NcGePoint3d& p) {
  resbuf* rb = ncutNewRb(RT3DPOINT);
  rb->resval.rpoint[0] = p.x;
  rb->resval.rpoint[1] = p.y;
  rb->resval.rpoint[2] = p.z;
  return rb;
}

resbuf* NameRb(const ads_name name) {
  resbuf* rb = ncutNewRb(RTENAME);
  rb->resval.rlname[0] = name[0];
  rb->resval.rlname[1] = name[1];
  return rb;
}

// The end of a node's two chains, kept while a list is built so that each unit is appended at once.
struct Tails {
  resbuf* point = nullptr;
  resbuf* entity = nullptr;
};

void AddUnits(LumLightData& node, Tails& tails, const NcGePoint3d& at, const ads_name name, int units) {
  for (int k = 0; k < units; ++k) {
    resbuf* p = PointRb(at);
    resbuf* n = NameRb(name);
    if (tails.point) tails.point->rbnext = p, tails.entity->rbnext = n;
    else node.Points = p, node.Entities = n;
    tails.point = p, tails.entity = n;
  }
  node.Count += units;
}

}  // namespace

int ReadLumPhotometry(const CString& kind, const CString& database, const CString& table, const CString& series,
                      const CString& file, const CString& mark, LumDataStruct& data) {
  const bool ldt = kind == L"КИ.СВЕТИЛЬНИК.LDT", ies = kind == L"КИ.СВЕТИЛЬНИК.IES";
  if (ldt || ies) {
    // Names from the drawing make the path: each must be one plain folder or file name inside the catalogue.
    const bool plain = IsCatalogPathPart(database) && (table.IsEmpty() || IsCatalogPathPart(table)) &&
                       (series.IsEmpty() || IsCatalogPathPart(series)) && IsCatalogPathPart(file);
    if (!plain) return 0;
    CString path;
    GetCatalogBasePath(path, database, table, series);
    path += L"\\" + file;
    return ldt ? GetCurvesFromLdtFile(path, data, true) : GetCurvesFromIesFile(path, data, true);
  }
  if (kind != L"КИ.СВЕТИЛЬНИК") return 0;
  CDatabaseEx db;
  if (!OpenCatalogDatabase(database, &db)) return 0;
  const int read = GetLumFromBase(&db, series, mark, table, data, false);
  db.Close();
  return read;
}

NcGePoint3d GetLumPosition(NcDbObjectId lum) {
  LumImageData image;
  if (ReadLumImageObject(lum, image)) return image.insertPoint;
  NcGePoint3d lower, upper;
  NcGePoint3d at;
  if (GetEntExtents(lum, lower, upper)) at = NcGePoint3d((lower.x + upper.x) / 2, (lower.y + upper.y) / 2, 0.0);
  double height = 0.0;
  GetElemReal(lum, L"KVE_CONDITION", 39, height);
  at.z = IsMillimetreDrawing() ? height * 1000.0 : height;
  return at;
}

int CLumPhotometryMemo::Read(const CString& kind, const CString& database, const CString& table,
                             const CString& series, const CString& file, const CString& mark,
                             const LumDataStruct*& data) {
  std::wstring key;
  for (const CString* part : {&kind, &database, &table, &series, &file, &mark})
    key.append(part->GetString()).push_back(L'\x1f');
  Answer& answer = m_answers[key];
  if (!answer.data) {
    answer.data = std::make_unique<LumDataStruct>();
    answer.result = ReadLumPhotometry(kind, database, table, series, file, mark, *answer.data);
  }
  data = answer.data.get();
  return answer.result;
}

LumLightData* GetLumLightData(const resbuf* luminaires) { return GetLumLightData(luminaires, nullptr); }

LumLightData* GetLumLightData(const resbuf* luminaires, CLumPhotometryMemo* photometry) {
  LumLightData* head = nullptr;
  LumLightData* last = nullptr;
  std::vector<std::pair<LumLightData*, Tails>> nodes;
  for (const resbuf* rb = luminaires; rb; rb = rb->rbnext) {
    if (rb->restype != RTENAME) continue;
    const NcDbObjectId id = IdFromEName(rb->resval.rlname);
    const LumElem e = ReadLumElem(id);
    // An element that stands for no unit has no point to give its group.
    if (e.units <= 0) continue;
    const NcGePoint3d at = GetLumPosition(id);
    std::pair<LumLightData*, Tails>* found = nullptr;
    for (auto& n : nodes) {
      const LumLightData& d = *n.first;
      if (e.mark == d.Mark && e.lampMark == d.LampMark && std::fabs(d.Points->resval.rpoint[2] - at.z) < 1.0 &&
          std::fabs(d.MaintenanceFactor - e.maintenance) < 0.001) {
        found = &n;
        break;
      }
    }
    if (!found) {
      auto* node = new LumLightData;
      ReadLumCurves(e, node->MainCurves, photometry);
      Put(node->TableName, e.table);
      Put(node->Series, e.series);
      Put(node->Mark, e.mark);
      Put(node->DatabaseName, e.database);
      Put(node->FileName, e.file);
      Put(node->Kind, e.kind);
      node->LampsPerLuminaire = e.lamps;
      Put(node->LampMark, e.lampMark);
      node->LampPower = e.lampPower;
      node->LampFlux = e.lampFlux;
      node->ReferenceFlux = e.referenceFlux;
      Put(node->CurveNameAlongForw, e.curves[0]);
      Put(node->CurveNameAlongBakw, e.curves[1]);
      Put(node->CurveNameReprLeft, e.curves[2]);
      Put(node->CurveNameReprRight, e.curves[3]);
      node->MaintenanceFactor = e.maintenance;
      if (last) last->Next = node;
      else head = node;
      last = node;
      nodes.push_back({node, Tails{}});
      found = &nodes.back();
    }
    AddUnits(*found->first, found->second, at, rb->resval.rlname, e.units);
  }
  return head;
}

LumLightData* GetRoomLumList(const ads_name room) { return GetRoomLumList(room, nullptr); }

LumLightData* GetRoomLumList(const ads_name room, CElemListBatch* lists) { return CRoomLumLists(lists).List(room); }

CRoomLumLists::CRoomLumLists(CElemListBatch* lists) : m_photometry(std::make_unique<CLumPhotometryMemo>()) {
  ElemFilterTexts filter;
  filter.group = kReceiverGroup;
  resbuf* all = GetElemList(lists, ncdbHostApplicationServices()->workingDatabase(), false, filter);
  for (const resbuf* rb = all; rb; rb = rb->rbnext) {
    if (rb->restype != RTENAME) continue;
    const NcDbObjectId id = IdFromEName(rb->resval.rlname);
    if (!IsLuminaireElem(id)) continue;
    int excluded = 0, apart = 0;
    GetElemInt(id, L"KVE_CONDITION", 69, excluded);
    GetElemInt(id, L"KVE_CONDITION", 63, apart);
    if (excluded || apart) continue;
    m_luminaires.push_back({{rb->resval.rlname[0], rb->resval.rlname[1]}, GetLumPosition(id)});
  }
  FreeRb(all);
}

LumLightData* CRoomLumLists::List(const ads_name room) {
  NcDbObjectPointer<NcDbPolyline> outline(IdFromEName(room), NcDb::kForRead);
  if (outline.openStatus() != Nc::eOk) {
    CString text;
    text.Format(L"Возврат группы светильников: Ошибка при возврате указателя на помещение. %s",
                ncadErrorStatusText(outline.openStatus()));
    AfxMessageBox(text, MB_OK);
    return nullptr;
  }
  // A point inside lies strictly between crossings of the outline, so within its extents: those well outside
  // them (by far more than rounding moves a crossing) are passed over without the crossings worked out.
  NcDbExtents ext;
  const bool bounded = outline->getGeomExtents(ext) == Nc::eOk;
  const double margin = bounded ? 1e-6 * (1.0 + (ext.maxPoint() - ext.minPoint()).length()) : 0.0;
  resbuf* inside = nullptr;
  resbuf* tail = nullptr;
  for (const Candidate& c : m_luminaires) {
    if (bounded && (c.at.x < ext.minPoint().x - margin || c.at.x > ext.maxPoint().x + margin ||
                    c.at.y < ext.minPoint().y - margin || c.at.y > ext.maxPoint().y + margin))
      continue;
    if (!IsPointInCurve(*outline.object(), c.at)) continue;
    resbuf* n = NameRb(c.name);
    if (tail) tail->rbnext = n;
    else inside = n;
    tail = n;
  }
  outline.close();
  LumLightData* list = GetLumLightData(inside, m_photometry.get());
  FreeRb(inside);
  return list;
}

void FreeLumDataList(LumLightData*& head) {
  while (head) {
    LumLightData* next = head->Next;
    FreeRb(head->Points);
    FreeRb(head->Entities);
    delete head;
    head = next;
  }
}
