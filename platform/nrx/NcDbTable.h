#pragma once
// The host offers here: the drawing table entity (ACAD_TABLE) with its rows, columns and cell texts.
// Our stand-in: a grid of text cells from its top-left position downward and to the right, one row height
// per row, one column width per column and one text height, each cell with its text, its alignment, its
// text style (kept by name) and its own text height when it has one; filed in DXF with the rows, columns,
// their sizes and each cell's alignment (group 170), text style (group 7), text height (group 140) and text
// (group 1), without the anonymous block of its picture (it is
// drawn by itself). A table another program wrote is saved as it was read while nothing changes it; once
// changed, it keeps its rows, columns, sizes and cells, and the groups this class does not write go as for
// any changed object.

#include <string>
#include <vector>

#include "platform/nrx/NcDbObject.h"

namespace NcDb {
// Where a cell's text sits: rows top, middle, bottom; columns left, centre, right.
enum CellAlignment {
  kTopLeft = 1, kTopCenter = 2, kTopRight = 3,
  kMiddleLeft = 4, kMiddleCenter = 5, kMiddleRight = 6,
  kBottomLeft = 7, kBottomCenter = 8, kBottomRight = 9
};
// How a cell's text is read: as stored, or without its MText formatting codes.
enum FormatOption { kFormatOptionNone = 0, kIgnoreMtextFormat = 8 };
enum RowType { kUnknownRow = 0, kDataRow = 1, kTitleRow = 2, kHeaderRow = 4, kAllRows = kDataRow | kTitleRow | kHeaderRow };
}  // namespace NcDb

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
  NcGePoint3d position() const { return m_position; }
  Nc::ErrorStatus setPosition(const NcGePoint3d& p);

  bool worldDraw(NcGiWorldDraw* wd) override;
  Nc::ErrorStatus getGeomExtents(NcDbExtents& ext) const override;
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
  };
  Cell& cell(std::uint32_t row, std::uint32_t column) { return m_cells[row * numColumns() + column]; }
  const Cell& cell(std::uint32_t row, std::uint32_t column) const { return m_cells[row * numColumns() + column]; }

  NcGePoint3d m_position;
  std::vector<double> m_rowHeights, m_columnWidths;
  std::vector<Cell> m_cells;  // row by row
  double m_textHeight = 2.5;
};
