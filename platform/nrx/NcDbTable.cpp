#include "platform/nrx/NcDbTable.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/nrx/NcGi.h"
#include "platform/nrx/NrxInternal.h"

NCDB_BUILTIN_MEMBERS(NcDbTable, NcDbEntity, L"AcDbTable", L"ACAD_TABLE")

Nc::ErrorStatus NcDbTable::setSize(std::uint32_t rows, std::uint32_t columns, double rowHeight, double columnWidth) {
  KV_WRITE_CHECK();
  std::vector<std::wstring> cells(static_cast<std::size_t>(rows) * columns);
  std::vector<std::int16_t> alignments(cells.size(), NcDb::kMiddleLeft);
  for (std::uint32_t r = 0; r < rows && r < numRows(); ++r)
    for (std::uint32_t c = 0; c < columns && c < numColumns(); ++c) {
      cells[r * columns + c] = cell(r, c);
      alignments[r * columns + c] = m_alignments[r * numColumns() + c];
    }
  m_rowHeights.resize(rows, rowHeight);
  m_columnWidths.resize(columns, columnWidth);
  m_cells = std::move(cells);
  m_alignments = std::move(alignments);
  return Nc::eOk;
}

Nc::ErrorStatus NcDbTable::insertRows(std::uint32_t row, double height, std::uint32_t count) {
  KV_WRITE_CHECK();
  if (row > numRows() || !(height > 0)) return Nc::eInvalidInput;
  const std::uint32_t columns = numColumns();
  m_rowHeights.insert(m_rowHeights.begin() + row, count, height);
  m_cells.insert(m_cells.begin() + static_cast<std::ptrdiff_t>(row) * columns,
                 static_cast<std::size_t>(count) * columns, std::wstring());
  m_alignments.insert(m_alignments.begin() + static_cast<std::ptrdiff_t>(row) * columns,
                      static_cast<std::size_t>(count) * columns, static_cast<std::int16_t>(NcDb::kMiddleLeft));
  return Nc::eOk;
}

Nc::ErrorStatus NcDbTable::insertRowsAndInherit(std::uint32_t row, std::uint32_t inheritFrom, std::uint32_t count) {
  KV_WRITE_CHECK();
  if (inheritFrom >= numRows()) return Nc::eInvalidIndex;
  const std::vector<std::int16_t> formats(m_alignments.begin() + static_cast<std::ptrdiff_t>(inheritFrom) * numColumns(),
                                          m_alignments.begin() + static_cast<std::ptrdiff_t>(inheritFrom + 1) * numColumns());
  if (Nc::ErrorStatus es = insertRows(row, m_rowHeights[inheritFrom], count); es != Nc::eOk) return es;
  for (std::uint32_t r = row; r < row + count; ++r)
    std::copy(formats.begin(), formats.end(), m_alignments.begin() + static_cast<std::ptrdiff_t>(r) * numColumns());
  return Nc::eOk;
}

NcDb::CellAlignment NcDbTable::alignment(std::uint32_t row, std::uint32_t column) const {
  if (row >= numRows() || column >= numColumns()) return NcDb::kMiddleLeft;
  return static_cast<NcDb::CellAlignment>(m_alignments[row * numColumns() + column]);
}

Nc::ErrorStatus NcDbTable::setAlignment(std::uint32_t row, std::uint32_t column, NcDb::CellAlignment align) {
  KV_WRITE_CHECK();
  if (row >= numRows() || column >= numColumns()) return Nc::eInvalidIndex;
  if (align < NcDb::kTopLeft || align > NcDb::kBottomRight) return Nc::eInvalidInput;
  m_alignments[row * numColumns() + column] = static_cast<std::int16_t>(align);
  return Nc::eOk;
}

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
  return m_cells[row * numColumns() + column];
}

Nc::ErrorStatus NcDbTable::setTextString(std::uint32_t row, std::uint32_t column, const wchar_t* text) {
  KV_WRITE_CHECK();
  if (row >= numRows() || column >= numColumns()) return Nc::eInvalidIndex;
  cell(row, column) = text ? text : L"";
  return Nc::eOk;
}

Nc::ErrorStatus NcDbTable::setTextHeight(double height) {
  KV_WRITE_CHECK();
  if (!(height > 0)) return Nc::eInvalidInput;
  m_textHeight = height;
  return Nc::eOk;
}

Nc::ErrorStatus NcDbTable::setPosition(const NcGePoint3d& p) {
  KV_WRITE_CHECK();
  m_position = p;
  return Nc::eOk;
}

bool NcDbTable::worldDraw(NcGiWorldDraw* wd) {
  const double width = std::accumulate(m_columnWidths.begin(), m_columnWidths.end(), 0.0);
  const double height = std::accumulate(m_rowHeights.begin(), m_rowHeights.end(), 0.0);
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
      const std::wstring& text = m_cells[r * numColumns() + c];
      if (!text.empty()) {
        // The text box of the cell's alignment inside a margin of 0.4 text heights.
        const int align = m_alignments[r * numColumns() + c] - 1;
        const double margin = m_textHeight * 0.4, width = style.extents(text.c_str()).x;
        const double left = align % 3 == 0   ? margin
                            : align % 3 == 1 ? (m_columnWidths[c] - width) / 2
                                             : m_columnWidths[c] - margin - width;
        const double below = align / 3 == 0   ? margin + m_textHeight
                             : align / 3 == 1 ? (m_rowHeights[r] + m_textHeight) / 2
                                              : m_rowHeights[r] - margin;
        wd->geometry().text({p.x + x + left, p.y - y - below, p.z}, {0, 0, 1}, {1, 0, 0}, text.c_str(),
                            static_cast<int>(text.size()), true, style);
      }
      x += m_columnWidths[c];
    }
    y += m_rowHeights[r];
    line(0, y, width, y);
  }
  double x = 0;
  line(0, 0, 0, height);
  for (double w : m_columnWidths) {
    x += w;
    line(x, 0, x, height);
  }
  return true;
}

Nc::ErrorStatus NcDbTable::getGeomExtents(NcDbExtents& ext) const {
  ext = NcDbExtents();
  const double width = std::accumulate(m_columnWidths.begin(), m_columnWidths.end(), 0.0);
  const double height = std::accumulate(m_rowHeights.begin(), m_rowHeights.end(), 0.0);
  ext.addPoint(m_position);
  ext.addPoint({m_position.x + width, m_position.y - height, m_position.z});
  return Nc::eOk;
}

Nc::ErrorStatus NcDbTable::transformBy(const NcGeMatrix3d& m) {
  KV_WRITE_CHECK();
  const NcGePoint3d moved = m * m_position;
  const double scale = (m * NcGeVector3d(1, 0, 0)).length();
  m_position = moved;
  if (std::fabs(scale - 1.0) > 1e-12 && scale > 0) {
    for (double& h : m_rowHeights) h *= scale;
    for (double& w : m_columnWidths) w *= scale;
    m_textHeight *= scale;
  }
  return Nc::eOk;
}

Nc::ErrorStatus NcDbTable::dwgOutFields(NcDbDwgFiler* f) const {
  NcDbEntity::dwgOutFields(f);
  f->writePoint3d(m_position);
  f->writeDouble(m_textHeight);
  f->writeInt32(static_cast<std::int32_t>(numRows()));
  f->writeInt32(static_cast<std::int32_t>(numColumns()));
  for (double h : m_rowHeights) f->writeDouble(h);
  for (double w : m_columnWidths) f->writeDouble(w);
  for (const std::wstring& text : m_cells) f->writeString(text);
  for (std::int16_t align : m_alignments) f->writeInt16(align);
  return f->filerStatus();
}

Nc::ErrorStatus NcDbTable::dwgInFields(NcDbDwgFiler* f) {
  if (Nc::ErrorStatus es = NcDbEntity::dwgInFields(f); es != Nc::eOk) return es;
  std::int32_t rows = 0, columns = 0;
  f->readPoint3d(&m_position);
  f->readDouble(&m_textHeight);
  f->readInt32(&rows);
  f->readInt32(&columns);
  if (rows < 0 || columns < 0 || static_cast<std::int64_t>(rows) * columns > 1000000) return Nc::eInvalidInput;
  m_rowHeights.assign(rows, 0.0);
  m_columnWidths.assign(columns, 0.0);
  m_cells.assign(static_cast<std::size_t>(rows) * columns, std::wstring());
  for (double& h : m_rowHeights) f->readDouble(&h);
  for (double& w : m_columnWidths) f->readDouble(&w);
  for (std::wstring& text : m_cells) f->readString(text);
  m_alignments.assign(m_cells.size(), NcDb::kMiddleLeft);
  for (std::int16_t& align : m_alignments) f->readInt16(&align);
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
  for (std::size_t i = 0; i < m_cells.size(); ++i) {
    f->writeInt16(171, 1);
    f->writeInt32(172, 0);
    f->writeInt32(173, 0);
    f->writeInt16(174, 0);
    f->writeInt16(170, m_alignments[i]);
    f->writeDouble(140, m_textHeight);
    f->writeString(1, m_cells[i]);
  }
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
  if (!f->atSubclassData(L"AcDbTable")) return f->filerStatus();
  std::int32_t rows = 0, columns = 0;
  std::vector<double> heights, widths;
  std::vector<std::wstring> cells;
  std::vector<std::int16_t> alignments;
  std::size_t cellsBegun = 0;
  Nc::ErrorStatus es = nrx::readSubclass(f, [&](const resbuf& rb) {
    switch (rb.restype) {
      case 91: rows = rb.resval.rlong; break;
      case 92: columns = rb.resval.rlong; break;
      case 141: heights.push_back(rb.resval.rreal); break;
      case 142: widths.push_back(rb.resval.rreal); break;
      case 140: m_textHeight = rb.resval.rreal > 0 ? rb.resval.rreal : m_textHeight; break;
      case 1: cells.emplace_back(rb.resval.rstring ? rb.resval.rstring : L""); break;
      case 171: ++cellsBegun; break;
      case 170:
        // The alignment of the cell begun last (its 171), wherever the writer put it among the cell's groups.
        if (cellsBegun == 0) break;
        alignments.resize(std::max(alignments.size(), cellsBegun), NcDb::kMiddleLeft);
        if (rb.resval.rint >= NcDb::kTopLeft && rb.resval.rint <= NcDb::kBottomRight)
          alignments[cellsBegun - 1] = rb.resval.rint;
        break;
      default: break;
    }
  });
  // A table whose counts do not agree with its sizes and cells keeps what agrees and no more.
  if (rows < 0 || columns < 0 || heights.size() != static_cast<std::size_t>(rows) ||
      widths.size() != static_cast<std::size_t>(columns))
    rows = columns = 0;
  m_rowHeights.assign(heights.begin(), heights.begin() + rows);
  m_columnWidths.assign(widths.begin(), widths.begin() + columns);
  cells.resize(static_cast<std::size_t>(rows) * columns);
  alignments.resize(cells.size(), NcDb::kMiddleLeft);
  m_cells = std::move(cells);
  m_alignments = std::move(alignments);
  return es;
}
