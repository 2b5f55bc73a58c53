#include "shell/UgoPreview.h"

#include <algorithm>

#include "platform/mfc/Wnd.h"
#include "platform/win/Files.h"
#include "shell/Globals.h"

namespace {

// The file name without its folders and extension: what the frame shows of a drawing.
CString DrawingTitle(const CString& strPath) {
  CString name = strPath;
  const int slash = std::max(name.ReverseFind(L'\\'), name.ReverseFind(L'/'));
  if (slash >= 0) name = name.Mid(slash + 1);
  const int dot = name.ReverseFind(L'.');
  return dot > 0 ? name.Left(dot) : name;
}

}  // namespace

bool DrawingFileExists(const CString& strPath) {
  if (strPath.IsEmpty()) return false;
  if (PathFileExistsW(strPath)) return true;
  if (strPath.GetLength() < 4 || strPath.Right(4).CompareNoCase(L".dwg") != 0) return false;
  return PathFileExistsW(strPath.Left(strPath.GetLength() - 4) + L".dxf") != FALSE;
}

void GetUgoFilePath(CWnd* pControl, CString& strPath) {
  if (!DrawingFileExists(strPath)) strPath.Empty();
  if (!pControl) return;
  CString placeholder;
  placeholder.Format(L"%s\\%s", g_strElementsPath.GetString(), L"ПУСТО.dwg");
  CString shown = DrawingFileExists(placeholder) ? DrawingTitle(placeholder) : CString();
  if (!strPath.IsEmpty()) shown = DrawingTitle(strPath);
  pControl->SetWindowText(shown);
}
