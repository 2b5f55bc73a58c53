#pragma once
// The sheet frames at load: their frame flag, the element records of frames older than data version 50,
// and the title-block attribute tags of early versions renamed to the current ones (below 51 and 52).

#include <string>
#include <utility>
#include <vector>

#include "platform/nrx/NcDbObjectId.h"

using TagRenames = std::vector<std::pair<std::wstring, std::wstring>>;
// The renames of data versions below 51 and below 52, old tag to new tag.
const TagRenames& GetSheetTagRenames51();
const TagRenames& GetSheetTagRenames52();

// Gives the attributes of the reference and the attribute definitions of its block (the dynamic block's
// for a dynamic block reference) the new tag of the row whose old tag equals theirs, compared exactly.
void RenameSheetTags(NcDbObjectId frame, const TagRenames& renames);

// Works on the working drawing; its lists of sheet elements come from lists when given.
class CElemListBatch;
void UpdateSheets(CElemListBatch* lists = nullptr);
