#include "drawingdata/RecordValues.h"

#include <cstdint>
#include <cstring>
#include <cwchar>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecordWrite.h"
#include "platform/nrx/NcEdOutput.h"

int GetRbTypeByDxfCode(int code) {
  if (code == 0 || code == 5 || code == 100 || code == 102) return RTSTR;
  if ((code >= 1 && code <= 4) || (code >= 6 && code <= 9)) return RTSTR;
  if (code >= 10 && code <= 17) return RT3DPOINT;
  if ((code >= 38 && code <= 59) || (code >= 140 && code <= 149) || (code >= 210 && code <= 219)) return RTREAL;
  if ((code >= 60 && code <= 79) || (code >= 170 && code <= 179) || (code >= 270 && code <= 289)) return RTSHORT;
  if ((code >= 90 && code <= 99) || (code >= 160 && code <= 169)) return RTLONG;
  if ((code >= 300 && code <= 309) || (code >= 320 && code <= 329)) return RTSTR;
  if (code >= 330 && code <= 368) return RTENAME;
  return RTNONE;
}

namespace {

// A copy of a record's chain; the record is opened for write for the copy and closed at once.
resbuf* CopyChainOf(NcDbObjectId recId) {
  NcDbXrecord* rec = nullptr;
  if (!recId.isValid() || ncdbOpenObject(rec, recId, NcDb::kForWrite) != Nc::eOk) return nullptr;
  resbuf* chain = nullptr;
  rec->rbChain(&chain);
  rec->close();
  return chain;
}

resbuf* FirstOf(resbuf* chain, int code) {
  for (; chain; chain = chain->rbnext)
    if (chain->restype == code) return chain;
  return nullptr;
}

// One value is read in place, the record open for read only: a getter neither copies the chain nor counts
// as a change of the drawing.
template <class Take>
bool ReadValue(NcDbObjectId recId, int code, Take&& take) {
  NcDbXrecord* rec = nullptr;
  if (!recId.isValid() || ncdbOpenObject(rec, recId, NcDb::kForRead) != Nc::eOk) return false;
  resbuf rb{};
  bool ok = rec->valueOf(code, rb) && take(rb);
  rec->close();
  return ok;
}

// Where a record is: each finder gives its id.
bool ExtDicRec(NcDbObjectId ent, const wchar_t* rec, NcDbObjectId& out) { return GetExtDicRecId(ent, rec, out); }
bool ElemRec(NcDbObjectId ent, const wchar_t* rec, NcDbObjectId& out) {
  NcDbObjectId xdict;
  return GetExtDicId(ent, xdict) && GetDicEntryId(xdict, rec, out);
}
bool DicRec(NcDbObjectId dict, const wchar_t* rec, NcDbObjectId& out) {
  return dict.isValid() && GetDicEntryId(dict, rec, out);
}
bool RootRec(const wchar_t* rec, NcDbObjectId& out, NcDbDatabase* db = nullptr) {
  if (!db) return GetRootDicEntryId(rec, out);
  return GetDicEntryId(db->namedObjectsDictionaryId(), rec, out);
}

// How a value is taken out of its slot.
auto TakeString(CString& v) {
  return [&v](const resbuf& rb) {
    if (nrx::rbKind(rb.restype) != nrx::RbKind::String) return false;
    if (!rb.resval.rstring) return false;
    v = rb.resval.rstring;
    return true;
  };
}
auto TakeShort(short& v) {
  return [&v](const resbuf& rb) { return v = rb.resval.rint, true; };
}
auto TakeInt(int& v) {
  return [&v](const resbuf& rb) { return v = rb.resval.rint, true; };
}
auto TakeBool(bool& v) {
  return [&v](const resbuf& rb) { return v = rb.resval.rint >= 1, true; };
}
auto TakeReal(double& v) {
  return [&v](const resbuf& rb) { return v = rb.resval.rreal, true; };
}
auto TakeEName(std::int64_t* v) {
  return [v](const resbuf& rb) {
    v[0] = rb.resval.rlname[0];
    v[1] = rb.resval.rlname[1];
    return true;
  };
}
auto TakePoint(double* v) {
  return [v](const resbuf& rb) {
    for (int i = 0; i < 3; ++i) v[i] = rb.resval.rpoint[i];
    return true;
  };
}

// What a setter or GetRbFromXrecord prints for a record without values, or without the code.
void ReportNoChain() { ncutPrintf(L"\nGetRbFromXrecord: Ошибки при возврате списка resbuf"); }
void ReportNoCode(const wchar_t* recName, int code) {
  ncutPrintf(L"\nGetRbFromXrecord: В записи %s код %d отсутствует", recName, code);
}

// How a value is put into its slot: the slot is the record's own value, unpacked in place, so a text is
// pointed at (the record packs it when the value is set back).
auto PutString(const wchar_t* s) {
  return [s](resbuf& rb) { rb.resval.rstring = const_cast<wchar_t*>(s ? s : L""); };
}
auto PutInt(int v) {
  return [v](resbuf& rb) { rb.resval.rint = static_cast<short>(static_cast<unsigned>(v) & 0xFFFFu); };
}
auto PutReal(double v) {
  return [v](resbuf& rb) { rb.resval.rreal = v; };
}
auto PutEName(const std::int64_t* v) {
  return [v](resbuf& rb) {
    rb.resval.rlname[0] = v[0];
    rb.resval.rlname[1] = v[1];
  };
}

// Whether a value put into a slot is the one the slot held, as the record keeps values (a text by its
// characters, no text apart from the empty one, numbers bit for bit): setting it would change nothing.
bool SameKept(const resbuf& was, const resbuf& now) {
  const ads_u_val &a = was.resval, &b = now.resval;
  switch (nrx::rbKind(was.restype)) {
    case nrx::RbKind::String:
      if (!a.rstring || !b.rstring) return !a.rstring && !b.rstring;
      return std::wcscmp(a.rstring, b.rstring) == 0;
    case nrx::RbKind::Int16: return static_cast<std::uint16_t>(a.rint) == static_cast<std::uint16_t>(b.rint);
    case nrx::RbKind::Int32: return a.rlong == b.rlong;
    case nrx::RbKind::Real: return std::memcmp(&a.rreal, &b.rreal, sizeof a.rreal) == 0;
    case nrx::RbKind::EName: return a.rlname[0] == b.rlname[0] && a.rlname[1] == b.rlname[1];
    default: return false;
  }
}

// The first value of the code changed in place, the rest of the record untouched; the record stays open.
// A value the record already holds is not set again (the record would be searched a second time for it).
template <class Put>
void PutValue(NcDbXrecord* rec, const wchar_t* recName, int code, Put&& put) {
  resbuf slot{};
  if (!rec->valueOf(code, slot)) {
    if (!rec->data()) ReportNoChain();
    else ReportNoCode(recName, code);
    return;
  }
  const resbuf was = slot;
  put(slot);
  if (!SameKept(was, slot)) rec->setValueOf(slot);
}

// The same, and the record is closed.
template <class Put>
void ModValue(NcDbXrecord* rec, const wchar_t* recName, int code, Put&& put) {
  if (!rec) return;
  PutValue(rec, recName, code, put);
  rec->close();
}

// The record opened for write, for each place.
NcDbXrecord* OpenExtDicRec(NcDbObjectId ent, const wchar_t* rec) { return GetXRecFromExtDict(ent, rec); }
NcDbXrecord* OpenElemRec(NcDbObjectId ent, const wchar_t* rec) {
  NcDbObjectId xdict;
  return GetExtDicId(ent, xdict) ? GetXRecFromDict(xdict, rec) : nullptr;
}

// Fixed-buffer copy of a text: the text when it fits with its terminating zero, else "" and a message.
bool CopyToBuffer(const CString& text, wchar_t* value, int size) {
  if (text.GetLength() + 1 <= size) {
    std::wmemcpy(value, text.GetString(), static_cast<std::size_t>(text.GetLength()) + 1);
    return true;
  }
  ncutPrintf(L"\nGetStringFromExtDic: Размер строковой переменной value недостаточен для копирования в него "
             L"строковой переменной %s",
             text.GetString());
  return false;
}

// A text of the record a finder located: the value is emptied only once the record is found.
bool ReadFoundString(bool found, const NcDbObjectId& recId, int code, CString& value) {
  if (!found) return false;
  value.Empty();
  return ReadValue(recId, code, TakeString(value));
}

}  // namespace

// A typed getter of the record FIND locates from where.
#define KV_FOUND_GETTER(NAME, TYPE, TAKE, FIND)                                                \
  bool NAME(NcDbObjectId where, const wchar_t* rec, int code, TYPE value) {                   \
    NcDbObjectId recId;                                                                        \
    return FIND(where, rec, recId) && ReadValue(recId, code, TAKE(value));                    \
  }

// The entity-name overloads: a name that names no object reads and changes nothing.
#define KV_GETTER_BY_ENAME(NAME, TYPE)                                                         \
  bool NAME(const ads_name where, const wchar_t* rec, int code, TYPE value) {                 \
    NcDbObjectId id;                                                                           \
    return ENameToId(where, id) && NAME(id, rec, code, value);                                 \
  }
#define KV_SETTER_BY_ENAME(NAME, TYPE)                                                         \
  void NAME(const ads_name where, const wchar_t* rec, int code, TYPE value) {                 \
    NcDbObjectId id;                                                                           \
    if (ENameToId(where, id)) NAME(id, rec, code, value);                                      \
  }

// ---- Primitives ----

resbuf* GetRbByCode(NcDbObjectId recId, const wchar_t*, int code, resbuf*& found) {
  found = nullptr;
  resbuf* chain = CopyChainOf(recId);
  found = FirstOf(chain, code);
  if (!found) {
    ncutRelRb(chain);
    return nullptr;
  }
  return chain;
}

resbuf* GetRbByCodeFromExtDic(NcDbObjectId entId, const wchar_t* recName, int code, resbuf*& found) {
  found = nullptr;
  NcDbObjectId recId;
  return ExtDicRec(entId, recName, recId) ? GetRbByCode(recId, recName, code, found) : nullptr;
}

resbuf* GetRbByCodeFromExtDic(const ads_name ent, const wchar_t* recName, int code, resbuf*& found) {
  found = nullptr;
  return GetRbByCodeFromExtDic(IdFromEName(ent), recName, code, found);
}

resbuf* GetRbByCodeFromRootDic(const wchar_t* recName, int code, resbuf*& found) {
  found = nullptr;
  NcDbObjectId recId;
  return RootRec(recName, recId) ? GetRbByCode(recId, recName, code, found) : nullptr;
}

resbuf* GetRbFromXrecord(NcDbXrecord* rec, resbuf*& found, int code, const wchar_t* recName) {
  found = nullptr;
  resbuf* chain = nullptr;
  if (!rec || rec->rbChain(&chain) != Nc::eOk || !chain) {
    ReportNoChain();
    if (rec) rec->close();
    return nullptr;
  }
  found = FirstOf(chain, code);
  if (!found) {
    ReportNoCode(recName, code);
    ncutRelRb(chain);
    rec->close();
    return nullptr;
  }
  return chain;
}

// ---- One record read once ----

CRecordRead::CRecordRead(NcDbObjectId recId) {
  if (!recId.isValid() || ncdbOpenObject(m_rec, recId, NcDb::kForRead) != Nc::eOk) m_rec = nullptr;
}

CRecordRead::~CRecordRead() {
  if (m_rec) m_rec->close();
}

bool CRecordRead::GetString(int code, CString& value) const {
  value.Empty();
  resbuf rb{};
  return Find(code, rb) && TakeString(value)(rb);
}

void CRecordRead::GetTexts(const int* codes, resbuf* found, bool* has, const wchar_t** texts, std::size_t count) const {
  for (std::size_t i = 0; i < count; ++i) texts[i] = L"";
  if (!m_rec) return;
  m_rec->valuesOf(codes, count, found, has);
  for (std::size_t i = 0; i < count; ++i)
    if (has[i] && nrx::rbKind(found[i].restype) == nrx::RbKind::String && found[i].resval.rstring)
      texts[i] = found[i].resval.rstring;
}

bool CRecordRead::GetInt(int code, int& value) const {
  resbuf rb{};
  return Find(code, rb) && TakeInt(value)(rb);
}

bool CRecordRead::GetReal(int code, double& value) const {
  resbuf rb{};
  return Find(code, rb) && TakeReal(value)(rb);
}

bool CRecordRead::GetEName(int code, ads_name value) const {
  resbuf rb{};
  return Find(code, rb) && TakeEName(value)(rb);
}

// ---- ExtDic ----

bool GetStringFromExtDic(NcDbObjectId ent, const wchar_t* rec, int code, CString& value) {
  value.Empty();
  NcDbObjectId recId;
  return ExtDicRec(ent, rec, recId) && ReadValue(recId, code, TakeString(value));
}
bool GetStringFromExtDic(const ads_name ent, const wchar_t* rec, int code, CString& value) {
  return GetStringFromExtDic(IdFromEName(ent), rec, code, value);
}
bool GetStringFromExtDic(NcDbObjectId ent, const wchar_t* rec, int code, wchar_t* value, int size) {
  if (size > 0) value[0] = L'\0';
  CString text;
  return GetStringFromExtDic(ent, rec, code, text) && CopyToBuffer(text, value, size);
}
bool GetStringFromExtDic(const ads_name ent, const wchar_t* rec, int code, wchar_t* value, int size) {
  return GetStringFromExtDic(IdFromEName(ent), rec, code, value, size);
}
void ModStringInExtDic(NcDbObjectId ent, const wchar_t* rec, int code, const wchar_t* value) {
  ModValue(OpenExtDicRec(ent, rec), rec, code, PutString(value));
}
KV_SETTER_BY_ENAME(ModStringInExtDic, const wchar_t*)

#define KV_EXTDIC_GETTER(NAME, TYPE, TAKE)                                                     \
  KV_FOUND_GETTER(NAME, TYPE, TAKE, ExtDicRec)                                                 \
  bool NAME(const ads_name ent, const wchar_t* rec, int code, TYPE value) {                   \
    return NAME(IdFromEName(ent), rec, code, value);                                           \
  }

KV_EXTDIC_GETTER(GetShortFromExtDic, short&, TakeShort)
KV_EXTDIC_GETTER(GetIntFromExtDic, int&, TakeInt)
KV_EXTDIC_GETTER(GetBoolFromExtDic, bool&, TakeBool)
KV_EXTDIC_GETTER(GetRealFromExtDic, double&, TakeReal)
KV_EXTDIC_GETTER(GetENameFromExtDic, ads_name, TakeEName)

bool GetPointFromExtDic(const ads_name ent, const wchar_t* rec, int code, ads_point value) {
  NcDbObjectId recId;
  return ExtDicRec(IdFromEName(ent), rec, recId) && ReadValue(recId, code, TakePoint(value));
}

void ModIntInExtDic(NcDbObjectId ent, const wchar_t* rec, int code, int value) {
  ModValue(OpenExtDicRec(ent, rec), rec, code, PutInt(value));
}
void ModRealInExtDic(NcDbObjectId ent, const wchar_t* rec, int code, double value) {
  ModValue(OpenExtDicRec(ent, rec), rec, code, PutReal(value));
}
KV_SETTER_BY_ENAME(ModRealInExtDic, double)
void ModENameInExtDic(NcDbObjectId ent, const wchar_t* rec, int code, const ads_name value) {
  ModValue(OpenExtDicRec(ent, rec), rec, code, PutEName(value));
}
KV_SETTER_BY_ENAME(ModENameInExtDic, const ads_name)

// ---- Elem ----

bool GetElemString(NcDbObjectId ent, const wchar_t* rec, int code, CString& value) {
  NcDbObjectId recId;
  return ReadFoundString(ElemRec(ent, rec, recId), recId, code, value);
}
KV_GETTER_BY_ENAME(GetElemString, CString&)

#define KV_ELEM_GETTER(NAME, TYPE, TAKE)                                                       \
  KV_FOUND_GETTER(NAME, TYPE, TAKE, ElemRec)                                                   \
  KV_GETTER_BY_ENAME(NAME, TYPE)

KV_ELEM_GETTER(GetElemShort, short&, TakeShort)
KV_ELEM_GETTER(GetElemInt, int&, TakeInt)
KV_ELEM_GETTER(GetElemBool, bool&, TakeBool)
KV_ELEM_GETTER(GetElemReal, double&, TakeReal)
KV_ELEM_GETTER(GetElemEName, ads_name, TakeEName)

#define KV_ELEM_SETTER(NAME, TYPE, PUT)                                                        \
  void NAME(NcDbObjectId ent, const wchar_t* rec, int code, TYPE value) {                     \
    ModValue(OpenElemRec(ent, rec), rec, code, PUT(value));                                    \
  }                                                                                            \
  KV_SETTER_BY_ENAME(NAME, TYPE)

void SetKnownRecInt(NcDbObjectId recId, const wchar_t* rec, int code, int value) {
  ModValue(GetKnownXRec(recId, rec), rec, code, PutInt(value));
}

KV_ELEM_SETTER(SetElemString, const wchar_t*, PutString)
KV_ELEM_SETTER(SetElemInt, int, PutInt)
KV_ELEM_SETTER(SetElemReal, double, PutReal)
KV_ELEM_SETTER(SetElemEName, const ads_name, PutEName)

bool GetElemObjectId(NcDbObjectId ent, const wchar_t* rec, int code, NcDbObjectId& value) {
  ads_name name;
  return GetElemEName(ent, rec, code, name) && ENameToId(name, value);
}

// ---- Dic ----

bool GetStringFromDic(NcDbObjectId dict, const wchar_t* rec, int code, CString& value) {
  NcDbObjectId recId;
  return ReadFoundString(DicRec(dict, rec, recId), recId, code, value);
}
KV_GETTER_BY_ENAME(GetStringFromDic, CString&)

KV_FOUND_GETTER(GetShortFromDic, short&, TakeShort, DicRec)
KV_FOUND_GETTER(GetIntFromDic, int&, TakeInt, DicRec)
KV_FOUND_GETTER(GetBoolFromDic, bool&, TakeBool, DicRec)
KV_FOUND_GETTER(GetRealFromDic, double&, TakeReal, DicRec)
KV_FOUND_GETTER(GetENameFromDic, ads_name, TakeEName, DicRec)
KV_GETTER_BY_ENAME(GetENameFromDic, ads_name)

void ModStringInDic(NcDbObjectId dict, const wchar_t* rec, int code, const wchar_t* value) {
  ModValue(GetXRecFromDict(dict, rec), rec, code, PutString(value));
}
void ModIntInDic(NcDbObjectId dict, const wchar_t* rec, int code, int value) {
  ModValue(GetXRecFromDict(dict, rec), rec, code, PutInt(value));
}
void ModRealInDic(NcDbObjectId dict, const wchar_t* rec, int code, double value) {
  ModValue(GetXRecFromDict(dict, rec), rec, code, PutReal(value));
}
void ModENameInDic(NcDbObjectId dict, const wchar_t* rec, int code, const ads_name value) {
  ModValue(GetXRecFromDict(dict, rec), rec, code, PutEName(value));
}

// ---- RootDic ----

bool GetStringFromRootDic(const wchar_t* rec, int code, CString& value) {
  value.Empty();
  NcDbObjectId recId;
  return RootRec(rec, recId) && ReadValue(recId, code, TakeString(value));
}
bool GetStringFromRootDic(const wchar_t* rec, int code, wchar_t* value, int size) {
  if (size > 0) value[0] = L'\0';
  CString text;
  return GetStringFromRootDic(rec, code, text) && CopyToBuffer(text, value, size);
}
bool GetShortFromRootDic(const wchar_t* rec, int code, short& value) {
  NcDbObjectId recId;
  return RootRec(rec, recId) && ReadValue(recId, code, TakeShort(value));
}
bool GetIntFromRootDic(const wchar_t* rec, int code, int& value) {
  NcDbObjectId recId;
  return RootRec(rec, recId) && ReadValue(recId, code, TakeInt(value));
}
bool GetBoolFromRootDic(const wchar_t* rec, int code, bool& value, NcDbDatabase* db) {
  NcDbObjectId recId;
  return RootRec(rec, recId, db) && ReadValue(recId, code, TakeBool(value));
}
bool GetRealFromRootDic(const wchar_t* rec, int code, double& value) {
  NcDbObjectId recId;
  return RootRec(rec, recId) && ReadValue(recId, code, TakeReal(value));
}
void ModStringInRootDic(const wchar_t* rec, int code, const wchar_t* value) {
  ModValue(GetXRecFromDict(rec), rec, code, PutString(value));
}
void ModIntInRootDic(const wchar_t* rec, int code, int value) { ModValue(GetXRecFromDict(rec), rec, code, PutInt(value)); }
void ModRealInRootDic(const wchar_t* rec, int code, double value) {
  ModValue(GetXRecFromDict(rec), rec, code, PutReal(value));
}

// ---- Xrec ----

bool GetStringFromXrec(NcDbObjectId recId, const wchar_t*, int code, CString& value) {
  value.Empty();
  return ReadValue(recId, code, TakeString(value));
}
bool GetShortFromXrec(NcDbObjectId recId, const wchar_t*, int code, short& value) {
  return ReadValue(recId, code, TakeShort(value));
}
bool GetIntFromXrec(NcDbObjectId recId, const wchar_t*, int code, int& value) {
  return ReadValue(recId, code, TakeInt(value));
}
bool GetBoolFromXrec(NcDbObjectId recId, const wchar_t*, int code, bool& value) {
  return ReadValue(recId, code, TakeBool(value));
}
bool GetRealFromXrec(NcDbObjectId recId, const wchar_t*, int code, double& value) {
  return ReadValue(recId, code, TakeReal(value));
}
bool GetENameFromXrec(NcDbObjectId recId, const wchar_t*, int code, ads_name value) {
  return ReadValue(recId, code, TakeEName(value));
}

// ---- One element record read once ----

NcDbObjectId CElemRecordRead::RecordOf(NcDbObjectId elem, const wchar_t* rec) {
  NcDbObjectId recId;
  return ElemRec(elem, rec, recId) ? recId : NcDbObjectId();
}

bool CElemRecordRead::GetBool(int code, bool& value) const {
  int read = 0;
  if (!GetInt(code, read)) return false;
  value = read >= 1;
  return true;
}

// ---- One element record written once ----

CElemRecordWrite::CElemRecordWrite(NcDbObjectId elem, const wchar_t* rec) : m_elem(elem), m_name(rec) {
  NcDbObjectId recId;
  // A record that is missing or does not open is left to the setters, which say so for each value.
  if (!ElemRec(elem, rec, recId) || ncdbOpenObject(m_rec, recId, NcDb::kForWrite) != Nc::eOk) m_rec = nullptr;
}

CElemRecordWrite::CElemRecordWrite(NcDbObjectId elem, const wchar_t* rec, ReadFirst)
    : m_elem(elem), m_name(rec), m_readOnly(true) {
  NcDbObjectId recId;
  if (!ElemRec(elem, rec, recId) || ncdbOpenObject(m_rec, recId, NcDb::kForRead) != Nc::eOk) m_rec = nullptr;
}

CElemRecordWrite::CElemRecordWrite(NcDbObjectId ent, const wchar_t* rec, ViaExtDic, bool nowhere)
    : m_elem(ent), m_name(rec), m_viaExtDic(true), m_untried(true), m_nowhere(nowhere) {}

CElemRecordWrite::CElemRecordWrite(NcDbObjectId ent, const wchar_t* rec, ViaExtDic, bool nowhere, NcDbObjectId known)
    : m_elem(ent), m_known(known), m_name(rec), m_viaExtDic(true), m_untried(true), m_nowhere(nowhere) {}

namespace {
NcDbObjectId NamedId(const ads_name ent) {
  NcDbObjectId id;
  return ENameToId(ent, id) ? id : NcDbObjectId();
}
}  // namespace

CExtDicRecordWrite::CExtDicRecordWrite(const ads_name ent, const wchar_t* rec)
    : CElemRecordWrite(NamedId(ent), rec, ViaExtDic{}, NamedId(ent).isNull()) {}

CExtDicRecordWrite::CExtDicRecordWrite(const ads_name ent, const wchar_t* rec, NcDbObjectId known)
    : CElemRecordWrite(NamedId(ent), rec, ViaExtDic{}, NamedId(ent).isNull(), known) {}

CElemRecordWrite::~CElemRecordWrite() {
  if (m_rec) m_rec->close();
}

CElemRecordWrite::Target CElemRecordWrite::Next() {
  if (m_nowhere) return Target::Nowhere;
  if (m_untried) {
    // The first value opens the record as its setter would, which says so when it fails: that value is
    // then lost as the setter would lose it, and each later one goes to the setter.
    m_untried = false;
    m_rec = m_known.isNull() ? OpenExtDicRec(m_elem, m_name) : GetXRecFromExtDict(m_elem, m_name, m_known);
    if (!m_rec) return Target::Nowhere;
  }
  if (m_rec && m_readOnly) {
    m_readOnly = false;
    // The setter would find the record open for read elsewhere, or fail to open it, as this open does.
    if (m_rec->upgradeOpen() != Nc::eOk) {
      m_rec->close();
      m_rec = nullptr;
    }
  }
  return m_rec ? Target::Record : Target::Setter;
}

bool CElemRecordEdit::GetString(int code, CString& value) const {
  if (!Record()) return GetElemString(Elem(), Name(), code, value);
  value.Empty();
  resbuf rb{};
  return Record()->valueOf(code, rb) && TakeString(value)(rb);
}

bool CElemRecordEdit::GetInt(int code, int& value) const {
  if (!Record()) return GetElemInt(Elem(), Name(), code, value);
  resbuf rb{};
  return Record()->valueOf(code, rb) && TakeInt(value)(rb);
}

bool CElemRecordEdit::GetReal(int code, double& value) const {
  if (!Record()) return GetElemReal(Elem(), Name(), code, value);
  resbuf rb{};
  return Record()->valueOf(code, rb) && TakeReal(value)(rb);
}

#define KV_RECORD_WRITE(NAME, TYPE, PUT, ELEM_SETTER, EXTDIC_SETTER)                               \
  void CElemRecordWrite::NAME(int code, TYPE value) {                                             \
    const Target target = Next();                                                                 \
    if (target == Target::Record) return PutValue(m_rec, m_name, code, PUT(value));               \
    if (target == Target::Nowhere) return;                                                        \
    if (m_viaExtDic) return EXTDIC_SETTER(m_elem, m_name, code, value);                           \
    ELEM_SETTER(m_elem, m_name, code, value);                                                     \
  }
KV_RECORD_WRITE(SetInt, int, PutInt, SetElemInt, ModIntInExtDic)
KV_RECORD_WRITE(SetString, const wchar_t*, PutString, SetElemString, ModStringInExtDic)
KV_RECORD_WRITE(SetReal, double, PutReal, SetElemReal, ModRealInExtDic)
KV_RECORD_WRITE(SetEName, const ads_name, PutEName, SetElemEName, ModENameInExtDic)
#undef KV_RECORD_WRITE
