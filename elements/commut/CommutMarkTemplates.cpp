#include "elements/commut/CommutMarkTemplates.h"

#include <functional>
#include <initializer_list>
#include <utility>

#include "elements/commut/CommutElemData.h"

namespace {

// The value a placeholder name stands for; bInParentheses when the name was written "(name)".
using Lookup = std::function<bool(const CString& name, bool bInParentheses, CString& value)>;

CString Code(const CString& value) { return GetTextBetween(value, L'(', L')'); }

CString Expand(const CString& strTemplate, const Lookup& lookup) {
  if (strTemplate.Find(L'[') < 0) return strTemplate;
  CString result, name;
  bool copying = true, collecting = false;
  for (int i = 0; i < strTemplate.GetLength(); ++i) {
    const wchar_t c = strTemplate[i];
    if (c == L'[') {
      copying = false;
      collecting = true;
      continue;
    }
    if (c == L']') {
      collecting = false;
      copying = true;
      bool inParentheses = false;
      if (!name.IsEmpty() && name[0] == L'(') {
        inParentheses = true;
        name = name.GetLength() >= 2 ? name.Mid(1, name.GetLength() - 2) : CString();
      }
      CString value;
      if (lookup(name, inParentheses, value)) result += value;
      name.Empty();
      continue;
    }
    if (copying) result += CString(c);
    if (collecting) name += CString(c);
  }
  return result;
}

// A lookup over (placeholder, value) pairs, each value as its code.
Lookup Codes(std::initializer_list<std::pair<const wchar_t*, const CString*>> pairs) {
  std::vector<std::pair<const wchar_t*, const CString*>> table(pairs);
  return [table](const CString& name, bool, CString& value) {
    for (const auto& [placeholder, text] : table) {
      if (name == placeholder) {
        value = Code(*text);
        return true;
      }
    }
    return false;
  };
}

}  // namespace

CString GetTextBetween(const CString& text, wchar_t cFrom, wchar_t cTo) {
  const int from = text.Find(cFrom);
  if (from < 0) return text;
  const int to = text.Find(cTo, from + 1);
  return to < 0 ? text.Mid(from + 1) : text.Mid(from + 1, to - from - 1);
}

CString& ExpandCommutMarkTemplate(const CCommutElemData&, CString& strMark, const CString& strTemplate,
                                  const CString& strSignalDevice, const CString& strClimaExecution) {
  strMark = Expand(strTemplate, Codes({{L"Сигнальное устройство", &strSignalDevice},
                                       {L"Климатическое исполнение", &strClimaExecution}}));
  return strMark;
}

CString& ExpandSwitchMarkTemplate(const CCommutElemData&, CString& strMark, const CString& strTemplate,
                                  const CString& strDrive, const CString& strClimaExecution,
                                  const CString& strDrivePlace, const CString& strConnectConstruct,
                                  const CString& strConnectSide, const CString& strAddContacts,
                                  const CString& strEarthContacts, const CString& strInsProtectDev) {
  strMark = Expand(strTemplate, Codes({{L"Привод механизма переключения", &strDrive},
                                       {L"Климатическое исполнение", &strClimaExecution},
                                       {L"Размещение механизма переключения", &strDrivePlace},
                                       {L"Конструкция контактных выводов", &strConnectConstruct},
                                       {L"Сторона присоединения внешних проводников", &strConnectSide},
                                       {L"Встроенные дополнительные контакты", &strAddContacts},
                                       {L"Заземляющие контакты", &strEarthContacts},
                                       {L"Встроенная защита", &strInsProtectDev}}));
  return strMark;
}

CString& ExpandContactorMarkTemplate(const CCommutElemData&, CString& strMark, const CString& strTemplate,
                                     const CString& strClimaExecution, const CString& strCoilUnom,
                                     const CString& strAddContacts) {
  strMark = Expand(strTemplate, [&](const CString& name, bool inParentheses, CString& value) {
    if (name == L"Климатическое исполнение") {
      value = strClimaExecution;
      return true;
    }
    const CString* text = name == L"Дополнительные контакты" ? &strAddContacts
                          : name == L"Uном катушки"          ? &strCoilUnom
                                                             : nullptr;
    if (!text) return false;
    value = inParentheses ? Code(*text) : *text;
    return true;
  });
  return strMark;
}

void CopySchemeElemSetData(CSchemeElemSet& target, const CSchemeElemSet& source) { target = source; }

void CopyCommutRecord(CCommutCommonSet& target, const CCommutCommonSet& source) {
  CopySchemeElemSetData(target, source);
  static_cast<CCommutCommonDopCatalogData&>(target) = source;
  static_cast<CCommutCommonBaseData&>(target) = source;
}

void CopyBreakerRecord(CCircuitBreakerSet& target, const CCircuitBreakerSet& source) {
  CopyCommutRecord(target, source);
  static_cast<CFullTripCatalogData&>(target) = source;
}

void CopyBreakerRecord(CTripSet& target, const CTripSet& source) {
  CopyCommutRecord(target, source);
  static_cast<CFullTripCatalogData&>(target) = source;
}

void CopyRelayRecord(CRelaySet& target, const CRelaySet& source) {
  CopyCommutRecord(target, source);
  static_cast<CTripCatalogData&>(target) = source;
  static_cast<CLTDTripCatalogData&>(target) = source;
  static_cast<CSTDTripCatalogData&>(target) = source;
}

void CopyVDTRecord(CVDTSet& target, const CVDTSet& source) {
  CopyCommutRecord(target, source);
  static_cast<CTripCatalogData&>(target) = source;
  static_cast<CDifBreakerCatalogData&>(target) = source;
}

void CopyFuseRecord(CFuzelinkSet& target, const CFuzelinkSet& source) {
  CopyCommutRecord(target, source);
  static_cast<CTripCatalogData&>(target) = source;
  static_cast<CLTDTripCatalogData&>(target) = source;
  target.IOffNomList = source.IOffNomList;
  target.RangeAndCategory = source.RangeAndCategory;
}
