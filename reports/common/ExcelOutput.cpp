#include "reports/common/ExcelOutput.h"

#include <algorithm>
#include <cstdint>
#include <cwctype>
#include <vector>

#include "drawingdata/TextSplitting.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcEdOutput.h"
#include "reports/common/DocClassSet.h"
#include "reports/common/StampFill.h"
#include "shell/Globals.h"
#include "shell/NumberTexts.h"
#include "shell/NumberTextsInPlace.h"
#include "shell/UgoPreview.h"

namespace {

CString Address(const CString& column, int row) {
  CString text;
  text.Format(L"%s%d", column.GetString(), row);
  return text;
}

// The same address as a value, written in room on the stack: the writers give one for every cell they write.
COleVariant AddressValue(const CString& column, int row) {
  constexpr int kRoom = 64, kDigits = 12;
  const int letters = column.GetLength();
  if (row < 0 || letters > kRoom - kDigits - 1) return COleVariant(Address(column, row));
  wchar_t room[kRoom];
  std::copy_n(column.GetString(), letters, room);
  wchar_t digits[kDigits];
  wchar_t* const end = digits + kDigits;
  const wchar_t* first = number_texts::DigitsBefore(end, static_cast<std::uint64_t>(row));
  wchar_t* const last = std::copy(first, static_cast<const wchar_t*>(end), room + letters);
  *last = L'\0';
  return COleVariant(room);
}

// The column's number (A 1, Z 26, AA 27), 0 for a text that is not letters alone.
int ColumnNumber(const CString& letters) {
  int n = 0;
  for (int i = 0; i < letters.GetLength(); ++i) {
    const wchar_t c = letters[i];
    if (c >= L'A' && c <= L'Z') n = n * 26 + (c - L'A' + 1);
    else if (c >= L'a' && c <= L'z') n = n * 26 + (c - L'a' + 1);
    else return 0;
    if (n > 1 << 20) return 0;
  }
  return n;
}

bool ColumnTextFits(const CDocClassSet& row, const CString& letters) {
  if (letters.GetLength() <= ExcelStampColumns::kMaxLetters) return true;
  CString text;
  text.Format(L"В классе документов \"%s\" у шаблона \"%s\" обозначение столбца \"%s\" длиннее %d символов",
              row.m_ClassName.GetString(), row.m_DocName.GetString(), letters.GetString(),
              ExcelStampColumns::kMaxLetters);
  AfxMessageBox(text, MB_OK);
  return false;
}

// The title block of a following page at its last row, then its sheet number two rows above.
void NumberFollowingPage(CWorksheet& sheet, const ExcelPageState& state, const ExcelStampColumns& stamps) {
  if (!stamps.HasTitleBlock()) return;
  if (stamps.slot[0] == L"3") FillExcelNextStampF3(sheet, stamps, state.endL2);
  else if (stamps.slot[0] == L"5") FillExcelNextStampF5(sheet, stamps, state.endL2);
  SetExcelCell(FormatInt(state.nPage), stamps.slot[11], state.endL2 - 2, sheet);
}

// The column's number from its letters ("A" 1, "Z" 26, "AA" 27); 0 for none.
// Whether the data rows of the current following page hold no text and no number.
bool DataRowsEmpty(const ExcelPageState& state, const CString& startColumn, const CString& endColumn,
                   CWorksheet& sheet) {
  const int columns = ColumnNumber(endColumn) - ColumnNumber(startColumn) + 1;
  CRange area(sheet.get_Range(COleVariant(Address(startColumn, state.startL2num)),
                              COleVariant(Address(endColumn, state.endL2num))));
  if (!area.m_lpDispatch || columns <= 0) return false;
  for (int r = 1; r <= state.endL2num - state.startL2num + 1; ++r)
    for (int c = 1; c <= columns; ++c) {
      CRange cell(area.get_Item(COleVariant(static_cast<long>(r)), COleVariant(static_cast<long>(c))));
      if (!cell.m_lpDispatch) continue;
      VARIANT v = cell.get_Value2();
      const bool empty = v.vt == VT_EMPTY || (v.vt == VT_BSTR && (!v.bstrVal || !*v.bstrVal));
      VariantClear(&v);
      if (!empty) return false;
    }
  return true;
}

// The page ends before a row whose lines would run past its last data row, unless the row stands at the top of
// its page or would not fit on a following page either.
void KeepLinesOnPage(int lines, int startL1num, int endL1num, ExcelPageState& state, const ExcelStampColumns& stamps,
                     const CString& startColumn, const CString& endColumn, CWorksheet& sheet) {
  const int first = state.bFirstPage ? startL1num : state.startL2num;
  const int last = state.bFirstPage ? endL1num : state.endL2num;
  if (lines <= 1 || state.nRow <= first || state.nRow + lines - 1 <= last ||
      lines > state.endL2num - state.startL2num + 1)
    return;
  state.nRow = last + 1;
  CheckExcelPageBreak(sheet, state, endL1num, stamps, startColumn, endColumn);
}

}  // namespace

bool CheckDocClassColumns(const CDocClassSet& row) {
  for (const CString& c : row.m_DocColumn)
    if (!ColumnTextFits(row, c)) return false;
  for (const CString& c : row.m_MainRecColumn)
    if (!ColumnTextFits(row, c)) return false;
  return ColumnTextFits(row, row.m_DocStartColumn) && ColumnTextFits(row, row.m_DocEndColumn);
}

bool FillExcelStampColumns(const CDocClassSet& row, ExcelStampColumns& columns) {
  if (!CheckDocClassColumns(row)) return false;
  columns.slot[0] = row.m_MainRecFormat == 3 ? L"3" : row.m_MainRecFormat == 5 ? L"5" : L"";
  for (int i = 1; i < ExcelStampColumns::kSlots; ++i) columns.slot[i] = row.m_MainRecColumn[i - 1];
  return true;
}

void StartExcelPages(const CDocClassSet& row, ExcelPageState& state) {
  state = ExcelPageState();
  state.nRow = row.m_startL1num;
  state.startL2 = row.m_startL2;
  state.endL2 = row.m_endL2;
  state.startL2num = row.m_startL2num;
  state.endL2num = row.m_endL2num;
}

int OpenDocTemplate(const CString& templateName, CApplication& app, CWorkbooks& books, CWorkbook& book,
                    CWorksheets& sheets, CWorksheet& sheet) {
  CString path;
  path.Format(L"%s\\%s", g_strDocTemplPath.GetString(), templateName.GetString());
  if (!DrawingFileExists(path)) {
    CString text;
    text.Format(L"Файл шаблона \"%s\" отсутствует", path.GetString());
    ncedAlert(text);
    return 0;
  }
  if (!app.m_lpDispatch && !app.CreateDispatch(L"Excel.Application")) {
    AfxMessageBox(L"OpenDocTemplate: Ошибки при запуске Excel", MB_OK);
    return 0;
  }
  app.put_Visible(TRUE);
  app.put_UserControl(TRUE);
  books = app.get_Workbooks();
  if (!books.m_lpDispatch) {
    AfxMessageBox(L"OpenDocTemplate: Ошибки при запуске Excel", MB_OK);
    return 0;
  }
  book = books.Add(COleVariant(path));
  if (!book.m_lpDispatch) return 0;
  sheets = book.get_Worksheets();
  if (!sheets.m_lpDispatch) return 0;
  sheet = sheets.get_Item(COleVariant(1L));
  return sheet.m_lpDispatch ? 1 : 0;
}

int OpenDocTemplate(const CString& templateName, ExcelDocument& doc) {
  return OpenDocTemplate(templateName, doc.app, doc.books, doc.book, doc.sheets, doc.sheet);
}

int SetExcelCell(const CString& text, const CString& column, int row, CWorksheet& sheet) {
  const COleVariant cell(AddressValue(column, row));
  CRange range(sheet.get_Range(cell, cell));
  if (range.m_lpDispatch) range.put_Value2(COleVariant(text));
  return 1;
}

void SetExcelRowCells(std::span<const ExcelRowCell> cells, int row, CWorksheet& sheet) {
  for (std::size_t from = 0; from < cells.size();) {
    const int first = ColumnNumber(cells[from].column);
    std::size_t to = from + 1;
    while (first > 0 && to < cells.size() && ColumnNumber(cells[to].column) == first + static_cast<int>(to - from)) ++to;
    if (to - from == 1) {
      SetExcelCell(cells[from].text, cells[from].column, row, sheet);
    } else {
      COleSafeArray values;
      DWORD count = static_cast<DWORD>(to - from);
      values.Create(VT_VARIANT, 1, &count);
      VARIANT* items = nullptr;
      values.AccessData(reinterpret_cast<void**>(&items));
      for (std::size_t k = from; k < to; ++k) {
        items[k - from].vt = VT_BSTR;
        items[k - from].bstrVal = SysAllocString(cells[k].text.GetString());
      }
      values.UnaccessData();
      CRange range(sheet.get_Range(AddressValue(cells[from].column, row), AddressValue(cells[to - 1].column, row)));
      if (range.m_lpDispatch) range.put_Value2(values);
    }
    from = to;
  }
}

void WriteExcelColumnText(const CString& text, const CDocClassSet& row, int n, const CString& column,
                          ExcelPageState& state, int endL1num, const ExcelStampColumns& stamps,
                          const CString& startColumn, const CString& endColumn, CWorksheet& sheet) {
  const std::vector<CString> lines = ExcelColumnLines(text, row, n);
  KeepLinesOnPage(static_cast<int>(lines.size()), row.m_startL1num, endL1num, state, stamps, startColumn, endColumn,
                  sheet);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) {
      ++state.nRow;
      CheckExcelPageBreak(sheet, state, endL1num, stamps, startColumn, endColumn);
    }
    SetExcelCell(lines[i], column, state.nRow, sheet);
  }
}

std::vector<CString> ExcelColumnLines(const CString& text, const CDocClassSet& row, int n) {
  // Columns above 14 are never wrapped, whatever width the class gives them.
  if (n < 1 || n > 14 || row.IsCharCountNull(n)) return {text};
  std::vector<CString> lines;
  for (const std::wstring& piece : kv::SplitStringPieces(text.GetString(), row.CharCount(n), L' ', 0))
    lines.emplace_back(piece.c_str());
  return lines;
}

void EndExcelPages(ExcelPageState& state, const CString& startColumn, const CString& endColumn, CWorksheet& sheet) {
  if (state.startL2 <= 0 || state.endL2 < state.startL2) return;
  // A page reached by the last rows' breaks alone holds no row: it goes like the unused one.
  if (!state.bFirstPage && !DataRowsEmpty(state, startColumn, endColumn, sheet)) return;
  // The rows below the current following page hold nothing: copied over that page, they leave it empty.
  const int h = state.endL2 - state.startL2 + 1;
  CopyExcelRange(L"A", state.endL2 + 1, endColumn, state.endL2 + h, L"A", state.startL2, sheet);
  if (state.bFirstPage) return;
  --state.nPage;
  state.bFirstPage = state.nPage == 1;
}

void KeepExcelLinesOnPage(int lines, const CDocClassSet& row, ExcelPageState& state, const ExcelStampColumns& stamps,
                          CWorksheet& sheet) {
  KeepLinesOnPage(lines, row.m_startL1num, row.m_endL1num, state, stamps, row.m_DocStartColumn, row.m_DocEndColumn,
                  sheet);
}

void CheckExcelPageBreak(CWorksheet& sheet, ExcelPageState& state, int endL1num, const ExcelStampColumns& stamps,
                         const CString& startColumn, const CString& endColumn) {
  const int h = state.endL2 - state.startL2 + 1;
  if (state.bFirstPage) state.nPage = 1;
  if (state.bFirstPage && state.nRow > endL1num) {
    state.nRow = state.startL2num;
    state.nPage = 2;
    state.bFirstPage = false;
    NumberFollowingPage(sheet, state, stamps);
    return;
  }
  if (state.bFirstPage || state.nRow <= state.endL2num) return;
  ++state.nPage;
  CopyExcelRange(L"A", state.startL2, endColumn, state.endL2, L"A", state.startL2 + h, sheet);
  ClearExcelRange(startColumn, state.startL2num + h, endColumn, state.endL2num + h, sheet);
  state.startL2num += h;
  state.endL2num += h;
  state.startL2 += h;
  state.endL2 += h;
  state.nRow = state.startL2num;
  NumberFollowingPage(sheet, state, stamps);
}

int CopyExcelRange(const CString& column1, int row1, const CString& column2, int row2, const CString& toColumn,
                   int toRow, CWorksheet& sheet) {
  CRange source(sheet.get_Range(COleVariant(Address(column1, row1)), COleVariant(Address(column2, row2))));
  const COleVariant to(Address(toColumn, toRow));
  CRange destination(sheet.get_Range(to, to));
  if (!source.m_lpDispatch || !destination.m_lpDispatch) return 0;
  VARIANT to_;
  VariantInit(&to_);
  to_.vt = VT_DISPATCH;
  to_.pdispVal = destination.m_lpDispatch;
  VARIANT result = source.Copy(to_);
  VariantClear(&result);
  return 1;
}

int ClearExcelRange(const CString& column1, int row1, const CString& column2, int row2, CWorksheet& sheet) {
  CRange range(sheet.get_Range(COleVariant(Address(column1, row1)), COleVariant(Address(column2, row2))));
  if (!range.m_lpDispatch) return 0;
  VARIANT result = range.ClearContents();
  VariantClear(&result);
  return 1;
}

void TellExcelError(COleDispatchException* e) {
  CString text;
  text.Format(L"Ошибки при выводе данных в Excel: %s. Вывод прерван, выведенное осталось в книге",
              e->m_strDescription.GetString());
  e->Delete();
  AfxMessageBox(text, MB_OK);
}
