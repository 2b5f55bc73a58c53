#include "calculations/loads/CheckCommand.h"

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/RecordValues.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/nrx/NcEdSelection.h"
#include "shell/NumberTexts.h"

resbuf* SelectCheckedElems(const wchar_t* prompt, const ElemFilterTexts& filter, const wchar_t* noneText) {
  ncedAlert(prompt);
  ads_name ss = {0, 0};
  if (ncedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) {
    ncedAlert(L"Не выбраны элементы");
    return nullptr;
  }
  std::int32_t length = 0;
  if (ncedSSLength(ss, &length) != RTNORM) {
    ncedAlert(L"Ошибки при возврате количества примитивов в наборе");
    ncedSSFree(ss);
    return nullptr;
  }
  resbuf* list = GetElemList(ncdbHostApplicationServices()->workingDatabase(), ss, false, 0, filter, false, {});
  ncedSSFree(ss);
  if (!list) ncedAlert(noneText);
  return list;
}

CString CheckCellNumber(double value, int decimals) {
  return value > 7777777777.0 ? CString() : FormatDouble(value, decimals);
}

CString LepProjectText(const ads_name lep, const wchar_t* designed) {
  bool project = false, byCalculation = false, group = false;
  GetBoolFromExtDic(lep, L"KVE_CONDITION", 68, project);
  GetBoolFromExtDic(lep, L"KVE_CONDITION", 62, byCalculation);
  GetBoolFromExtDic(lep, L"KVE_CONDITION", 69, group);
  CString text = project ? CString(designed) : CString(L"НЕпроектируемое");
  text += byCalculation ? L",выбор расчётом" : L",НЕвыбор расчётом";
  if (group) text += L",расчётное групповое";
  return text;
}
