#include "drawingdata/EditorCalls.h"

namespace {

int IdentityTrans(const ads_point pt, int, int, int, ads_point result) {
  for (int i = 0; i < 3; ++i) result[i] = pt[i];
  return RTNORM;
}

int NoPoint(const ads_point, const wchar_t*, ads_point) { return RTERROR; }

int NoZoom(const wchar_t*, const ads_point, const ads_point) { return RTERROR; }

EditorCalls Defaults() {
  EditorCalls calls;
  calls.trans = &IdentityTrans;
  calls.getPoint = &NoPoint;
  calls.getCorner = &NoPoint;
  calls.zoom = &NoZoom;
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
