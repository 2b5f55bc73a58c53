#include "elements/receivers/ReceiverRecList.h"

#include "drawingdata/ShowCode.h"
#include "drawingdata/UnsetValue.h"
#include "elements/receivers/InsertReceiverDialog.h"
#include "shell/NumberTexts.h"

namespace {

// A demand coefficient that is not given prints nothing between its separators.
CString Coefficient(double value) { return IsSet(value) ? FormatDouble(value, 2) : CString(); }

struct PropCaption {
  int number;
  const wchar_t* caption;
  const wchar_t* unit;
};
constexpr PropCaption kCaptions[] = {
    {35, L"Азим.опт.оси =", L"град"}, {36, L"Накл.опт.оси =", L"град"}, {37, L"Азим.прод.оси =", L"град"},
    {38, L"Кс на Руст=", L""},        {39, L"КПД=", L"%"},              {40, L"Коэф.спроса=", L""},
    {41, L"Коэф.использ.=", L""},    {42, L"Расч.группа=", L""},       {43, L"Расч.подгруппа=", L""},
};

CString PropValue(const CInsertReceiverDialog& d, int number) {
  switch (number) {
    case 35: return FormatDouble(d.m_dAzimuth, 2);
    case 36: return FormatDouble(d.m_dTilt, 2);
    case 37: return FormatDouble(d.m_dLongAzimuth, 2);
    case 38: return FormatDouble(d.m_dKsInstalled, 2);
    case 39: return FormatDouble(d.m_dEfficiency, 2);
    case 40:
      return Coefficient(d.m_dKsGroup) + L"/" + Coefficient(d.m_dKsDistrib) + L"/" + Coefficient(d.m_dKsInput) +
             L"/" + Coefficient(d.m_dKsSubstation);
    case 41: return FormatDouble(d.m_dKi, 2);
    case 42: return d.m_sCalcGroup;
    case 43: return d.m_sCalcSubgroup;
    default: return CString();
  }
}

}  // namespace

CString MakeReceiverPropText(const CInsertReceiverDialog& data, int number, int showCode) {
  bool caption = false, unit = false;
  SplitShowCode(showCode, caption, unit);
  if (showCode != 1) return CString();
  for (const PropCaption& p : kCaptions) {
    if (p.number != number) continue;
    CString text = caption ? CString(p.caption) : CString();
    text += PropValue(data, number);
    if (unit) text += p.unit;
    return text;
  }
  return CString();
}

RecTextNode* MakeReceiverRecList(NcDbObjectId elem, NcDbObjectId source) {
  if (source.isNull()) source = elem;
  CSchemeElemMakeRecList list;
  list.MakeSchemeElemRecs(elem, source);
  CInsertReceiverDialog data;
  data.ReadElemData(elem, source, true);
  // The power factor is the receiver's own (the code its dialog stores), never a calculated one.
  if (const MarkingIntItem* item = list.CSchemeElemMarkingData::IntItem(21)) {
    int variant = item->m_nVariant;
    bool caption = false, unit = false;
    SplitShowCode(variant, caption, unit);
    if (variant > 0) {
      CString text = caption ? CString(L"cos=") : CString();
      text += FormatDouble(data.CosFi, 2);
      list.PutText(item->m_nBlock, 21, text);
    }
  }
  // Every one of the nine texts goes in, empty ones included: a hidden property clears its place.
  for (const auto& entry : data.ReceiverMarking) {
    const int number = entry[CReceiverDopMarkingData::kNumber];
    list.PutText(entry[CReceiverDopMarkingData::kBlock], number,
                 MakeReceiverPropText(data, number, entry[CReceiverDopMarkingData::kCode]));
  }
  return list.BuildRecTextList(source);
}
