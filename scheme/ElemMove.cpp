#include "scheme/ElemMove.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemSelection.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/Geometry.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/MessageBox.h"
#include "platform/mfc/Resources.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcEdHostCommands.h"
#include "platform/nrx/NcEdSelection.h"
#include "platform/win/WinUser.h"
#include "scheme/ElemCopy.h"
#include "scheme/ElemEditServices.h"
#include "shell/ShellResources.h"
#include "shell/SmallDialogs.h"
#include "shell/TemporaryResourceOverride.h"
#include "shell/commands/UtilityCommands.h"
#include "platform/mfc/NumberDomain.h"

namespace {

const wchar_t* const kRefRecords[] = {L"KVE_DRAW", L"KVE_DRAW1", L"KVE_DRAW2"};

void EnsureResources() {
  static const bool added = [] {
    AddElemMoveResources(ShellResourceModule());
    return true;
  }();
  (void)added;
}

std::vector<NcDbObjectId> ChosenElems(const ads_name ss) {
  ElemSetTexts texts;
  resbuf* list = SelectElemSet(ss, 0, 3, ElemSetFlagsAllOff(), ElemSetFlagsAllOnExcept({9, 10, 39}), texts);
  std::vector<NcDbObjectId> ids = ElemIdsOf(list);
  FreeRb(list);
  return ids;
}

// The elements of a set, marking entities left out.
std::vector<NcDbObjectId> ElemsOfSet(const ads_name ss) {
  CString filter;
  filter.Format(L"-%s", L"Персональный элемент отображения свойств");
  ElemFilterTexts texts;
  texts.purpose = filter.GetString();
  resbuf* list = GetElemList(ncdbHostApplicationServices()->workingDatabase(), ss, false, 3, texts, false, {});
  std::vector<NcDbObjectId> ids = ElemIdsOf(list);
  FreeRb(list);
  return ids;
}

bool Center(NcDbObjectId id, NcGePoint3d& c) {
  ads_name name;
  ads_point p;
  if (ncdbGetAdsName(name, id) != Nc::eOk || !GetEntCenter(name, p)) return false;
  SetPointFromArray(c, p);
  return true;
}

void MoveRefRecsOf(const std::vector<NcDbObjectId>& elems, const NcGeVector3d& v) {
  for (NcDbObjectId id : elems) {
    ads_name name;
    if (ncdbGetAdsName(name, id) == Nc::eOk) MoveElemRefRecs(name, v);
  }
}

struct Frame {
  NcGePoint3d a, b;
};

}  // namespace

// ---- Dialogs ----

void AddElemMoveResources(HINSTANCE module) {
  if (KvFindDialogTemplate(module, IDD_ELEM_STRETCH_REJIME)) return;
  constexpr DWORD kDialog = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  constexpr DWORD kFirst = WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON;
  constexpr DWORD kNext = WS_VISIBLE | BS_AUTORADIOBUTTON;
  KvAddDialogTemplate(
      module,
      {IDD_ELEM_STRETCH_REJIME, L"IDD_ELEM_STRETCH_REJIME", L"Режимы растягивания ", kDialog, {0, 0, 360, 130},
       {{IDC_STATIC, L"Static", WS_VISIBLE,
         L"Растягивание будет выполнено для ЭЛЕМЕНТОВ , чьи точки растягивания попали в рамки", {10, 5, 350, 30}},
        {IDC_STRETCH_ALL, L"Button", kFirst, L"для всех", {10, 35, 350, 47}},
        {IDC_STRETCH_KINDS, L"Button", kNext, L"для конкретныех видов", {10, 50, 350, 62}},
        {IDC_STRETCH_ELEMS, L"Button", kNext, L"для конкретных элементов", {10, 65, 350, 77}},
        {IDOK, L"Button", WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON, L"Принять", {70, 95, 160, 115}},
        {IDCANCEL, L"Button", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, L"Отказаться", {200, 95, 290, 115}}}});
  KvAddDialogTemplate(
      module,
      {IDD_ELEM_ROTATION_REJIME,
       L"IDD_ELEM_ROTATION_REJIME",
       L"Режимы разворота элементов",
       kDialog,
       {0, 0, 420, 150},
       {{IDC_ROTATE_BASE_POINTS, L"Button", kFirst,
         L"вокруг базовых точек блоков и геометрических центров остальных примитивов", {10, 10, 410, 22}},
        {IDC_ROTATE_CENTRES, L"Button", kNext, L"вокруг геометрических центров всех примитивов", {10, 25, 410, 37}},
        {IDC_ROTATE_GIVEN_POINT, L"Button", kNext, L"вокруг указанной точки", {10, 40, 410, 52}},
        {IDC_STATIC, L"Static", WS_VISIBLE, L"угол разворота (+ против часовой стрелки)", {10, 60, 250, 74}},
        {IDC_ROTATE_ANGLE, L"Edit", WS_VISIBLE | WS_BORDER | WS_TABSTOP, L"", {260, 58, 330, 74}},
        {IDC_ROTATE_FROM_SCREEN, L"Button", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, L"с экрана", {340, 58, 410, 74}},
        {IDOK, L"Button", WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON, L"Принять", {100, 110, 190, 130}},
        {IDCANCEL, L"Button", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, L"Отказаться", {230, 110, 320, 130}}}});
}

CElemStretchRejimeDialog::CElemStretchRejimeDialog(CWnd* pParent) : CDialog(IDD_ELEM_STRETCH_REJIME, pParent) {}

void CElemStretchRejimeDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Radio(pDX, IDC_STRETCH_ALL, m_nRejime);
}

CElemRotationRejimeDialog::CElemRotationRejimeDialog(CWnd* pParent) : CDialog(IDD_ELEM_ROTATION_REJIME, pParent) {}

void CElemRotationRejimeDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Radio(pDX, IDC_ROTATE_BASE_POINTS, m_nRejime);
  DDX_Number(pDX, IDC_ROTATE_ANGLE, m_dAngle, KvDomain::Angle);
  DDX_Check(pDX, IDC_ROTATE_FROM_SCREEN, m_nFromScreen);
}

// ---- Reference records ----

void MoveElemRefRecs(const ads_name elem, const NcGeVector3d& v) {
  for (const wchar_t* rec : kRefRecords)
    for (int code = 330; code <= 339; ++code) {
      ads_name ref;
      if (!GetElemMarkingEntity(elem, rec, code, ref)) continue;
      NcDbObjectPointer<NcDbEntity> ent(IdFromEName(ref), NcDb::kForWrite);
      if (ent.openStatus() == Nc::eOk) MoveAllStretchPoints(ent.object(), v);
    }
}

double AngleBetweenSides(const NcGePoint3d& p, const NcGePoint3d& a, const NcGePoint3d& b) {
  const NcGeVector3d u = a - p, w = b - p;
  const double lengths = u.length() * w.length();
  if (lengths == 0) return 0;
  const double cosine = std::clamp(u.dotProduct(w) / lengths, -1.0, 1.0);
  const double degrees = 57.29577951308232 * std::acos(cosine);
  return u.x * w.y - u.y * w.x < 0 ? -degrees : degrees;
}

// ---- Commands ----

void ElemMove() {
  EnsureResources();
  CTemporaryResourceOverride resources(ShellResourceModule());
  const std::vector<NcDbObjectId> elems = ChosenElems(nullptr);
  if (elems.empty()) return;
  NcGePoint3d before, after;
  Center(elems.front(), before);
  ads_name ss;
  nced::newSelectionSet(NcDbObjectIdArray(elems.begin(), elems.end()), ss);
  ncedCommandS(RTSTR, L"_MOVE", RTPICKS, ss, RTSTR, L"", RTSTR, PAUSE, RTSTR, PAUSE, 0);
  ncedSSFree(ss);
  Center(elems.front(), after);
  const NcGeVector3d shift = after - before;
  MoveRefRecsOf(elems, shift);
}

void ElemStretch() {
  EnsureResources();
  CTemporaryResourceOverride resources(ShellResourceModule());
  std::vector<Frame> frames;
  for (;;) {
    ads_point a, b;
    if (GetPointInput(nullptr,
                      L"\nВыделяйте точки растягивания окружающими прямоугольниками. Конец выделения: правая кнопка "
                      L"или ESC\nПЕРВАЯ ТОЧКА-->",
                      1, a) != RTNORM)
      break;
    // The corner prompt gives world coordinates; the frame keeps both corners as the user gave them.
    if (GetCornerInput(a, L"\nВТОРАЯ ТОЧКА-->", 1, b) != RTNORM) break;
    ads_point bUcs;
    TransPoint(b, 0, bUcs, 1);
    frames.push_back({{a[0], a[1], a[2]}, {bUcs[0], bUcs[1], bUcs[2]}});
  }
  NcDbObjectIdArray combined;
  for (const Frame& f : frames) {
    ads_point a = {f.a.x, f.a.y, f.a.z}, b = {f.b.x, f.b.y, f.b.z};
    ads_name ss;
    if (ncedSSGet(L"_C", a, b, nullptr, ss) != RTNORM) continue;
    for (NcDbObjectId id : *nced::selectionSet(ss))
      if (!combined.contains(id)) combined.push_back(id);
    ncedSSFree(ss);
  }
  if (combined.empty()) {
    AfxMessageBox(L"Не указаны примитивы", MB_OK);
    return;
  }
  ads_name all;
  nced::newSelectionSet(combined, all);
  std::vector<NcDbObjectId> elems = ElemsOfSet(all);
  if (elems.empty()) {
    ncedSSFree(all);
    return;
  }
  int mode = 0;
  if (elems.size() > 1) {
    CElemStretchRejimeDialog dlg;
    if (dlg.DoModal() != IDOK) {
      ncedSSFree(all);
      return;
    }
    mode = dlg.m_nRejime;
  }
  if (mode == 1) {
    elems = ChosenElems(all);
  } else if (mode == 2) {
    ads_name again;
    if (ncedSSGet(nullptr, nullptr, nullptr, nullptr, again) != RTNORM) {
      AfxMessageBox(L"Ошибки при указании примитивов", MB_OK);
      ncedSSFree(all);
      return;
    }
    elems = ElemsOfSet(again);
    ncedSSFree(again);
  }
  ncedSSFree(all);
  if (elems.empty()) return;

  // Esc at a direction point ends the command with nothing moved; another answer keeps the point as it was.
  ads_point from = {0, 0, 0}, to = {0, 0, 0};
  if (GetPointInput(nullptr, L"\nУкажите направление растягивания двумя точками\nПЕРВАЯ ТОЧКА-->", 0, from) == RTCAN)
    return;
  CopyPoint(to, from);
  if (GetPointInput(from, L"\nВТОРАЯ ТОЧКА-->", 0, to) == RTCAN) return;
  const NcGeVector3d shift(to[0] - from[0], to[1] - from[1], to[2] - from[2]);

  for (NcDbObjectId id : elems) {
    NcDbObjectPointer<NcDbEntity> ent(id, NcDb::kForWrite);
    std::vector<NcGePoint3d> points;
    if (ent.openStatus() != Nc::eOk || ent->getStretchPoints(points) != Nc::eOk) continue;
    std::vector<int> inside;
    for (const Frame& f : frames) {
      const double x0 = std::min(f.a.x, f.b.x), x1 = std::max(f.a.x, f.b.x);
      const double y0 = std::min(f.a.y, f.b.y), y1 = std::max(f.a.y, f.b.y);
      for (std::size_t i = 0; i < points.size(); ++i) {
        const NcGePoint3d& p = points[i];
        const int index = static_cast<int>(i);
        if (p.x > x0 && p.x < x1 && p.y > y0 && p.y < y1 &&
            std::find(inside.begin(), inside.end(), index) == inside.end())
          inside.push_back(index);
      }
    }
    if (!inside.empty()) ent->moveStretchPointsAt(inside, shift);
  }

  CMessage2Dialog ask;
  ask.m_strMessage = L"Выполнить перемещение справочных записей?";
  ask.m_strButton1 = L"Да";
  ask.m_strButton2 = L"Нет";
  ask.m_nHideButton3 = 1;
  if (ask.DoModal() != IDOK) return;
  MoveRefRecsOf(elems, shift);
}

void ElemRotate() {
  EnsureResources();
  CTemporaryResourceOverride resources(ShellResourceModule());
  const std::vector<NcDbObjectId> elems = ChosenElems(nullptr);
  if (elems.empty()) {
    AfxMessageBox(L"В указанной группе примитивов нет элементов схемы", MB_OK);
    return;
  }
  CElemRotationRejimeDialog dlg;
  if (dlg.DoModal() != IDOK) return;
  // Esc at any point prompt ends the command with nothing turned; another answer keeps the point as it was.
  ads_point p = {0, 0, 0};
  if (dlg.m_nRejime == 2 && GetPointInput(nullptr, L"\nТОЧКА ПОВОРОТА->", 0, p) == RTCAN) return;
  double angle = dlg.m_dAngle;
  if (dlg.m_nFromScreen) {
    if (dlg.m_nRejime != 2 && GetPointInput(nullptr, L"\nВЕРШИНА УГЛА->", 0, p) == RTCAN) return;
    ads_point a = {p[0], p[1], p[2]}, b = {p[0], p[1], p[2]};
    if (GetPointInput(p, L"\nПЕРВАЯ СТОРОНА УГЛА(ЛИНИЯ ОТСЧЁТА)->", 0, a) == RTCAN) return;
    if (GetPointInput(p, L"\nВТОРАЯ СТОРОНА УГЛА->", 0, b) == RTCAN) return;
    angle = AngleBetweenSides({p[0], p[1], p[2]}, {a[0], a[1], a[2]}, {b[0], b[1], b[2]});
  }
  for (NcDbObjectId id : elems) {
    ads_name name;
    if (ncdbGetAdsName(name, id) != Nc::eOk) continue;
    ads_point pivot = {0, 0, 0};
    if (dlg.m_nRejime == 0) {
      GetEntPoint10(name, pivot);
    } else if (dlg.m_nRejime == 1) {
      NcGePoint3d lower, upper;
      if (GetEntExtents(name, lower, upper)) pivot[0] = (lower.x + upper.x) / 2, pivot[1] = (lower.y + upper.y) / 2;
    } else {
      pivot[0] = p[0], pivot[1] = p[1];
    }
    short osmode = 0;
    SaveOsmode(osmode);
    ads_point ucsPivot;
    TransPoint(pivot, 0, ucsPivot, 1);
    ncedCommandS(RTSTR, L"_ROTATE", RTENAME, name, RTSTR, L"", RT3DPOINT, ucsPivot, RTREAL, angle, 0);
    RestoreOsmode(osmode);
  }
}
