#pragma once
// Report workbooks: a new workbook from a template of the document templates folder, texts written into
// cells by column letters and row numbers, a text wrapped down one column, and the page model. The template
// holds a first page and one following page below it; when the current row runs past the last data row of a
// page, the next page is laid out (the template's own second page, then a copy of the page above with its
// data cleared), its title block filled and its sheet number written.

#include <span>
#include <vector>

#include "platform/excel/Excel.h"
#include "platform/mfc/String.h"

class CDocClassSet;

// The title-block column table: slot 0 the form ("3", "5" or empty), slots 1 to 11 MainRecColumn1 to 11. An
// empty slot 1: the document has no title block, so no stamp and no sheet number is written.
struct ExcelStampColumns {
  static constexpr int kSlots = 12;
  static constexpr int kMaxLetters = 9;
  CString slot[kSlots];
  bool HasTitleBlock() const { return !slot[1].IsEmpty(); }
};

// The page state of one report: the first-page flag, the current row, the page number and the rows of the
// current following page (first row, last row, first and last data row).
struct ExcelPageState {
  bool bFirstPage = true;
  int nRow = 0;
  int nPage = 1;
  int startL2 = 0, endL2 = 0, startL2num = 0, endL2num = 0;
};

// The five references of a report's workbook; the workbook stays open for the user when they go.
struct ExcelDocument {
  CApplication app;
  CWorkbooks books;
  CWorkbook book;
  CWorksheets sheets;
  CWorksheet sheet;
};

// Checks every column letter text of the class row (document columns, data area and title-block columns):
// one longer than 9 characters is refused with a message naming the class, the template and the text.
bool CheckDocClassColumns(const CDocClassSet& row);
// The title-block column table of the class row (its letters checked as above); false after the message.
bool FillExcelStampColumns(const CDocClassSet& row, ExcelStampColumns& columns);
// The page state at the first data row of the first page.
void StartExcelPages(const CDocClassSet& row, ExcelPageState& state);

// 1 with the first worksheet of a new workbook made from the template ready; 0 after the message of the case.
int OpenDocTemplate(const CString& templateName, CApplication& app, CWorkbooks& books, CWorkbook& book,
                    CWorksheets& sheets, CWorksheet& sheet);
int OpenDocTemplate(const CString& templateName, ExcelDocument& doc);
// Writes the text into the cell; 1.
int SetExcelCell(const CString& text, const CString& column, int row, CWorksheet& sheet);
// One cell of a row written by SetExcelRowCells.
struct ExcelRowCell {
  const CString& text;
  const CString& column;
};
// Writes the cells into the row, in their order, as SetExcelCell writes each: cells whose columns follow each
// other (B, C, D) are given as one range and one array of their texts.
void SetExcelRowCells(std::span<const ExcelRowCell> cells, int row, CWorksheet& sheet);
// Writes the text at the current row of document column n, wrapped onto following rows when the class gives
// columns 1 to 14 a width, its lines kept on one page as KeepExcelLinesOnPage keeps them; the row is left on
// the last line written.
void WriteExcelColumnText(const CString& text, const CDocClassSet& row, int n, const CString& column,
                          ExcelPageState& state, int endL1num, const ExcelStampColumns& stamps,
                          const CString& startColumn, const CString& endColumn, CWorksheet& sheet);
// The lines WriteExcelColumnText writes the text in, one row after another: the text alone when the column is
// not wrapped.
std::vector<CString> ExcelColumnLines(const CString& text, const CDocClassSet& row, int n);
// Keeps a row of the given count of lines on one page: when its lines, from the current row on, run past the
// last data row of the page, the page ends before them. A row at the top of its page, or taller than the data
// rows of a following page, begins where it is.
void KeepExcelLinesOnPage(int lines, const CDocClassSet& row, ExcelPageState& state, const ExcelStampColumns& stamps,
                          CWorksheet& sheet);
// Lays out the next page when the current row has passed the last data row of the current page.
void CheckExcelPageBreak(CWorksheet& sheet, ExcelPageState& state, int endL1num, const ExcelStampColumns& stamps,
                         const CString& startColumn, const CString& endColumn);
// The end of a report's pages: a following page that holds no row (the template's second page when the rows
// all stood on the first, or a page the last rows' breaks reached alone) is emptied of its texts, frames and
// merges and no longer counted, so that neither the workbook nor its print holds a page without rows.
void EndExcelPages(ExcelPageState& state, const CString& startColumn, const CString& endColumn, CWorksheet& sheet);
// Copies a block with its formats; 1, or 0 when a range cannot be had.
int CopyExcelRange(const CString& column1, int row1, const CString& column2, int row2, const CString& toColumn,
                   int toRow, CWorksheet& sheet);
// Empties a block, keeping its formats; 1, or 0 when the range cannot be had.
int ClearExcelRange(const CString& column1, int row1, const CString& column2, int row2, CWorksheet& sheet);

// Runs the output; an error the workbook program raises is told ("Ошибки при выводе данных в Excel: …") and
// the output stops there, what was written staying in the workbook. False after such an error.
template <typename Output>
bool RunExcelOutput(Output&& output);
void TellExcelError(COleDispatchException* e);

template <typename Output>
bool RunExcelOutput(Output&& output) {
  try {
    output();
    return true;
  } catch (COleDispatchException* e) {
    TellExcelError(e);
    return false;
  }
}
