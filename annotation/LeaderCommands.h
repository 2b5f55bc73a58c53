#pragma once
// The leader commands: placing leaders of the three types, editing and converting them through the leader
// dialog, refreshing their texts, and the refresh of the leaders that show a changed element.

#include <vector>

#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/Resbuf.h"

// Commands.
void InsertLeader();
void ChangeLeader();
void UpdateLeader();

// Edits the leaders through the dialog (the first one's values shown); a leader may change its kind.
void RedactLeader(const std::vector<NcDbObjectId>& leaders);

// Rebuilds the text of a leader of either kind, recapturing its elements first when asked (a leader object
// zooms only in zoom mode 0); leaders that do not open are skipped.
void RebuildLeader(NcDbObjectId id, bool recapture, int zoomMode);
void RebuildLeaders(const resbuf* leaders, bool recapture, int zoomMode);
// The window round the leaders and the additional capture elements it meets, in user coordinates; false
// when no leader has extents.
bool GetLeadersWindow(const resbuf* leaders, ads_point lower, ads_point upper);
// Rebuilds every leader of the drawing that shows the element: a multileader whose element list names it
// (recapturing when asked), a leader object that captured it (its lines only).
void UpdateElemLeaders(const ads_name elem, bool recapture, int zoomMode);
