#pragma once
// What a leader says: the chosen marking text blocks of the elements it captured, one line per element or
// all in one, equal lines counted ("%s %sшт") and the lines in descending order.

#include <string>
#include <vector>

#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/NcGe.h"

class NcDbMLeader;
class ZT_Leader;

// The leader object's text lines from its captured elements (an entry on a layer turned off says nothing);
// the array is emptied first. Answers 0.
int MakeLeaderObjectText(const ZT_Leader* leader, std::vector<std::wstring>& lines);
// Equal lines merged with their count, then sorted in descending code-unit order.
std::vector<std::wstring> ComposeLeaderLines(std::vector<std::wstring> lines);
// The line of one element: the nodes of each listed block (1-based, comma-separated) of its kind's marking
// builder, run on the shown entity with its option 289 off; empty for a kind without a builder. A connection's
// builder is handed the points where the capture met it.
std::wstring LeaderElementLine(NcDbObjectId elem, NcDbObjectId shown, const std::wstring& blockNumbers,
                               const std::vector<NcGePoint3d>& points = {});
// A multileader's contents: the width-change code with the compression in two decimals, then each line
// followed by a paragraph break.
std::wstring MLeaderContents(const std::vector<std::wstring>& lines, double compression);
// Rebuilds the text of a multileader open for write: its stored entries, or (recapture, or none stored) the
// entries captured anew and stored in KV_ELEM_LIST and KV_INTERSECT_POINT_LIST.
void MakeLeaderText(NcDbMLeader* mleader, bool recapture, int zoomMode);
