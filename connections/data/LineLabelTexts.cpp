#include "connections/data/LineLabelTexts.h"

#include <iterator>
#include <string>

#include "connections/data/ConnectionDataServices.h"
#include "connections/data/ConnectionLayingCondition.h"
#include "connections/data/LepConstructionText.h"
#include "connections/object/ZT_Connect.h"
#include "drawingdata/ElemRecordSet.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/ShowCode.h"
#include "drawingdata/UnsetValue.h"
#include "shell/NumberTexts.h"

std::vector<CString> GetLepHeights(NcDbObjectId elem) {
  std::vector<CString> heights;
  {
    NcDbObjectPointer<ZT_Connect> conn(elem, NcDb::kForRead);
    if (conn.openStatus() == Nc::eOk) {
      std::vector<std::wstring> list;
      GetConnectHeightList(conn.object(), list);
      for (const std::wstring& h : list) heights.emplace_back(h.c_str());
      return heights;
    }
  }
  double height = 0.0;
  GetElemReal(elem, L"KVE_CONDITION", 39, height);
  heights.push_back(FormatDouble(height, 2));
  return heights;
}

void GetLepLayingText(NcDbObjectId elem, std::vector<CString>& texts, bool bExpand, int kind) {
  texts.clear();
  if (!elem.isValid()) return;
  CElemRecordSet recs(elem);
  GetLepLayingText(elem, recs, texts, bExpand, kind);
}

void GetLepLayingText(NcDbObjectId elem, CElemRecordSet& recs, std::vector<CString>& texts, bool /*bExpand*/,
                      int kind) {
  texts.clear();
  if (!elem.isValid()) return;
  {
    NcDbObjectPointer<ZT_Connect> conn(elem, NcDb::kForRead);
    if (conn.openStatus() == Nc::eOk) {
      std::vector<std::wstring> list;
      GetConnectLayingList(conn.object(), list, kind);
      for (const std::wstring& t : list) texts.emplace_back(t.c_str());
      return;
    }
  }
  CString conditions[3];
  const CElemRecordSet::Ask asks[] = {{4, &conditions[0]}, {6, &conditions[1]}, {7, &conditions[2]}};
  recs.GetValues(L"KVE_CONDITION", asks, std::size(asks));
  CString text;
  if (kind == 4 || kind == 6 || kind == 7) {
    // The record holds the distinct methods joined "a; b": one text each.
    const CString joined = conditions[kind == 4 ? 0 : kind == 6 ? 1 : 2];
    int start = 0;
    for (int semicolon = joined.Find(L';'); semicolon >= 0; semicolon = joined.Find(L';', start)) {
      CString part = joined.Mid(start, semicolon - start);
      if (part.GetLength() > 0 && part[0] == L' ') part = part.Mid(1);
      texts.push_back(part);
      start = semicolon + 1;
    }
    text = joined.Mid(start);
    if (text.GetLength() > 0 && text[0] == L' ') text = text.Mid(1);
  } else if (kind == 467) {
    text = JoinLayingContainers(conditions[0], conditions[1], conditions[2]);
  }
  texts.push_back(text);
}

CString JoinLepTexts(const std::vector<CString>& items, const wchar_t* separator) {
  CString joined;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i) joined += separator;
    joined += items[i];
  }
  return joined;
}

CString MakeLepLayingPropText(NcDbObjectId data, int displayCode, const std::vector<NcGePoint3d>& points) {
  int variant = displayCode;
  bool caption = false, unit = false;
  SplitShowCode(variant, caption, unit);
  if (variant <= 0) return CString();
  CString text;
  if (variant == 1) {
    std::vector<CString> texts;
    GetLepLayingText(data, texts, true, 467);
    text = JoinLepTexts(texts, L";");
  } else if (!points.empty()) {
    text = GetConnectionDataServices().GetLepLayingTextAtPoint(data, points.front(), 467);
  }
  if (caption && !text.IsEmpty()) text = L"Способ прокладки:" + text;
  return text;
}

CString MakeLepHeightPropText(NcDbObjectId data, int displayCode, double dHeight) {
  int variant = displayCode;
  bool caption = false, unit = false;
  SplitShowCode(variant, caption, unit);
  if (variant <= 0) return CString();
  CString text = variant == 1 || IsUnset(dHeight) ? JoinLepTexts(GetLepHeights(data), L";") : FormatDouble(dHeight, 2);
  if (caption) text = L"H=" + text;
  if (unit) text += L"м";
  return text;
}

CString MakeLepIDopPropText(NcDbObjectId data, int displayCode) {
  int variant = displayCode;
  bool caption = false, unit = false;
  SplitShowCode(variant, caption, unit);
  if (variant <= 0) return CString();
  const wchar_t* captionText = !caption ? L"" : variant == 1 ? L"Iдоп=" : L"Iдоп.xКп=";
  const wchar_t* unitText = unit ? L"А" : L"";
  double current = kUnsetValue, k = 1.0;
  GetElemReal(data, L"KVE_ELECTRICAL_CHAR", 140, current);
  GetElemReal(data, L"KVE_ELECTRICAL_CHAR", 141, k);
  CString text;
  // An unset current is shown like every other unset value, never multiplied into a number.
  if (current < 0.0 || IsUnset(current)) {
    text.Format(L"%s??%s", captionText, unitText);
  } else if (variant == 1) {
    text.Format(L"%s%s%s", captionText, FormatDouble(k * current, 1).GetString(), unitText);
  } else {
    text.Format(L"%s(%sx%s)=%s%s", captionText, FormatDouble(current, 1).GetString(), FormatDouble(k, 5).GetString(),
                FormatDouble(k * current, 1).GetString(), unitText);
  }
  return text;
}

namespace {

CString ConstructionText(NcDbObjectId data, int displayCode, bool bRebuild) {
  int variant = displayCode;
  bool caption = false, unit = false;
  SplitShowCode(variant, caption, unit);
  CString text;
  ads_name name;
  if (variant > 0 && ncdbGetAdsName(name, data) == Nc::eOk) GetLepConstructionText(text, name, false, false, bRebuild);
  return text;
}

}  // namespace

CString MakeLepCompositionPropText(NcDbObjectId data, int displayCode) { return ConstructionText(data, displayCode, true); }

CString MakeLepMarkPropText(NcDbObjectId data, int displayCode) { return ConstructionText(data, displayCode, false); }

CString MakeLepConstructionPropText(NcDbObjectId data, int displayCode) {
  int variant = displayCode;
  bool caption = false, unit = false;
  SplitShowCode(variant, caption, unit);
  CString text;
  if (variant > 0) GetElemString(data, L"KVE_CONSTRUCTION2", 301, text);
  return text;
}

CString MakeLepLoadMomentText(NcDbObjectId data, int displayCode, double dLength) {
  int variant = displayCode;
  bool caption = false, unit = false;
  SplitShowCode(variant, caption, unit);
  if (variant <= 0) return CString();
  double power = 0.0;
  GetElemReal(data, L"KVE_CALC_ELECTRICAL_CHAR", variant == 1 ? 47 : 49, power);
  CString text = caption ? L"М=" : L"";
  text += FormatDouble(power * dLength, GetDecimalCount(power));
  return text;
}
