#include "reports/common/AddFilesChoice.h"

#include "drawingdata/DwgFileNames.h"
#include "platform/mfc/MessageBox.h"

namespace {

bool Listed(const CStringArray& files, const CString& path) {
  for (INT_PTR i = 0; i < files.GetSize(); ++i)
    if (files[i] == path) return true;
  return false;
}

// The first selected entry, or -1.
int FirstSelected(const CListBox& list) {
  if (!list.IsMultipleSel()) return list.GetCurSel();
  int first = -1;
  if (list.GetSelCount() > 0) list.GetSelItems(1, &first);
  return first;
}

}  // namespace

bool AddChosenDwgFiles(CStringArray& files) {
  CStringArray chosen;
  GetDwgFileNames(chosen);
  if (chosen.IsEmpty()) return false;
  const CString working = GetWorkingFileName();
  for (INT_PTR i = 0; i < chosen.GetSize(); ++i) {
    if (!working.IsEmpty() && chosen[i] == working) {
      AfxMessageBox(L"Один из выбранных файлов является рабочим", MB_OK);
    } else if (Listed(files, chosen[i])) {
      AfxMessageBox(L"Один из выбранных файлов уже имеется в списке", MB_OK);
    } else {
      files.Add(chosen[i]);
    }
  }
  return true;
}

void GetListBoxStrings(const CListBox& list, CStringArray& strings) {
  strings.RemoveAll();
  for (int i = 0; i < list.GetCount(); ++i) {
    CString text;
    list.GetText(i, text);
    strings.Add(text);
  }
}

void SetListBoxStrings(CListBox& list, const CStringArray& strings) {
  list.ResetContent();
  for (INT_PTR i = 0; i < strings.GetSize(); ++i) list.AddString(strings[i]);
}

void RemoveSelectedFiles(CListBox& list, CStringArray* files) {
  int index = FirstSelected(list);
  if (index < 0) {
    AfxMessageBox(L"Не выбраны файлы", MB_OK);
    return;
  }
  for (; index >= 0; index = FirstSelected(list)) {
    list.DeleteString(static_cast<UINT>(index));
    if (files && index < files->GetSize()) files->RemoveAt(index);
  }
}
