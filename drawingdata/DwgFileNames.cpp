#include "drawingdata/DwgFileNames.h"

#include <vector>

#include "platform/mfc/FileDialog.h"
#include "platform/nrx/NcApDocManager.h"
#include "platform/win/MessageBox.h"

namespace {
// Room for a few hundred full paths: a choice of many files never overflows the name buffer and reads as
// a cancel.
constexpr DWORD kNameBuffer = 64 * 1024;
}  // namespace

void GetDwgFileNames(CStringArray& files) {
  files.RemoveAll();
  std::vector<wchar_t> names(kNameBuffer, L'\0');
  CFileDialog dlg(TRUE, nullptr, nullptr,
                  OFN_EXPLORER | OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY,
                  L"Файл dwg|*.dwg||");
  dlg.m_ofn.nFilterIndex = 1;
  dlg.m_ofn.lpstrFile = names.data();
  dlg.m_ofn.nMaxFile = kNameBuffer;
  if (dlg.DoModal() != IDOK) return;
  for (POSITION pos = dlg.GetStartPosition(); pos;) files.Add(dlg.GetNextPathName(pos));
}

CString GetWorkingFileName() {
  NcApDocument* doc = curDoc();
  return doc ? CString(doc->fileName()) : CString();
}
