#pragma once

#include "drawingdata/RecordValues.h"
#include "platform/nrx/NcDbDictionary.h"
#include "platform/nrx/NcDbObjectId.h"

// An element's record opened for write once for several of its values, each set as SetElemInt,
// SetElemString, SetElemReal and SetElemEName set it (a code the record lacks is said on the command line, and the other
// values are still set). When the record is missing or does not open, each value goes to the setter.
// An element's record opened for read once for several of its values, found as GetElemInt finds it; each
// value is taken as the element getters take it (a text of a record that is not open stays as it was).
class CElemRecordRead : public CRecordRead {
 public:
  CElemRecordRead(NcDbObjectId elem, const wchar_t* rec) : CRecordRead(RecordOf(elem, rec)) {}
  bool ReadString(int code, CString& value) const { return IsOpen() && GetString(code, value); }
  bool GetBool(int code, bool& value) const;

 private:
  static NcDbObjectId RecordOf(NcDbObjectId elem, const wchar_t* rec);
};

class CElemRecordWrite {
 public:
  CElemRecordWrite(NcDbObjectId elem, const wchar_t* rec);
  ~CElemRecordWrite();
  CElemRecordWrite(const CElemRecordWrite&) = delete;
  CElemRecordWrite& operator=(const CElemRecordWrite&) = delete;
  void SetInt(int code, int value);
  void SetString(int code, const wchar_t* value);
  void SetReal(int code, double value);
  void SetEName(int code, const ads_name value);

 protected:
  // The record as the extension-dictionary setters (ModIntInExtDic, ModStringInExtDic, ModRealInExtDic)
  // open it: with the first value, the entity opened for write on the way.
  // nowhere: every value is lost, as the setters lose the values of a name that names no object.
  struct ViaExtDic {};
  CElemRecordWrite(NcDbObjectId ent, const wchar_t* rec, ViaExtDic, bool nowhere = false);
  // The same, the record found before by its id (GetXRecFromExtDict with it); a null id finds it by name.
  CElemRecordWrite(NcDbObjectId ent, const wchar_t* rec, ViaExtDic, bool nowhere, NcDbObjectId known);
  // The record opened for read, and for write only at the first value set (as the getters and then the setters
  // would open it): when it cannot be opened so then, it is closed and that value and each later one go to the
  // setter.
  struct ReadFirst {};
  CElemRecordWrite(NcDbObjectId elem, const wchar_t* rec, ReadFirst);
  // The record while it is open (null when it is missing or did not open), the element and the record's name.
  NcDbXrecord* Record() const { return m_rec; }
  NcDbObjectId Elem() const { return m_elem; }
  const wchar_t* Name() const { return m_name; }

 private:
  // Where the next value goes: into the open record, to the setter, or nowhere.
  enum class Target { Record, Setter, Nowhere };
  Target Next();

  NcDbObjectId m_elem;
  NcDbObjectId m_known;  // via the extension dictionary: the record's id found before, or null
  const wchar_t* m_name;
  NcDbXrecord* m_rec = nullptr;
  bool m_viaExtDic = false;
  bool m_untried = false;  // via the extension dictionary: no value has been set yet
  bool m_nowhere = false;  // an entity name that names no object
  bool m_readOnly = false;  // opened for read, to be opened for write at the first value set
};

// An element's record opened once for several of its values, read and set in turn: each value read as
// GetElemString, GetElemInt and GetElemReal read it (a value set before reads as set), and set as
// CElemRecordWrite sets it; the record is opened for write only once a value is set. When the record is missing
// or does not open, each value goes to the getter or the setter.
class CElemRecordEdit : public CElemRecordWrite {
 public:
  CElemRecordEdit(NcDbObjectId elem, const wchar_t* rec) : CElemRecordWrite(elem, rec, ReadFirst{}) {}
  bool GetString(int code, CString& value) const;
  bool GetInt(int code, int& value) const;
  bool GetReal(int code, double& value) const;
};

// An entity's extension-dictionary record written once for several values, each set as ModIntInExtDic,
// ModStringInExtDic and ModRealInExtDic set it: the first value opens the record as they do (so an entity
// that cannot be opened for write, on a locked layer say, gets nothing and is said so), and when that fails
// every later value goes to the setter, which says so again. A name that names no object writes nothing.
class CExtDicRecordWrite : public CElemRecordWrite {
 public:
  CExtDicRecordWrite(NcDbObjectId ent, const wchar_t* rec) : CElemRecordWrite(ent, rec, ViaExtDic{}) {}
  CExtDicRecordWrite(const ads_name ent, const wchar_t* rec);
  // The record's id found by its name while every dictionary stays as it was then (ncdbLookupSerial
  // unchanged): the record opened by it (a null id finds it by name).
  CExtDicRecordWrite(const ads_name ent, const wchar_t* rec, NcDbObjectId known);
};
