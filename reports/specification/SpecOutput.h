#pragma once
// Where the specification's lines go: a workbook from its template, page by page (a wrapped column runs on
// over as many rows as its width needs, every column of a line starting on the line's first row), or a drawing
// table, a line per table row with no wrapping. Columns are the nine columns of the specification (1 to 9).

#include <vector>

#include "platform/excel/Excel.h"
#include "platform/mfc/String.h"
#include "reports/common/ExcelOutput.h"

class CDocClassSet;
class NcDbTable;

// One cell of a line: its column, its text, and whether a workbook wraps it.
struct SpecCell {
  int column;
  CString text;
  bool wrapped = false;
};

class SpecOutput {
 public:
  virtual ~SpecOutput() = default;
  virtual bool IsTable() const = 0;
  // The cells from the current row; the current row is then the lowest row a cell reached.
  virtual void Line(const std::vector<SpecCell>& cells) = 0;
  // A device: its position in column 1, its position text (when not empty) and then its description in column 2,
  // the other cells from the first row (a workbook) or from the description's row (a table).
  virtual void DeviceLine(const SpecCell& position, const CString& positionText, const CString& description,
                          const std::vector<SpecCell>& cells) = 0;
  // The next row; a workbook's page never begins with a row left empty between lines.
  virtual void NextRow() = 0;
  // A section heading in column 2: in a table top left, with the run's text height unless plain.
  virtual void Heading(const CString& text, bool plain) = 0;
  // The rows below the receivers' heading: two more rows and one page check in a workbook, a row in a table.
  virtual void SkipReceiverHeadingRows() = 0;
};

class SpecWorkbookOutput : public SpecOutput {
 public:
  SpecWorkbookOutput(const CDocClassSet& layout, const ExcelStampColumns& stamps, CWorksheet& sheet);
  bool IsTable() const override { return false; }
  void Line(const std::vector<SpecCell>& cells) override;
  void DeviceLine(const SpecCell& position, const CString& positionText, const CString& description,
                  const std::vector<SpecCell>& cells) override;
  void NextRow() override;
  void Heading(const CString& text, bool plain) override;
  void SkipReceiverHeadingRows() override;
  const ExcelPageState& Page() const { return m_page; }
  // The end of the pages: a following page without rows is left out (EndExcelPages).
  void EndPages();

 private:
  struct Column {
    int column;
    std::vector<CString> lines;
  };
  Column Lines(const SpecCell& cell) const;
  void WriteColumns(const std::vector<Column>& columns);
  // The current row is the first data row of its page and nothing has been written in it.
  bool AtFreshPageTop() const;

  const CDocClassSet& m_layout;
  const ExcelStampColumns& m_stamps;
  CWorksheet& m_sheet;
  ExcelPageState m_page;
  bool m_rowWritten = false;  // a line or a heading stands in the current row
};

class SpecTableOutput : public SpecOutput {
 public:
  SpecTableOutput(NcDbTable* table, int row, double textHeight);
  bool IsTable() const override { return true; }
  void Line(const std::vector<SpecCell>& cells) override;
  void DeviceLine(const SpecCell& position, const CString& positionText, const CString& description,
                  const std::vector<SpecCell>& cells) override;
  void NextRow() override;
  void Heading(const CString& text, bool plain) override;
  void SkipReceiverHeadingRows() override { NextRow(); }
  // Every row from index 3 on: positions, units and quantities centred, texts middle left.
  void AlignRows();

 private:
  void Cell(const SpecCell& cell);

  NcDbTable* m_table;
  int m_row;
  double m_textHeight;
};
