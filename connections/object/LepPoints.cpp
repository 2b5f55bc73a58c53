#include "connections/object/LepPoints.h"

#include <algorithm>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/Geometry.h"
#include "drawingdata/SimpleEntities.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbEntList.h"
#include "platform/nrx/NcEdEditor.h"
#include "shell/TemporaryResourceOverride.h"

const NcGePoint3d kNoLepStartPoint(12345.0, 12345.0, 12345.0);

namespace {

LepFragmentDialogFn g_fragmentDialog = nullptr;

// No null answer, a dashed rubber band, any text allowed.
constexpr int kNextPointFlags = RSG_NONULL | RSG_DASH | RSG_OTHER;

enum class Next { Point, End, Error };

// The temporary segments of one input, erased when it ends.
class TempLines {
 public:
  ~TempLines() {
    for (NcDbObjectId id : m_ids) EraseEnt(id);
  }
  void draw(const NcGePoint3d& from, const NcGePoint3d& to) {
    ads_name last;
    if (DrawLine(from, to, 4) && ncdbEntLast(last) == RTNORM) m_ids.push_back(IdFromEName(last));
  }

 private:
  std::vector<NcDbObjectId> m_ids;
};

// The start point: the given one, or the user's. False when the user cancelled (an empty input).
bool TakeStart(const NcGePoint3d& start, NcGePoint3d& current, bool& error) {
  error = false;
  if (!start.isEqualTo(kNoLepStartPoint)) {
    current = start;
    return true;
  }
  int rc = GetPointInputFrom(nullptr, L"\nЗАДАЙТЕ СТАРТОВУЮ ТОЧКУ", 0, current);
  if (rc == RTNORM) return true;
  error = rc != RTCAN && rc != RTNONE;
  return false;
}

// The next point from current; typed texts other than the empty one are ignored.
Next AskNext(NcGePoint3d& current, std::vector<NcGePoint3d>& route, TempLines& lines) {
  for (;;) {
    ncedInitGet(kNextPointFlags, L"");
    NcGePoint3d p;
    int rc = GetPointInputFrom(&current, L"\nЗАДАЙТЕ СЛЕДУЮЩУЮ ТОЧКУ ИЛИ ESC( [CTRL]+[C] ) ДЛЯ ВЫХОДА-->", 0, p);
    if (rc == RTCAN || rc == RTNONE) return Next::End;
    if (rc == RTKWORD) {
      wchar_t text[256] = {0};
      ncedGetInput(text);
      if (!text[0]) return Next::End;
      continue;
    }
    if (rc != RTNORM) {
      AfxMessageBox(L"Ошибки при задании точки");
      return Next::Error;
    }
    route.push_back(p);
    lines.draw(current, p);
    current = p;
    return Next::Point;
  }
}

// The input ends before its first point: normally after Esc, with the message after an error.
bool EndAtStart(bool error) {
  if (error) AfxMessageBox(L"Ошибки при задании точки");
  return !error;
}

}  // namespace

LepFragmentDialogFn SetLepFragmentDialogFn(LepFragmentDialogFn fn) {
  LepFragmentDialogFn old = g_fragmentDialog;
  g_fragmentDialog = fn;
  return old;
}

bool GetLepPoints(std::vector<NcGePoint3d>& route, const NcGePoint3d& start) {
  NcGePoint3d current;
  bool error = false;
  if (!TakeStart(start, current, error)) return EndAtStart(error);
  TempLines lines;
  for (;;) {
    Next n = AskNext(current, route, lines);
    if (n != Next::Point) return n == Next::End;
  }
}

bool GetLepPointsWithFragments(std::vector<NcGePoint3d>& route, std::vector<double>& heights,
                               std::vector<std::int16_t>& factors, const NcGePoint3d& start) {
  CTemporaryResourceOverride resources;
  NcGePoint3d current;
  bool error = false;
  if (!TakeStart(start, current, error)) return EndAtStart(error);
  TempLines lines;
  double previous = 0.0;
  for (;;) {
    LepFragmentProps props;
    props.height = previous;
    if (g_fragmentDialog && !g_fragmentDialog(props)) props.height = previous, props.visibility = 0;
    previous = props.height;
    const std::int16_t factor = props.visibility == 0 ? 1 : 0;
    heights.push_back(previous);
    factors.push_back(factor);
    Next n = AskNext(current, route, lines);
    if (n == Next::Point) continue;
    heights.push_back(previous);
    factors.push_back(factor);
    return n == Next::End;
  }
}

int LayLepFromPoint(const NcGePoint3d& branch, const ConnectCreateOptions& options, ads_name result) {
  std::vector<NcGePoint3d> route{branch};
  std::vector<double> heights;
  std::vector<std::int16_t> factors;
  const bool fragments = AfxMessageBox(L"Вызывать диалог установки свойств фрагментов?", MB_YESNO) == IDYES;
  if (!(fragments ? GetLepPointsWithFragments(route, heights, factors, branch) : GetLepPoints(route, branch)))
    return 0;
  // Cancelled at the first point: a branch point alone is no connection.
  if (route.size() < 2) return 0;
  // The lists describe the fragment beginning at each vertex; the entry Esc adds has no vertex.
  heights.resize(std::min(heights.size(), route.size()));
  factors.resize(std::min(factors.size(), route.size()));
  bool made = fragments ? CreateConnectObjectByFragments(branch, route, heights, factors, options, L"", L"", L"", result)
                        : CreateConnectObject(branch, route, options, L"", L"", L"", result);
  return made ? 1 : 0;
}
