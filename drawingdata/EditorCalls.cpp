#include "drawingdata/EditorCalls.h"

#include "platform/nrx/NcEdEditor.h"
#include "platform/nrx/NcEdHostCommands.h"

namespace {

int HostTrans(const ads_point pt, int from, int to, int disp, ads_point result) {
  resbuf rbFrom{};
  resbuf rbTo{};
  rbFrom.restype = RTSHORT;
  rbFrom.resval.rint = static_cast<short>(from);
  rbTo.restype = RTSHORT;
  rbTo.resval.rint = static_cast<short>(to);
  return ncedTrans(pt, &rbFrom, &rbTo, disp, result);
}

int HostZoom(const wchar_t* option, const ads_point corner1, const ads_point corner2) {
  if (option && !corner1) return ncedCommandS(RTSTR, L"_ZOOM", RTSTR, option, RTNONE);
  if (option) return ncedCommandS(RTSTR, L"_ZOOM", RTSTR, option, RT3DPOINT, corner1, RT3DPOINT, corner2, RTNONE);
  return ncedCommandS(RTSTR, L"_ZOOM", RT3DPOINT, corner1, RT3DPOINT, corner2, RTNONE);
}

EditorCalls Defaults() {
  EditorCalls calls;
  calls.trans = &HostTrans;
  calls.getPoint = &ncedGetPoint;
  calls.getCorner = &ncedGetCorner;
  calls.zoom = &HostZoom;
  return calls;
}

EditorCalls g_calls = Defaults();

}  // namespace

EditorCalls SetEditorCalls(const EditorCalls& calls) {
  EditorCalls old = g_calls;
  EditorCalls d = Defaults();
  g_calls.trans = calls.trans ? calls.trans : d.trans;
  g_calls.getPoint = calls.getPoint ? calls.getPoint : d.getPoint;
  g_calls.getCorner = calls.getCorner ? calls.getCorner : d.getCorner;
  g_calls.zoom = calls.zoom ? calls.zoom : d.zoom;
  return old;
}

const EditorCalls& GetEditorCalls() { return g_calls; }
