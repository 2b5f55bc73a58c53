#include "catalogue/ElemSet.h"

#include <cmath>
#include <cwchar>

#include "catalogue/CatalogueGlobals.h"
#include "catalogue/FolderSearch.h"
#include "drawingdata/UnsetValue.h"
#include "platform/mfc/MessageBox.h"

namespace {

// The items of a list text: split at the separator, trimmed, empty ones dropped.
CStringArray SplitList(const CString& text, wchar_t separator) {
  CStringArray items;
  int start = 0;
  for (int i = 0; i <= text.GetLength(); ++i) {
    if (i < text.GetLength() && text[i] != separator) continue;
    CString item = text.Mid(start, i - start);
    item.Trim();
    if (!item.IsEmpty()) items.Add(item);
    start = i + 1;
  }
  return items;
}

}  // namespace

CElemSet::CElemSet(CDatabase* pDatabase) : CKVRecordset(pDatabase) { m_nDefaultType = dynaset; }

CString CElemSet::GetDefaultConnect() { return m_pDatabase ? m_pDatabase->GetConnect() : CString(); }

CString CElemSet::GetDefaultSQL() { return g_strSQL; }

void CElemSet::ParseDoubleList(CString strList, double dFactor, double dStep, CArray<double, double>& values,
                               wchar_t chSeparator) {
  values.RemoveAll();
  CStringArray items;
  if (strList != L"Нет" && !strList.IsEmpty()) items = SplitList(strList, chSeparator);
  if (items.IsEmpty()) {
    values.Add(kCatalogUnset);
    return;
  }
  for (INT_PTR i = 0; i < items.GetSize(); ++i) {
    double steps = std::wcstod(items[i], nullptr) * dFactor / dStep;
    // A value on the grid stays on it: 0.29 / 0.01 is 28.999... in binary.
    steps = std::floor(steps + 1e-9 * std::fmax(1.0, std::fabs(steps)));
    values.Add(steps * dStep);
  }
}

void CElemSet::ParseDoubleList(CString strList, double dFactor, CArray<double, double>& values, wchar_t chSeparator) {
  ParseDoubleList(std::move(strList), dFactor, 0.01, values, chSeparator);
}

void CElemSet::ParseDoubleList(CString strList, CArray<double, double>& values, wchar_t chSeparator) {
  ParseDoubleList(std::move(strList), 1.0, 0.01, values, chSeparator);
}

void CElemSet::ParseStringList(CString strList, CStringArray& items, wchar_t chSeparator) {
  items.RemoveAll();
  if (strList == L"Нет" || strList.IsEmpty()) {
    items.Add(strList);
    return;
  }
  items = SplitList(strList, chSeparator);
}

BOOL CElemSet::IsValueInList(double dValue, const CArray<double, double>& values) {
  for (INT_PTR i = 0; i < values.GetSize(); ++i) {
    if (std::fabs(values[i] - dValue) < 0.0001) return TRUE;
  }
  return values.GetSize() == 1 && IsUnset(values[0]);
}

BOOL CElemSet::IsStringInList(CString strValue, const CStringArray& items) {
  if (items.IsEmpty()) return TRUE;
  for (INT_PTR i = 0; i < items.GetSize(); ++i) {
    if (items[i] == strValue) return TRUE;
  }
  return FALSE;
}

void CElemSet::GetFirstOfList(CString strList, CString& strFirst) {
  int comma = strList.Find(L',');
  if (comma <= 0) {
    strFirst = strList;
    return;
  }
  CStringArray items;
  ParseStringList(strList, items, L',');
  strFirst = items.IsEmpty() ? strList : items[0];
}

namespace {

// A catalogue file is named relative to the catalogue folders: a drawing's record must not reach a file
// outside them through an absolute path or a step up.
bool IsRelativeCatalogName(const CString& name) {
  if (name[0] == L'\\' || name[0] == L'/' || (name.GetLength() > 1 && name[1] == L':')) return false;
  CString path = name;
  path.Replace(L'/', L'\\');
  return (L"\\" + path + L"\\").Find(L"\\..\\") < 0;
}

}  // namespace

BOOL OpenCatalogDatabase(CString strFileName, CDatabaseEx* pDatabase) {
  if (strFileName.IsEmpty() || strFileName.Find(L".mdb") < 0) return FALSE;
  if (!IsRelativeCatalogName(strFileName)) {
    CString message;
    message.Format(L"Недопустимое имя файла базы данных \"%s\": допускается только файл в каталоге \"Base\" и его "
                   L"подкаталогах",
                   strFileName.GetString());
    AfxMessageBox(message, MB_OK);
    return FALSE;
  }
  CString folder = GetDrawingCatalogFolder();
  CString path;
  if (strFileName.Find(L'\\', 1) >= 1) {
    path.Format(L"%s\\%s", g_strBasePath.GetString(), strFileName.GetString());
  } else if (!(!folder.IsEmpty() && FindUgoFile(strFileName, CString(), folder, path)) &&
             !FindUgoFile(strFileName, CString(), g_strBasePath, path)) {
    CString message;
    message.Format(L"В каталоге \"Base\" и его подкаталогах не найден файл базы данных \"%s\"", strFileName.GetString());
    AfxMessageBox(message, MB_OK);
    return FALSE;
  }
  if (!CatalogFileExists(path)) {
    CString message;
    message.Format(L"Не найден mdb-файл базы данных. Путь: %s", path.GetString());
    AfxMessageBox(message, MB_OK);
    return FALSE;
  }
  if (pDatabase->IsOpen()) {
    if (pDatabase->GetConnect() == path) return TRUE;
    pDatabase->Close();
  }
  CString connect;
  connect.Format(L"Driver={Microsoft Access Driver %s};DBQ=%s", L"(*.mdb, *.accdb)", path.GetString());
  try {
    return pDatabase->OpenEx(connect, CDatabase::noOdbcDialog);
  } catch (CDBException* e) {
    CString message;
    message.Format(L"Ошибки при подключении к файлу базы данных %s :%s", path.GetString(), e->m_strError.GetString());
    e->Delete();
    AfxMessageBox(message, MB_OK);
    return FALSE;
  }
}
