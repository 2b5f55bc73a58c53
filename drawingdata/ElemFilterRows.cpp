#include "drawingdata/ElemFilterRows.h"

#include <cwchar>

#include "drawingdata/RecordValues.h"
#include "drawingdata/TextSplitting.h"

namespace {

bool RowInUse(const ElemFilterTable& table, int row) { return table[row][1] != L"-"; }

}  // namespace

ElemFilterColumn::ElemFilterColumn(const wchar_t* column) {
  if (!column || !*column) return;
  all = false;
  negate = column[0] == L'-';
  resbuf* list = SplitString(column + (negate ? 1 : 0), L',');
  for (const resbuf* rb = list; rb; rb = rb->rbnext) items.emplace_back(rb->resval.rstring);
  ncutRelRb(list);
}

bool ElemFilterColumn::Matches(const wchar_t* value) const {
  if (all) return true;
  bool found = false;
  for (const std::wstring& item : items)
    // Most items differ from the value at its first letter.
    if (item.c_str()[0] == value[0] && std::wcscmp(item.c_str(), value) == 0) {
      found = true;
      break;
    }
  return found != negate;
}

void ReadComparedValues(const CRecordRead& record, CString (&values)[6]) { record.GetStrings(kComparedCodes, values); }

CElemFilterRows::CElemFilterRows(const ElemFilterTable& table) {
  for (int row = 1; row < 30; ++row) {
    if (!RowInUse(table, row)) continue;
    // Only the columns that name values are kept, each with the place of its value.
    std::vector<std::pair<int, ElemFilterColumn>> columns;
    for (int i = 0; i < 6; ++i) {
      ElemFilterColumn rule(table[row][kComparedCodes[i]]);
      if (!rule.all) columns.emplace_back(i, std::move(rule));
    }
    m_rows.push_back(std::move(columns));
  }
}

int CElemFilterRows::Matching(const CRecordRead& record) const {
  if (m_rows.empty()) return 0;
  CString values[6];
  ReadComparedValues(record, values);
  return Matching(values);
}

LabelModeTake TakeInMode(int mode, bool label) {
  if ((mode == 0 && label) || (mode == 2 && !label)) return LabelModeTake::None;
  if (mode == 1 && label) return LabelModeTake::LabelledElement;
  return LabelModeTake::Entity;
}

bool MatchFilterValue(const wchar_t* value, const wchar_t* cell) {
  return ElemFilterColumn(cell).Matches(value ? value : L"");
}

ElemFilterTable MakeElemFilterTable(const ElemFilterTexts& texts) {
  ElemFilterTable table;
  const wchar_t* row1[] = {texts.purpose, texts.group, texts.role, texts.kind, texts.cls, texts.code7, texts.code8};
  const int columns[] = {1, 2, 3, 4, 6, 7, 8};
  for (int i = 0; i < 7; ++i)
    if (row1[i]) table[1][columns[i]] = row1[i];
  for (int row = 2; row < 30; ++row) table[row][1] = L"-";
  return table;
}
