#include "scheme/LinkRepair.h"

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/WholeRecords.h"
#include "platform/mfc/String.h"
#include "scheme/PolusBind.h"

namespace {

// Prefix, pole, four side and number digits and "_": the part of a link name before the partner id.
constexpr int kNderKeyHead = 14;

}  // namespace

void RekeyNderLinks(const ads_name elem, const ads_name former) {
  const CString tail = L"_" + GetPartnerIdText(elem);
  resbuf* own = GetExtDicRecNames(elem, L"KVE_NDER");
  for (const resbuf* rb = own; rb; rb = rb->rbnext) {
    ads_name partner;
    if (!GetENameFromExtDic(elem, rb->resval.rstring, 330, partner) || !IsValidEName(partner)) continue;
    resbuf* back = GetExtDicRecNames(partner, L"KVE_NDER");
    for (const resbuf* b = back; b; b = b->rbnext) {
      CString name = b->resval.rstring;
      ads_name named;
      if (!GetENameFromExtDic(partner, name.GetString(), 330, named) || !IsEqualEName(named, former)) continue;
      if (name.GetLength() >= tail.GetLength() && name.Right(tail.GetLength()) == tail) continue;
      CString fresh = name.Left(kNderKeyHead) + GetPartnerIdText(elem);
      if (WriteBind(partner, fresh.GetString(), elem)) RemoveExtDicRec(partner, name.GetString());
      break;
    }
    FreeRb(back);
  }
  FreeRb(own);
}
