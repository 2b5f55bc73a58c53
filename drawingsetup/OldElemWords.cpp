#include "drawingsetup/OldElemWords.h"

#include <iterator>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemContainment.h"
#include "drawingdata/ElemSelection.h"
#include "drawingdata/EmbedElems.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/WholeRecords.h"
#include "drawingsetup/ElemRecordRepairs.h"
#include "drawingsetup/WordRenames.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcEdOutput.h"

namespace {

constexpr const wchar_t* kFragment = L"Фрагмент";

void AppendName(resbuf**& tail, NcDbObjectId id) {
  ads_name name;
  if (ncdbGetAdsName(name, id) != Nc::eOk) return;
  resbuf* rb = ncutNewRb(RTENAME);
  ads_name_set(name, rb->resval.rlname);
  *tail = rb;
  tail = &rb->rbnext;
}

// The elements of model space (entities holding KVE_WHAT or WHAT), each led by its embedded elements.
resbuf* CollectOldElems(NcDbDatabase* db) {
  resbuf* head = nullptr;
  resbuf** tail = &head;
  NcDbObjectPointer<NcDbBlockTableRecord> ms(db->modelSpaceId(), NcDb::kForRead);
  if (!ms) return nullptr;
  NcDbBlockTableRecordIterator* it = nullptr;
  if (ms->newIterator(it) != Nc::eOk || !it) return nullptr;
  std::vector<NcDbObjectId> ids;
  for (; !it->done(); it->step()) {
    NcDbObjectId id;
    if (it->getEntityId(id) == Nc::eOk) ids.push_back(id);
  }
  delete it;
  ms.close();
  for (NcDbObjectId id : ids) {
    NcDbObjectId dictId;
    {
      NcDbObjectPointer<NcDbEntity> ent(id, NcDb::kForRead);
      if (ent.openStatus() != Nc::eOk) {
        ncutPrintf(L"\nGetElemList: Ошибки при открытии элемента\n");
        continue;
      }
      dictId = ent->extensionDictionary();
    }
    if (dictId.isNull()) continue;
    {
      NcDbObjectPointer<NcDbDictionary> dict(dictId, NcDb::kForRead);
      if (dict.openStatus() != Nc::eOk) {
        ncutPrintf(L"\nGetElemList: Ошибка при открытии словаря\n");
        continue;
      }
      if (!dict->has(L"KVE_WHAT") && !dict->has(L"WHAT")) continue;
    }
    ads_name elem;
    if (ncdbGetAdsName(elem, id) != Nc::eOk) continue;
    NcDbObjectIdArray embedded;
    GetEmbedElemList(elem, embedded, false);
    for (NcDbObjectId inner : embedded) AppendName(tail, inner);
    AppendName(tail, id);
  }
  return head;
}

// The first item of the code, or null.
resbuf* Item(resbuf* chain, int code) {
  for (resbuf* rb = chain; rb; rb = rb->rbnext)
    if (rb->restype == code) return rb;
  return nullptr;
}

// The identity codes the rules may write (308 the last), and the label flag.
constexpr int kWordCodes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 308, 60};
constexpr std::size_t kFlag = std::size(kWordCodes) - 1;

// KVE_WHAT as the first pass found it: the first text of each word code it holds and its label flag.
struct WhatWords {
  bool has[std::size(kWordCodes)] = {};
  bool hasText[kFlag] = {};  // the code holds a text (not a null one)
  CString text[kFlag];
  int flag = 0;

  // Read in one walk of the record, opened for write as a copy of its whole chain would open it.
  void Read(NcDbObjectId whatId) {
    NcDbXrecord* rec = nullptr;
    if (whatId.isNull() || !whatId.isValid() || ncdbOpenObject(rec, whatId, NcDb::kForWrite) != Nc::eOk) return;
    resbuf values[std::size(kWordCodes)];
    rec->valuesOf(kWordCodes, std::size(kWordCodes), values, has);
    for (std::size_t i = 0; i < kFlag; ++i)
      if ((hasText[i] = has[i] && values[i].resval.rstring)) text[i] = values[i].resval.rstring;
    if (has[kFlag]) flag = values[kFlag].resval.rint;
    rec->close();
  }
  // The place of a code among kWordCodes.
  static std::size_t At(int code) { return code == 308 ? 9 : static_cast<std::size_t>(code - 1); }
};

// Writes the words the rules changed, and the label flag, where the record holds their codes and they differ
// from what it held: the record is opened for write only when one does.
void PutWords(NcDbObjectId whatId, const WhatWords& found, const ElemWords& words, int labelFlag) {
  resbuf changes[std::size(kWordCodes)];
  std::size_t count = 0;
  for (int bit = 1; bit <= 10; ++bit) {
    if (!(words.written & (1u << bit))) continue;
    const int code = bit == 10 ? 308 : bit;
    const std::size_t at = WhatWords::At(code);
    if (!found.has[at]) continue;
    const CString& value = words.Get(code);
    if (found.hasText[at] && value == found.text[at]) continue;
    changes[count].restype = static_cast<short>(code);
    changes[count++].resval.rstring = const_cast<wchar_t*>(value.GetString());
  }
  if (found.has[kFlag] && found.flag != labelFlag) {
    changes[count].restype = 60;
    changes[count++].resval.rint = static_cast<short>(labelFlag);
  }
  if (count == 0) return;
  NcDbXrecord* rec = nullptr;
  if (ncdbOpenObject(rec, whatId, NcDb::kForWrite) != Nc::eOk) return;
  for (std::size_t i = 0; i < count; ++i) rec->setValueOf(changes[i]);
  rec->close();
}

// Early label records ("Фрагмент" and a digit) get the name "KVE_LABEL" and the character that follows the
// word; a name with nothing after the word keeps it, and a rename the host refuses is ignored.
void RenameFragmentRecords(NcDbObjectId elem, const resbuf* names) {
  for (const resbuf* rb = names; rb; rb = rb->rbnext) {
    const CString name(rb->resval.rstring);
    const int at = name.Find(kFragment);
    const int next = at + static_cast<int>(wcslen(kFragment));
    if (at < 0 || next >= name.GetLength()) continue;
    CString renamed(L"KVE_LABEL");
    renamed += name.GetAt(next);
    RenameExtDicRec(elem, name.GetString(), renamed.GetString());
  }
}

void UpgradeElem(const ads_name elem) {
  NcDbObjectId id, whatId;
  if (!ENameToId(elem, id)) return;
  resbuf* fragments = nullptr;
  {
    CExtDicRecs recs(id);
    recs.Find(L"KVE_WHAT", whatId);
    if (recs.Dict()) fragments = GetDicEntryNames(recs.Dict(), kFragment);
  }
  WhatWords found;
  found.Read(whatId);
  ElemWords words;
  for (int code : {1, 2, 3, 4, 6, 7, 8, 9}) words.c[code] = found.text[WhatWords::At(code)];
  const bool label = words.c[1] == kFragment || words.c[1] == L"Ярлык" || words.c[9] == L"Ярлык";
  if (fragments) RenameFragmentRecords(id, fragments);
  FreeRb(fragments);
  ApplyWordRenames(elem, words);
  // A record that flags itself a label already keeps the flag: a label of a drawing whose version had to be
  // guessed need not carry the early words that mark one.
  PutWords(whatId, found, words, label || found.flag == 1 ? 1 : 0);
}

// A label takes codes 1, 2, 3, 4 and 6 of its element's identity; a label whose element is gone is erased.
void RelinkLabel(const ads_name label) {
  ads_name elem;
  if (!GetENameFromExtDic(label, L"KVE_WHAT", 330, elem) || !IsValidEName(elem)) {
    EraseEnt(label);
    return;
  }
  NcDbObjectId labelWhat, elemWhat;
  if (!GetExtDicRecId(label, L"KVE_WHAT", labelWhat) || !GetExtDicRecId(elem, L"KVE_WHAT", elemWhat)) return;
  resbuf* from = GetXrecChain(elemWhat);
  resbuf* to = GetXrecChain(labelWhat);
  bool changed = false;
  for (int code : {1, 2, 3, 4, 6}) {
    const resbuf* src = Item(from, code);
    resbuf* dst = Item(to, code);
    if (!src || !dst || !src->resval.rstring) continue;
    if (dst->resval.rstring && wcscmp(dst->resval.rstring, src->resval.rstring) == 0) continue;
    nrx::setRbString(dst, src->resval.rstring);
    changed = true;
  }
  if (changed) SetXrecChain(labelWhat, to);
  FreeRb(from);
  FreeRb(to);
}

}  // namespace

void UpgradeOldElemWords(NcDbDatabase* db) {
  resbuf* elems = CollectOldElems(db);
  CompleteElemRecs(elems);
  for (const resbuf* rb = elems; rb; rb = rb->rbnext) UpgradeElem(rb->resval.rlname);
  FreeRb(elems);
  resbuf* labels = GetElemList(db, true, 2, ElemFilterTexts{}, false);
  for (const resbuf* rb = labels; rb; rb = rb->rbnext)
    if (rb->restype == RTENAME) RelinkLabel(rb->resval.rlname);
  FreeRb(labels);
}
