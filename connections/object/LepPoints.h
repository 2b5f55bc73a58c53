#pragma once
// The route of a new connection line picked point by point (each new segment shown by a temporary line
// until the input ends), optionally with the properties of each fragment, and the laying of a connection
// object from a branch point.

#include <cstdint>
#include <string>
#include <vector>

#include "connections/object/CreateConnect.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/NcGe.h"

// The start point that means "ask for one".
extern const NcGePoint3d kNoLepStartPoint;

// Appends the picked points to route (the start point is not appended). Esc, Enter or an empty typed text
// end the input; true then, false (after "Ошибки при задании точки") on an input error.
bool GetLepPoints(std::vector<NcGePoint3d>& route, const NcGePoint3d& start);

// The properties of one fragment as the fragment dialog edits them: height in metres, visibility choice
// (0 unchanged, 1 visible, 2 invisible) and the group-edit flag.
// The dialog also gives the fragment's laying containers 4, 6, 7 and those of its rise, and its linetype,
// each "Не изменять" when left.
struct LepFragmentProps {
  double height = 0;
  int visibility = 0;
  int groupEdit = 0;
  std::wstring laying[3], rise[3];
  std::wstring linetype;
};
// Shows the fragment dialog over props: true for OK, false when the user refuses. The subsystem that owns
// the dialog installs it at start-up; without one no dialog is shown and props stay. Returns the previous.
using LepFragmentDialogFn = bool (*)(LepFragmentProps& props);
LepFragmentDialogFn SetLepFragmentDialogFn(LepFragmentDialogFn fn);

// As GetLepPoints, with the fragment dialog before every point: heights and factors (1 for a fragment that
// keeps its visibility, 0 otherwise) get one entry per pass, and one more when Esc ended the input.
bool GetLepPointsWithFragments(std::vector<NcGePoint3d>& route, std::vector<double>& heights,
                               std::vector<std::int16_t>& factors, const NcGePoint3d& start);

// Asks whether the fragment dialog is wanted, takes the route from the branch point and creates the
// connection object: 1 and its entity name, 0 when the input failed or gave no second point.
int LayLepFromPoint(const NcGePoint3d& branch, const ConnectCreateOptions& options, ads_name result);
