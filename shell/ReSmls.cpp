#include "shell/ReSmls.h"

#include <array>
#include <string>

#include "platform/excel/Excel.h"
#include "platform/mfc/MessageBox.h"
#include "platform/mfc/Variant.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbDictionary.h"
#include "platform/nrx/NcDbMline.h"
#include "platform/nrx/NcEdEditor.h"
#include "shell/Globals.h"
#include "shell/ModuleServices.h"

namespace {

constexpr int kColumnNames = 104;  // A to CZ
constexpr int kColumnsRead = 62;   // A to BJ
constexpr int kFirstRow = 2, kLastRow = 799;
constexpr const wchar_t* kBusbarStyle = L"ШИНОПРОВОД_В135";

const std::array<std::wstring, kColumnNames>& columnNames() {
  static const std::array<std::wstring, kColumnNames> names = [] {
    std::array<std::wstring, kColumnNames> n;
    for (int i = 0; i < kColumnNames; ++i) {
      std::wstring s;
      if (i >= 26) s += static_cast<wchar_t>(L'A' + i / 26 - 1);
      s += static_cast<wchar_t>(L'A' + i % 26);
      n[static_cast<std::size_t>(i)] = s;
    }
    return n;
  }();
  return names;
}

}  // namespace

long ReadLineDataCells(CWorksheet& sheet) {
  const COleVariant missing(static_cast<long>(DISP_E_PARAMNOTFOUND), VT_ERROR);
  long filled = 0;
  for (int row = kFirstRow; row <= kLastRow; ++row)
    for (int col = 0; col < kColumnsRead; ++col) {
      CString ref;
      ref.Format(L"%s%d", LineDataColumnName(col), row);
      CRange cell(sheet.get_Range(COleVariant(ref.GetString()), missing));
      VARIANT v = cell.get_Value(missing);
      COleVariant value;
      value.Attach(v);
      if (value.vt != VT_EMPTY) ++filled;
    }
  return filled;
}

CString LineDataWorkbookPath() {
  CString path;
  path.Format(L"%s\\LineData.xlsx", g_strDocTemplPath.GetString());
  return path;
}

const wchar_t* LineDataColumnName(int index) {
  if (index < 0 || index >= kColumnNames) return L"";
  return columnNames()[static_cast<std::size_t>(index)].c_str();
}

void ReadLineDataWorkbook() {
  CApplication app;
  if (!app.CreateDispatch(L"Excel.Application")) {
    AfxMessageBox(L"OpenDocTemplate: Ошибки при запуске Excel");
    return;
  }
  CWorkbooks books;
  CWorkbook book;
  CWorksheets sheets;
  CWorksheet sheet;
  const CString path = LineDataWorkbookPath();
  try {
    books = app.get_Workbooks();
    if (!books.m_lpDispatch) {
      AfxMessageBox(L"OpenDocTemplate: Ошибки при запуске Excel");
      return;
    }
    book = books.Add(COleVariant(path.GetString()));
    books.get_Count();
    sheets = book.get_Worksheets();
    if (!sheets.m_lpDispatch) return;
    sheets.get_Count();
    sheet = sheets.get_Item(COleVariant(short(1)));
    if (!sheet.m_lpDispatch) return;
    ReadLineDataCells(sheet);  // the values serve nothing
    book.Close(COleVariant(false), COleVariant(path.GetString()), COleVariant(false));
    books.Close();
  } catch (COleDispatchException* e) {
    // A missing or damaged workbook ends the command like any other later failure: silently.
    e->Delete();
  }
  // Quit closes whatever is still open without saving, so a failure above leaves nothing behind either.
  try {
    app.Quit();
  } catch (COleDispatchException* e) {
    e->Delete();
  }
}

void SetBusbarMlineStyle() {
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  if (!db) return;
  NcDbDictionary* dict = nullptr;
  if (db->getMLStyleDictionary(dict, NcDb::kForRead) != Nc::eOk || !dict) return;
  NcDbObjectId styleId;
  Nc::ErrorStatus found = dict->getAt(kBusbarStyle, styleId);
  dict->close();
  if (found != Nc::eOk) return;

  ads_name ename;
  ads_point pt;
  if (ncedEntSel(L"\nУКАЖИТЕ ЭЛЕМЕНТ\n", ename, pt) != RTNORM) return;
  NcDbObjectId id;
  if (ncdbGetObjectId(id, ename) != Nc::eOk) return;
  NcDbMline* mline = nullptr;
  if (ncdbOpenObject(mline, id, NcDb::kForWrite) != Nc::eOk) return;
  mline->setStyle(styleId);
  mline->close();
}

void InstallReSmlsHandlers() {
  SetCommandHandler(L"re", ReadLineDataWorkbook);
  SetCommandHandler(L"smls", SetBusbarMlineStyle);
}
