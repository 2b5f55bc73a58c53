#include "shell/UgoPreview.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/mfc/Gdi.h"
#include "platform/mfc/ImageList.h"
#include "platform/mfc/Wnd.h"
#include "platform/nrx/NcPlPlot.h"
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

// Paints the picture of a drawing file into the control's client area, through a memory drawing context
// as a bitmap is copied; nothing when the file cannot be read.
void PaintDrawingPicture(CWnd* pControl, const CString& strPath) {
  CRect client;
  pControl->GetClientRect(&client);
  std::vector<std::uint32_t> pixels;
  if (ncplPlotFilePicture(strPath.GetString(), client.Width(), client.Height(), pixels) != Nc::eOk) return;
  CBitmap bitmap;
  if (!bitmap.CreateBitmap(client.Width(), client.Height(), 1, 32, pixels.data())) return;
  CClientDC dc(pControl);
  CDC memory;
  memory.CreateCompatibleDC(&dc);
  CBitmap* old = memory.SelectObject(&bitmap);
  dc.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
  memory.SelectObject(old);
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
  const bool havePlaceholder = DrawingFileExists(placeholder);
  CString shown = havePlaceholder ? DrawingTitle(placeholder) : CString();
  if (!strPath.IsEmpty()) shown = DrawingTitle(strPath);
  pControl->SetWindowText(shown);
  if (havePlaceholder) PaintDrawingPicture(pControl, placeholder);
  if (!strPath.IsEmpty()) PaintDrawingPicture(pControl, strPath);
}
