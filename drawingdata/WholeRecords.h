#pragma once
// Whole records: chains of records, lists of record names, removal and copying of an element's records
// (every entry whose name contains "KVE_"), and the merge of two entity lists.
// Chains and lists returned here are the caller's, released with FreeRb.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "platform/nrx/NcDbDictionary.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/Resbuf.h"

resbuf* GetXrecChain(NcDbObjectId recId);
resbuf* GetDicEntryChain(NcDbObjectId dictId, const wchar_t* recName);
resbuf* GetExtDicRecChain(NcDbObjectId entId, const wchar_t* recName);
resbuf* GetExtDicRecChain(const ads_name ent, const wchar_t* recName);
// Replaces the record's whole contents by a copy of the chain (null empties it).
bool SetXrecChain(NcDbObjectId recId, const resbuf* chain);
bool SetDicEntryChain(NcDbObjectId dictId, const resbuf* chain, const wchar_t* recName);
bool SetExtDicRecChain(NcDbObjectId entId, const resbuf* chain, const wchar_t* recName);
bool SetExtDicRecChain(const ads_name ent, const resbuf* chain, const wchar_t* recName);
// Sets reals of an existing record, adding the codes it lacks (results go into records written with few
// codes, such as a device's pole records); false when the element has no such record.
bool PutRealsInExtDicRec(const ads_name ent, const wchar_t* recName,
                         std::initializer_list<std::pair<int, double>> values);
// The same for a record whose id the caller found by its name while every dictionary stays as it was then
// (ncdbLookupSerial unchanged); a null id: the element has no such record.
bool PutRealsInExtDicRec(const ads_name ent, const wchar_t* recName, NcDbObjectId recId,
                         std::initializer_list<std::pair<int, double>> values);
// One record's reals for PutRealsInExtDicRecs: its name, the name's ncdbKeyHash, and a value for each code.
struct RecordReals {
  const wchar_t* name;
  std::uint32_t keyHash;
  const double* values;
};
// Sets the same codes in several records of one element, as PutRealsInExtDicRec would each, in the order given:
// the records are found under one open of the element's extension dictionary and each opened once. False when
// the element or one of the records is not there (the others are written).
bool PutRealsInExtDicRecs(const ads_name ent, const int* codes, std::size_t nCodes, const RecordReals* recs,
                          std::size_t nRecs);

// Names (RTSTR) of the entries whose names contain text (all for ""), in dictionary order; null when none.
resbuf* GetDicEntryNames(NcDbObjectId dictId, const wchar_t* text);
resbuf* GetDicEntryNames(const NcDbDictionary* dict, const wchar_t* text);
// Whether one live entry's name contains text (any live entry for ""), as GetDicEntryNames would list it.
bool HasDicEntryNamed(NcDbObjectId dictId, const wchar_t* text);
bool HasDicEntryNamed(const NcDbDictionary* dict, const wchar_t* text);
resbuf* GetExtDicRecNames(NcDbObjectId entId, const wchar_t* text);
resbuf* GetExtDicRecNames(const ads_name ent, const wchar_t* text);

// Removes every element record; an entity left with an empty extension dictionary loses it.
bool DelElemRecs(const ads_name ent);
bool DelElemRecs(NcDbObjectId entId);
bool DelElemRecs(NcDbObject* ent);
// Copies the element records of source onto target; its embedded elements replace the target's, numbered
// afresh from 0 and naming the target.
bool CopyElemDic(const ads_name source, const ads_name target);
bool CopyElemDic(NcDbObjectId source, NcDbObjectId target);
// A new entity list (RTENAME): the first list, then the second's entities (without those whose KVE_DRAW
// code 2 text equals one of the first list's when skip is set); null when empty.
resbuf* MergeElemLists(const resbuf* first, const resbuf* second, bool skip);

// Whether developer diagnostics of record access are printed (the document's m_nReportRecordErrors);
// the shell installs the reader at start-up. Without one nothing is printed.
using ReportRecordErrorsFn = bool (*)();
void SetReportRecordErrorsFn(ReportRecordErrorsFn fn);
// What the installed reader says (false without one).
bool ReportRecordErrors();
