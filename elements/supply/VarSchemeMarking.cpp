#include "elements/supply/VarSchemeMarking.h"

#include <algorithm>

#include "drawingdata/RecordValues.h"
#include "drawingdata/ShowCode.h"
#include "drawingdata/TextBlockPlace.h"
#include "elements/insertion/ElemMakeRecList.h"
#include "elements/supply/InsertVarSchemeElemDialog.h"
#include "platform/mfc/DataExchange.h"

void CVarSchemeMarkingCompDialog::SetCaptions(CString (&names)[kMarkingOrderSize], const CString& interfaceCode) {
  const bool socket = VarSchemeKindOf(interfaceCode) == VarSchemeKind::Roset;
  // A null caption leaves the base's.
  const struct {
    int number;
    const wchar_t* other;
    const wchar_t* socket;
  } captions[] = {{1, L"Позиция", L"Позиция"},
                  {2, L"Вид", L"Вид"},
                  {3, L"Класс", L"Класс"},
                  {4, L"Серия", nullptr},
                  {5, L"Марка", L"Марка"},
                  {7, L"Габариты", nullptr},
                  {9, L"Количество", L"Количество"},
                  {11, L"Степень защиты оболочки (IP)", L"Степень защиты оболочки (IP)"},
                  {13, L"Взрывозащита", nullptr},
                  {14, L"Назначение", L"Назначение"},
                  {15, L"Размещение", L"Размещение"},
                  {16, L"Помещение", L"Помещение"},
                  {18, nullptr, L"Высота установки"},
                  {20, L"Установленная мощность", L"Установленная мощность"},
                  {22, L"Полюса", L"Полюса"},
                  {23, L"Номинальный ток", L"Номинальный ток"},
                  {24, L"Номинальное напряжение", L"Номинальное напряжение"},
                  {25, L"Отклонения от Uном", L"Отклонения от Uном"},
                  {26, L"Потери напряжения", nullptr},
                  {28, L"Расчётный ток", L"Расчётный ток"},
                  {29, L"Токи КЗ", L"Токи КЗ"},
                  {31, L"Расчётная мощность", L"Расчётная мощность"}};
  for (const auto& c : captions)
    if (const wchar_t* text = socket ? c.socket : c.other) names[c.number] = text;
}

BOOL CVarSchemeMarkingCompDialog::OnInitDialog() {
  SetCaptions(m_PropNames, m_sInterfaceCode);
  MakePropRows();
  return CSchemeElemMarkingCompDialog::OnInitDialog();
}

CMeasureTransformerMarkingCompDialog::CMeasureTransformerMarkingCompDialog(CWnd* pParent)
    : CSchemeElemMarkingCompDialog(IDD_MARKING_COMP, pParent) {
  AddSlot(&Number35, &Block35, Id35, nullptr);
  AddSlot(&Number36, &Block36, Id36, nullptr);
}

void CMeasureTransformerMarkingCompDialog::SetTriples(const CMeasureTransformerDopMarkingData& from) {
  static_cast<CMeasureTransformerDopMarkingData&>(*this) = from;
}

void CMeasureTransformerMarkingCompDialog::GetTriples(CMeasureTransformerDopMarkingData& to) const {
  to.Number35 = Number35;
  to.Block35 = Block35;
  to.Number36 = Number36;
  to.Block36 = Block36;
}

BOOL CMeasureTransformerMarkingCompDialog::OnInitDialog() {
  CVarSchemeMarkingCompDialog::SetCaptions(m_PropNames, CString());
  m_PropNames[18].Empty();
  m_PropNames[21] = L"Расчётный коэффициент мощности";
  m_PropNames[Id35] = kMeasureClassesCaption;
  m_PropNames[Id36] = kProtectClassesCaption;
  MakePropRows();
  return CSchemeElemMarkingCompDialog::OnInitDialog();
}

void CMeasureTransformerMarkingCompDialog::OnSwitchOffAll() {
  Number35 = Number36 = 0;
  CSchemeElemMarkingCompDialog::OnSwitchOffAll();
}

void CMeasureTransfSpecMarkingDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  if (!m_pOwner) return;
  const int show[4] = {44042, 44043, 44044, 44045};
  const int caption[4] = {1861, 1862, 1863, 1866};
  for (int i = 0; i < 4; ++i) {
    if (GetDlgItem(show[i])) DDX_Check(pDX, show[i], m_pOwner->m_bSpecShow[i]);
    if (GetDlgItem(caption[i])) DDX_Check(pDX, caption[i], m_pOwner->m_bSpecCaption[i]);
  }
}

namespace {

CString WindingClasses(NcDbObjectId elem, NcDbObjectId label, int place, const wchar_t* caption, int countCode,
                       const wchar_t* recFormat, int max, int& block) {
  int code = 0;
  GetRecBlockAndNum(label, L"KVE_DRAW2", place, block, code);
  bool withCaption = false, unit = false;
  SplitShowCode(code, withCaption, unit);
  if (code <= 0) return CString();
  int count = 0;
  GetIntFromExtDic(elem, L"KVE_CONSTRUCTION", countCode, count);
  CString list;
  for (int i = 0; i < std::clamp(count, 0, max); ++i) {
    CString rec, pres;
    rec.Format(recFormat, i + 1);
    GetElemString(elem, rec, 1, pres);
    list += pres + L",";
  }
  if (!list.IsEmpty()) list.Truncate(list.GetLength() - 1);
  CString text;
  text.Format(L"%s%s%s", withCaption ? caption : L"", list.GetString(), L"");
  return text;
}

}  // namespace

MeasureTransfRecTexts MakeMeasureTransfRecTexts(NcDbObjectId elem, NcDbObjectId label) {
  MeasureTransfRecTexts t;
  if (label.isNull()) label = elem;
  t.measure = WindingClasses(elem, label, 176, L"Кл.т.ОИ=", 61, L"KVE_MEASURE_WIRE%d", 5, t.measureBlock);
  t.protect = WindingClasses(elem, label, 175, L"Кл.т.ОЗ=", 62, L"KVE_PROTECT_WIRE%d", 3, t.protectBlock);
  return t;
}

RecTextNode* MakeMeasureTransfRecList(NcDbObjectId data, NcDbObjectId format) {
  CSchemeElemMakeRecList list;
  list.MakeSchemeElemRecs(data, format);
  const MeasureTransfRecTexts t = MakeMeasureTransfRecTexts(data, format);
  if (!t.measure.IsEmpty()) list.PutText(t.measureBlock, 35, t.measure);
  if (!t.protect.IsEmpty()) list.PutText(t.protectBlock, 36, t.protect);
  return list.BuildRecTextList(format);
}
