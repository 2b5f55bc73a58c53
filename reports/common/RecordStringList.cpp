#include "reports/common/RecordStringList.h"

#include "drawingdata/DictionaryAccess.h"
#include "platform/nrx/NcDbDictionary.h"
#include "platform/nrx/Resbuf.h"

void ReadRecordStringList(const wchar_t* recordName, CStringArray& strings) {
  NcDbXrecord* record = GetXRecFromDict(recordName);
  if (!record) return;
  resbuf* chain = nullptr;
  record->rbChain(&chain);
  record->close();
  for (const resbuf* rb = chain; rb && rb->restype == 300; rb = rb->rbnext)
    strings.Add(rb->resval.rstring ? rb->resval.rstring : L"");
  FreeRb(chain);
}

void WriteRecordStringList(const wchar_t* recordName, const CStringArray& strings) {
  NcDbXrecord* record = GetXRecFromDict(recordName);
  if (!record) return;
  resbuf* old = nullptr;
  record->rbChain(&old);
  if (!old) {
    record->close();
    return;
  }
  resbuf* rest = old;
  while (rest && rest->restype == 300) rest = rest->rbnext;
  resbuf* head = nullptr;
  resbuf** tail = &head;
  for (INT_PTR i = 0; i < strings.GetSize(); ++i) {
    *tail = ncutBuildList(300, strings[i].GetString(), 0);
    tail = &(*tail)->rbnext;
  }
  // The values after the old run follow the new one for the copy the record takes; the old chain keeps
  // them until it is freed.
  *tail = rest;
  if (head) record->setFromRbChain(*head);
  else record->clearData();
  *tail = nullptr;
  record->close();
  FreeRb(head);
  FreeRb(old);
}
