#pragma once
// Elements embedded in elements: an embedded element is an xrecord "KVE_ELEMENT<n>" of its host's extension
// dictionary (n decimal, gaps allowed), and its own element records lie in that xrecord's extension
// dictionary, so every record reader works on it given the record's id. Every key that contains
// "KVE_ELEMENT" (case-sensitive) is an embedded element; lists keep the dictionary's order.
// Chains returned here (RTENAME per link) are the caller's, released with FreeRb.

#include "platform/mfc/String.h"
#include "platform/nrx/NcDbDictionary.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/Resbuf.h"

// The key of the embedded element numbered n: "KVE_ELEMENT" followed by n.
CString EmbedElemKey(int n);
// The first key EmbedElemKey(n), n = 0, 1, 2 and so on, that the host's extension dictionary does not hold.
CString GetFreeEmbedElemKey(NcDbObjectId host);

// The host's record named key; made (with the host's extension dictionary when it has none) holding the
// empty strings, zero reals, the flags 61, 62 and 66 set and the host at 330 when there is none. False with a
// null id for a null or invalid host, or when the record could not be made.
bool GetEmbedElemRec(NcDbObjectId host, const wchar_t* key, NcDbObjectId& rec);
bool GetEmbedElemRec(const ads_name host, const wchar_t* key, NcDbObjectId& rec);

// Copies every entry of the source's extension dictionary into the record's (made when missing); entries the
// record holds already stay as they are. False when a source entry could not be read (said on the command
// line, the others still copied) or when an id is null or invalid.
bool MakeEmbedElemInExtDic(NcDbObjectId source, NcDbObjectId rec);

// Replaces the host's embedded elements by copies of the listed elements, numbered from 0 in list order, each
// naming the host. When a record of the host cannot be erased nothing is copied and the result is false: the
// copies would otherwise mix with the records left behind.
bool SetEmbedElemList(NcDbObjectId host, const NcDbObjectIdArray& elems);

// Erases the host's embedded elements in dictionary order, stopping at the first that cannot be erased;
// true when all were erased or there were none.
bool ClearEmbedElemList(NcDbObjectId host);
bool ClearEmbedElemList(const ads_name host);

// ids := the host itself when withHost, then its embedded elements.
void GetEmbedElemList(NcDbObjectId host, NcDbObjectIdArray& ids, bool withHost);
void GetEmbedElemList(const ads_name host, NcDbObjectIdArray& ids, bool withHost);

// The embedded elements of an element, of an open element or of its open extension dictionary; null when
// there are none.
resbuf* GetEmbedElemEntList(const ads_name elem);
resbuf* GetEmbedElemEntList(const NcDbObject* elem);
resbuf* GetEmbedElemEntList(const NcDbDictionary* xdict);
// Whether an entry of an extension dictionary is an embedded element those lists take.
bool IsEmbedElemEntry(const NcDbDictionary::Entry& entry);
// fn(id) for each embedded element of an open extension dictionary, in the order of those lists.
template <class Fn>
void ForEachEmbedElem(const NcDbDictionary* xdict, Fn&& fn) {
  if (!xdict) return;
  for (const NcDbDictionary::Entry& entry : xdict->entries())
    if (IsEmbedElemEntry(entry)) fn(entry.id);
}

// An entity is its own host; an embedded element's host owns the dictionary that holds it. False for any
// other object, one that cannot be opened, or a host id that is not valid.
bool GetEmbedHostElem(NcDbObjectId elem, NcDbObjectId& host);
bool GetEmbedHostElem(const ads_name elem, ads_name host);

// Whether a is an element embedded in b.
bool IsEmbedElemOf(const ads_name a, const ads_name b);
