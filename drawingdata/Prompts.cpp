#include "drawingdata/Prompts.h"

#include <cwchar>

#include "drawingdata/Blocks.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/Geometry.h"
#include "drawingdata/SimpleEntities.h"
#include "platform/mfc/FileDialog.h"
#include "platform/nrx/NcDbEntList.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcEdEditor.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/win/Files.h"
#include "platform/win/MessageBox.h"

namespace {

// Appends a new buffer to a chain kept by its head and tail.
void Append(resbuf*& head, resbuf*& tail, resbuf* rb) {
  (tail ? tail->rbnext : head) = rb;
  tail = rb;
}

resbuf* PointRb(const ads_point p) {
  resbuf* rb = ncutNewRb(RTPOINT);
  for (int i = 0; i < 3; ++i) rb->resval.rpoint[i] = p[i];
  return rb;
}

// The names the search finds, folders or files only, without "." and "..".
resbuf* FindNames(const wchar_t* pattern, bool folders) {
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW(pattern, &data);
  if (find == INVALID_HANDLE_VALUE) return nullptr;
  resbuf *head = nullptr, *tail = nullptr;
  do {
    if (!std::wcscmp(data.cFileName, L".") || !std::wcscmp(data.cFileName, L"..")) continue;
    if (((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) == folders)
      Append(head, tail, ncutBuildList(RTSTR, data.cFileName, 0));
  } while (FindNextFileW(find, &data));
  FindClose(find);
  return head;
}

}  // namespace

resbuf* GetPLinePoints(bool drawSegments) {
  ads_point base;
  if (GetPointInput(nullptr, L"\nЗАДАЙТЕ НАЧАЛЬНУЮ ТОЧКУ-->", 0, base) != RTNORM) return nullptr;
  resbuf *head = nullptr, *tail = nullptr;
  Append(head, tail, PointRb(base));
  std::vector<NcDbObjectId> segments;
  for (;;) {
    ncedInitGet(161, nullptr);
    ads_point next;
    const int rc = GetPointInput(base, L"\nЗАДАЙТЕ СЛЕДУЮЩУЮ ТОЧКУ ИЛИ ESC( [CTRL]+[C] ) ДЛЯ ВЫХОДА-->", 0, next);
    if (rc == RTCAN || rc == RTKWORD) break;
    if (rc != RTNORM) continue;
    if (drawSegments && DrawLine(base, next, 3)) {
      ads_name last;
      if (ncdbEntLast(last) == RTNORM) segments.push_back(IdFromEName(last));
    }
    Append(head, tail, PointRb(next));
    for (int i = 0; i < 3; ++i) base[i] = next[i];
  }
  for (NcDbObjectId id : segments) EraseEnt(id);
  return head;
}

int MakeLwPolyline(const std::vector<NcGePoint3d>& points, double width, double elevation, bool closed, short color) {
  if (points.empty()) return RTERROR;
  auto* pl = new NcDbPolyline();
  unsigned index = 0;
  for (const NcGePoint3d& p : points) pl->addVertexAt(index++, {p.x, p.y}, 0, width, width);
  pl->setElevation(elevation);
  pl->setColorIndex(static_cast<std::uint16_t>(color), true);
  if (closed) pl->setClosed(true);
  pl->setLineWeight(NcDb::kLnWtByLayer);
  if (!AddEntToDrawBase(pl)) {
    // Not in a drawing: still ours to delete.
    delete pl;
    return RTERROR;
  }
  pl->close();
  return RTNORM;
}

int MakePLine(const resbuf* points, double width, double elevation, bool closed, short color) {
  std::vector<NcGePoint3d> vertices;
  for (const resbuf* rb = points; rb; rb = rb->rbnext)
    vertices.emplace_back(rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]);
  return MakeLwPolyline(vertices, width, elevation, closed, color);
}

int DrawPolylineInteractive(double width, double elevation, bool closed, short color) {
  resbuf* points = GetPLinePoints(true);
  const int rc = MakePLine(points, width, elevation, closed, color);
  FreeRb(points);
  return rc;
}

void SelectDwgFiles(std::vector<CString>& paths) {
  paths.clear();
  CFileDialog dialog(TRUE, nullptr, nullptr, 530950, L"Файл dwg|*.dwg||");
  std::vector<wchar_t> buffer(2600, L'\0');
  dialog.m_ofn.lpstrFile = buffer.data();
  dialog.m_ofn.nMaxFile = static_cast<DWORD>(buffer.size());
  dialog.m_ofn.nFilterIndex = 1;
  if (dialog.DoModal() != IDOK) return;
  const wchar_t* first = buffer.data();
  const wchar_t* name = first + std::wcslen(first) + 1;
  if (!*name) {
    paths.push_back(first);
    return;
  }
  for (; *name; name += std::wcslen(name) + 1) {
    CString path;
    path.Format(L"%s%s%s", first, L"\\", name);
    paths.push_back(path);
  }
}

resbuf* GetFileNamesInFolder(const wchar_t* pattern) { return FindNames(pattern, false); }

resbuf* GetFolderNames() { return FindNames(L"*.*", true); }

void GetObjClassName(CString& name, NcDbObjectId id) {
  name = L"";
  NcDbObjectPointer<NcDbObject> obj(id, NcDb::kForRead);
  if (obj.openStatus() == Nc::eOk && obj->isA()) name = obj->isA()->name();
}

void GetObjClassName(CString& name, const ads_name ename) {
  NcDbObjectId id;
  ncdbGetObjectId(id, ename);
  GetObjClassName(name, id);
}

void SetBlockBasePointCommand() {
  ads_name picked;
  ads_point at;
  if (ncedEntSel(L"\nУКАЖИТЕ БЛОК-->", picked, at) != RTNORM) {
    ncedAlert(L"Не указан примитив");
    return;
  }
  NcDbObjectId id;
  if (ENameToId(picked, id) && !id.isNull() && id.isValid()) ChangeBlockBasePoint(id);
}
