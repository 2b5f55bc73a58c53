#include "reports/common/StampFill.h"

#include <initializer_list>

#include "drawingdata/RecordValues.h"
#include "drawingdata/UserDictionaries.h"
#include "reports/common/DocClassSet.h"
#include "reports/common/ExcelOutput.h"

namespace {

constexpr int kTitle = 0;  // the document's title in place of a stored value

// Values of one record written down one column: the codes into consecutive rows from bottom - offset.
struct Run {
  int slot;
  const wchar_t* record;
  int offset;
  std::initializer_list<int> codes;
};

const Run kFirstF3[] = {
    {1, L"ШТАМП11", 11, {1, 2, 3, 4}}, {1, L"ШТАМП11", 6, {7, 8, 9}}, {1, L"ШТАМП11", 3, {300, 301, 302}},
    {2, L"ШТАМП11", 11, {303, 304, 305, 306}},
    {3, L"ШТАМП12", 11, {1, 2, 3, 4}}, {3, L"ШТАМП12", 6, {7, 8, 9}}, {3, L"ШТАМП12", 3, {300, 301, 302}},
    {4, L"ШТАМП12", 11, {303, 304, 305, 306}},
    {5, L"ШТАМП13", 11, {1, 2, 3, 4}},
    {6, L"ШТАМП14", 11, {1, 2, 3, 4}}, {6, L"ШТАМП14", 6, {7, 8, 9}}, {6, L"ШТАМП14", 3, {300, 301, 302}},
    {7, L"ШТАМП15", 11, {1}}, {7, L"ШТАМП15", 9, {2}}, {7, L"ШТАМП15", 6, {3}}, {7, L"ШТАМП15", 3, {kTitle}},
    {8, L"ШТАМП15", 5, {7}}, {8, L"ШТАМП15", 3, {8}},
};

const Run kFirstF5[] = {
    {1, L"ШТАМП11", 8, {1, 2}}, {1, L"ШТАМП11", 5, {4, 6, 7, 8, 9}},
    {2, L"ШТАМП11", 8, {300, 301}},
    {3, L"ШТАМП12", 8, {1, 2}}, {3, L"ШТАМП12", 5, {4, 6, 7, 8, 9}},
    {4, L"ШТАМП12", 8, {300, 301}},
    {5, L"ШТАМП13", 8, {1, 2}}, {5, L"ШТАМП13", 5, {4, 6, 7, 8, 9}},
    {6, L"ШТАМП14", 8, {1, 2}}, {6, L"ШТАМП14", 5, {4, 6, 7, 8, 9}},
    {7, L"ШТАМП15", 8, {1}}, {7, L"ШТАМП15", 5, {kTitle}},
    {8, L"ШТАМП15", 4, {4}}, {8, L"ШТАМП15", 3, {6}},
};

const Run kNextF3[] = {
    {1, L"ШТАМП11", 3, {1, 2}}, {2, L"ШТАМП11", 3, {303, 304}}, {3, L"ШТАМП12", 3, {1, 2}},
    {4, L"ШТАМП12", 3, {303, 304}}, {5, L"ШТАМП13", 3, {1, 2}}, {6, L"ШТАМП14", 3, {1, 2}},
    {7, L"ШТАМП15", 3, {1}},
};

const Run kNextF5[] = {
    {1, L"ШТАМП11", 3, {1, 2}}, {2, L"ШТАМП11", 3, {300, 301}}, {3, L"ШТАМП12", 3, {1, 2}},
    {4, L"ШТАМП12", 3, {300, 301}}, {5, L"ШТАМП13", 3, {1, 2}}, {6, L"ШТАМП14", 3, {1, 2}},
    {7, L"ШТАМП15", 3, {1}},
};

template <std::size_t N>
int Fill(const wchar_t* form, const Run (&runs)[N], const CString& title, CWorksheet& sheet,
         const ExcelStampColumns& columns, int bottom) {
  ads_name dict;
  if (GetRootDicEntryEName(form, dict) != 1) return 0;
  for (const Run& run : runs) {
    int row = bottom - run.offset;
    for (int code : run.codes) {
      CString value;
      if (code == kTitle) value = title;
      else GetStringFromDic(dict, run.record, code, value);
      SetExcelCell(value, columns.slot[run.slot], row++, sheet);
    }
  }
  return 1;
}

}  // namespace

int FillExcelStampF3(const CString& title, CWorksheet& sheet, const ExcelStampColumns& columns, int bottom) {
  return Fill(kStampF3, kFirstF3, title, sheet, columns, bottom);
}

int FillExcelStampF5(const CString& title, CWorksheet& sheet, const ExcelStampColumns& columns, int bottom) {
  return Fill(kStampF5, kFirstF5, title, sheet, columns, bottom);
}

int FillExcelNextStampF3(CWorksheet& sheet, const ExcelStampColumns& columns, int bottom) {
  return Fill(kStampF3, kNextF3, CString(), sheet, columns, bottom);
}

int FillExcelNextStampF5(CWorksheet& sheet, const ExcelStampColumns& columns, int bottom) {
  return Fill(kStampF5, kNextF5, CString(), sheet, columns, bottom);
}

void FillFirstPageTitleBlock(const CString& title, const CDocClassSet& layout, const ExcelStampColumns& columns,
                             CWorksheet& sheet) {
  if (!columns.HasTitleBlock()) return;
  if (layout.m_MainRecFormat == 3) FillExcelStampF3(title, sheet, columns, layout.m_endL1);
  else FillExcelStampF5(title, sheet, columns, layout.m_endL1);
  SetExcelCell(L"1", columns.slot[9], layout.m_endL1 - 4, sheet);
}
