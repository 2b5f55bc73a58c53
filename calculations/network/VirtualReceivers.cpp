#include "calculations/network/VirtualReceivers.h"

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/WholeRecords.h"
#include "platform/nrx/NcDbObject.h"
#include "platform/nrx/NcEdEditor.h"
#include "scheme/LinkRepair.h"
#include "shell/TemporaryResourceOverride.h"

int DeleteVirtualReceivers(const ads_name elem) {
  resbuf* names = GetExtDicRecNames(elem, L"KVE_VIRT_EP");
  int removed = 0;
  for (const resbuf* rb = names; rb; rb = rb->rbnext) {
    ads_name receiver = {0, 0};
    if (rb->restype != RTSTR || !GetExtDicRecEName(elem, rb->resval.rstring, receiver)) continue;
    DeleteElemPolusConnects(receiver);
    NcDbObjectId id;
    if (ncdbGetObjectId(id, receiver) != Nc::eOk) continue;
    NcDbObjectPointer<NcDbObject> object(id, NcDb::kForWrite);
    if (object.openStatus() == Nc::eOk && object->erase() == Nc::eOk) ++removed;
  }
  FreeRb(names);
  return removed;
}

void VEPD() {
  CTemporaryResourceOverride resources;
  ads_name picked = {0, 0};
  ads_point point = {0, 0, 0};
  if (ncedEntSel(L"->", picked, point) != RTNORM) return;
  DeleteVirtualReceivers(picked);
}
