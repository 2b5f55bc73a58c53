#include "calculations/loads/ReceiverGroupPairs.h"

#include <cwchar>

#include "drawingdata/DictionaryAccess.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbDictionary.h"

namespace {

NcDbDatabase* WorkingDatabase() { return ncdbHostApplicationServices()->workingDatabase(); }

bool IsText(const resbuf* rb) { return nrx::rbKind(rb->restype) == nrx::RbKind::String && rb->resval.rstring; }

// The six values after a block's 300 value, each taken only when it is of the type its place needs.
void ReadBlockTail(const resbuf* values[6], ReceiverGroupPair& pair) {
  if (IsText(values[0])) SetGroupName(pair.szGroup2, values[0]->resval.rstring);
  for (int i = 0; i < 4; ++i)
    if (nrx::rbKind(values[i + 1]->restype) == nrx::RbKind::Real) pair.dK[i] = values[i + 1]->resval.rreal;
  if (nrx::rbKind(values[5]->restype) == nrx::RbKind::Int16) pair.nPriority = values[5]->resval.rint;
}

}  // namespace

ReceiverGroupPair* NewReceiverGroupPair() { return new ReceiverGroupPair(); }

void FreeReceiverGroupPairs(ReceiverGroupPair*& head) {
  while (head) {
    ReceiverGroupPair* next = head->next;
    delete head;
    head = next;
  }
}

void SetGroupName(wchar_t (&field)[kGroupNameSize], const wchar_t* text) {
  std::size_t n = 0;
  for (; text && text[n] && n < kGroupNameSize - 1; ++n) field[n] = text[n];
  field[n] = L'\0';
}

ReceiverGroupPair* ReadReceiverGroupPairs(const resbuf* chain) {
  ReceiverGroupPair* head = nullptr;
  ReceiverGroupPair** tail = &head;
  for (const resbuf* rb = chain; rb;) {
    if (rb->restype != 300 || !IsText(rb) || !*rb->resval.rstring) {
      rb = rb->rbnext;
      continue;
    }
    const resbuf* values[6] = {};
    const resbuf* at = rb->rbnext;
    int got = 0;
    for (; got < 6 && at; ++got, at = at->rbnext) values[got] = at;
    if (got < 6) break;  // the record ends inside the block
    ReceiverGroupPair* pair = NewReceiverGroupPair();
    SetGroupName(pair->szGroup1, rb->resval.rstring);
    ReadBlockTail(values, *pair);
    *tail = pair;
    tail = &pair->next;
    rb = at;
  }
  return head;
}

ReceiverGroupPair* GetReceiverGroupPairs() {
  NcDbDatabase* db = WorkingDatabase();
  NcDbObjectId id;
  if (!db || !GetDicEntryId(db->namedObjectsDictionaryId(), kReceiverGroupsRecord, id)) return nullptr;
  NcDbXrecord* rec = nullptr;
  if (ncdbOpenObject(rec, id, NcDb::kForRead) != Nc::eOk) return nullptr;
  resbuf* chain = nullptr;
  rec->rbChain(&chain);
  rec->close();
  ReceiverGroupPair* head = ReadReceiverGroupPairs(chain);
  ncutRelRb(chain);
  return head;
}

bool WriteReceiverGroupPairs(const resbuf* chain) {
  NcDbDatabase* db = WorkingDatabase();
  if (!db) return false;
  NcDbDictionary* dict = nullptr;
  if (ncdbOpenObject(dict, db->namedObjectsDictionaryId(), NcDb::kForWrite) != Nc::eOk) return false;
  NcDbObjectId id;
  if (!GetDicEntryId(dict, kReceiverGroupsRecord, id)) {
    auto* fresh = new NcDbXrecord();
    if (dict->setAt(kReceiverGroupsRecord, fresh, id) != Nc::eOk) {
      delete fresh;
      dict->close();
      return false;
    }
    fresh->close();
  }
  dict->close();
  NcDbXrecord* rec = nullptr;
  if (ncdbOpenObject(rec, id, NcDb::kForWrite) != Nc::eOk) return false;
  const bool written = (chain ? rec->setFromRbChain(*chain) : rec->clearData()) == Nc::eOk;
  rec->close();
  return written;
}
