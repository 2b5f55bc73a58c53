#pragma once
// Sheet frames: the title-block frame references of every layout, found by their block name.

#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/Resbuf.h"

// The block name that marks a frame's block (contained in the name).
inline constexpr const wchar_t* kPageBlockNameMark = L"PAGE_COM_21.101";

// The name of the block a reference shows: the dynamic block's for a dynamic block reference, else its own
// block's; "" for an object that is no block reference.
void GetEffectiveBlockName(CString& name, NcDbObjectId refId);
// The frames of the model space and every paper-space layout of the working drawing, layout by layout in
// drawing order, as a chain of entity names (the caller releases it); only the set's entities when ss is
// not null. Null when there are none.
resbuf* GetPageBlockList(const ads_name ss);
