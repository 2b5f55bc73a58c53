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
// The entities of every layout, in the layout dictionary's order (model space included) and block order,
// that keep accepts, as a chain of entity names (the caller releases it; null when there are none). With a
// non-empty set only the set's entities, in the set's order. The set is released.
resbuf* GetLayoutEntityList(ads_name ss, bool (*keep)(NcDbObjectId id));
// The title-block frame references (their effective block name holds kPageBlockNameMark) by those rules.
resbuf* GetPageStampRefList(ads_name ss);
