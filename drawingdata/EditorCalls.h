#pragma once
// The editor calls the geometry and view helpers need (point transformation, point and corner prompts, the
// host's zoom command). They go to the host's editor; tests may replace them to watch what is asked.

#include "platform/nrx/Resbuf.h"

struct EditorCalls {
  // Transforms a point (or, with disp, a displacement) between the systems 0 WCS, 1 UCS, 2 DCS, 3 PSDCS.
  int (*trans)(const ads_point pt, int from, int to, int disp, ads_point result) = nullptr;
  // The host's point and corner prompts; base may be null for the point prompt.
  int (*getPoint)(const ads_point base, const wchar_t* prompt, ads_point result) = nullptr;
  int (*getCorner)(const ads_point base, const wchar_t* prompt, ads_point result) = nullptr;
  // "_ZOOM" with option "_P" or "_E", with an option and the two window corners ("_W"), or (option null)
  // with the two window corners alone.
  int (*zoom)(const wchar_t* option, const ads_point corner1, const ads_point corner2) = nullptr;
};

// Installs the calls (members left null keep the defaults above); returns the previous ones.
EditorCalls SetEditorCalls(const EditorCalls& calls);
const EditorCalls& GetEditorCalls();
