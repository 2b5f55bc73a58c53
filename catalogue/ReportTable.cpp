#include "catalogue/ReportTable.h"

#include <filesystem>
#include <memory>

#include "catalogue/InsertReportDialog.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/Geometry.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbSideDatabase.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcDbTable.h"
#include "platform/nrx/NcEdEditor.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/win/Path.h"
#include "shell/Globals.h"

namespace {

NcDbTable* DefaultGetReportTable(CInsertReportDialog& dlg, int& firstRow);
NcDbTable* DefaultInsertTableTemplate(const CString& templateName, int& firstRow);

void DefaultNextTableRow(NcDbTable* table, int& row) {
  if (!table) return;
  if (row >= 0 && row + 1 == static_cast<int>(table->numRows()))
    table->insertRowsAndInherit(table->numRows(), static_cast<std::uint32_t>(row));
  else if (row == -1 && table->numRows() == 0)  // a table without rows gets its first
    table->insertRows(0, 8.0);
  ++row;
}

ReportTableServices Defaults() {
  ReportTableServices s;
  s.GetReportTable = DefaultGetReportTable;
  s.InsertTableTemplate = DefaultInsertTableTemplate;
  s.NextTableRow = DefaultNextTableRow;
  return s;
}

ReportTableServices& Current() {
  static ReportTableServices services = Defaults();
  return services;
}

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


// A copy of the first table of the drawing; null when it has none or cannot be read.
std::unique_ptr<NcDbTable> TemplateTable(const CString& path) {
  auto* side = new NcDbDatabase(false, true);
  std::unique_ptr<NcDbTable> copy;
  if (ncdbReadSideDatabase(side, path, kSideReadShared) == kSideStatusOk) {
    NcDbObjectPointer<NcDbBlockTableRecord> ms(side->modelSpaceId(), NcDb::kForRead);
    if (ms) {
      for (NcDbObjectId id : ms->entityIds()) {
        NcDbObjectPointer<NcDbTable> table(id, NcDb::kForRead);
        if (!table) continue;
        copy.reset(NcDbTable::cast(table->clone()));
        // The clone still names the template's layer and linetype, which go with the template drawing.
        if (copy) copy->setDatabaseDefaults(ncdbHostApplicationServices()->workingDatabase());
        break;
      }
    }
  }
  ncdbDeleteSideDatabase(side);
  return copy;
}

NcDbTable* DefaultInsertTableTemplate(const CString& templateName, int& firstRow) {
  std::unique_ptr<NcDbTable> table = TemplateTable(g_strDocTemplPath + L"\\" + templateName);
  if (!table || table->numRows() == 0 || table->numColumns() == 0) {
    Tell(L"Не найден шаблон таблицы %s", templateName);
    return nullptr;
  }
  ads_point at = {0, 0, 0};
  if (GetPointInput(nullptr, L"\nТОЧКА ВСТАВКИ-->", 0, at) != RTNORM) return nullptr;
  table->setPosition({at[0], at[1], at[2]});
  firstRow = FindTableDataRow(*table);
  NcDbTable* placed = table.get();
  if (!AppendToModelSpace(placed)) return nullptr;
  table.release();
  return placed;
}

NcDbTable* DefaultGetReportTable(CInsertReportDialog& dlg, int& firstRow) {
  if (dlg.IsInstalledTable()) return PickInstalledTable(dlg, firstRow);
  CString path = g_strDocTemplPath + L"\\" + dlg.m_strDocName;
  // Template drawings are DXF files here, under the template's name or the same name with ".dxf".
  if (!FileExists(path) && path.Right(4).CompareNoCase(L".dwg") == 0) path = path.Left(path.GetLength() - 4) + L".dxf";
  if (!FileExists(path)) {
    Tell(L"Не найден шаблон таблицы %s", dlg.m_strDocName);
    return nullptr;
  }
  ads_name last = {0, 0};
  const ReportTableServices& services = Current();
  if (!services.InsertTemplate ||
      !services.InsertTemplate(dlg.m_strDocName, path, dlg.m_dTemplateScale, dlg.m_strLayer, last)) {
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

}  // namespace

const ReportTableServices& GetReportTableServices() { return Current(); }

ReportTableServices SetReportTableServices(const ReportTableServices& services) {
  const ReportTableServices before = Current();
  if (services.GetReportTable) Current().GetReportTable = services.GetReportTable;
  if (services.InsertTableTemplate) Current().InsertTableTemplate = services.InsertTableTemplate;
  if (services.NextTableRow) Current().NextTableRow = services.NextTableRow;
  if (services.InsertTemplate) Current().InsertTemplate = services.InsertTemplate;
  return before;
}

void ResetReportTableServices() { Current() = Defaults(); }

NcDbTable* GetReportTable(CInsertReportDialog& dlg, int& firstRow) { return Current().GetReportTable(dlg, firstRow); }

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

void NextTableRow(NcDbTable& table, int& row) { Current().NextTableRow(&table, row); }
