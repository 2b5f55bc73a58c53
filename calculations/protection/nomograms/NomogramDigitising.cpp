#include "calculations/protection/nomograms/NomogramDigitising.h"

#include <algorithm>
#include <vector>

#include "calculations/protection/charts/ChartFrame.h"
#include "calculations/protection/nomograms/NomogramLine.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/ElemSelection.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/SimpleEntities.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcEdEditor.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/nrx/NcEdSelection.h"
#include "platform/nrx/NcDbXline.h"
#include "platform/win/WinUser.h"
#include "shell/SmallDialogs.h"
#include "shell/TemporaryResourceOverride.h"

namespace {

struct NomogramLineRef {
  NcDbObjectId id;
  double parameter = 0;
};

bool FramePoint(int code, const wchar_t* part, const wchar_t* missing, NcGePoint3d& point, double& v39, double* v40) {
  resbuf* list = GetChartElems(code, part);
  if (!list) {
    AfxMessageBox(missing);
    return false;
  }
  GetPointEntPosition(list->resval.rlname, point);
  GetRealFromExtDic(list->resval.rlname, L"KVE_CONSTRUCTION", 39, v39);
  if (v40) GetRealFromExtDic(list->resval.rlname, L"KVE_CONSTRUCTION", 40, *v40);
  FreeRb(list);
  return true;
}

double Parameter(NcDbObjectId id) {
  double value = 0;
  GetElemReal(id, L"KVE_CONDITION", 39, value);
  return value;
}

// The nomogram lines among the entities the user selects, in ascending order of their parameters (equal ones
// in selection order); empty when the user gives up.
std::vector<NomogramLineRef> SelectNomogramLines(const wchar_t* message, const wchar_t* noLines) {
  std::vector<NomogramLineRef> lines;
  for (;;) {
    AfxMessageBox(message);
    ads_name ss;
    if (ncedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) {
      if (AfxMessageBox(L"Не удалось указать примитивы. Повторить?", MB_YESNO) == IDYES) continue;
      return lines;
    }
    ElemFilterTexts filter;
    filter.kind = kNomogramLine;
    resbuf* list = GetElemList(ncdbHostApplicationServices()->workingDatabase(), ss, false, 0, filter, false, {});
    ncedSSFree(ss);
    for (const resbuf* rb = list; rb; rb = rb->rbnext) {
      const NcDbObjectId id = IdFromEName(rb->resval.rlname);
      lines.push_back({id, Parameter(id)});
    }
    FreeRb(list);
    if (!lines.empty()) break;
    if (AfxMessageBox(noLines, MB_YESNO) != IDYES) return lines;
  }
  std::stable_sort(lines.begin(), lines.end(),
                   [](const NomogramLineRef& a, const NomogramLineRef& b) { return a.parameter < b.parameter; });
  return lines;
}

void DbMessage(const wchar_t* format, CDBException* e, const CString* table = nullptr) {
  CString text;
  if (table)
    text.Format(format, table->GetString(), e->m_strError.GetString());
  else
    text.Format(format, e->m_strError.GetString());
  e->Delete();
  AfxMessageBox(text);
}

// Removes every row of the open table; false after the message on a database error.
bool DeleteAllRows(CNomogramTableSet& set) {
  try {
    if (!set.IsEOF()) set.MoveFirst();
    for (; !set.IsEOF(); set.MoveNext()) set.Delete();
  } catch (CDBException* e) {
    DbMessage(L": Невозможно удалить запись:%s", e);
    return false;
  }
  return true;
}

// The first crossing of two polylines, taken as they are.
bool FirstCrossing(const NcDbPolyline* a, const NcDbEntity* b, NcGePoint3d& at) {
  std::vector<NcGePoint3d> points;
  if (a->intersectWith(b, NcDb::kOnBothOperands, points) != Nc::eOk || points.empty()) return false;
  at = points.front();
  return true;
}

void Put(CRecordset& set, double& field, double value) {
  field = value;
  set.SetFieldNull(&field, FALSE);
}

// A nomogram line picked at the prompt; false when the user gives up.
bool PickNomogramLine(const wchar_t* message, const wchar_t* prompt, ads_name ent) {
  AfxMessageBox(message);
  for (;;) {
    ads_point pt;
    if (ncedEntSel(prompt, ent, pt) != RTNORM) {
      if (AfxMessageBox(L"Не удалось указать примитив. Повторить?", MB_YESNO) == IDYES) continue;
      return false;
    }
    if (!HasExtDic(ent) || !HasExtDicRec(ent, L"KVE_WHAT")) {
      if (AfxMessageBox(L"Не удалось указать секущую линию. Повторить?", MB_YESNO) == IDYES) continue;
      return false;
    }
    CString kind;
    GetElemString(ent, L"KVE_WHAT", 4, kind);
    if (kind == kNomogramLine) return true;
  }
}

// The check line through the points of the table mapped onto the picked line.
void DrawCheckLine(const NomogramFrame& f, const ads_name picked, bool kindX, const std::vector<double>& values) {
  NcDbObjectPointer<NcDbPolyline> line(IdFromEName(picked), NcDb::kForRead);
  if (line.openStatus() != Nc::eOk) return;
  auto* check = new NcDbPolyline();
  for (double value : values) {
    NcDbXline mark;
    if (kindX) {
      const double x = f.DrawingX(value);
      mark.setBasePoint({x, 0, 0});
      mark.setUnitDir({0, 1, 0});
    } else {
      const double y = f.DrawingY(value);
      mark.setBasePoint({0, y, 0});
      mark.setUnitDir({1, 0, 0});
    }
    NcGePoint3d at;
    if (!FirstCrossing(line.object(), &mark, at)) {
      ncutPrintf(L"\n НЕТ ПЕРЕСЕЧЕНИЯ");
      continue;
    }
    check->addVertexAt(check->numVerts(), NcGePoint2d(at.x, at.y), 0, 0, 0);
  }
  const double parameter = Parameter(line->objectId());
  line.close();
  // A polyline without vertices is no valid drawing entity: nothing is drawn then.
  if (check->numVerts() == 0) {
    delete check;
    ncutPrintf(L"\n Нет точек контрольной линии");
    return;
  }
  check->setDatabaseDefaults();
  if (!AddEntToDrawBase(check)) {
    delete check;
    return;
  }
  check->setColorIndex(2);
  check->setLineWeight(NcDb::kLnWt050);
  const NcDbObjectId id = check->objectId();
  check->close();
  for (const wchar_t* rec : {L"KVE_WHAT", L"KVE_CONDITION", L"KVE_DRAW", L"KVE_DRAW1"}) CreateDefaultElemRec(id, rec);
  ModStringInExtDic(id, L"KVE_WHAT", 1, L"Элемент графиков");
  ModStringInExtDic(id, L"KVE_WHAT", 2, L"Элемент графиков");
  ModStringInExtDic(id, L"KVE_WHAT", 4, L"CONTROL_NOMOGRAM_LINE");
  ModRealInExtDic(id, L"KVE_CONDITION", 39, parameter);
}

void DrawCheck(bool secant) {
  NomogramFrame f;
  if (!ReadNomogramFrame(f)) return;
  ads_name picked;
  if (!PickNomogramLine(secant ? L"Укажите секущую линию номограммы" : L"Укажите линию данных номограммы",
                        secant ? L"\n СЕКУЩАЯ ЛИНИЯ-->" : L"\n ЛИНИЯ ДАННЫХ-->", picked))
    return;
  CNomorgamLineSaveConditionDialog dlg;
  if (dlg.DoModal() != IDOK) return;
  const double parameter = Parameter(IdFromEName(picked));
  CNomogramTableSet set;
  const bool opened = secant ? OpenNomogramCurve(dlg.m_strTable, parameter, set) : OpenNomogramTable(dlg.m_strTable, set);
  if (!opened) return;
  if (set.IsEOF()) {
    set.Close();
    AfxMessageBox(L"Нет записей");
    return;
  }
  std::vector<double> values;
  if (secant) {
    for (int j = 0; j < kNomogramPoints; ++j)
      if (!set.IsFieldNull(&set.m_A[j])) values.push_back(set.m_F[j]);
  } else {
    for (; !set.IsEOF(); set.MoveNext())
      for (int j = 0; j < kNomogramPoints; ++j)
        if (!set.IsFieldNull(&set.m_A[j]) && set.m_A[j] == parameter) {
          values.push_back(set.m_F[j]);
          break;
        }
  }
  set.Close();
  DrawCheckLine(f, picked, dlg.m_bKindX, values);
}

}  // namespace

bool GetNomogramChartOrigin(NcGePoint3d& point, double& X0, double& Y0) {
  return FramePoint(2, kChartOrigin, L"Нет стартовой точки", point, X0, &Y0);
}

bool GetNomogramChartXAxisPoint(NcGePoint3d& point, double& X1) {
  return FramePoint(4, kChartCurrentAxis, L"Нет точки оси Х", point, X1, nullptr);
}

bool GetNomogramChartYAxisPoint(NcGePoint3d& point, double& Y1) {
  return FramePoint(4, kChartTimeAxis, L"Нет точки оси Y", point, Y1, nullptr);
}

bool ReadNomogramFrame(NomogramFrame& f) {
  if (!GetNomogramChartOrigin(f.origin, f.X0, f.Y0) || !GetNomogramChartXAxisPoint(f.xPoint, f.X1) ||
      !GetNomogramChartYAxisPoint(f.yPoint, f.Y1))
    return false;
  // An axis point level with the origin along its axis, or with the origin's value, gives no scale.
  if (f.xPoint.x == f.origin.x || f.yPoint.y == f.origin.y || f.X1 == f.X0 || f.Y1 == f.Y0) {
    AfxMessageBox(L"Точки осей не задают масштаб: ось совпадает с началом координат");
    return false;
  }
  return true;
}

void SaveNomogrammDataInBase() {
  CTemporaryResourceOverride resources;
  NomogramFrame f;
  if (!ReadNomogramFrame(f)) return;
  const std::vector<NomogramLineRef> secants =
      SelectNomogramLines(L"Укажите секущие линии номограммы", L"Не удалось указать секущие линии данных. Повторить?");
  if (secants.empty()) return;
  const std::vector<NomogramLineRef> data =
      SelectNomogramLines(L"Укажите линии номограммы", L"Не удалось указать линии данных. Повторить?");
  if (data.empty()) return;
  // A row of a curve table holds 30 points: a larger selection is refused before anything is written.
  if (data.size() > static_cast<std::size_t>(kNomogramPoints)) {
    CString text;
    text.Format(L"Выбрано линий данных: %d. В строке таблицы номограммы не более %d точек", int(data.size()),
                kNomogramPoints);
    AfxMessageBox(text);
    return;
  }
  CNomorgamLineSaveConditionDialog dlg;
  dlg.m_bKindX = true;
  if (dlg.DoModal() != IDOK) return;
  CNomogramTableSet set;
  if (!OpenNomogramTable(dlg.m_strTable, set)) return;
  if (AfxMessageBox(L"Удалить все записи из таблицы?", MB_YESNO) == IDYES && !DeleteAllRows(set)) {
    set.Close();
    return;
  }
  for (const NomogramLineRef& secant : secants) {
    NcDbObjectPointer<NcDbPolyline> line(secant.id, NcDb::kForRead);
    if (line.openStatus() != Nc::eOk) continue;
    try {
      set.AddNew();
      Put(set, set.m_Name, secant.parameter);
      for (std::size_t j = 0; j < data.size(); ++j) {
        NcDbObjectPointer<NcDbPolyline> other(data[j].id, NcDb::kForRead);
        NcGePoint3d at;
        if (other.openStatus() != Nc::eOk || !FirstCrossing(line.object(), other.object(), at)) continue;
        Put(set, set.m_A[j], data[j].parameter);
        Put(set, set.m_F[j], dlg.m_bKindX ? f.ChartX(at.x) : f.ChartY(at.y));
      }
      set.Update();
    } catch (CDBException* e) {
      DbMessage(L" Невозможно добавить запись в таблицу \"%s\":%s", e, &dlg.m_strTable);
      set.Close();
      return;
    }
  }
  set.Close();
}

void DrawNomogrammLine() {
  CTemporaryResourceOverride resources;
  CMessage2Dialog ask;
  ask.m_strMessage = L"Какую из линий диаграммы отобразить?";
  ask.m_strButton1 = L"Секущую";
  ask.m_strButton2 = L"Данных";
  ask.m_nHideButton3 = 1;
  if (ask.DoModal() == IDOK)
    DrawNomogramSecantCheckLine();
  else
    DrawNomogramDataCheckLine();
}

void DrawNomogramSecantCheckLine() { DrawCheck(true); }
void DrawNomogramDataCheckLine() { DrawCheck(false); }
