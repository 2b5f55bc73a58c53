/*
 * Two interactive commands that take their points from the user and work with distances in x and y
 * only. SetDrawScale turns a shown segment and a wanted length into one factor, then applies it
 * through ScaleEntity to each selected entity about a common base point. Nothing in the drawing
 * changes until the factor is confirmed and both selection and base point are given. rd only
 * measures and prints.
 */
#include "elements/receivers/DrawUtilities.h"

#include <cmath>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/Geometry.h"
#include "drawingdata/Prompts.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbObject.h"
#include "platform/nrx/NcEdEditor.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/nrx/NcEdSelection.h"
#include "shell/NumberTexts.h"
#include "shell/TemporaryResourceOverride.h"

namespace {

// Ignores z: (0,0,5) to (3,4,9) gives 5.
double PlanDistance(const ads_point a, const ads_point b) { return std::hypot(b[0] - a[0], b[1] - a[1]); }

// Scales one entity about the base; false when it cannot be opened or refuses the transformation.
bool ScaleEntity(NcDbObjectId id, double factor, const NcGePoint3d& base, CString& layer, CString& dxfName) {
  NcDbObjectPointer<NcDbEntity> ent(id, NcDb::kForWrite);
  if (!ent) {
    // The second open, for read, only fills the names for the caller's error line; if it fails
    // too, they stay as passed in.
    NcDbObjectPointer<NcDbEntity> read(id, NcDb::kForRead);
    if (read) layer = read->layer(), dxfName = read->isA()->dxfName();
    return false;
  }
  layer = ent->layer();
  dxfName = ent->isA()->dxfName();
  return ent->transformBy(NcGeMatrix3d::scaling(factor, base)) == Nc::eOk;
}

}  // namespace

void SetDrawScale() {
  CTemporaryResourceOverride resources;
  AfxMessageBox(L"Для масштабирования группы примиивов чертежа укажите фрагмент одного из них в виде отрезка, \n"
                L"длина которого в установленных единицах чертежа должна соответствовать требуемой");
  ads_point start, end;
  if (GetPointInput(nullptr, L"\nНАЧАЛЬНАЯ ТОЧКА ОТРЕЗКА", 0, start) != RTNORM) return;
  if (GetPointInput(start, L"\nКОНЕЧНАЯ ТОЧКА ОТРЕЗКА", 0, end) != RTNORM) return;
  const double length = PlanDistance(start, end);
  // Guards the division below; two points that differ only in z also end here.
  if (length == 0.0) {
    AfxMessageBox(L"Ошибки при задании фрагмента: длина отрезка равна нулю");
    return;
  }
  AfxMessageBox(L"В командной строке задайте требуемую длину отрезка в установленных единицах чертежа");
  ads_real wanted = 0.0;
  // A zero or negative length would collapse or mirror the entities: the prompt refuses them.
  ncedInitGet(RSG_NOZERO | RSG_NONEG, nullptr);
  if (ncedGetReal(L"\nДЛИНА ОТРЕЗКА В ЕД.ЧЕРТЕЖА-->", &wanted) != RTNORM) return;
  // A segment measuring 50 with 200 wanted gives factor 4.
  const double factor = wanted / length;
  CString question;
  question.Format(L"Значение масштаба группы примиивов %s. Нажмите ОК для продолжения или CANCEL для выхода из режима",
                  FormatDouble(factor, 10).GetString());
  if (AfxMessageBox(question, MB_OKCANCEL) != IDOK) return;
  AfxMessageBox(L"Укажите примитивы для масштабирования и базовую точку масштабирования. Следуйте указаниям в "
                L"командной строке");
  ads_name ss;
  if (ncedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) {
    AfxMessageBox(L"Не выбраны примитивы");
    return;
  }
  ads_point base;
  if (GetPointInput(nullptr, L"\nБАЗОВАЯ ТОЧКА-->", 0, base) != RTNORM) {
    // From the successful selection on, every exit has to free the set.
    ncedSSFree(ss);
    return;
  }
  std::int32_t count = 0;
  ncedSSLength(ss, &count);
  for (std::int32_t i = 0; i < count; ++i) {
    ads_name ent;
    if (ncedSSName(ss, i, ent) != RTNORM) continue;
    const NcDbObjectId id = IdFromEName(ent);
    CString layer, dxfName, className;
    // A failed entity is reported and the loop goes on, so those already scaled stay scaled.
    if (ScaleEntity(id, factor, NcGePoint3d(base[0], base[1], base[2]), layer, dxfName)) continue;
    GetObjClassName(className, id);
    ncutPrintf(L"\nОшибки при масштабировании layer=%s, dxfName=%s, name=%s", layer.GetString(), dxfName.GetString(),
               className.GetString());
  }
  ncedSSFree(ss);
}

void rd() {
  ads_point last;
  if (GetPointInput(nullptr, L"\nПЕРВАЯ ТОЧКА", 0, last) != RTNORM) return;
  double total = 0.0;
  for (;;) {
    ads_point next;
    const int rc = GetPointInput(last, L"\nСЛЕДУЮЩАЯ ТОЧКА", 0, next);
    if (rc == RTNORM) {
      total += PlanDistance(last, next);
      // The next leg starts where this one ended: (0,0), (3,4), (3,10) adds 5 and then 6, printed
      // as 11.00.
      CopyPoint(last, next);
      continue;
    }
    // Only Esc ends the path; an empty answer asks again.
    if (rc != RTNONE) break;
  }
  // Ending after the first point alone prints 0.00.
  ncutPrintf(L"\nДЛИНА-->%.2f", total);
}
