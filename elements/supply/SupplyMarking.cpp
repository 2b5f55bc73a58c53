/*
 * Supplies the captions of the source and transformer composition rows and builds the
 * transformer's label. The common scheme-element texts are made first, then the rated-voltage text
 * is replaced by the pair of winding voltages when the display variant asks for it.
 */
#include "elements/supply/SupplyMarking.h"

#include "drawingdata/ElemSideData.h"
#include "drawingdata/ShowCode.h"
#include "elements/insertion/ElemMakeRecList.h"
#include "shell/NumberTexts.h"

CSourceMarkingCompDialog::CSourceMarkingCompDialog(CWnd* pParent)
    : CSchemeElemMarkingCompDialog(IDD_MARKING_COMP, pParent) {
  const struct {
    int number;
    const wchar_t* name;
  } names[] = {{2, L"Вид"},
               {3, L"Класс"},
               {5, L"Марка"},
               {20, L"Установленная мощность"},
               {22, L"Полюса"},
               {31, L"Расчётная мощность"},
               {28, L"Расчётный ток"},
               {kMarkingUnomNumber, L"Номинальное напряжение"},
               {29, L"Токи КЗ"},
               {26, L"Потери напряжения"}};
  for (const auto& n : names) m_PropNames[n.number] = n.name;
}

BOOL CSourceMarkingCompDialog::OnInitDialog() {
  // The rows are built before the base initialises the dialog, from the captions the constructor
  // has set.
  MakePropRows();
  return CSchemeElemMarkingCompDialog::OnInitDialog();
}

bool MakeSourceRecTexts(NcDbObjectId, int, CString&) { return false; }

bool MakeTransformeRecTexts(NcDbObjectId elem, int unomShowCode, CString& unomText) {
  int code = unomShowCode;
  bool caption = false, unit = false;
  // Takes the caption and unit flags out of code, leaving the bare variant for the test below.
  SplitShowCode(code, caption, unit);
  if (code != 1) return false;
  double u1 = 0.0, u2 = 0.0;
  GetRealFromNetRec(elem, 0, 1, 41, u1);
  GetRealFromNetRec(elem, 1, 1, 40, u2);
  // The input voltage alone picks the unit for both sides: 10000 and 400 V are divided by 1000 and
  // give 10 and 0.4, while an input of exactly 1000 stays in volts.
  const bool kilo = u1 > 1000.0;
  const double scale = kilo ? 1000.0 : 1.0;
  unomText.Format(L"%s%s/%s%s", caption ? L"Uном=" : L"", FormatDouble(u1 / scale, 2).GetString(),
                  FormatDouble(u2 / scale, 2).GetString(), unit ? (kilo ? L"кВ" : L"В") : L"");
  return true;
}

RecTextNode* MakeTransformeRecList(NcDbObjectId data, NcDbObjectId format) {
  CSchemeElemMakeRecList list;
  list.MakeSchemeElemRecs(data, format);
  CString text;
  // Must follow MakeSchemeElemRecs, since it overwrites the text that call prepared for property
  // 24.
  if (MakeTransformeRecTexts(data, list.m_RatedVoltageItem.m_nVariant, text)) {
    *list.SchemeText(24) = text;
    list.SetPropRecText(24);
  }
  return list.BuildRecTextList(format);
}
