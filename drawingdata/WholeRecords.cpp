#include "drawingdata/WholeRecords.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/EmbedElems.h"
#include "drawingdata/RecordValues.h"
#include "platform/nrx/NcEdOutput.h"

namespace {

ReportRecordErrorsFn g_reportRecordErrors = nullptr;

bool IsElemRecName(const wchar_t* name) { return name && std::wstring(name).find(L"KVE_") != std::wstring::npos; }

void AppendRb(resbuf*& head, resbuf*& tail, resbuf* rb) {
  if (tail) tail->rbnext = rb;
  else head = rb;
  tail = rb;
}

}  // namespace

void SetReportRecordErrorsFn(ReportRecordErrorsFn fn) { g_reportRecordErrors = fn; }

bool ReportRecordErrors() { return g_reportRecordErrors && g_reportRecordErrors(); }

resbuf* GetXrecChain(NcDbObjectId recId) {
  NcDbXrecord* rec = nullptr;
  if (recId.isNull() || !recId.isValid() || ncdbOpenObject(rec, recId, NcDb::kForWrite) != Nc::eOk) return nullptr;
  resbuf* chain = nullptr;
  rec->rbChain(&chain);
  rec->close();
  return chain;
}

resbuf* GetDicEntryChain(NcDbObjectId dictId, const wchar_t* recName) {
  NcDbObjectId recId;
  return GetDicEntryId(dictId, recName, recId) ? GetXrecChain(recId) : nullptr;
}

resbuf* GetExtDicRecChain(NcDbObjectId entId, const wchar_t* recName) {
  NcDbObjectId recId;
  return GetExtDicRecId(entId, recName, recId) ? GetXrecChain(recId) : nullptr;
}

resbuf* GetExtDicRecChain(const ads_name ent, const wchar_t* recName) {
  return GetExtDicRecChain(IdFromEName(ent), recName);
}

bool SetXrecChain(NcDbObjectId recId, const resbuf* chain) {
  NcDbXrecord* rec = nullptr;
  if (ncdbOpenObject(rec, recId, NcDb::kForWrite) != Nc::eOk) return false;
  Nc::ErrorStatus es = chain ? rec->setFromRbChain(*chain) : rec->clearData();
  rec->close();
  return es == Nc::eOk;
}

bool SetDicEntryChain(NcDbObjectId dictId, const resbuf* chain, const wchar_t* recName) {
  NcDbObjectId recId;
  return chain && GetDicEntryId(dictId, recName, recId) && SetXrecChain(recId, chain);
}

bool SetExtDicRecChain(NcDbObjectId entId, const resbuf* chain, const wchar_t* recName) {
  NcDbObjectId xdict;
  return GetExtDicId(entId, xdict) && SetDicEntryChain(xdict, chain, recName);
}

bool SetExtDicRecChain(const ads_name ent, const resbuf* chain, const wchar_t* recName) {
  return SetExtDicRecChain(IdFromEName(ent), chain, recName);
}

namespace {

// A live entry whose name contains part, of partSize characters (every live entry for ""); the name, which
// the entry holds, is tested before the object.
bool IsEntryNamed(const NcDbDictionary::Entry& e, const wchar_t* part, std::size_t partSize) {
  return EntryNameHolds(e, part, partSize) && IsLiveEntry(e);
}

}  // namespace

bool HasDicEntryNamed(const NcDbDictionary* dict, const wchar_t* text) {
  if (!dict) return false;
  const wchar_t* part = text ? text : L"";
  const std::size_t partSize = std::wcslen(part);
  for (const NcDbDictionary::Entry& e : dict->entries())
    if (IsEntryNamed(e, part, partSize)) return true;
  return false;
}

bool HasDicEntryNamed(NcDbObjectId dictId, const wchar_t* text) {
  NcDbDictionary* dict = nullptr;
  if (ncdbOpenObject(dict, dictId, NcDb::kForRead) != Nc::eOk) return false;
  const bool found = HasDicEntryNamed(dict, text);
  dict->close();
  return found;
}

resbuf* GetDicEntryNames(const NcDbDictionary* dict, const wchar_t* text) {
  if (!dict) return nullptr;
  const wchar_t* part = text ? text : L"";
  const std::size_t partSize = std::wcslen(part);
  resbuf *head = nullptr, *tail = nullptr;
  // The live entries in order, as the dictionary's iterator gives them, read where the dictionary keeps them.
  for (const NcDbDictionary::Entry& e : dict->entries()) {
    if (!IsEntryNamed(e, part, partSize)) continue;
    resbuf* rb = ncutNewRb(RTSTR);
    nrx::setRbString(rb, e.name.c_str());
    AppendRb(head, tail, rb);
  }
  return head;
}

resbuf* GetDicEntryNames(NcDbObjectId dictId, const wchar_t* text) {
  NcDbDictionary* dict = nullptr;
  if (ncdbOpenObject(dict, dictId, NcDb::kForRead) != Nc::eOk) return nullptr;
  resbuf* names = GetDicEntryNames(dict, text);
  dict->close();
  return names;
}

resbuf* GetExtDicRecNames(NcDbObjectId entId, const wchar_t* text) {
  NcDbObjectId xdict;
  return GetExtDicId(entId, xdict) ? GetDicEntryNames(xdict, text) : nullptr;
}

resbuf* GetExtDicRecNames(const ads_name ent, const wchar_t* text) { return GetExtDicRecNames(IdFromEName(ent), text); }

bool DelElemRecs(NcDbObject* ent) {
  NcDbObjectId xdictId;
  if (!ent || !GetExtDicId(ent, xdictId)) return false;
  NcDbDictionary* xdict = nullptr;
  if (ncdbOpenObject(xdict, xdictId, NcDb::kForWrite) != Nc::eOk) return false;
  bool foreign = false;
  std::vector<std::wstring> doomed;
  {
    std::unique_ptr<NcDbDictionaryIterator> it(xdict->newIterator());
    for (; !it->done(); it->next()) {
      if (IsElemRecName(it->name())) doomed.push_back(it->name());
      else foreign = true;
    }
  }
  for (const std::wstring& name : doomed) xdict->remove(name.c_str());
  xdict->close();
  if (!foreign) ent->releaseExtensionDictionary();
  return true;
}

bool DelElemRecs(NcDbObjectId entId) {
  NcDbObject* ent = nullptr;
  if (ncdbOpenNcDbObject(ent, entId, NcDb::kForWrite) != Nc::eOk) return false;
  bool ok = DelElemRecs(ent);
  ent->close();
  return ok;
}

bool DelElemRecs(const ads_name ent) {
  NcDbObjectId id;
  return ENameToId(ent, id) && DelElemRecs(id);
}

bool CopyElemDic(const ads_name source, const ads_name target) {
  NcDbObjectId s, t;
  Nc::ErrorStatus es = ncdbGetObjectId(s, source);
  if (es == Nc::eOk) es = ncdbGetObjectId(t, target);
  if (es != Nc::eOk) {
    ncutPrintf(L"\nКопирование словаря: Невозможно возвратить ID-указатель элемента. %s", ncadErrorStatusText(es));
    return false;
  }
  return CopyElemDic(s, t);
}

bool CopyElemDic(NcDbObjectId source, NcDbObjectId target) {
  NcDbObjectId srcDictId, dstDictId;
  if (!GetExtDicId(source, srcDictId)) return false;
  NcDbDictionary* src = nullptr;
  if (ncdbOpenObject(src, srcDictId, NcDb::kForRead) != Nc::eOk) return false;
  if (!GetExtDicId(target, dstDictId) && !CreateExtDic(target, dstDictId)) {
    src->close();
    return false;
  }
  NcDbDictionary* dst = nullptr;
  if (ncdbOpenObject(dst, dstDictId, NcDb::kForWrite) != Nc::eOk) {
    src->close();
    return false;
  }
  bool ok = true;
  std::unique_ptr<NcDbDictionaryIterator> it(src->newIterator());
  for (; !it->done() && ok; it->next()) {
    // Embedded elements are copied as such below: renumbered, naming their new host.
    if (!IsElemRecName(it->name()) || std::wcsstr(it->name(), L"KVE_ELEMENT")) continue;
    NcDbXrecord* rec = nullptr;
    Nc::ErrorStatus es = ncdbOpenObject(rec, it->objectId(), NcDb::kForRead);
    if (es != Nc::eOk) {
      if (g_reportRecordErrors && g_reportRecordErrors())
        ncutPrintf(L"\nДЛЯ РАЗРАБОТЧИКА: Копирование словаря: Невозможно открыть запись %s. %s", it->name(),
                   ncadErrorStatusText(es));
      continue;
    }
    resbuf* chain = nullptr;
    rec->rbChain(&chain);
    rec->close();
    if (!chain) {
      ok = false;
      break;
    }
    auto* copy = new NcDbXrecord();
    copy->setFromRbChain(*chain);
    ncutRelRb(chain);
    NcDbObjectId copyId;
    if (dst->setAt(it->name(), copy, copyId) != Nc::eOk) {
      delete copy;
      ok = false;
      break;
    }
    copy->close();
  }
  dst->close();
  src->close();
  NcDbObjectIdArray embedded;
  GetEmbedElemList(source, embedded, false);
  if (ok && !embedded.empty()) ok = SetEmbedElemList(target, embedded);
  return ok;
}

resbuf* MergeElemLists(const resbuf* first, const resbuf* second, bool skip) {
  resbuf *head = nullptr, *tail = nullptr;
  auto designation = [](const resbuf* rb) {
    CString text;
    GetStringFromExtDic(rb->resval.rlname, L"KVE_DRAW", 2, text);
    return text;
  };
  for (const resbuf* rb = first; rb; rb = rb->rbnext) AppendRb(head, tail, nrx::copyRb(rb));
  for (const resbuf* rb = second; rb; rb = rb->rbnext) {
    if (skip) {
      CString mine = designation(rb);
      bool same = false;
      for (const resbuf* f = first; f && !same; f = f->rbnext) same = designation(f) == mine;
      if (same) continue;
    }
    AppendRb(head, tail, nrx::copyRb(rb));
  }
  return head;
}

namespace {

// Sets the reals of the record in place when it holds every code (found in one walk of its values); false when
// it lacks one or does not open.
bool SetRealsInPlace(NcDbObjectId recId, const int* codes, const double* values, std::size_t n) {
  NcDbXrecord* rec = nullptr;
  if (ncdbOpenObject(rec, recId, NcDb::kForWrite) != Nc::eOk) return false;
  constexpr std::size_t kAtOnce = 32;
  bool every = true;
  if (n <= kAtOnce) {
    resbuf slots[kAtOnce]{};
    bool found[kAtOnce];
    rec->valuesOf(codes, n, slots, found);
    for (std::size_t i = 0; i < n; ++i) every = every && found[i];
    // A value the record holds already is not set again (the record would be searched a second time for it).
    if (every)
      for (std::size_t i = 0; i < n; ++i) {
        const auto was = slots[i].resval;
        slots[i].resval.rreal = values[i];
        if (std::memcmp(&was, &slots[i].resval, sizeof was) != 0) rec->setValueOf(slots[i]);
      }
  } else {
    resbuf slot{};
    for (std::size_t i = 0; i < n; ++i) every = every && rec->valueOf(codes[i], slot);
    if (every)
      for (std::size_t i = 0; i < n; ++i) {
        rec->valueOf(codes[i], slot);
        slot.resval.rreal = values[i];
        rec->setValueOf(slot);
      }
  }
  rec->close();
  return every;
}

// Sets the reals through the record's whole chain, adding the codes it lacks.
void SetRealsInChain(const ads_name ent, const wchar_t* recName, const int* codes, const double* values,
                     std::size_t n) {
  resbuf* chain = GetExtDicRecChain(ent, recName);
  resbuf** tail = &chain;
  while (*tail) tail = &(*tail)->rbnext;
  for (std::size_t i = 0; i < n; ++i) {
    resbuf* rb = chain;
    while (rb && rb->restype != codes[i]) rb = rb->rbnext;
    if (rb) {
      rb->resval.rreal = values[i];
    } else {
      *tail = ncutBuildList(codes[i], values[i], 0);
      tail = &(*tail)->rbnext;
    }
  }
  SetExtDicRecChain(ent, chain, recName);
  FreeRb(chain);
}

void PutReals(const ads_name ent, NcDbObjectId recId, const wchar_t* recName, const int* codes, const double* values,
              std::size_t n) {
  if (!SetRealsInPlace(recId, codes, values, n)) SetRealsInChain(ent, recName, codes, values, n);
}

}  // namespace

bool PutRealsInExtDicRec(const ads_name ent, const wchar_t* recName,
                         std::initializer_list<std::pair<int, double>> values) {
  NcDbObjectId recId;
  if (!GetExtDicRecId(IdFromEName(ent), recName, recId)) return false;
  return PutRealsInExtDicRec(ent, recName, recId, values);
}

bool PutRealsInExtDicRec(const ads_name ent, const wchar_t* recName, NcDbObjectId recId,
                         std::initializer_list<std::pair<int, double>> values) {
  if (recId.isNull()) return false;
  // The codes and values apart, on the stack for the usual few.
  constexpr std::size_t kOnStack = 32;
  int codesHere[kOnStack];
  double realsHere[kOnStack];
  std::vector<int> codesMore;
  std::vector<double> realsMore;
  int* codes = codesHere;
  double* reals = realsHere;
  if (values.size() > kOnStack) {
    codesMore.resize(values.size());
    realsMore.resize(values.size());
    codes = codesMore.data();
    reals = realsMore.data();
  }
  std::size_t n = 0;
  for (const auto& [code, value] : values) {
    codes[n] = code;
    reals[n++] = value;
  }
  PutReals(ent, recId, recName, codes, reals, n);
  return true;
}

bool PutRealsInExtDicRecs(const ads_name ent, const int* codes, std::size_t nCodes, const RecordReals* recs,
                          std::size_t nRecs) {
  NcDbObjectId xdictId;
  if (!GetExtDicId(IdFromEName(ent), xdictId)) return false;
  // The records are found in the dictionary opened once (once for every 16 of them, for an element with more),
  // then written one by one, each opened once.
  constexpr std::size_t kAtOnce = 16;
  NcDbObjectId ids[kAtOnce];
  bool every = true;
  for (std::size_t done = 0; done < nRecs; done += kAtOnce) {
    const std::size_t n = std::min(kAtOnce, nRecs - done);
    NcDbDictionary* xdict = nullptr;
    if (ncdbOpenObject(xdict, xdictId, NcDb::kForRead) != Nc::eOk) return false;
    for (std::size_t i = 0; i < n; ++i)
      if (xdict->getAt(recs[done + i].name, recs[done + i].keyHash, ids[i]) != Nc::eOk) ids[i].setNull();
    xdict->close();
    for (std::size_t i = 0; i < n; ++i) {
      if (ids[i].isNull()) {
        every = false;
        continue;
      }
      PutReals(ent, ids[i], recs[done + i].name, codes, recs[done + i].values, nCodes);
    }
  }
  return every;
}
