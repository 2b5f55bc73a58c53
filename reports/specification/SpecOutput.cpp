#include "reports/specification/SpecOutput.h"

#include <algorithm>
#include <vector>

#include "platform/nrx/NcDbTable.h"
#include "reports/common/DocClassSet.h"
#include "reports/common/ReportTable.h"

// ---- The workbook ------------------------------------------------------------------------------------------

SpecWorkbookOutput::SpecWorkbookOutput(const CDocClassSet& layout, const ExcelStampColumns& stamps, CWorksheet& sheet)
    : m_layout(layout), m_stamps(stamps), m_sheet(sheet) {
  StartExcelPages(layout, m_page);
  // The first page check makes it 1: a document without lines has no sheets.
  m_page.nPage = 0;
}

SpecWorkbookOutput::Column SpecWorkbookOutput::Lines(const SpecCell& cell) const {
  if (!cell.wrapped) return {cell.column, {cell.text}};
  return {cell.column, ExcelColumnLines(cell.text, m_layout, cell.column)};
}

// Row by row, so that a page is laid out once whichever column runs onto it.
void SpecWorkbookOutput::WriteColumns(const std::vector<Column>& columns) {
  std::size_t rows = 0;
  for (const Column& c : columns) rows = std::max(rows, c.lines.size());
  KeepExcelLinesOnPage(static_cast<int>(rows), m_layout, m_page, m_stamps, m_sheet);
  for (std::size_t i = 0; i < rows; ++i) {
    if (i > 0) NextRow();
    m_rowWritten = true;
    std::vector<ExcelRowCell> cells;
    for (const Column& c : columns)
      if (i < c.lines.size() && !c.lines[i].IsEmpty()) cells.push_back({c.lines[i], m_layout.m_DocColumn[c.column - 1]});
    SetExcelRowCells(cells, m_page.nRow, m_sheet);
  }
}

void SpecWorkbookOutput::Line(const std::vector<SpecCell>& cells) {
  std::vector<Column> columns;
  for (const SpecCell& c : cells) columns.push_back(Lines(c));
  WriteColumns(columns);
}

void SpecWorkbookOutput::DeviceLine(const SpecCell& position, const CString& positionText, const CString& description,
                                    const std::vector<SpecCell>& cells) {
  std::vector<Column> columns = {Lines(position), {2, {}}};
  if (!positionText.IsEmpty()) columns[1] = Lines({2, positionText, true});
  for (const CString& l : Lines({2, description, true}).lines) columns[1].lines.push_back(l);
  for (const SpecCell& c : cells) columns.push_back(Lines(c));
  WriteColumns(columns);
}

// A page begins with a line, never with the spacer left after the last line of the page before.
bool SpecWorkbookOutput::AtFreshPageTop() const {
  return !m_rowWritten && m_page.nRow == (m_page.bFirstPage ? m_layout.m_startL1num : m_page.startL2num);
}

void SpecWorkbookOutput::NextRow() {
  if (AtFreshPageTop()) return;
  m_rowWritten = false;
  ++m_page.nRow;
  CheckExcelPageBreak(m_sheet, m_page, m_layout.m_endL1num, m_stamps, m_layout.m_DocStartColumn,
                      m_layout.m_DocEndColumn);
}

void SpecWorkbookOutput::EndPages() {
  EndExcelPages(m_page, m_layout.m_DocStartColumn, m_layout.m_DocEndColumn, m_sheet);
}

void SpecWorkbookOutput::Heading(const CString& text, bool) {
  m_rowWritten = true;
  SetExcelCell(text, m_layout.m_DocColumn[1], m_page.nRow, m_sheet);
}

void SpecWorkbookOutput::SkipReceiverHeadingRows() {
  m_rowWritten = false;
  m_page.nRow += 2;
  CheckExcelPageBreak(m_sheet, m_page, m_layout.m_endL1num, m_stamps, m_layout.m_DocStartColumn,
                      m_layout.m_DocEndColumn);
}

// ---- The drawing table -------------------------------------------------------------------------------------

SpecTableOutput::SpecTableOutput(NcDbTable* table, int row, double textHeight)
    : m_table(table), m_row(row), m_textHeight(textHeight) {}

void SpecTableOutput::Cell(const SpecCell& cell) { SetTableCellText(m_table, m_row, cell.column - 1, cell.text, m_textHeight); }

void SpecTableOutput::Line(const std::vector<SpecCell>& cells) {
  for (const SpecCell& c : cells) Cell(c);
}

void SpecTableOutput::DeviceLine(const SpecCell& position, const CString& positionText, const CString& description,
                                 const std::vector<SpecCell>& cells) {
  Cell(position);
  if (!positionText.IsEmpty()) {
    Cell({2, positionText});
    NextRow();
  }
  Cell({2, description});
  Line(cells);
}

void SpecTableOutput::NextRow() { NextTableRow(m_table, m_row); }

void SpecTableOutput::Heading(const CString& text, bool plain) {
  if (m_row < 0) return;
  const auto r = static_cast<std::uint32_t>(m_row);
  m_table->setAlignment(r, 1, NcDb::kTopLeft);
  if (plain) m_table->setTextString(r, 1, text);
  else SetTableCellText(m_table, m_row, 1, text, m_textHeight);
}

void SpecTableOutput::AlignRows() {
  using NcDb::kMiddleCenter;
  using NcDb::kMiddleLeft;
  static const struct {
    std::uint32_t column;
    NcDb::CellAlignment alignment;
  } kAlignments[] = {{0, kMiddleCenter}, {1, kMiddleLeft},   {2, kMiddleLeft},   {3, kMiddleCenter},
                     {4, kMiddleLeft},   {5, kMiddleCenter}, {6, kMiddleCenter}, {8, kMiddleLeft}};
  for (std::uint32_t r = 3; r < m_table->numRows(); ++r)
    for (const auto& a : kAlignments) m_table->setAlignment(r, a.column, a.alignment);
}
