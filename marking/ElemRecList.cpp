#include "marking/ElemRecList.h"

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/RecordValues.h"
#include "platform/nrx/NcEdOutput.h"

RecListBuilders g_RecListBuilders;

namespace {

const wchar_t* const kMeasureTransformer = L"Измерительный трансформатор тока";

struct KindRow {
  int code;  // KVE_WHAT code tested
  const wchar_t* value;
  RecListBuilder RecListBuilders::*builder;
  bool scheme;  // the common lines of a kind without builder
};

// When two rows match, the later one's builder is called.
const KindRow kKinds[] = {
    {2, L"Соединение", &RecListBuilders::connection, true},
    {2, L"Электроприемник", &RecListBuilders::receiver, true},
    {2, L"Аппарат защиты и управления", &RecListBuilders::commut, true},
    {2, L"Устройство распределения и управления", &RecListBuilders::distribDev, true},
    {2, L"Источник питания", &RecListBuilders::source, true},
    {2, L"Преобразователь", &RecListBuilders::transforme, true},
    {2, L"Схемный элемент", &RecListBuilders::varSchemeElem, true},
    {6, kMeasureTransformer, &RecListBuilders::measureTransf, true},
    {2, L"Монтажное изделие", &RecListBuilders::wiringAccessore, false},
    {2, L"Помещение", &RecListBuilders::room, false},
    {2, L"Кабеленесущее изделие", &RecListBuilders::cabelSupport, false},
    {2, L"Лист", &RecListBuilders::page, false},
    {4, L"NOMOGRAM_LINE", &RecListBuilders::nomogramLine, false},
    {2, L"Точка связи схемы", &RecListBuilders::connectPoint, true},
};

}  // namespace

RecTextNode* MakeElemRecList(NcDbObjectId data, NcDbObjectId format) {
  CString what[7];
  for (int code : {2, 4, 6}) GetElemString(data, L"KVE_WHAT", code, what[code]);
  const KindRow* match = nullptr;
  for (const KindRow& row : kKinds) {
    if (what[row.code] != row.value) continue;
    // A measuring current transformer has its own row.
    if (row.builder == &RecListBuilders::varSchemeElem && what[6] == kMeasureTransformer) continue;
    match = &row;
  }
  if (!match) {
    ncutPrintf(L"\n");
    return nullptr;
  }
  if (RecListBuilder builder = g_RecListBuilders.*(match->builder)) return builder(data, format);
  return match->scheme ? MakeSchemeElemCommonRecList(data, format) : MakeElemCommonRecList(data, format);
}

RecTextNode* MakeElemRecList(const ads_name data, const ads_name format) {
  return MakeElemRecList(IdFromEName(data), IdFromEName(format));
}
