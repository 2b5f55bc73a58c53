/*
 * Keeps a list of drawing file paths in a record of the drawing's root dictionary and edits that
 * list in a list box. The paths are the leading run of items with code 300; whatever follows them
 * in the record is preserved on writing. The list box functions change only the control, so the
 * caller has to write the result.
 */
#include "connections/editing/GroupsExchangeFiles.h"

#include <algorithm>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/DwgFileNames.h"
#include "drawingdata/WholeRecords.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbDatabase.h"

namespace {

constexpr const wchar_t* kRecord = L"KV_REC_GROUPS_EXCHANGE_CONDITION";

NcDbObjectId RootDict() {
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  return db ? db->namedObjectsDictionaryId() : NcDbObjectId();
}

}  // namespace

std::vector<CString> ReadGroupsExchangeFiles() {
  std::vector<CString> files;
  resbuf* chain = GetDicEntryChain(RootDict(), kRecord);
  for (const resbuf* rb = chain; rb && rb->restype == 300; rb = rb->rbnext)
    files.emplace_back(rb->resval.rstring ? rb->resval.rstring : L"");
  FreeRb(chain);
  return files;
}

bool WriteGroupsExchangeFiles(const std::vector<CString>& files) {
  resbuf* old = GetDicEntryChain(RootDict(), kRecord);
  // Only an existing record is rewritten; without one nothing is stored.
  if (!old) return false;
  resbuf* rest = old;
  while (rest && rest->restype == 300) rest = rest->rbnext;
  resbuf* head = nullptr;
  resbuf** next = &head;
  for (const CString& path : files) {
    if (path.GetLength() > kExchangeFilePathMax) continue;
    *next = ncutBuildList(300, path.GetString(), 0);
    next = &(*next)->rbnext;
  }
  *next = rest;
  const bool ok = SetDicEntryChain(RootDict(), head, kRecord);
  // The new items, then the old chain from its start (its leading run included), are freed apart.
  *next = nullptr;
  FreeRb(head);
  FreeRb(old);
  return ok;
}

std::vector<CString> ListBoxStrings(CListBox& list) {
  std::vector<CString> strings;
  for (int i = 0; i < list.GetCount(); ++i) {
    CString text;
    list.GetText(i, text);
    strings.push_back(text);
  }
  return strings;
}

bool AddGroupsExchangeFiles(CListBox& list) {
  CStringArray chosen;
  GetDwgFileNames(chosen);
  if (chosen.IsEmpty()) return false;
  const CString working = GetWorkingFileName();
  for (INT_PTR i = 0; i < chosen.GetSize(); ++i) {
    const CString path = chosen[i];
    if (path == working) {
      AfxMessageBox(L"Один из выбранных файлов является рабочим", MB_OK);
      continue;
    }
    // Read anew for each path, so a path added earlier in this loop also counts as listed.
    const std::vector<CString> listed = ListBoxStrings(list);
    if (std::find(listed.begin(), listed.end(), path) != listed.end()) {
      AfxMessageBox(L"Один из выбранных файлов уже имеется в списке", MB_OK);
      continue;
    }
    if (path.GetLength() > kExchangeFilePathMax) {
      CString text;
      text.Format(L"Путь к файлу длиннее %d символов, файл не добавлен: %s", kExchangeFilePathMax, path.GetString());
      AfxMessageBox(text, MB_OK);
      continue;
    }
    list.AddString(path);
  }
  // True means that files were chosen, even if each was rejected.
  return true;
}

bool DeleteGroupsExchangeFiles(CListBox& list) {
  if (list.GetSelCount() <= 0) {
    AfxMessageBox(L"Не выбраны файлы", MB_OK);
    return false;
  }
  // Deleting shifts the later rows, so the first selected index is fetched again each time: with 1
  // and 3 selected, row 3 has become 2 after the first deletion. The break prevents an endless
  // loop when a deletion fails.
  while (list.GetSelCount() > 0) {
    int first = -1;
    list.GetSelItems(1, &first);
    if (first < 0 || list.DeleteString(static_cast<UINT>(first)) < 0) break;
  }
  return true;
}
