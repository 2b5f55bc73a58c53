#pragma once
// What the point calculation reads of the working drawing: the lists of the kinds it looks for, found in one
// walk while the drawing stays as it was, the zones' geometry entities and the luminaires the user picks.

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemSelection.h"
#include "elements/receivers/IllumTexts.h"
#include "lighting/photometry/lightdata/LumLightData.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/Resbuf.h"

struct ChainGuard {
  resbuf* head = nullptr;
  ~ChainGuard() { FreeRb(head); }
};
struct LumGuard {
  LumLightData* head = nullptr;
  ~LumGuard() { FreeLumDataList(head); }
};

inline NcDbObjectId ListedId(const resbuf* rb) { return IdFromEName(rb->resval.rlname); }

// The zone's geometry entity: the zone itself, or the element it is stored in.
NcDbObjectId ZoneGeometry(NcDbObjectId zone);

ElemFilterTexts GroupFilter(const wchar_t* group);
ElemFilterTexts KindFilter(const wchar_t* kind);

// The kinds of elements the command looks for in the whole drawing, found in one walk while the drawing stays
// as it was: the interior objects, the rooms, the receivers (for the zones' luminaires) and the result texts.
// The result texts are read by the reader in that walk; the zones with those embedded in elements are listed
// for the zones picked.
CElemListBatch PointCalcLists(CIllumTextReader& texts);
// The elements of the filter among those lists (the caller frees the chain).
resbuf* PointCalcElems(CElemListBatch& lists, const ElemFilterTexts& filter);

// The luminaires the user selects after the message, as groups; none without a selection.
LumLightData* PickedLuminaires(const wchar_t* message);
