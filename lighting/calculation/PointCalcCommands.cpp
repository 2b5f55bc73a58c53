#include "lighting/calculation/PointCalcCommands.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/EmbedElems.h"
#include "drawingdata/ElemSelection.h"
#include "drawingdata/Geometry.h"
#include "drawingdata/Layers.h"
#include "drawingdata/RecordLayout.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/TextStyles.h"
#include "drawingdata/Texts.h"
#include "elements/receivers/IllumTexts.h"
#include "elements/receivers/InsertReceiverDialog.h"
#include "elements/receivers/RoomRecords.h"
#include "lighting/calculation/CalcZoneRecords.h"
#include "lighting/calculation/PointCalcConditionDialog.h"
#include "lighting/calculation/PointIlluminance.h"
#include "lighting/calculation/RoomGeometry.h"
#include "lighting/calculation/UtilizationFactor.h"
#include "lighting/photometry/curves/CurveFlags.h"
#include "lighting/photometry/lightdata/LumLightData.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbEntList.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcEdSelection.h"
#include "platform/nrx/NcEdOutput.h"
#include "scheme/SelectElems.h"
#include "shell/TemporaryResourceOverride.h"

int GradeColor(double e, double emax, double threshold) {
  const double s = (emax - threshold) / 7.0;
  for (int k = 1; k <= 6; ++k)
    if (e <= k * s) return 8 - k;
  return 1;
}

namespace {

const wchar_t kLightPref[] = L"KV_LIGHT_PREF";

struct ChainGuard {
  resbuf* head = nullptr;
  ~ChainGuard() { FreeRb(head); }
};
struct LumGuard {
  LumLightData* head = nullptr;
  ~LumGuard() { FreeLumDataList(head); }
};

NcDbObjectId Id(const resbuf* rb) { return IdFromEName(rb->resval.rlname); }

// The zone's geometry entity: the zone itself, or the element it is stored in.
NcDbObjectId ZoneGeometry(NcDbObjectId zone) {
  NcDbObjectId host;
  return GetEmbedHostElem(zone, host) ? host : zone;
}

resbuf* ElemsOfKind(const ads_name ss, ElemFilterTexts filter, bool embedded, bool visibleOnly) {
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  return ss ? GetElemList(db, ss, embedded, 0, filter, visibleOnly, {}) : GetElemList(db, embedded, 0, filter, false);
}

ElemFilterTexts OfGroup(const wchar_t* group) {
  ElemFilterTexts filter;
  filter.group = group;
  return filter;
}

ElemFilterTexts OfKind(const wchar_t* kind) {
  ElemFilterTexts filter;
  filter.kind = kind;
  return filter;
}

// The kinds of elements the command looks for in the whole drawing, found in one walk while the drawing stays
// as it was: the interior objects, the rooms, the receivers (for the zones' luminaires) and the result texts.
// The result texts are read by the reader in that walk; the zones with those embedded in elements are listed
// for the zones picked.
CElemListBatch DrawingLists(CIllumTextReader& texts) {
  return CElemListBatch(ncdbHostApplicationServices()->workingDatabase(),
                        {{false, OfGroup(L"Интерьер")},
                         {false, OfKind(kRoomClass)},
                         {false, OfGroup(kReceiverGroup)},
                         IllumTextsFilter(texts),
                         {true, OfKind(kCalcZoneKind), nullptr, true}});
}

resbuf* DrawingElems(CElemListBatch& lists, const ElemFilterTexts& filter) {
  return GetElemList(&lists, lists.Database(), false, filter);
}

// The luminaires the user selects, as groups; none without a selection.
LumLightData* PickedLuminaires(const wchar_t* message) {
  AfxMessageBox(message, MB_OK);
  ads_name ss;
  if (ncedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) return nullptr;
  ElemFilterTexts filter;
  filter.purpose = L"Схемный элемент";
  filter.group = L"Электроприемник";
  filter.cls = L"Светильник";
  ChainGuard lums{ElemsOfKind(ss, filter, false, false)};
  ncedSSFree(ss);
  return GetLumLightData(lums.head);
}

// The drawing's result texts as read for the variants of the zones, and the drawing's state then: the erase of
// a zone's old texts takes them while the drawing has not changed since.
struct ZoneTexts {
  CIllumTexts texts;
  std::uint64_t changes = 0;
  bool tilemode = true;

  bool Current() const {
    const NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
    return db && db->changeCount() == changes && db->tilemode() == tilemode;
  }
  // The variant's texts of the element erased, from these when they are still the drawing's.
  void Delete(NcDbObjectId g, const CString& variant, CString& layer, CElemListBatch& lists) const {
    if (Current()) DeleteElemIllumTexts(g, variant, layer, texts);
    else DeleteElemIllumTexts(g, variant, layer, &lists);
  }
};

// The variants of the zones' texts: names in drawing order, the layer of the first text, 2 when on several.
std::vector<CalcVariantInfo> ZoneVariants(const std::vector<NcDbObjectId>& zones, CElemListBatch& lists,
                                          CIllumTextReader& reader, ZoneTexts& read) {
  std::vector<CalcVariantInfo> variants;
  std::vector<NcDbObjectId> geometries;
  for (NcDbObjectId zone : zones) geometries.push_back(ZoneGeometry(zone));
  read.texts = ReadIllumTexts(geometries, lists, reader);
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  read.changes = db->changeCount();
  read.tilemode = db->tilemode();
  for (NcDbObjectId g : geometries) {
    for (const IllumTextRead& t : read.texts.Texts()) {
      if (!t.asked || t.owner != g) continue;
      bool listed = false;
      for (CalcVariantInfo& v : variants) {
        if (v.name != *t.key) continue;
        listed = true;
        if (v.layer != *t.layer) v.layerCount = 2;
      }
      if (!listed) variants.push_back({*t.key, *t.layer, 1});
    }
  }
  return variants;
}

// The first room of the drawing whose extents hold the zone's; the zone itself when none does.
NcDbObjectId ZoneRoom(NcDbObjectId zone, CElemListBatch& lists) {
  NcGePoint3d zl, zu;
  if (!GetEntExtents(zone, zl, zu)) return zone;
  ChainGuard rooms{DrawingElems(lists, OfKind(kRoomClass))};
  for (const resbuf* r = rooms.head; r; r = r->rbnext) {
    NcGePoint3d rl, ru;
    if (Id(r) == zone || !GetEntExtents(Id(r), rl, ru)) continue;
    if (rl.x <= zl.x && rl.y <= zl.y && ru.x >= zu.x && ru.y >= zu.y) return Id(r);
  }
  return zone;
}

double ReadReal(NcDbObjectId id, const wchar_t* rec, int code, double value) {
  GetElemReal(id, rec, code, value);
  return value;
}

// The coefficient of additional illuminance of the zone: that of the last group by the utilisation-factor
// method (its reflected share of the working surface's flux), 1 when the method gives almost nothing.
double AdditionalFactor(NcDbObjectId zone, NcDbObjectId g, const LumLightData* groups, double units) {
  double mu = 1.0;
  double S = 0, P = 0;
  GetCurveAreaAndLength(g, S, P);
  const double direction = ReadReal(zone, L"KVE_CONSTRUCTION", 43, 0.0) * 0.017453292519943295;
  const double rw = ReadReal(zone, L"KVE_CONSTRUCTION", 44, 0.5), rc = ReadReal(zone, L"KVE_CONSTRUCTION", 45, 0.7);
  const double rs = ReadReal(zone, L"KVE_CONSTRUCTION", 46, 0.3), floor = ReadReal(zone, L"KVE_CONSTRUCTION", 56, 0.0);
  const double hw = ReadReal(zone, L"KVE_CONDITION", 50, 0.8), hl = ReadReal(zone, L"KVE_CONDITION", 39, 3.0);
  const VertList chain = GetPlineVertList(g, direction);
  for (const LumLightData* grp = groups; grp; grp = grp->Next) {
    const double zg = grp->Points ? grp->Points->resval.rpoint[2] / units : 0.0;
    if (zg > hl)
      AfxMessageBox(L"Предупреждение\nВысота установки группы светильников больше высоты светильников расчётной "
                    L"зоны. Коэффициент дополнительной освещённости может быть вычислен неверно",
                    MB_OK);
    const double H = zg - hw - floor, hc = hl - zg;
    int rows = 1, perRow = 1;
    double La = 0, a1 = 0, Lb = 0, a2 = 0;
    CalcLumGrid(chain, grp->Count, 1, 0, rows, perRow, La, a1, Lb, a2);
    double eta = 0, sf = 0, wf = 0, cf = 0, skss = 0, wfl = 0, cfl = 0, E = 0, Ew = 0, Ec = 0;
    CalcUtilizationFactor(P, S, La, Lb, H, hc, grp->Count, grp->MainCurves, grp->LampsPerLuminaire, grp->LampFlux,
                          grp->ReferenceFlux, grp->MaintenanceFactor, rs, rw, rc, eta, sf, wf, cf, skss, wfl, cfl, E,
                          Ew, Ec);
    mu = (E < 1.0 && Ew < 1.0 && Ec < 1.0) || skss == 0.0 ? 1.0 : sf / skss;
  }
  return mu;
}

// The text of an illuminance as Format(L"%.f") prints it: the digits to_chars gives, as Format takes them for
// a plain number, without the directive read again for every text.
CString IlluminanceText(double e) {
  char digits[64];
  const std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, e, std::chars_format::fixed, 0);
  if (!std::isfinite(e) || std::fabs(e) >= 1e20 || r.ec != std::errc()) {
    CString text;
    text.Format(L"%.f", e);
    return text;
  }
  wchar_t wide[64];
  int n = 0;
  for (const char* c = digits; c != r.ptr; ++c) wide[n++] = static_cast<wchar_t>(*c);
  return CString(wide, n);
}


// The result texts of a zone: each one with its two records, copies of patterns built once for all the texts
// from the records' layouts, in which only the illuminance and the references to the text itself change.
class CResultTexts {
 public:
  CResultTexts(const CPointCalcConditionDialog& dlg, double height, NcDbObjectId g) : m_dlg(dlg), m_height(height) {
    ads_name owner;
    ncdbGetAdsName(owner, g);
    const wchar_t* const kinds[] = {L"Персональный элемент отображения свойств", kIllumTextClass, kIllumTextClass,
                                    kIllumTextClass};
    m_what.Build(L"KVE_WHAT", 39, [&](CLayoutValues& v) {
      const int codes[] = {1, 2, 4, 6};
      for (int k = 0; k < 4; ++k) SetText(v, codes[k], kinds[k]);
      if (resbuf* rb = v.First(330)) ads_name_set(owner, rb->resval.rlname);
    });
    m_draw.Build(L"KVE_DRAW", 0, [&](CLayoutValues& v) { SetText(v, 1, m_dlg.m_sVariant.GetString()); });
    m_direct = m_mover.Ready(m_dlg.m_sTargetLayer.GetString());
  }

  // One result text of the variant at the point, to go onto the target layer with the others (MoveToLayer).
  // With a colour (not 0), the text put onto the target layer as it is written takes its grade there, as the
  // grading after the last would give it (graded then).
  NcDbObjectId Write(double e, const NcGePoint3d& at, int color = 0, bool* graded = nullptr) {
    short osmode = 0;
    SaveOsmode(osmode);
    const CString text = IlluminanceText(e);
    DrawMText(text, at, 0.0, m_height, 0.0, 0.0, false, 0.0, 256, 5);
    RestoreOsmode(osmode);
    ads_name last;
    if (ncdbEntLast(last) != RTNORM) return {};
    const NcDbObjectId id = IdFromEName(last);
    PatternRecord records[2];
    std::size_t n = 0;
    for (Record* r : {&m_what, &m_draw}) {
      if (!r->pattern) continue;
      for (std::size_t k = 0; k < r->changes.size(); ++k)
        if (k == r->illuminanceAt) r->changes[k].resval.rreal = e;
        else ads_name_set(last, r->changes[k].resval.rlname);
      records[n++] = {r->name, &*r->pattern, r->changes};
    }
    if (n) AddExtDicRecs(id, std::span(records, n));
    // Onto a target layer open to it as it is written (while its memory is at hand), else with the others.
    NcDbObjectPointer<NcDbEntity> ent;
    if (!m_direct || ent.open(id, NcDb::kForWrite) != Nc::eOk) {
      m_written.push_back(id);
      return id;
    }
    NcDbMText* mtext = m_mover.Put(ent.object()) && color ? NcDbMText::cast(ent.object()) : nullptr;
    if (!mtext) return id;
    mtext->setColorIndex(static_cast<std::uint16_t>(color), true);
    mtext->setTextHeight(m_height);
    if (graded) *graded = true;
    return id;
  }
  // The texts not put onto the target layer as they were written go onto it, the layer opened up once for them.
  void MoveToLayer() {
    if (!m_dlg.m_sTargetLayer.IsEmpty()) MoveEntsToLayer(m_written, m_dlg.m_sTargetLayer.GetString());
  }

 private:
  static void SetText(CLayoutValues& values, int code, const wchar_t* text) {
    if (resbuf* rb = values.First(code)) rb->resval.rstring = const_cast<wchar_t*>(text);
  }

  // A record of the texts: its pattern, the values of its default layout with what all the texts share, and
  // the values that change from text to text: the references to the text (those the shared values leave null)
  // and the first value of the illuminance's code (0: none).
  struct Record {
    const wchar_t* name = L"";
    std::optional<NcDbXrecordPattern> pattern;
    std::vector<resbuf> changes;
    std::size_t illuminanceAt = SIZE_MAX;

    template <class Shared>
    void Build(const wchar_t* recordName, int illuminance, Shared&& shared) {
      name = recordName;
      const std::span<const RecordRun> layout = GetDefaultElemRecLayout(recordName);
      CLayoutValues values(layout, recordName);
      const ads_name none = {0, 0};
      const std::span<resbuf> chain = values.For(none);
      if (chain.empty()) return;
      shared(values);
      std::vector<int> codes;
      for (const resbuf& rb : chain) {
        const bool self = std::any_of(layout.begin(), layout.end(), [&rb](const RecordRun& run) {
          return run.kind == RunKind::Self && run.first <= rb.restype && rb.restype <= run.last;
        }) && rb.resval.rlname[0] == 0 && rb.resval.rlname[1] == 0;
        if (self || (illuminance && &rb == values.First(illuminance))) {
          if (!self) illuminanceAt = changes.size();
          codes.push_back(rb.restype);
          changes.push_back(rb);
          changes.back().rbnext = nullptr;
        }
      }
      pattern.emplace(chain.data(), codes);
      if (!pattern->ok()) pattern.reset();
    }
  };

  const CPointCalcConditionDialog& m_dlg;
  const double m_height;
  Record m_what, m_draw;
  CLayerMover m_mover;
  bool m_direct = false;
  std::vector<NcDbObjectId> m_written;
};

// A written text of the horizontal plane or of the first face, with its illuminance; graded as it was written.
struct ResultText {
  NcDbObjectId id;
  double e;
  bool graded = false;
};

// The texts not graded as they were written take their grades of the zone's maximum.
void GradeTexts(const std::vector<ResultText>& texts, double emax, double threshold, double height) {
  for (const auto& [id, e, graded] : texts) {
    if (graded) continue;
    const int color = GradeColor(e, emax, threshold);
    NcDbObjectPointer<NcDbMText> text(id, NcDb::kForWrite);
    if (text.openStatus() != Nc::eOk) continue;
    text->setColorIndex(static_cast<std::uint16_t>(color), true);
    text->setTextHeight(height);
  }
}

enum class ZoneEnd { next, stop };

// A preference of KV_LIGHT_PREF as it was read. One the dialog leaves as it was is not written again: the
// record would hold the same value, and the drawing stays unchanged for the lists found before the dialog.
struct StoredPref {
  int code;
  bool read;
  double was;
  void Store(double value) const {
    if (!read || std::bit_cast<std::uint64_t>(value) != std::bit_cast<std::uint64_t>(was))
      ModRealInRootDic(kLightPref, code, value);
  }
};

ZoneEnd CalcZone(NcDbObjectId zone, const CPointCalcConditionDialog& dlg, const LumLightData* pickedForAll,
                 const InteriorShapes& interior, double units, double height, CElemListBatch& lists,
                 const ZoneTexts& read) {
  const double stepX = ReadReal(zone, L"KVE_CONDITION", 48, 1.0) * units;
  const double stepY = ReadReal(zone, L"KVE_CONDITION", 49, 1.0) * units;
  const NcDbObjectId g = ZoneGeometry(zone);
  const bool entity = g == zone;
  const NcDbObjectId room = entity ? ZoneRoom(zone, lists) : zone;
  CString zoneName, hostName;
  GetElemString(zone, L"KVE_CONDITION", 1, zoneName);
  GetElemString(g, L"KVE_DRAW", 2, hostName);
  const auto noLuminaires = [&](bool inZone) {
    CString text;
    if (inZone)
      text.Format(L"Не расставлены светильники в пределах зоны %s", zoneName.GetString());
    else
      text.Format(L"Не расставлены светильники в пределах помещения %s", hostName.GetString());
    AfxMessageBox(text, MB_OK);
  };
  LumGuard own;
  const LumLightData* groups = nullptr;
  ads_name name;
  switch (dlg.m_nLuminaires) {
    case 0:
      ncdbGetAdsName(name, g);
      groups = own.head = GetRoomLumList(name, &lists);
      if (!groups) noLuminaires(entity);
      break;
    case 1:
      if (room == zone) {
        CString text;
        text.Format(L"Нет помещения, куда входит зона %s. Расчет будет выполнен для светильников в пределах зоны",
                    hostName.GetString());
        AfxMessageBox(text, MB_OK);
      }
      ncdbGetAdsName(name, room == zone ? g : room);
      groups = own.head = GetRoomLumList(name, &lists);
      if (!groups) noLuminaires(room == zone);
      break;
    case 2:
      groups = own.head =
          PickedLuminaires(L"Укажите светильники, которые необходимо учесть в расчёте освещённости зоны");
      break;
    default:
      groups = pickedForAll;
  }
  if (!groups) return ZoneEnd::next;

  const double floor = ReadReal(zone, L"KVE_CONSTRUCTION", 56, 0.0);
  const double hw = ReadReal(zone, L"KVE_CONDITION", 50, 0.8), hv = ReadReal(zone, L"KVE_CONDITION", 51, 1.5);
  CString ignored;
  if (dlg.m_nPoints == 1) read.Delete(g, dlg.m_sVariant, ignored, lists);
  const bool vertical = dlg.m_nPlane == 1;
  ads_name base = {0, 0};
  if (vertical) {
    AfxMessageBox(L"Укажите произвольный отрезок - основание вертикальной плоскости нормирования", MB_OK);
    if (!PickPlainEntity(L"", base)) base[0] = base[1] = 0;
    if (hv < 0.001 && AfxMessageBox(L"Расстояние от пола до контрольной точки на вертикальной плоскости нормирования "
                                    L"равно 0 \n\nПродолжить?.",
                                    MB_YESNO) != IDYES)
      return ZoneEnd::stop;
  }
  const double mu = dlg.m_nLuminaires <= 1 ? AdditionalFactor(zone, g, groups, units) : 1.0;

  std::vector<ResultText> results;
  double emax = 0.0;
  const double z = ((vertical && dlg.m_nPoints == 0 ? hv : hw) + floor) * units;
  const CPointLightSources sources(groups, interior);
  CResultTexts texts(dlg, height, g);
  // A point's illuminance (e1, e2), counted for the maximum, and its texts when it lies above the threshold.
  const auto illuminance = [&](const NcGePoint3d& at, double& e1, double& e2) {
    NcGePoint3d q = at;
    e1 = e2 = 0;
    CalcPointIlluminance(sources, q, mu, base, vertical ? L"vert" : L"hor", e1, e2);
    if (e1 > emax) emax = e1;
  };
  // With the zone's maximum known (graded), a text takes its grade as it is written where it can.
  const auto write = [&](const NcGePoint3d& at, double e1, double e2, bool graded) {
    if (!(e1 > dlg.m_dThreshold || e2 > dlg.m_dThreshold)) return;
    ResultText& r = results.emplace_back(ResultText{{}, e1});
    r.id = texts.Write(e1, at, graded ? GradeColor(e1, emax, dlg.m_dThreshold) : 0, &r.graded);
    if (vertical) texts.Write(e2, NcGePoint3d(at.x, at.y - height, at.z));
  };
  const VertList outline = GetPlineVertList(g, 0.0);
  ZoneEnd end = ZoneEnd::next;
  if (dlg.m_nPoints == 0) {
    const wchar_t* message =
        vertical ? L"Задавайте точки на линии-основании вертикальной плоскости, где необходимо вычислить "
                   L"освещённость. Пользуйтесь режимами объектной привязки \nДля выхода из режима нажмите ESC или "
                   L"[CTRL]+[C]."
                 : L"Задавайте точки, где необходимо вычислить освещённость. \nДля выхода из режима нажмите ESC или "
                   L"[CTRL]+[C].";
    if (AfxMessageBox(message, MB_OKCANCEL) != IDOK) return ZoneEnd::stop;
    for (;;) {
      NcGePoint3d at;
      const int status = GetPointInputFrom(nullptr, L"\nЗАДАЙТЕ ТОЧКУ ИЛИ ESC( [CTRL]+[C] ) ДЛЯ ВЫХОДА-->", 0, at);
      // Enter, like Esc, ends the input: there is no point to calculate.
      if (status == RTCAN || status == RTNONE) break;
      if (status != RTNORM) {
        ncedAlert(L"Ошибки при задании значения точки");
        end = ZoneEnd::stop;
        break;
      }
      at.z = z;
      double e1 = 0, e2 = 0;
      illuminance(at, e1, e2);
      write(at, e1, e2, false);
    }
  } else if (stepX > 0.0 && stepY > 0.0) {
    // The grid's illuminances first, then its texts in the same order: the calculation keeps its tables in the
    // cache, where the new texts would push them out point by point.
    struct GridPoint {
      NcGePoint3d at;
      double e1, e2;
    };
    std::vector<GridPoint> grid;
    NcGePoint3d lowest, highest;
    GetVertListYRange(outline, lowest, highest);
    for (double y = lowest.y; y <= highest.y; y += stepY) {
      double x1 = 0, x2 = -1;
      GetVertListXRangeAtY(outline, y, x1, x2);
      for (double x = x1; x <= x2; x += stepX) {
        GridPoint& p = grid.emplace_back(GridPoint{NcGePoint3d(x, y, z), 0.0, 0.0});
        illuminance(p.at, p.e1, p.e2);
      }
    }
    for (const GridPoint& p : grid) write(p.at, p.e1, p.e2, true);
  }
  texts.MoveToLayer();
  GradeTexts(results, emax, dlg.m_dThreshold, height);
  return end;
}

}  // namespace

void CalcByPtMethodInPoint() {
  ResetCurveReaderFlags();
  CalcByPtMethod();
}

void CalcByPtMethodInPoints() {
  ResetCurveReaderFlags();
  CalcByPtMethod();
}

void CalcByPtMethod() {
  CTemporaryResourceOverride resources;
  CPointCalcConditionDialog dlg;
  dlg.m_nLuminaires = 0;
  dlg.m_nPoints = 1;
  dlg.m_nPlane = 0;
  const StoredPref heightPref{48, GetRealFromRootDic(kLightPref, 48, dlg.m_dTextHeight), dlg.m_dTextHeight};
  const StoredPref thresholdPref{42, GetRealFromRootDic(kLightPref, 42, dlg.m_dThreshold), dlg.m_dThreshold};
  CIllumTextReader textReader;
  CElemListBatch lists = DrawingLists(textReader);
  ChainGuard interior{DrawingElems(lists, OfGroup(L"Интерьер"))};
  const double units = IsMillimetreDrawing() ? 1000.0 : 1.0;

  AfxMessageBox(L"Укажите расчётные зоны", MB_OK);
  ads_name ss;
  if (ncedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) {
    AfxMessageBox(L"Не указаны примитивы", MB_OK);
    return;
  }
  // The selected zones on visible layers: listed first whatever their layers, then those whose entity (the
  // zone, or the element it is stored in) is on a visible layer, as the list of visible elements gives them;
  // the layers of the few zones are looked up, not those of every entity selected.
  ChainGuard zoneList{lists.List(ss, true, OfKind(kCalcZoneKind))};
  ncedSSFree(ss);
  std::vector<NcDbObjectId> zones;
  for (const resbuf* z = zoneList.head; z; z = z->rbnext) {
    CString layer;
    GetEntLayerName(layer, ZoneGeometry(Id(z)));
    if (IsLayerVisible(layer)) zones.push_back(Id(z));
  }
  if (zones.empty()) {
    AfxMessageBox(L"Не указаны расчётные зоны", MB_OK);
    return;
  }

  ZoneTexts read;
  dlg.m_variants = ZoneVariants(zones, lists, textReader, read);
  dlg.m_bVariantsExist = !dlg.m_variants.empty();
  dlg.m_nLuminaires = 0;
  dlg.m_nMode = 0;
  if (dlg.DoModal() != IDOK) return;
  heightPref.Store(dlg.m_dTextHeight);
  thresholdPref.Store(dlg.m_dThreshold);

  if (dlg.m_nMode == 1) {
    CString layer;
    for (NcDbObjectId zone : zones) read.Delete(ZoneGeometry(zone), dlg.m_sVariant, layer, lists);
    return;
  }
  if (dlg.m_nPoints == 0) zones.resize(1);
  const double height = dlg.m_dTextHeight == 0.0 ? GetTextHeight() : dlg.m_dTextHeight;
  LumGuard forAll;
  if (dlg.m_nLuminaires == 3)
    forAll.head =
        PickedLuminaires(L"Укажите светильники, которые необходимо учесть в расчёте освещённости выбранных зон");
  const InteriorShapes shapes = ReadInteriorShapes(interior.head);
  for (NcDbObjectId zone : zones)
    if (CalcZone(zone, dlg, forAll.head, shapes, units, height, lists, read) == ZoneEnd::stop) break;
}
