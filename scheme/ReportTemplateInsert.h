#pragma once
// Report tables placed from their template drawings: the template inserted as a symbol block where the
// user puts it, then exploded into its table.

#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"

// The block named like the template, at the scale on the layer (empty: the current one), exploded; last is
// the last entity made, the template's table. False when nothing was inserted.
bool InsertReportTemplate(const CString& blockName, const CString& path, double scale, const CString& layer,
                          ads_name last);
