// "Сохранить" of the curve properties: the curve element's vertices, converted on the chart frame, become a
// row of the time-current table of the chosen catalogue database (a new one, or the row of the same curve).
#include <algorithm>
#include <vector>

#include "calculations/protection/charts/ChartFrame.h"
#include "calculations/protection/charts/ChartFrameDialogs.h"
#include "catalogue/ElemSet.h"
#include "drawingdata/DictionaryAccess.h"
#include "elements/commut/CommutCurvesSet.h"
#include "elements/insertion/ElemDatabase.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbPolylines.h"
#include "platform/win/WinUser.h"

namespace {

// The vertices of the curve element in order: the x and y of a 3D polyline's vertices, or a lightweight
// polyline's; empty for another entity. False when a vertex of a 3D polyline does not open (said to the user).
bool CurveVertices(const ads_name curve, std::vector<NcGePoint2d>& points) {
  points.clear();
  NcDbObjectId id;
  if (!ENameToId(curve, id)) return true;
  {
    NcDbObjectPointer<NcDb3dPolyline> run(id, NcDb::kForRead);
    if (run.openStatus() == Nc::eOk) {
      for (const NcDbObjectId& v : run->vertexIds()) {
        NcDbObjectPointer<NcDb3dPolylineVertex> vertex(v, NcDb::kForRead);
        if (vertex.openStatus() != Nc::eOk) {
          AfxMessageBox(L"Невозможно открыть AcDb3dPolylineVertex");
          return false;
        }
        points.emplace_back(vertex->position().x, vertex->position().y);
      }
      return true;
    }
  }
  NcDbObjectPointer<NcDbPolyline> pl(id, NcDb::kForRead);
  if (pl.openStatus() != Nc::eOk) return true;
  for (unsigned i = 0; i < pl->numVerts(); ++i) {
    NcGePoint2d p;
    pl->getPointAt(i, p);
    points.push_back(p);
  }
  return true;
}

bool SameCurve(const CCommutCurvesSet& set, const CCurveParamDialog& d) {
  return set.CurveName == d.m_strCurveName && set.CLevel == d.m_strLevel && set.HotCond == d.m_strHotCond &&
         set.PhaseCnt == d.m_nPhaseCnt;
}

// A value written whatever it was before (a new row's fields start cleared, and an unchanged value would
// not be written).
template <class T, class V>
void Put(CRecordset& set, T& field, const V& value) {
  field = value;
  set.SetFieldNull(&field, FALSE);
}

}  // namespace

void CCurveParamDialog::OnSaveCurve() {
  if (!GetControlsData()) return;
  CommutCurveFrame f;
  if (!ReadCommutCurveFrame(f) || !CheckCurveFrame(f)) return;
  std::vector<NcGePoint2d> vertices;
  if (!CurveVertices(m_curve, vertices)) return;
  if (vertices.empty()) {
    AfxMessageBox(L"Нулевое количество точек в указанной кривой");
    return;
  }
  CDatabaseEx db;
  if (!OpenCatalogDatabase(m_strDatabase, &db)) return;
  CCommutCurvesSet set(&db);
  // An empty table takes its first curve too: only a failed open ends the save.
  const int opened = set.OpenSQL(L"SELECT * FROM \"Время-токовые характеристики\"", FALSE, FALSE);
  if (opened != 0 && opened != 1) {
    CloseDatabase(&db);
    return;
  }
  bool replace = false;
  for (; !set.IsEOF(); set.MoveNext()) {
    if (!SameCurve(set, *this)) continue;
    if (AfxMessageBox(L"Кривая с таким именем и условиями уже содержится в базе.\nЗаменить запись?", MB_YESNO) !=
        IDYES) {
      set.Close();
      CloseDatabase(&db);
      return;
    }
    replace = true;
    break;
  }
  try {
    if (replace)
      set.Edit();
    else
      set.AddNew();
  } catch (CDBException* e) {
    e->Delete();
    AfxMessageBox(replace ? L"Ошибки при замене записи в таблице \"Время-токовые характеристики\""
                          : L"Ошибки при добавлении записи в таблице \"Время-токовые характеристики\"");
    set.Close();
    CloseDatabase(&db);
    return;
  }
  Put(set, set.CurveName, m_strCurveName);
  Put(set, set.CLevel, m_strLevel);
  Put(set, set.HotCond, m_strHotCond);
  Put(set, set.XFrom, m_strXFrom);
  Put(set, set.Serias, m_strSerias);
  Put(set, set.Ibns, m_strIbns);
  Put(set, set.PhaseCnt, m_nPhaseCnt);
  Put(set, set.MediaT, m_dMediaT);
  if (m_dT1f != 0) Put(set, set.T1f, m_dT1f);
  // The row is a point table; pairs past the curve's vertices are cleared, so a replaced longer curve leaves
  // no points behind.
  Put(set, set.CalcTmCond, 0.0);
  double low = 1000000000.0, up = 0.0;
  for (std::size_t k = 0; k < vertices.size(); ++k) {
    const double current = f.CurrentAtX(vertices[k].x), time = f.TimeAtY(vertices[k].y);
    low = std::min(low, current);
    up = std::max(up, current);
    if (k < static_cast<std::size_t>(CCommutCurvesSet::kPointCount)) {
      Put(set, set.D[k], current);
      Put(set, set.K[k], time);
    }
  }
  for (std::size_t k = vertices.size(); k < static_cast<std::size_t>(CCommutCurvesSet::kPointCount); ++k) {
    set.SetFieldNull(&set.D[k]);
    set.SetFieldNull(&set.K[k]);
  }
  Put(set, set.XLowLimit, low);
  Put(set, set.XUpLimit, up);
  if (set.TryUpdate())
    AfxMessageBox(L"Изменения в таблице \"Время-токовые характеристики\" выполнены");
  else
    AfxMessageBox(L"Ошибки при изменениях в таблице \"Время-токовые характеристики\"");
  set.Close();
  CloseDatabase(&db);
}
