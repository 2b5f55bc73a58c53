/*
 * Lets the user edit the marking settings kept in two root dictionary records, one for connections
 * and one for rooms, and fits the room circles in the drawing to them. SetPreferenceMarking reads
 * the settings into the dialog's members, and after OK writes them back and calls
 * ResizeRoomCircles with the same values. The diameter is either fixed or derived from the size of
 * the room's text, depending on the check box.
 */
#include "shell/commands/PreferenceMarking.h"

#include <algorithm>

#include "drawingdata/ElemSelection.h"
#include "drawingdata/RecordValues.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/NumberDomain.h"
#include "platform/mfc/Resources.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/win/WinUser.h"
#include "shell/ShellResources.h"
#include "shell/TemporaryResourceOverride.h"

namespace {
const wchar_t* const kConnection = L"KV_CONNECTION_INFORMATION";
const wchar_t* const kRoom = L"KV_ROOM_INFORMATION";
// The entity a room names under KVE_WHAT `code`, when that is a valid entity other than the room itself.
bool RoomPart(const ads_name room, int code, NcDbObjectId& part) {
  // Fails when the room has no such reference or it does not resolve to an object. A reference
  // back to the room itself is also refused, so the room is never taken for its own text or
  // circle.
  ads_name name;
  if (!GetElemEName(room, L"KVE_WHAT", code, name)) return false;
  if (ncdbGetObjectId(part, name) != Nc::eOk || part.isNull()) return false;
  NcDbObjectId self;
  return ncdbGetObjectId(self, room) != Nc::eOk || part != self;
}

// Every room's circle takes the set diameter, or the ratio times the size of the room's text.
void ResizeRoomCircles(double diameter, double ratio, bool automatic) {
  ElemFilterTexts texts;
  texts.kind = L"Помещение";
  resbuf* list = GetElemList(ncdbHostApplicationServices()->workingDatabase(), false, 0, texts, false);
  for (const resbuf* rb = list; rb; rb = rb->rbnext) {
    if (rb->restype != RTENAME) continue;
    // Reset for each room, so a size measured for one room does not carry over to the next.
    double size = 0.0;
    NcDbObjectId textId, circleId;
    if (RoomPart(rb->resval.rlname, 332, textId)) {
      NcDbObjectPointer<NcDbEntity> text(textId, NcDb::kForRead);
      NcDbExtents ext;
      // The longer side of the text's bounding box counts, which also suits text turned upright.
      // The text is closed at the end of this block, before the circle is opened for writing.
      if (text.openStatus() == Nc::eOk && text->getGeomExtents(ext) == Nc::eOk)
        size = std::max(ext.maxPoint().x - ext.minPoint().x, ext.maxPoint().y - ext.minPoint().y);
    }
    // A room without a circle is passed over, as is one whose circle cannot be opened, and the
    // loop goes on with the next.
    if (!RoomPart(rb->resval.rlname, 333, circleId)) continue;
    NcDbObjectPointer<NcDbCircle> circle(circleId, NcDb::kForWrite);
    if (circle.openStatus() != Nc::eOk) continue;
    // Both settings describe a diameter, hence the halving. For a text of 30 by 10 and a ratio of
    // 1.5, the diameter is 45 and the radius 22.5; with the check box off, the text size plays no
    // part.
    circle->setRadius((automatic ? ratio * size : diameter) / 2.0);
  }
  ncutRelRb(list);
}

}  // namespace

void AddPreferenceMarkingResources(HINSTANCE module) {
  // SetPreferenceMarking calls this on each run, so an existing template ends it early.
  if (KvFindDialogTemplate(module, IDD_PREFERENCE_MARKING)) return;
  constexpr DWORD kEdit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
  constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  KvAddDialogTemplate(
      module,
      {IDD_PREFERENCE_MARKING, L"IDD_PREFERENCE_MARKING", L"Установки маркировки",
       WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, {0, 0, 360, 190},
       {{-1, L"Button", WS_VISIBLE | BS_GROUPBOX, L"Соединение", {5, 5, 355, 45}},
        {-1, L"Static", WS_VISIBLE, L"Отделитель названия группы от номера участка", {10, 20, 270, 34}},
        {IDC_MARK_SEPARATOR, L"Edit", kEdit, L"", {280, 18, 345, 34}},
        {-1, L"Button", WS_VISIBLE | BS_GROUPBOX, L"Помещение", {5, 50, 355, 150}},
        {-1, L"Static", WS_VISIBLE, L"Диаметр кружка, ед. черт.", {10, 65, 270, 79}},
        {IDC_MARK_DIAMETER, L"Edit", kEdit, L"", {280, 63, 345, 79}},
        {IDC_MARK_AUTO, L"Button", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, L"определять автоматически",
         {10, 90, 345, 104}},
        {-1, L"Static", WS_VISIBLE, L"коэффициент соотношения диаметра и габарита текста", {10, 115, 270, 129}},
        {IDC_MARK_RATIO, L"Edit", kEdit, L"", {280, 113, 345, 129}},
        {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Принять", {90, 160, 170, 180}},
        {IDCANCEL, L"Button", kPush, L"Отказаться", {190, 160, 270, 180}}}});
}

CPreferenceMarkingDialog::CPreferenceMarkingDialog(CWnd* pParent) : CDialog(IDD_PREFERENCE_MARKING, pParent) {}

void CPreferenceMarkingDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_MARK_SEPARATOR, m_strSeparator);
  DDX_Number(pDX, IDC_MARK_DIAMETER, m_dDiameter, KvDomain::NonNegative);
  DDX_Check(pDX, IDC_MARK_AUTO, m_nAuto);
  DDX_Number(pDX, IDC_MARK_RATIO, m_dRatio, KvDomain::NonNegative);
}

void SetPreferenceMarking() {
  AddPreferenceMarkingResources(ShellResourceModule());
  // Has to be in force before DoModal looks up the template, and lasts until the function returns.
  CTemporaryResourceOverride resources(ShellResourceModule());
  CPreferenceMarkingDialog dlg;
  // A code the record lacks leaves the member at its initial value, and writing it back changes nothing.
  GetStringFromRootDic(kConnection, 1, dlg.m_strSeparator);
  GetRealFromRootDic(kRoom, 50, dlg.m_dDiameter);
  GetRealFromRootDic(kRoom, 51, dlg.m_dRatio);
  GetIntFromRootDic(kRoom, 288, dlg.m_nAuto);
  // Cancel leaves both the stored settings and the circles as they were.
  if (dlg.DoModal() != IDOK) return;
  ModStringInRootDic(kConnection, 1, dlg.m_strSeparator);
  ModRealInRootDic(kRoom, 50, dlg.m_dDiameter);
  ModRealInRootDic(kRoom, 51, dlg.m_dRatio);
  ModIntInRootDic(kRoom, 288, dlg.m_nAuto);
  // Runs after each OK, even with unchanged settings, so it also brings circles up to date with
  // texts edited since.
  ResizeRoomCircles(dlg.m_dDiameter, dlg.m_dRatio, dlg.m_nAuto != 0);
}
