/*
 * Keeps a table entity as a grid of cells stored row after row in one vector, beside separate
 * vectors for row heights, row styles and column widths. Methods that change the grid's shape must
 * change these together, since a cell is found by its row times the number of columns plus its
 * column. An empty style or format or a zero text height in a cell means that the row's or the
 * table's value applies. Drawing and extents both start from drawnRowHeights(), which in turn
 * wraps text with cellLines(), so they agree on the table's size. The DWG and DXF writers and
 * readers work in pairs and have to be changed together.
 */
#include "platform/nrx/NcDbTable.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/nrx/MTextCodes.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcGi.h"
#include "platform/nrx/NcGiTextLayout.h"
#include "platform/nrx/NrxInternal.h"

NCDB_BUILTIN_MEMBERS(NcDbTable, NcDbEntity, L"AcDbTable", L"ACAD_TABLE")

Nc::ErrorStatus NcDbTable::setSize(std::uint32_t rows, std::uint32_t columns, double rowHeight, double columnWidth) {
  KV_WRITE_CHECK();
  // The new grid is filled while the members still describe the old one, because a cell's index
  // changes with the column count: going from 3 to 4 columns, cell (1, 2) moves from index 5 to
  // index 6.
  std::vector<Cell> cells(static_cast<std::size_t>(rows) * columns);
  for (std::uint32_t r = 0; r < rows && r < numRows(); ++r)
    for (std::uint32_t c = 0; c < columns && c < numColumns(); ++c) cells[r * columns + c] = cell(r, c);
  m_rowHeights.resize(rows, rowHeight);
  m_rowStyles.resize(rows);
  m_columnWidths.resize(columns, columnWidth);
  m_cells = std::move(cells);
  return Nc::eOk;
}

// Inserts empty rows before the given row; a row equal to numRows() appends. Rows without a style
// of their own take one from their place, so inserting one row at 0 turns the former title row
// into a header row.
Nc::ErrorStatus NcDbTable::insertRows(std::uint32_t row, double height, std::uint32_t count) {
  KV_WRITE_CHECK();
  // Written as !(height > 0) so that a NaN is refused as well as zero and negative heights.
  if (row > numRows() || !(height > 0)) return Nc::eInvalidInput;
  m_rowHeights.insert(m_rowHeights.begin() + row, count, height);
  m_rowStyles.insert(m_rowStyles.begin() + row, count, std::wstring());
  // Whole rows are contiguous, so one block is enough: two rows inserted at row 2 of a
  // three-column table put 6 cells at index 6.
  m_cells.insert(m_cells.begin() + static_cast<std::ptrdiff_t>(row) * numColumns(),
                 static_cast<std::size_t>(count) * numColumns(), Cell());
  return Nc::eOk;
}

// Inserts rows that look like an existing one: its height, row style and cell properties are taken
// over, its texts and formulas are not. The index inheritFrom counts rows as they stand before the
// insertion.
Nc::ErrorStatus NcDbTable::insertRowsAndInherit(std::uint32_t row, std::uint32_t inheritFrom, std::uint32_t count) {
  KV_WRITE_CHECK();
  if (row > numRows() || inheritFrom >= numRows()) return Nc::eInvalidIndex;
  // The model row is copied out first: a vector may not insert a range of its own elements, and
  // the insertion below would shift them anyway.
  std::vector<Cell> like(m_cells.begin() + static_cast<std::ptrdiff_t>(inheritFrom) * numColumns(),
                         m_cells.begin() + static_cast<std::ptrdiff_t>(inheritFrom + 1) * numColumns());
  for (Cell& c : like) {
    c.text.clear();
    c.formula.clear();
  }
  const double height = m_rowHeights[inheritFrom];
  // The style is copied as stored, so an empty one stays empty and the new rows take the style of
  // their own place.
  const std::wstring style = m_rowStyles[inheritFrom];
  m_rowHeights.insert(m_rowHeights.begin() + row, count, height);
  m_rowStyles.insert(m_rowStyles.begin() + row, count, style);
  // Each pass inserts at the same index, pushing the earlier copies down; as the copies are
  // identical their order does not matter.
  for (std::uint32_t i = 0; i < count; ++i)
    m_cells.insert(m_cells.begin() + static_cast<std::ptrdiff_t>(row) * numColumns(), like.begin(), like.end());
  return Nc::eOk;
}

Nc::ErrorStatus NcDbTable::deleteColumns(std::uint32_t column, std::uint32_t count) {
  KV_WRITE_CHECK();
  // The count is compared with the columns left rather than added to the column, which could
  // overflow. With 5 columns, column 3 and count 2 pass (2 left), count 3 is refused.
  if (count == 0 || column >= numColumns() || count > numColumns() - column) return Nc::eInvalidIndex;
  const std::uint32_t before = numColumns();
  std::vector<Cell> cells;
  cells.reserve(static_cast<std::size_t>(numRows()) * (before - count));
  // Removing columns leaves gaps in each row, so the kept cells are moved into a new vector in the
  // same order, indexed with the old column count throughout.
  for (std::uint32_t r = 0; r < numRows(); ++r)
    for (std::uint32_t c = 0; c < before; ++c)
      if (c < column || c >= column + count) cells.push_back(std::move(m_cells[r * before + c]));
  m_columnWidths.erase(m_columnWidths.begin() + column, m_columnWidths.begin() + column + count);
  m_cells = std::move(cells);
  return Nc::eOk;
}
// The height as set, which may be less than the height drawn: drawnRowHeights() enlarges a row
// whose text needs more room. Outside the table it is 0.
double NcDbTable::rowHeight(std::uint32_t row) const { return row < numRows() ? m_rowHeights[row] : 0.0; }

Nc::ErrorStatus NcDbTable::setRowHeight(std::uint32_t row, double height) {
  KV_WRITE_CHECK();
  if (row >= numRows() || !(height > 0)) return Nc::eInvalidInput;
  m_rowHeights[row] = height;
  return Nc::eOk;
}

double NcDbTable::columnWidth(std::uint32_t column) const {
  return column < numColumns() ? m_columnWidths[column] : 0.0;
}

Nc::ErrorStatus NcDbTable::setColumnWidth(std::uint32_t column, double width) {
  KV_WRITE_CHECK();
  if (column >= numColumns() || !(width > 0)) return Nc::eInvalidInput;
  m_columnWidths[column] = width;
  return Nc::eOk;
}

std::wstring NcDbTable::textString(std::uint32_t row, std::uint32_t column) const {
  if (row >= numRows() || column >= numColumns()) return {};
  return cell(row, column).text;
}

// The options are bits. A formula asked for by kForExpression is returned as stored, even when
// kIgnoreMtextFormat is set too; a cell without a formula falls through to its text.
std::wstring NcDbTable::textString(std::uint32_t row, std::uint32_t column, NcDb::FormatOption option) const {
  if ((option & NcDb::kForExpression) && hasFormula(row, column)) return cell(row, column).formula;
  const std::wstring text = textString(row, column);
  return option & NcDb::kIgnoreMtextFormat ? MTextPlainText(text) : text;
}

// The row's own style, or the one its place gives when none is set. The row must be below
// numRows(); cellStyle() checks this before calling.
std::wstring NcDbTable::rowStyle(std::uint32_t row) const {
  if (!m_rowStyles[row].empty()) return m_rowStyles[row];
  const NcDb::RowType type = rowType(row);
  return type == NcDb::kTitleRow ? L"_TITLE" : type == NcDb::kHeaderRow ? L"_HEADER" : L"_DATA";
}

// A column of -1 asks for the style of the row itself. For a cell, its own style comes first, then
// the row's, then the one of the row's place; an index outside the table gives an empty string.
std::wstring NcDbTable::cellStyle(int row, int column) const {
  if (column == -1) return row >= 0 && static_cast<std::uint32_t>(row) < numRows() ? rowStyle(row) : std::wstring();
  if (!inGrid(row, column)) return {};
  const Cell& c = cell(row, column);
  return c.cellStyle.empty() ? rowStyle(row) : c.cellStyle;
}

// A column of -1 sets the row's style and leaves the cells' own styles, which still win over it. A
// null or empty style clears the setting, so the inherited one shows again.
Nc::ErrorStatus NcDbTable::setCellStyle(int row, int column, const wchar_t* style) {
  KV_WRITE_CHECK();
  if (column == -1 && row >= 0 && static_cast<std::uint32_t>(row) < numRows()) {
    m_rowStyles[row] = style ? style : L"";
    return Nc::eOk;
  }
  if (!inGrid(row, column)) return Nc::eInvalidIndex;
  cell(row, column).cellStyle = style ? style : L"";
  return Nc::eOk;
}

bool NcDbTable::hasFormula(std::uint32_t row, std::uint32_t column) const {
  return inGrid(row, column) && !cell(row, column).formula.empty();
}

std::wstring NcDbTable::getFormula(std::uint32_t row, std::uint32_t column) const {
  return inGrid(row, column) ? cell(row, column).formula : std::wstring();
}

Nc::ErrorStatus NcDbTable::setFormula(std::uint32_t row, std::uint32_t column, const wchar_t* formula) {
  KV_WRITE_CHECK();
  if (!inGrid(row, column)) return Nc::eInvalidIndex;
  cell(row, column).formula = formula ? formula : L"";
  return Nc::eOk;
}

// A cell counts as one content at most: a text, a formula or both give 1.
std::uint32_t NcDbTable::numContents(std::uint32_t row, std::uint32_t column) const {
  if (!inGrid(row, column)) return 0;
  const Cell& c = cell(row, column);
  return c.text.empty() && c.formula.empty() ? 0 : 1;
}

void NcDbTable::dataType(std::uint32_t row, std::uint32_t column, NcValue::DataType& type,
                         NcValue::UnitType& unit) const {
  // Both results are set before the range check, so the caller gets defined values for a cell
  // outside the table too.
  type = NcValue::kUnknown;
  unit = NcValue::kUnitless;
  if (!inGrid(row, column)) return;
  type = static_cast<NcValue::DataType>(cell(row, column).dataType);
  unit = static_cast<NcValue::UnitType>(cell(row, column).unitType);
}

Nc::ErrorStatus NcDbTable::setDataType(std::uint32_t row, std::uint32_t column, NcValue::DataType type,
                                       NcValue::UnitType unit) {
  KV_WRITE_CHECK();
  if (!inGrid(row, column)) return Nc::eInvalidIndex;
  cell(row, column).dataType = type;
  cell(row, column).unitType = unit;
  return Nc::eOk;
}

// An empty cell format means the table's format, so a cell cannot use an empty format to switch
// the table's off.
std::wstring NcDbTable::format(std::uint32_t row, std::uint32_t column) const {
  if (!inGrid(row, column)) return {};
  const std::wstring& own = cell(row, column).format;
  return own.empty() ? m_format : own;
}

Nc::ErrorStatus NcDbTable::setFormat(std::uint32_t row, std::uint32_t column, const wchar_t* format) {
  KV_WRITE_CHECK();
  if (!inGrid(row, column)) return Nc::eInvalidIndex;
  cell(row, column).format = format ? format : L"";
  return Nc::eOk;
}

Nc::ErrorStatus NcDbTable::setFormat(const wchar_t* format) {
  KV_WRITE_CHECK();
  m_format = format ? format : L"";
  return Nc::eOk;
}

NcCmColor NcDbTable::contentColor(std::uint32_t row, std::uint32_t column) const {
  NcCmColor color;
  color.setColorIndex(inGrid(row, column) ? cell(row, column).color : 0);
  return color;
}

Nc::ErrorStatus NcDbTable::setContentColor(std::uint32_t row, std::uint32_t column, const NcCmColor& color) {
  KV_WRITE_CHECK();
  if (!inGrid(row, column)) return Nc::eInvalidIndex;
  // Indexes run from 0 (ByBlock) to 256 (ByLayer); dxfInFields() accepts the same range.
  if (color.colorIndex() < 0 || color.colorIndex() > 256) return Nc::eInvalidInput;
  cell(row, column).color = color.colorIndex();
  return Nc::eOk;
}

Nc::ErrorStatus NcDbTable::setTextString(std::uint32_t row, std::uint32_t column, const wchar_t* text) {
  KV_WRITE_CHECK();
  if (row >= numRows() || column >= numColumns()) return Nc::eInvalidIndex;
  cell(row, column).text = text ? text : L"";
  return Nc::eOk;
}

Nc::ErrorStatus NcDbTable::deleteContent(std::uint32_t row, std::uint32_t column) { return setTextString(row, column, L""); }

NcDb::CellAlignment NcDbTable::alignment(std::uint32_t row, std::uint32_t column) const {
  return row < numRows() && column < numColumns() ? cell(row, column).alignment : NcDb::kMiddleLeft;
}

Nc::ErrorStatus NcDbTable::setAlignment(std::uint32_t row, std::uint32_t column, NcDb::CellAlignment alignment) {
  KV_WRITE_CHECK();
  if (row >= numRows() || column >= numColumns()) return Nc::eInvalidIndex;
  if (alignment < NcDb::kTopLeft || alignment > NcDb::kBottomRight) return Nc::eInvalidInput;
  cell(row, column).alignment = alignment;
  return Nc::eOk;
}

// The type follows from the place alone: row 0 is the title, row 1 the header, the rest data.
// Inserting rows above a row can therefore change its type.
NcDb::RowType NcDbTable::rowType(std::uint32_t row) const {
  return row == 0 ? NcDb::kTitleRow : row == 1 ? NcDb::kHeaderRow : NcDb::kDataRow;
}

// Sets the style of the cells in rows whose type is among the bits of rowTypes. The cells hold the
// style's name, not its id, as it stands at the time of the call.
Nc::ErrorStatus NcDbTable::setTextStyle(const NcDbObjectId& style, int rowTypes) {
  KV_WRITE_CHECK();
  std::wstring name;
  {
    NcDbObjectPointer<NcDbTextStyleTableRecord> record(style, NcDb::kForRead);
    if (record.openStatus() != Nc::eOk) return record.openStatus();
    record->getName(name);
  }
  for (std::uint32_t r = 0; r < numRows(); ++r)
    if (rowType(r) & rowTypes)
      for (std::uint32_t c = 0; c < numColumns(); ++c) cell(r, c).style = name;
  return Nc::eOk;
}

Nc::ErrorStatus NcDbTable::setTextStyle(std::uint32_t row, std::uint32_t column, const NcDbObjectId& style) {
  KV_WRITE_CHECK();
  if (!inGrid(row, column)) return Nc::eInvalidIndex;
  NcDbObjectPointer<NcDbTextStyleTableRecord> record(style, NcDb::kForRead);
  if (record.openStatus() != Nc::eOk) return record.openStatus();
  record->getName(cell(row, column).style);
  return Nc::eOk;
}

// Looks the cell's style name up in the text style table of the table's own database. The id stays
// null when the cell has no style or the table is not in a database yet.
NcDbObjectId NcDbTable::textStyle(std::uint32_t row, std::uint32_t column) const {
  NcDbObjectId id;
  if (!inGrid(row, column) || cell(row, column).style.empty() || !database()) return id;
  NcDbObjectPointer<NcDbTextStyleTable> styles(database()->textStyleTableId(), NcDb::kForRead);
  if (styles.openStatus() == Nc::eOk) styles->getAt(cell(row, column).style.c_str(), id);
  return id;
}

std::wstring NcDbTable::textStyleName(std::uint32_t row, std::uint32_t column) const {
  return row < numRows() && column < numColumns() ? cell(row, column).style : std::wstring();
}

Nc::ErrorStatus NcDbTable::setTextHeight(double height) {
  KV_WRITE_CHECK();
  if (!(height > 0)) return Nc::eInvalidInput;
  m_textHeight = height;
  // A zero height makes a cell follow the table, so heights set on single cells before this call
  // are dropped.
  for (Cell& c : m_cells) c.height = 0;
  return Nc::eOk;
}

double NcDbTable::textHeight(std::uint32_t row, std::uint32_t column) const {
  if (row >= numRows() || column >= numColumns()) return 0.0;
  const double own = cell(row, column).height;
  return own > 0 ? own : m_textHeight;
}

Nc::ErrorStatus NcDbTable::setTextHeight(std::uint32_t row, std::uint32_t column, double height) {
  KV_WRITE_CHECK();
  if (row >= numRows() || column >= numColumns()) return Nc::eInvalidIndex;
  if (!(height > 0)) return Nc::eInvalidInput;
  // A height equal to the table's is stored as 0, the mark for following the table: with a table
  // height of 2.5, setting 2.5 stores 0 and setting 3.5 stores 3.5.
  cell(row, column).height = height == m_textHeight ? 0 : height;
  return Nc::eOk;
}

// The position is the table's upper left corner; the grid extends from it to the right and down.
Nc::ErrorStatus NcDbTable::setPosition(const NcGePoint3d& p) {
  KV_WRITE_CHECK();
  m_position = p;
  return Nc::eOk;
}

namespace {

// A cell's text keeps a margin of this share of its height from the cell's borders.
constexpr double kCellMargin = 0.4;

}  // namespace

// Wraps the cell's text to the column's width less a margin on both sides. For a width of 40 and a
// text height of 2.5 the margin is 1, leaving 38. Both the row heights and the drawing take their
// lines from here, so the text fits the rows computed for it.
std::vector<std::wstring> NcDbTable::cellLines(std::uint32_t row, std::uint32_t column) const {
  const Cell& c = cell(row, column);
  const double h = c.height > 0 ? c.height : m_textHeight;
  NcGiTextStyle style;
  style.setTextSize(h);
  // A column narrower than its two margins gives a negative room, which is raised to 0 before
  // wrapping.
  const double room = m_columnWidths[column] - 2 * kCellMargin * h;
  return ncgiWrapText(c.text, std::max(room, 0.0), style.extents(L"x").x);
}

std::vector<double> NcDbTable::drawnRowHeights() const {
  // A row grows to hold the wrapped lines of its cells within their margins.
  std::vector<double> heights = m_rowHeights;
  for (std::uint32_t r = 0; r < numRows(); ++r)
    for (std::uint32_t c = 0; c < numColumns(); ++c) {
      const Cell& at = cell(r, c);
      if (at.text.empty()) continue;
      const double h = at.height > 0 ? at.height : m_textHeight;
      const std::size_t lines = cellLines(r, c).size();
      // One text height for the first line, the line spacing for each further one, and the margins
      // above and below. A single line of height 2.5 needs 2.5 + 2 = 4.5, so a row set to 4 is
      // drawn at 4.5 and one set to 8 stays at 8.
      const double need = h + ncgiLineSpacing(h) * static_cast<double>(lines - 1) + 2 * kCellMargin * h;
      heights[r] = std::max(heights[r], need);
    }
  return heights;
}

// Draws the grid lines and the texts from the computed row heights, not the stored ones. Offsets x
// and y are measured right and down from the table's position; y is subtracted only when a point
// is passed to the geometry.
bool NcDbTable::worldDraw(NcGiWorldDraw* wd) {
  const std::vector<double> rowHeights = drawnRowHeights();
  const double width = std::accumulate(m_columnWidths.begin(), m_columnWidths.end(), 0.0);
  const double height = std::accumulate(rowHeights.begin(), rowHeights.end(), 0.0);
  const NcGePoint3d& p = m_position;
  auto line = [&](double x0, double y0, double x1, double y1) {
    const NcGePoint3d pts[2] = {{p.x + x0, p.y - y0, p.z}, {p.x + x1, p.y - y1, p.z}};
    wd->geometry().polyline(2, pts);
  };
  NcGiTextStyle style;
  style.setTextSize(m_textHeight);
  double y = 0;
  line(0, 0, width, 0);
  for (std::uint32_t r = 0; r < numRows(); ++r) {
    double x = 0;
    for (std::uint32_t c = 0; c < numColumns(); ++c) {
      const Cell& cellAt = cell(r, c);
      if (!cellAt.text.empty()) {
        // The lines' box at the cell's alignment inside its margins, each line aligned in it.
        const double h = cellAt.height > 0 ? cellAt.height : m_textHeight;
        // One style object serves all cells, so height and name are set again for each cell,
        // before its lines are measured.
        style.setTextSize(h);
        style.setStyleName(cellAt.style);
        const std::vector<std::wstring> lines = cellLines(r, c);
        // Alignments are numbered from 1, three to a row from left to right and top to bottom.
        // Alignment 6 gives horizontal 2 and vertical 1: right-aligned, halfway down the cell.
        const int horizontal = (cellAt.alignment - 1) % 3, vertical = (cellAt.alignment - 1) / 3;
        const double margin = h * kCellMargin;
        const double block = h + ncgiLineSpacing(h) * static_cast<double>(lines.size() - 1);
        // The distance from the row's upper border to the top of the lines' box. In a row 10 high,
        // a box of 2.5 centred vertically starts at 3.75.
        const double top = vertical == 0   ? margin
                           : vertical == 1 ? (rowHeights[r] - block) / 2
                                           : rowHeights[r] - margin - block;
        for (std::size_t i = 0; i < lines.size(); ++i) {
          const double lineWidth = style.extents(lines[i].c_str()).x;
          const double tx = horizontal == 0   ? margin
                            : horizontal == 1 ? (m_columnWidths[c] - lineWidth) / 2
                                              : m_columnWidths[c] - margin - lineWidth;
          // The text's point lies one text height below the top of its line, hence the added h:
          // with top at 3.75 and h of 2.5 the first line is placed at 6.25.
          const double ty = top + h + ncgiLineSpacing(h) * static_cast<double>(i);
          wd->geometry().text({p.x + x + tx, p.y - y - ty, p.z}, {0, 0, 1}, {1, 0, 0}, lines[i].c_str(),
                              static_cast<int>(lines[i].size()), true, style);
        }
      }
      x += m_columnWidths[c];
    }
    y += rowHeights[r];
    line(0, y, width, y);
  }
  // The vertical lines come last, when all rows are done, and run through the full drawn height.
  double x = 0;
  line(0, 0, 0, height);
  for (double w : m_columnWidths) {
    x += w;
    line(x, 0, x, height);
  }
  return true;
}

// The box spans from the position to the opposite lower right corner: at (10, 100), a table 60
// wide and 20 high as drawn reaches (70, 80).
Nc::ErrorStatus NcDbTable::getGeomExtents(NcDbExtents& ext) const {
  ext = NcDbExtents();
  const std::vector<double> rowHeights = drawnRowHeights();
  const double width = std::accumulate(m_columnWidths.begin(), m_columnWidths.end(), 0.0);
  const double height = std::accumulate(rowHeights.begin(), rowHeights.end(), 0.0);
  ext.addPoint(m_position);
  ext.addPoint({m_position.x + width, m_position.y - height, m_position.z});
  return Nc::eOk;
}

Nc::ErrorStatus NcDbTable::transformBy(const NcGeMatrix3d& m) {
  KV_WRITE_CHECK();
  const NcGePoint3d moved = m * m_position;
  // The scale is the length the matrix gives to a unit X vector, and it is applied to widths and
  // heights alike.
  const double scale = (m * NcGeVector3d(1, 0, 0)).length();
  m_position = moved;
  // A plain move leaves the sizes exactly as they were instead of multiplying them by a factor
  // that differs from 1 only by rounding. Cell heights of 0 stay 0 when scaled, so those cells
  // keep following the table's height.
  if (std::fabs(scale - 1.0) > 1e-12 && scale > 0) {
    for (double& h : m_rowHeights) h *= scale;
    for (double& w : m_columnWidths) w *= scale;
    m_textHeight *= scale;
    for (Cell& c : m_cells) c.height *= scale;
  }
  return Nc::eOk;
}

// The fields carry no tags, so dwgInFields() must read them in exactly this order and with these
// types. The two counts precede the lists because the reader sizes its vectors from them.
Nc::ErrorStatus NcDbTable::dwgOutFields(NcDbDwgFiler* f) const {
  NcDbEntity::dwgOutFields(f);
  f->writePoint3d(m_position);
  f->writeDouble(m_textHeight);
  f->writeInt32(static_cast<std::int32_t>(numRows()));
  f->writeInt32(static_cast<std::int32_t>(numColumns()));
  for (double h : m_rowHeights) f->writeDouble(h);
  for (double w : m_columnWidths) f->writeDouble(w);
  for (const Cell& c : m_cells) {
    f->writeString(c.text);
    f->writeInt16(static_cast<std::int16_t>(c.alignment));
    f->writeString(c.style);
    f->writeDouble(c.height);
    f->writeString(c.formula);
    f->writeString(c.cellStyle);
    f->writeInt32(c.dataType);
    f->writeInt32(c.unitType);
    f->writeString(c.format);
    f->writeInt16(c.color);
  }
  for (const std::wstring& style : m_rowStyles) f->writeString(style);
  f->writeString(m_format);
  return f->filerStatus();
}

Nc::ErrorStatus NcDbTable::dwgInFields(NcDbDwgFiler* f) {
  if (Nc::ErrorStatus es = NcDbEntity::dwgInFields(f); es != Nc::eOk) return es;
  std::int32_t rows = 0, columns = 0;
  f->readPoint3d(&m_position);
  f->readDouble(&m_textHeight);
  f->readInt32(&rows);
  f->readInt32(&columns);
  // Counts are checked before the vectors are sized from them. The product is taken in 64 bits, as
  // 100000 by 100000 would overflow 32; grids of more than a million cells are refused.
  if (rows < 0 || columns < 0 || static_cast<std::int64_t>(rows) * columns > 1000000) return Nc::eInvalidInput;
  m_rowHeights.assign(rows, 0.0);
  m_rowStyles.assign(rows, std::wstring());
  m_columnWidths.assign(columns, 0.0);
  m_cells.assign(static_cast<std::size_t>(rows) * columns, Cell());
  for (double& h : m_rowHeights) f->readDouble(&h);
  for (double& w : m_columnWidths) f->readDouble(&w);
  for (Cell& c : m_cells) {
    std::int16_t alignment = NcDb::kMiddleLeft;
    f->readString(c.text);
    f->readInt16(&alignment);
    f->readString(c.style);
    f->readDouble(&c.height);
    f->readString(c.formula);
    f->readString(c.cellStyle);
    f->readInt32(&c.dataType);
    f->readInt32(&c.unitType);
    f->readString(c.format);
    f->readInt16(&c.color);
    // Any height that is not positive, a NaN included, becomes 0 and so means the table's height.
    if (!(c.height > 0)) c.height = 0;
    // An alignment outside the known range falls back to middle left, since worldDraw() computes
    // the text's place from the number.
    c.alignment = alignment >= NcDb::kTopLeft && alignment <= NcDb::kBottomRight
                      ? static_cast<NcDb::CellAlignment>(alignment)
                      : NcDb::kMiddleLeft;
  }
  for (std::wstring& style : m_rowStyles) f->readString(style);
  f->readString(m_format);
  return f->filerStatus();
}

Nc::ErrorStatus NcDbTable::dxfOutFields(NcDbDxfFiler* f) const {
  NcDbEntity::dxfOutFields(f);
  f->writeString(100, L"AcDbBlockReference");
  f->writePoint3d(10, m_position);
  f->writeString(100, L"AcDbTable");
  f->writeInt16(280, 0);
  f->writeVector3d(11, NcGeVector3d(1, 0, 0));
  f->writeInt32(90, 22);
  f->writeInt32(91, static_cast<std::int32_t>(numRows()));
  f->writeInt32(92, static_cast<std::int32_t>(numColumns()));
  for (double h : m_rowHeights) f->writeDouble(141, h);
  for (double w : m_columnWidths) f->writeDouble(142, w);
  if (!m_format.empty()) f->writeString(305, m_format);
  // The order within a cell matters to dxfInFields(): 171 opens the cell, the height (140) counts
  // only before the text (1), and the optional groups after the text belong to the cell opened
  // last.
  for (const Cell& c : m_cells) {
    f->writeInt16(171, 1);
    f->writeInt32(172, 0);
    f->writeInt32(173, 0);
    f->writeInt16(174, 0);
    f->writeInt16(170, static_cast<std::int16_t>(c.alignment));
    if (!c.style.empty()) f->writeString(7, c.style);
    // The height in effect is written, not the stored 0, so each cell's height can be read without
    // knowing the table's.
    f->writeDouble(140, c.height > 0 ? c.height : m_textHeight);
    f->writeString(1, c.text);
    f->writeInt32(90, c.dataType);
    f->writeInt32(94, c.unitType);
    if (!c.format.empty()) f->writeString(300, c.format);
    f->writeInt16(64, c.color);
    if (!c.formula.empty()) f->writeString(302, c.formula);
    if (!c.cellStyle.empty()) f->writeString(301, c.cellStyle);
  }
  // The rows' cell styles, each row in order ("" for the style of its place), only when one was set.
  if (std::any_of(m_rowStyles.begin(), m_rowStyles.end(), [](const std::wstring& s) { return !s.empty(); }))
    for (const std::wstring& style : m_rowStyles) f->writeString(303, style);
  return f->filerStatus();
}

Nc::ErrorStatus NcDbTable::dxfInFields(NcDbDxfFiler* f) {
  if (Nc::ErrorStatus es = NcDbEntity::dxfInFields(f); es != Nc::eOk) return es;
  if (f->atSubclassData(L"AcDbBlockReference")) {
    if (Nc::ErrorStatus es = nrx::readSubclass(f, [&](const resbuf& rb) {
          if (rb.restype == 10) m_position = nrx::asPoint(rb);
        });
        es != Nc::eOk)
      return es;
  }
  // Without the table's own data the grid stays as it was and only the position may have been
  // read.
  if (!f->atSubclassData(L"AcDbTable")) return f->filerStatus();
  std::int32_t rows = 0, columns = 0;
  std::vector<double> heights, widths;
  std::vector<Cell> cells;
  std::vector<std::wstring> rowStyles;
  std::wstring tableFormat;
  auto text = [](const resbuf& rb) { return std::wstring(rb.resval.rstring ? rb.resval.rstring : L""); };
  // A cell starts at its type (171); a text before any type starts one too. The value groups after a text
  // belong to its cell.
  auto current = [&]() -> Cell& {
    if (cells.empty()) cells.emplace_back();
    return cells.back();
  };
  // True from a cell's type group (171) until its text. It tells a text that completes an opened
  // cell from one that has to start a cell of its own.
  bool open = false;
  Nc::ErrorStatus es = nrx::readSubclass(f, [&](const resbuf& rb) {
    switch (rb.restype) {
      case 91: rows = rb.resval.rlong; break;
      case 92: columns = rb.resval.rlong; break;
      case 141: heights.push_back(rb.resval.rreal); break;
      case 142: widths.push_back(rb.resval.rreal); break;
      case 140:
        // A height outside an opened cell is ignored, as is one that is not positive; the cell
        // then keeps following the table.
        if (open && rb.resval.rreal > 0) current().height = rb.resval.rreal;
        break;
      case 171: cells.emplace_back(), open = true; break;
      case 170:
        if (rb.resval.rint >= NcDb::kTopLeft && rb.resval.rint <= NcDb::kBottomRight)
          current().alignment = static_cast<NcDb::CellAlignment>(rb.resval.rint);
        break;
      case 7: current().style = text(rb); break;
      case 90:
        // A group 90 also stands in the table's header, before the first cell; that one must not
        // create a cell or become a data type.
        if (!cells.empty()) current().dataType = rb.resval.rlong;
        break;
      case 94:
        if (!cells.empty()) current().unitType = rb.resval.rlong;
        break;
      case 300:
        if (!cells.empty()) current().format = text(rb);
        break;
      case 64:
        if (!cells.empty() && rb.resval.rint >= 0 && rb.resval.rint <= 256) current().color = rb.resval.rint;
        break;
      case 302:
        if (!cells.empty()) current().formula = text(rb);
        break;
      case 301:
        if (!cells.empty()) current().cellStyle = text(rb);
        break;
      case 303: rowStyles.push_back(text(rb)); break;
      case 305: tableFormat = text(rb); break;
      case 1:
        // A second text without a new 171 between them goes to a new cell instead of overwriting
        // the first.
        if (!open) cells.emplace_back();
        current().text = rb.resval.rstring ? rb.resval.rstring : L"";
        open = false;
        break;
      default: break;
    }
  });
  // A table whose counts do not agree with its sizes and cells keeps what agrees and no more.
  if (rows < 0 || columns < 0 || heights.size() != static_cast<std::size_t>(rows) ||
      widths.size() != static_cast<std::size_t>(columns))
    rows = columns = 0;
  // By now rows is either the number of heights read or 0, so the range cannot run past the end;
  // the same holds for the columns and widths.
  m_rowHeights.assign(heights.begin(), heights.begin() + rows);
  // The styles are optional in the file: missing ones become empty, meaning the style of the row's
  // place, and surplus ones are dropped.
  rowStyles.resize(static_cast<std::size_t>(rows));
  m_rowStyles = std::move(rowStyles);
  m_format = tableFormat;
  m_columnWidths.assign(widths.begin(), widths.begin() + columns);
  // Missing cells are added at the end with default values, surplus ones are cut off, so the
  // vector always matches the grid.
  cells.resize(static_cast<std::size_t>(rows) * columns);
  // The table's height is its first cell's; a cell of that height takes the table's.
  if (!cells.empty() && cells.front().height > 0) m_textHeight = cells.front().height;
  // With heights 3.5, 2.5, 2.5 read, the table takes 3.5, the first cell is set to 0 and the
  // others keep 2.5, so textHeight() still returns for each cell what the file gave.
  for (Cell& c : cells)
    if (c.height == m_textHeight) c.height = 0;
  m_cells = std::move(cells);
  // The members are filled from what was read even when reading ended with an error, which is
  // reported here.
  return es;
}
