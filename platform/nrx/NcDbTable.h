#pragma once
// The host offers here: the drawing table entity (ACAD_TABLE) with its rows, columns and cell texts.
// Our stand-in: a grid of text cells from its top-left position downward and to the right, one row height
// per row, one column width per column and one text height, each cell with its text, its alignment, its
// text style (kept by name) and its own text height when it has one, its formula, its data and unit types,
// its format string and its content colour; every row has a cell style ("_TITLE", "_HEADER" or "_DATA" by its
// place until one is set). Filed in DXF with the rows, columns, their sizes and each cell's alignment (group
// 170), text style (group 7), text height (group 140) and text (group 1), then its data and unit types (90,
// 94), format (300), content colour (64), formula (302) and own cell style (301); the rows' cell styles (303)
// and the table's format (305) follow; without the anonymous block of its picture (it is drawn by itself). A table another program wrote is saved as it was read while nothing changes it; once
// changed, it keeps its rows, columns, sizes and cells, and the groups this class does not write go as for
// any changed object.

#include <string>
#include <vector>

#include "platform/nrx/NcCmColor.h"
#include "platform/nrx/NcDbObject.h"

namespace NcDb {
// Where a cell's text sits: rows top, middle, bottom; columns left, centre, right.
enum CellAlignment {
  kTopLeft = 1, kTopCenter = 2, kTopRight = 3,
  kMiddleLeft = 4, kMiddleCenter = 5, kMiddleRight = 6,
  kBottomLeft = 7, kBottomCenter = 8, kBottomRight = 9
};
// How a cell's text is read: as stored (also for editing and at full precision, the cells holding texts only),
// its formula for a cell that has one, or without its MText formatting codes.
enum FormatOption {
  kFormatOptionNone = 0, kForEditing = 1, kForExpression = 2, kUseMaximumPrecision = 4, kIgnoreMtextFormat = 8
};
enum RowType { kUnknownRow = 0, kDataRow = 1, kTitleRow = 2, kHeaderRow = 4, kAllRows = kDataRow | kTitleRow | kHeaderRow };
}  // namespace NcDb

namespace NcValue {
// What a cell's value holds and in what unit it is shown; kept and filed, not interpreted.
enum DataType {
  kUnknown = 0, kLong = 1, kDouble = 2, kString = 4, kDate = 8, kPoint = 0x10, k3dPoint = 0x20, kObjectId = 0x40,
  kBuffer = 0x80, kResbuf = 0x100, kGeneral = 0x200
};
enum UnitType { kUnitless = 0, kDistance = 1, kAngle = 2, kArea = 4, kVolume = 8, kCurrency = 0x10, kPercentage = 0x20 };
}  // namespace NcValue

class NcDbTable : public NcDbEntity {
  NCRX_DECLARE_MEMBERS(NcDbTable);

 public:
  NcDbTable() = default;

  std::uint32_t numRows() const { return static_cast<std::uint32_t>(m_rowHeights.size()); }
  std::uint32_t numColumns() const { return static_cast<std::uint32_t>(m_columnWidths.size()); }
  // The stand-in keeps no cell styles: row 0 is the title, row 1 the header, the others data.
  NcDb::RowType rowType(std::uint32_t row) const;
  // Rows of the given height and columns of the given width; cells keep their texts where they stay.
  Nc::ErrorStatus setSize(std::uint32_t rows, std::uint32_t columns, double rowHeight = 8.0, double columnWidth = 30.0);
  // Inserts count rows of the height before row (numRows() appends), with empty texts.
  Nc::ErrorStatus insertRows(std::uint32_t row, double height, std::uint32_t count = 1);
  // Inserts count rows before row with the height and the cell alignments and text styles of row inheritFrom
  // (an index before the insertion), with empty texts.
  Nc::ErrorStatus insertRowsAndInherit(std::uint32_t row, std::uint32_t inheritFrom, std::uint32_t count = 1);
  // Deletes count columns from column on; the cells right of them move left.
  Nc::ErrorStatus deleteColumns(std::uint32_t column, std::uint32_t count = 1);
  double rowHeight(std::uint32_t row) const;
  Nc::ErrorStatus setRowHeight(std::uint32_t row, double height);
  double columnWidth(std::uint32_t column) const;
  Nc::ErrorStatus setColumnWidth(std::uint32_t column, double width);
  // The text of a cell; empty outside the grid.
  std::wstring textString(std::uint32_t row, std::uint32_t column) const;
  // The text read with the option: kIgnoreMtextFormat gives it without formatting codes.
  std::wstring textString(std::uint32_t row, std::uint32_t column, NcDb::FormatOption option) const;
  Nc::ErrorStatus setTextString(std::uint32_t row, std::uint32_t column, const wchar_t* text);
  // Empties a cell's text; its formats stay.
  Nc::ErrorStatus deleteContent(std::uint32_t row, std::uint32_t column);
  // A new cell is middle-left; outside the grid kMiddleLeft is answered.
  NcDb::CellAlignment alignment(std::uint32_t row, std::uint32_t column) const;
  Nc::ErrorStatus setAlignment(std::uint32_t row, std::uint32_t column, NcDb::CellAlignment alignment);
  // The text style of every cell of the rows of the given types (every row is a data row here, the first a
  // title row and the second a header row when the table has them): the style record must open.
  Nc::ErrorStatus setTextStyle(const NcDbObjectId& style, int rowTypes = NcDb::kAllRows);
  // The name of a cell's text style; empty when none was set.
  std::wstring textStyleName(std::uint32_t row, std::uint32_t column) const;
  // The table's text height, which every cell without a height of its own takes.
  double textHeight() const { return m_textHeight; }
  // Sets the table's text height; every cell then takes it.
  Nc::ErrorStatus setTextHeight(double height);
  // A cell's text height (the table's when the cell has none of its own); 0 outside the grid.
  double textHeight(std::uint32_t row, std::uint32_t column) const;
  Nc::ErrorStatus setTextHeight(std::uint32_t row, std::uint32_t column, double height);
  // The text style of one cell by its id (the style record must open); the id of a cell's style, null when
  // it has none or the drawing lacks it.
  Nc::ErrorStatus setTextStyle(std::uint32_t row, std::uint32_t column, const NcDbObjectId& style);
  NcDbObjectId textStyle(std::uint32_t row, std::uint32_t column) const;

  // Column -1 stands for the row: its own cell style; a cell's is its own, else its row's. Empty outside.
  std::wstring cellStyle(int row, int column) const;
  Nc::ErrorStatus setCellStyle(int row, int column, const wchar_t* style);
  // A cell's formula as it was set ("=" and the expression); empty when it has none.
  bool hasFormula(std::uint32_t row, std::uint32_t column) const;
  std::wstring getFormula(std::uint32_t row, std::uint32_t column) const;
  Nc::ErrorStatus setFormula(std::uint32_t row, std::uint32_t column, const wchar_t* formula);
  // The contents of a cell: 1 with a text or a formula, else 0.
  std::uint32_t numContents(std::uint32_t row, std::uint32_t column) const;
  void dataType(std::uint32_t row, std::uint32_t column, NcValue::DataType& type, NcValue::UnitType& unit) const;
  Nc::ErrorStatus setDataType(std::uint32_t row, std::uint32_t column, NcValue::DataType type, NcValue::UnitType unit);
  // A cell's format string; the table's for a cell without one of its own.
  std::wstring format(std::uint32_t row, std::uint32_t column) const;
  Nc::ErrorStatus setFormat(std::uint32_t row, std::uint32_t column, const wchar_t* format);
  // The table's format, which every cell without its own takes.
  Nc::ErrorStatus setFormat(const wchar_t* format);
  // A new cell's contents are by block (index 0).
  NcCmColor contentColor(std::uint32_t row, std::uint32_t column) const;
  Nc::ErrorStatus setContentColor(std::uint32_t row, std::uint32_t column, const NcCmColor& color);

  NcGePoint3d position() const { return m_position; }
  Nc::ErrorStatus setPosition(const NcGePoint3d& p);

  // Draws the grid with each cell's text wrapped at word breaks within the cell's width, a row as high as
  // the lines of its cells need when its own height holds fewer.
  bool worldDraw(NcGiWorldDraw* wd) override;
  Nc::ErrorStatus getGeomExtents(NcDbExtents& ext) const override;
  // The rows' heights as drawn, and a cell's text as its lines.
  std::vector<double> drawnRowHeights() const;
  std::vector<std::wstring> cellLines(std::uint32_t row, std::uint32_t column) const;
  // Moves the position; a scale scales the sizes and the text height.
  Nc::ErrorStatus transformBy(const NcGeMatrix3d& xform) override;
  Nc::ErrorStatus dwgInFields(NcDbDwgFiler* filer) override;
  Nc::ErrorStatus dwgOutFields(NcDbDwgFiler* filer) const override;
  Nc::ErrorStatus dxfInFields(NcDbDxfFiler* filer) override;
  Nc::ErrorStatus dxfOutFields(NcDbDxfFiler* filer) const override;

 private:
  struct Cell {
    std::wstring text;
    NcDb::CellAlignment alignment = NcDb::kMiddleLeft;
    std::wstring style;
    double height = 0;  // 0: the table's text height
    std::wstring formula;
    std::wstring cellStyle;  // empty: the row's
    std::int32_t dataType = NcValue::kString;
    std::int32_t unitType = NcValue::kUnitless;
    std::wstring format;  // empty: the table's
    std::int16_t color = 0;
  };
  bool inGrid(int row, int column) const {
    return row >= 0 && column >= 0 && static_cast<std::uint32_t>(row) < numRows() &&
           static_cast<std::uint32_t>(column) < numColumns();
  }
  std::wstring rowStyle(std::uint32_t row) const;
  Cell& cell(std::uint32_t row, std::uint32_t column) { return m_cells[row * numColumns() + column]; }
  const Cell& cell(std::uint32_t row, std::uint32_t column) const { return m_cells[row * numColumns() + column]; }

  NcGePoint3d m_position;
  std::vector<double> m_rowHeights, m_columnWidths;
  std::vector<Cell> m_cells;  // row by row
  std::vector<std::wstring> m_rowStyles;  // by row; empty: the style of the row's place
  std::wstring m_format;
  double m_textHeight = 2.5;
};
