#pragma once
// What the scheme editing commands (phase change, connection lines, layout copy, the edit dispatch) use of
// later subsystems: the marking's label rebuild and marking order, the start point of a connection's curve
// and the editors of each element kind. The module's wiring fills the hooks once those subsystems exist;
// until then each call does the least its callers rely on, as said beside it.

#include <vector>

#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/NcGe.h"
#include "platform/nrx/Resbuf.h"

struct SchemeEditServices {
  // Rebuilds the element's marking labels; mode "Не изменять" keeps their places.
  void (*updateElemMarking)(const ads_name elem, const CString& mode) = nullptr;
  // The element's marking order as the marking keeps it, and its writer.
  bool (*getMarkingOrder)(const ads_name elem, std::vector<int>& order) = nullptr;
  bool (*setMarkingOrder)(const ads_name elem, const std::vector<int>& order) = nullptr;
  // The first point of the entity's curve (a connection's first vertex).
  bool (*getEntStartPoint)(const ads_name ent, NcGePoint3d& point) = nullptr;
};
extern SchemeEditServices g_SchemeEditServices;

// Without the marking: nothing is rebuilt.
void UpdateElemMarking(const ads_name elem, const CString& mode);
// Without the marking: the KVE_MARKING_ORDER record's whole contents are the order, copied as they stand.
bool CopyMarkingOrder(const ads_name from, const ads_name to);
// The unset point (7777777777, 7777777777, 0) when the entity has no curve; without a hook of its own, the
// start point of a host curve.
NcGePoint3d GetEntStartPoint(const ads_name ent);
// Whether a point is the unset start point (its x within 0.01 of 7777777777).
bool IsUnsetStartPoint(const NcGePoint3d& p);

// The scheme elements (of the groups, a comma list; null for any) among the entities the user selects, by
// the element list's mode; null after the message box noSelection or noElems.
resbuf* SelectSchemeElems(int mode, const wchar_t* groups, const wchar_t* noSelection, const wchar_t* noElems);
