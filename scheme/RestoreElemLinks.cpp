#include "scheme/RestoreElemLinks.h"

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemSelection.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/LabelLinks.h"
#include "drawingdata/LabelOwner.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/WholeRecords.h"
#include "platform/mfc/MessageBox.h"
#include "scheme/ElemEditServices.h"
#include "scheme/LinkRepair.h"

namespace {

const wchar_t* const kDrawRecs[] = {L"KVE_DRAW", L"KVE_DRAW1", L"KVE_DRAW2"};

// A valid entity other than self.
bool NamesOther(const ads_name value, const ads_name self) { return IsValidEName(value) && !IsEqualEName(value, self); }

void SetOwnSlots(const ads_name ent, const wchar_t* rec, int first, int last) {
  for (int code = first; code <= last; ++code) ModENameInExtDic(ent, rec, code, ent);
}

// Every element whose KVE_CONDITION 333 (designed by reference to) names old names fresh instead.
void RepointReferenceElems(const ads_name old, const ads_name fresh) {
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  resbuf* elems = GetElemList(db, false, 0, ElemFilterTexts{}, false);
  for (const resbuf* rb = elems; rb; rb = rb->rbnext) {
    ads_name ref;
    if (!GetENameFromExtDic(rb->resval.rlname, L"KVE_CONDITION", 333, ref)) continue;
    if (NamesOther(ref, rb->resval.rlname) && IsEqualEName(ref, old))
      ModENameInExtDic(rb->resval.rlname, L"KVE_CONDITION", 333, fresh);
  }
  FreeRb(elems);
}

}  // namespace

bool RestoreElemLinks(ads_name elem, ads_name replaced, const ads_name newEnt) {
  if (!IsValidEName(newEnt)) return false;
  ads_name old, fresh;
  ads_name_set(replaced, old);
  ads_name_set(newEnt, fresh);
  const bool self = IsEqualEName(elem, replaced);

  CopyElemDic(old, fresh);
  // Dependent entities named by the drawing records belong to the new entity now; old lets go of them.
  for (const wchar_t* rec : kDrawRecs) {
    for (int code = 330; code <= 339; ++code) {
      ads_name h;
      if (GetENameFromExtDic(old, rec, code, h) && NamesOther(h, old)) {
        ModENameInExtDic(h, L"KVE_WHAT", 330, fresh);
        ModENameInExtDic(old, rec, code, old);
      } else {
        ModENameInExtDic(fresh, rec, code, fresh);
      }
    }
  }
  if (self) {
    RekeyNderLinks(fresh, old);
    AfxMessageBox(L"Связи восстановлены");
  }
  SetOwnSlots(fresh, L"KVE_WHAT", 330, 335);
  if (self) {
    for (NcDbObjectId label : GetElemLabelIds(IdFromEName(old))) {
      ads_name l;
      if (ncdbGetAdsName(l, label) == Nc::eOk) ModENameInExtDic(l, L"KVE_WHAT", 330, fresh);
    }
  } else {
    ReplaceElemLabel(elem, old, fresh);
    ModENameInExtDic(fresh, L"KVE_WHAT", 330, elem);
  }
  if (self) {
    SetOwnSlots(fresh, L"KVE_CONDITION", 330, 336);
    for (int code : {334, 335}) {
      ads_name partner;
      if (GetENameFromExtDic(old, L"KVE_CONDITION", code, partner) && NamesOther(partner, old)) {
        ModENameInExtDic(fresh, L"KVE_CONDITION", code, partner);
        ModENameInExtDic(partner, L"KVE_CONDITION", code, fresh);
      }
    }
    RepointReferenceElems(old, fresh);
    if (g_ElemEditServices.replaceChartElem) g_ElemEditServices.replaceChartElem(IdFromEName(old), IdFromEName(fresh));
  }
  EraseEnt(old);
  ads_name_set(fresh, replaced);
  if (self) ads_name_set(fresh, elem);
  return true;
}
