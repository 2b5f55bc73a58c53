#include "calculations/loads/CheckTablePrint.h"

#include <filesystem>
#include <memory>

#include "drawingdata/DictionaryAccess.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcDbTable.h"
#include "platform/nrx/NcEdEditor.h"
#include "platform/win/Path.h"
#include "shell/Globals.h"

namespace {

bool FileExists(const CString& path) {
  std::string native;
  DWORD error = 0;
  return kv::win::NativePath(path, native, error) && std::filesystem::is_regular_file(native);
}

// The template's table copied out of its drawing; null when the drawing has none.
std::unique_ptr<NcDbTable> ReadTemplateTable(const CString& path) {
  NcDbDatabase side(false, true);
  if (side.readDxfFile(path) != Nc::eOk) return nullptr;
  NcDbObjectPointer<NcDbBlockTableRecord> ms(side.modelSpaceId(), NcDb::kForRead);
  if (ms.openStatus() != Nc::eOk) return nullptr;
  for (NcDbObjectId id : ms->entityIds()) {
    NcDbObjectPointer<NcDbTable> t(id, NcDb::kForRead);
    if (t.openStatus() != Nc::eOk) continue;
    auto copy = std::make_unique<NcDbTable>();
    copy->setSize(t->numRows(), t->numColumns());
    copy->setTextHeight(t->textHeight());
    for (std::uint32_t r = 0; r < t->numRows(); ++r) {
      copy->setRowHeight(r, t->rowHeight(r));
      for (std::uint32_t c = 0; c < t->numColumns(); ++c) copy->setTextString(r, c, t->textString(r, c).c_str());
    }
    for (std::uint32_t c = 0; c < t->numColumns(); ++c) copy->setColumnWidth(c, t->columnWidth(c));
    return copy;
  }
  return nullptr;
}

}  // namespace

bool PrintCheckTableFromTemplate(const CString& templateName, const CString&,
                                 const std::vector<std::vector<CString>>& rows) {
  CString path = g_strDocTemplPath + L"\\" + templateName;
  if (!FileExists(path) && path.Right(4).CompareNoCase(L".dwg") == 0) path = path.Left(path.GetLength() - 4) + L".dxf";
  std::unique_ptr<NcDbTable> table = FileExists(path) ? ReadTemplateTable(path) : nullptr;
  if (!table) {
    CString text;
    text.Format(L"Не найден шаблон таблицы %s", templateName.GetString());
    AfxMessageBox(text, MB_OK);
    return false;
  }
  ads_point at = {0, 0, 0};
  if (ncedGetPoint(nullptr, L"\nТочка вставки таблицы: ", at) != RTNORM) return false;
  table->setPosition({at[0], at[1], at[2]});
  int row = FindTableDataRow(*table);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i > 0) NextTableRow(*table, row);
    for (std::size_t c = 0; c < rows[i].size() && c < table->numColumns(); ++c)
      table->setTextString(static_cast<std::uint32_t>(row), static_cast<std::uint32_t>(c), rows[i][c]);
  }
  NcDbTable* placed = table.release();
  if (!AppendToModelSpace(placed)) {
    delete placed;
    return false;
  }
  placed->close();
  return true;
}
