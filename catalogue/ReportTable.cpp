#include "catalogue/ReportTable.h"

#include <filesystem>

#include "catalogue/InsertReportDialog.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbTable.h"
#include "platform/nrx/NcEdEditor.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/win/Path.h"
#include "shell/Globals.h"

namespace {

ReportTableServices g_services;

bool FileExists(const CString& path) {
  std::string native;
  DWORD error = 0;
  return kv::win::NativePath(path, native, error) && std::filesystem::is_regular_file(native);
}

void Tell(const wchar_t* format, const CString& name) {
  CString text;
  text.Format(format, name.GetString());
  AfxMessageBox(text, MB_OK);
}

// The entity opened as a table for writing; null when it is none.
NcDbTable* OpenTable(const ads_name ename) {
  NcDbObjectId id;
  if (ncdbGetObjectId(id, ename) != Nc::eOk) return nullptr;
  NcDbObject* object = nullptr;
  if (ncdbOpenObject(object, id, NcDb::kForWrite) != Nc::eOk) return nullptr;
  if (NcDbTable* table = NcDbTable::cast(object)) return table;
  object->close();
  return nullptr;
}

NcDbTable* PickInstalledTable(CInsertReportDialog& dlg, int& firstRow) {
  ads_name picked;
  ads_point at;
  if (ncedEntSel(L"\nУКАЖИТЕ ТАБЛИЦУ", picked, at) != RTNORM) {
    AfxMessageBox(L"Ошибки при указании примитива", MB_OK);
    return nullptr;
  }
  NcDbTable* table = OpenTable(picked);
  if (!table) {
    AfxMessageBox(L"Указанный примитив не является таблицей", MB_OK);
    return nullptr;
  }
  dlg.m_bInstalledTable = 1;
  firstRow = dlg.m_nStartRow - 1;
  return table;
}

}  // namespace

ReportTableServices SetReportTableServices(const ReportTableServices& services) {
  const ReportTableServices before = g_services;
  if (services.GetReportTable) g_services.GetReportTable = services.GetReportTable;
  if (services.NextTableRow) g_services.NextTableRow = services.NextTableRow;
  if (services.InsertTemplate) g_services.InsertTemplate = services.InsertTemplate;
  return before;
}

void ResetReportTableServices() { g_services = ReportTableServices(); }

NcDbTable* GetReportTable(CInsertReportDialog& dlg, int& firstRow) {
  if (g_services.GetReportTable) return g_services.GetReportTable(dlg, firstRow);
  if (dlg.IsInstalledTable()) return PickInstalledTable(dlg, firstRow);
  CString path = g_strDocTemplPath + L"\\" + dlg.m_strDocName;
  // Template drawings are DXF files here, under the template's name or the same name with ".dxf".
  if (!FileExists(path) && path.Right(4).CompareNoCase(L".dwg") == 0) path = path.Left(path.GetLength() - 4) + L".dxf";
  if (!FileExists(path)) {
    Tell(L"Не найден шаблон таблицы %s", dlg.m_strDocName);
    return nullptr;
  }
  ads_name last = {0, 0};
  if (!g_services.InsertTemplate ||
      !g_services.InsertTemplate(dlg.m_strDocName, path, dlg.m_dTemplateScale, dlg.m_strLayer, last)) {
    ncutPrintf(L"\nОшибки при вставке таблицы %s", dlg.m_strDocName.GetString());
    return nullptr;
  }
  NcDbTable* table = OpenTable(last);
  if (!table) return nullptr;
  firstRow = FindMarkedTableRow(*table);
  if (firstRow < 0) {
    AfxMessageBox(L"В таблице нет строк данных", MB_OK);
    table->close();
    return nullptr;
  }
  return table;
}

int FindMarkedTableRow(NcDbTable& table) {
  for (std::uint32_t r = 0; r < table.numRows(); ++r) {
    if (table.textString(r, 0) != L"СД") continue;
    table.setTextString(r, 0, L"   ");
    return static_cast<int>(r);
  }
  return -1;
}

int FindTableDataRow(NcDbTable& table) {
  int row = FindMarkedTableRow(table);
  if (row >= 0) return row;
  row = static_cast<int>(table.numRows()) - 1;
  NextTableRow(table, row);
  return row;
}

void NextTableRow(NcDbTable& table, int& row) {
  if (g_services.NextTableRow) return g_services.NextTableRow(table, row);
  if (row >= 0 && row + 1 == static_cast<int>(table.numRows()))
    table.insertRowsAndInherit(table.numRows(), static_cast<std::uint32_t>(row));
  else if (row == -1 && table.numRows() == 0)  // a table without rows gets its first
    table.insertRows(0, 8.0);
  ++row;
}
