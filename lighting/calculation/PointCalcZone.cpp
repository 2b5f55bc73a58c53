/*
 * Calculates one zone from its luminaires to its finished texts. CalcPointZone first gathers the
 * luminaire groups, then the additional factor and the light sources, and feeds each picked or
 * grid point through two lambdas: one computes the illuminance and raises the maximum, the other
 * writes the text. Grid points are all computed before the first text is written, so their grades
 * can be given at once; picked points are graded at the end, when the maximum is known.
 */
#include "lighting/calculation/PointCalcZone.h"

#include <vector>

#include "drawingdata/ElemRecords.h"
#include "drawingdata/Geometry.h"
#include "drawingdata/RecordValues.h"
#include "elements/receivers/RoomRecords.h"
#include "lighting/calculation/PointCalcConditionDialog.h"
#include "lighting/calculation/PointCalcLists.h"
#include "lighting/calculation/PointCalcVariants.h"
#include "lighting/calculation/PointIlluminance.h"
#include "lighting/calculation/PointResultTexts.h"
#include "lighting/calculation/RoomGeometry.h"
#include "lighting/calculation/UtilizationFactor.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/nrx/NcEdSelection.h"
#include "scheme/SelectElems.h"

namespace {

// The first room of the drawing whose extents hold the zone's; the zone itself when none does.
NcDbObjectId ZoneRoom(NcDbObjectId zone, CElemListBatch& lists) {
  NcGePoint3d zl, zu;
  if (!GetEntExtents(zone, zl, zu)) return zone;
  ChainGuard rooms{PointCalcElems(lists, KindFilter(kRoomClass))};
  for (const resbuf* r = rooms.head; r; r = r->rbnext) {
    NcGePoint3d rl, ru;
    if (ListedId(r) == zone || !GetEntExtents(ListedId(r), rl, ru)) continue;
    // Bounding boxes are compared in plan, and touching edges count as inside: a zone from 0 to 4
    // fits a room from 0 to 4.
    if (rl.x <= zl.x && rl.y <= zl.y && ru.x >= zu.x && ru.y >= zu.y) return ListedId(r);
  }
  return zone;
}

// The value passed in is the default, returned unless GetElemReal overwrites it.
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
  // The record holds degrees: 90 becomes about 1.5708 radians.
  const double direction = ReadReal(zone, L"KVE_CONSTRUCTION", 43, 0.0) * 0.017453292519943295;
  const double rw = ReadReal(zone, L"KVE_CONSTRUCTION", 44, 0.5), rc = ReadReal(zone, L"KVE_CONSTRUCTION", 45, 0.7);
  const double rs = ReadReal(zone, L"KVE_CONSTRUCTION", 46, 0.3), floor = ReadReal(zone, L"KVE_CONSTRUCTION", 56, 0.0);
  const double hw = ReadReal(zone, L"KVE_CONDITION", 50, 0.8), hl = ReadReal(zone, L"KVE_CONDITION", 39, 3.0);
  const VertList chain = GetPlineVertList(g, direction);
  for (const LumLightData* grp = groups; grp; grp = grp->Next) {
    // The first luminaire's height stands for the whole group, in metres: z = 3000 at 1000 units a
    // metre gives 3.0.
    const double zg = grp->Points ? grp->Points->resval.rpoint[2] / units : 0.0;
    if (zg > hl)
      AfxMessageBox(L"Предупреждение\nВысота установки группы светильников больше высоты светильников расчётной "
                    L"зоны. Коэффициент дополнительной освещённости может быть вычислен неверно",
                    MB_OK);
    // H is the height above the working surface: 3.0 - 0.8 - 0.0 = 2.2 m with the default records.
    const double H = zg - hw - floor, hc = hl - zg;
    int rows = 1, perRow = 1;
    double La = 0, a1 = 0, Lb = 0, a2 = 0;
    CalcLumGrid(chain, grp->Count, 1, 0, rows, perRow, La, a1, Lb, a2);
    double eta = 0, sf = 0, wf = 0, cf = 0, skss = 0, wfl = 0, cfl = 0, E = 0, Ew = 0, Ec = 0;
    CalcUtilizationFactor(P, S, La, Lb, H, hc, grp->Count, grp->MainCurves, grp->LampsPerLuminaire, grp->LampFlux,
                          grp->ReferenceFlux, grp->MaintenanceFactor, rs, rw, rc, eta, sf, wf, cf, skss, wfl, cfl, E,
                          Ew, Ec);
    // The test for skss also keeps the division from a zero divisor.
    mu = (E < 1.0 && Ew < 1.0 && Ec < 1.0) || skss == 0.0 ? 1.0 : sf / skss;
  }
  return mu;
}

}  // namespace

ZoneEnd CalcPointZone(NcDbObjectId zone, const CPointCalcConditionDialog& dlg, const LumLightData* pickedForAll,
                 const InteriorShapes& interior, double units, double height, CElemListBatch& lists,
                 const ZoneTexts& read) {
  // Steps are recorded in metres: 1.0 becomes 1000 in a millimetre drawing. A step of zero or less
  // yields no grid, since the loops below would never end with it.
  const double stepX = ReadReal(zone, L"KVE_CONDITION", 48, 1.0) * units;
  const double stepY = ReadReal(zone, L"KVE_CONDITION", 49, 1.0) * units;
  const NcDbObjectId g = ZoneGeometry(zone);
  const bool entity = g == zone;
  // An embedded zone is not searched for a room; its host g supplies the luminaires.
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
  // Frees the groups gathered here on each way out. The list in pickedForAll is only borrowed, as
  // it serves further zones, and must never be put into own.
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
  // Leaving before the old texts are deleted keeps a zone's earlier results when it has no
  // luminaires.
  if (!groups) return ZoneEnd::next;

  const double floor = ReadReal(zone, L"KVE_CONSTRUCTION", 56, 0.0);
  const double hw = ReadReal(zone, L"KVE_CONDITION", 50, 0.8), hv = ReadReal(zone, L"KVE_CONDITION", 51, 1.5);
  CString ignored;
  // A grid replaces the variant's texts, while picked points are added to those already there.
  if (dlg.m_nPoints == 1) read.Delete(g, dlg.m_sVariant, ignored, lists);
  const bool vertical = dlg.m_nPlane == 1;
  ads_name base = {0, 0};
  if (vertical) {
    AfxMessageBox(L"Укажите произвольный отрезок - основание вертикальной плоскости нормирования", MB_OK);
    // Without a picked line the name stays null; the vertical illuminances then come out as 0 and
    // no text is written.
    if (!PickPlainEntity(L"", base)) base[0] = base[1] = 0;
    if (hv < 0.001 && AfxMessageBox(L"Расстояние от пола до контрольной точки на вертикальной плоскости нормирования "
                                    L"равно 0 \n\nПродолжить?.",
                                    MB_YESNO) != IDYES)
      return ZoneEnd::stop;
  }
  // Luminaires picked by hand take no additional share. The factor enters the horizontal
  // illuminance only.
  const double mu = dlg.m_nLuminaires <= 1 ? AdditionalFactor(zone, g, groups, units) : 1.0;

  std::vector<ResultText> results;
  double emax = 0.0;
  // The height hv applies to points picked for a vertical plane, hw to the rest: 1.5 m over a
  // floor at 0.0 gives z = 1500 in millimetres.
  const double z = ((vertical && dlg.m_nPoints == 0 ? hv : hw) + floor) * units;
  // Built once for the zone, because the group tables and luminaire frames do not depend on the
  // point.
  const CPointLightSources sources(groups, interior);
  CResultTexts texts(dlg, height, g);
  // A point's illuminance (e1, e2), counted for the maximum, and its texts when it lies above the threshold.
  const auto illuminance = [&](const NcGePoint3d& at, double& e1, double& e2) {
    // The calculation may raise the point it is given, so it works on a copy and the text stays at
    // the original place.
    NcGePoint3d q = at;
    e1 = e2 = 0;
    CalcPointIlluminance(sources, q, mu, base, vertical ? L"vert" : L"hor", e1, e2);
    // Only e1 counts towards the maximum, as only e1 is graded.
    if (e1 > emax) emax = e1;
  };
  // With the zone's maximum known (graded), a text takes its grade as it is written where it can.
  const auto write = [&](const NcGePoint3d& at, double e1, double e2, bool graded) {
    // The comparison is strict: with a threshold of 0, a point of 0 lx gets no text. One value
    // above the threshold is enough for both texts of a vertical plane.
    if (!(e1 > dlg.m_dThreshold || e2 > dlg.m_dThreshold)) return;
    // The reference is used before the next emplace_back, which could move the elements.
    ResultText& r = results.emplace_back(ResultText{{}, e1});
    r.id = texts.Write(e1, at, graded ? GradeColor(e1, emax, dlg.m_dThreshold) : 0, &r.graded);
    // The second side's value goes one text height lower and is not recorded in results, so
    // GradeTexts does not receive it.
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
        // Leaves the loop rather than the function, so that texts already written still get their
        // layer and grades.
        end = ZoneEnd::stop;
        break;
      }
      // The user chooses the place in plan; the height comes from the zone's records.
      at.z = z;
      double e1 = 0, e2 = 0;
      illuminance(at, e1, e2);
      // Not graded yet, because a later point may still raise the maximum.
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
    // Both ends are included: an outline 5000 high with a step of 1000 gives six rows, from 0 to
    // 5000.
    for (double y = lowest.y; y <= highest.y; y += stepY) {
      // The starting range is empty (0 to -1), so a row for which no range is set adds no points.
      double x1 = 0, x2 = -1;
      GetVertListXRangeAtY(outline, y, x1, x2);
      // Each row starts at its own left edge, so under a slanting outline the points do not line
      // up in columns.
      for (double x = x1; x <= x2; x += stepX) {
        GridPoint& p = grid.emplace_back(GridPoint{NcGePoint3d(x, y, z), 0.0, 0.0});
        illuminance(p.at, p.e1, p.e2);
      }
    }
    // The maximum is final by now, which is what allows graded writing.
    for (const GridPoint& p : grid) write(p.at, p.e1, p.e2, true);
  }
  // Both kinds of points finish here; the earlier returns happen before any text is written.
  texts.MoveToLayer();
  GradeTexts(results, emax, dlg.m_dThreshold, height);
  return end;
}
