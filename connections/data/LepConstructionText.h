#pragma once
// The text of a connection's cores, as its label and its lists show it.

#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"

// The text of a connection's cores: the stored construction text or, with rebuild, one made from the core
// counts and sections ("х" Cyrillic, "+%dx%s" Latin), with the series in front when asked, then wrapped
// for the cables per pole, single-core poles and a separately laid PE conductor.
void GetLepConstructionText(CString& text, const ads_name lep, bool unused, bool withSeries, bool rebuild);
