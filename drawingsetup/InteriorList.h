#pragma once
// The interior elements (KVE_WHAT group "Интерьер") of the drawing loaded last, as a chain of entity names
// that the luminaire drawing and the interior command read; replaced at every load.

#include "platform/nrx/Resbuf.h"

extern resbuf* InteriorElemList;

// Replaces the list with the working drawing's interior elements (from lists when given).
class CElemListBatch;
void RebuildInteriorElemList(CElemListBatch* lists = nullptr);
