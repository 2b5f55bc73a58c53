#pragma once
// Typed values of records by group code: Get<T>From<Where> and Mod<T>In<Where>, GetElem<T> and SetElem<T>.
// A getter never reports; a setter changes only the first value of a code the record already holds and
// prints on the command line when the code is absent. Integers live in records as 16-bit values.

#include "platform/mfc/String.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbDictionary.h"
#include "platform/nrx/Resbuf.h"

// The host type code a group code carries in records (RTSTR, RT3DPOINT, RTREAL, RTSHORT, RTLONG, RTENAME
// or RTNONE).
int GetRbTypeByDxfCode(int code);

// A copy of the record's chain (the caller releases it) and, in found, its first value of the code.
resbuf* GetRbByCode(NcDbObjectId recId, const wchar_t* recName, int code, resbuf*& found);
resbuf* GetRbByCodeFromExtDic(NcDbObjectId entId, const wchar_t* recName, int code, resbuf*& found);
resbuf* GetRbByCodeFromExtDic(const ads_name ent, const wchar_t* recName, int code, resbuf*& found);
resbuf* GetRbByCodeFromRootDic(const wchar_t* recName, int code, resbuf*& found);
// The same on an open record; on failure it reports, closes the record and returns null.
resbuf* GetRbFromXrecord(NcDbXrecord* rec, resbuf*& found, int code, const wchar_t* recName);

// A record opened for read once for several of its values, each taken as the getters below take it.
class CRecordRead {
 public:
  explicit CRecordRead(NcDbObjectId recId);
  ~CRecordRead();
  CRecordRead(const CRecordRead&) = delete;
  CRecordRead& operator=(const CRecordRead&) = delete;
  bool IsOpen() const { return m_rec != nullptr; }
  // value is emptied first, as GetStringFromExtDic empties it.
  bool GetString(int code, CString& value) const;
  // Texts of several codes read in one walk of the record, each as GetString reads it.
  template <std::size_t N>
  void GetStrings(const int (&codes)[N], CString (&values)[N]) const {
    const wchar_t* texts[N];
    GetTexts(codes, texts);
    for (std::size_t i = 0; i < N; ++i) values[i] = texts[i];
  }
  // The same texts pointed at where the record keeps them ("" for a text GetString would leave empty): they
  // stay valid while the record is open and unchanged.
  template <std::size_t N>
  void GetTexts(const int (&codes)[N], const wchar_t* (&texts)[N]) const {
    resbuf found[N];
    bool has[N];
    GetTexts(codes, found, has, texts, N);
  }
  // GetTexts with one int read in the same walk, as GetInt reads it (false, value untouched, when absent).
  template <std::size_t N>
  bool GetTextsAndInt(const int (&codes)[N], const wchar_t* (&texts)[N], int intCode, int& value) const {
    int all[N + 1];
    resbuf found[N + 1];
    bool has[N + 1] = {};
    const wchar_t* read[N + 1];
    for (std::size_t i = 0; i < N; ++i) all[i] = codes[i];
    all[N] = intCode;
    GetTexts(all, found, has, read, N + 1);
    for (std::size_t i = 0; i < N; ++i) texts[i] = read[i];
    if (!has[N]) return false;
    value = found[N].resval.rint;
    return true;
  }
  bool GetInt(int code, int& value) const;
  bool GetReal(int code, double& value) const;
  bool GetEName(int code, ads_name value) const;

 private:
  void GetTexts(const int* codes, resbuf* found, bool* has, const wchar_t** texts, std::size_t count) const;
  bool Find(int code, resbuf& rb) const { return m_rec && m_rec->valueOf(code, rb); }

  NcDbXrecord* m_rec = nullptr;
};

// ---- ExtDic: the record of an entity's extension dictionary ----
bool GetStringFromExtDic(NcDbObjectId ent, const wchar_t* rec, int code, CString& value);
bool GetStringFromExtDic(const ads_name ent, const wchar_t* rec, int code, CString& value);
bool GetStringFromExtDic(NcDbObjectId ent, const wchar_t* rec, int code, wchar_t* value, int size);
bool GetStringFromExtDic(const ads_name ent, const wchar_t* rec, int code, wchar_t* value, int size);
void ModStringInExtDic(NcDbObjectId ent, const wchar_t* rec, int code, const wchar_t* value);
void ModStringInExtDic(const ads_name ent, const wchar_t* rec, int code, const wchar_t* value);
bool GetShortFromExtDic(NcDbObjectId ent, const wchar_t* rec, int code, short& value);
bool GetShortFromExtDic(const ads_name ent, const wchar_t* rec, int code, short& value);
bool GetIntFromExtDic(NcDbObjectId ent, const wchar_t* rec, int code, int& value);
bool GetIntFromExtDic(const ads_name ent, const wchar_t* rec, int code, int& value);
void ModIntInExtDic(NcDbObjectId ent, const wchar_t* rec, int code, int value);
bool GetBoolFromExtDic(NcDbObjectId ent, const wchar_t* rec, int code, bool& value);
bool GetBoolFromExtDic(const ads_name ent, const wchar_t* rec, int code, bool& value);
bool GetRealFromExtDic(NcDbObjectId ent, const wchar_t* rec, int code, double& value);
bool GetRealFromExtDic(const ads_name ent, const wchar_t* rec, int code, double& value);
void ModRealInExtDic(NcDbObjectId ent, const wchar_t* rec, int code, double value);
void ModRealInExtDic(const ads_name ent, const wchar_t* rec, int code, double value);
bool GetENameFromExtDic(NcDbObjectId ent, const wchar_t* rec, int code, ads_name value);
bool GetENameFromExtDic(const ads_name ent, const wchar_t* rec, int code, ads_name value);
void ModENameInExtDic(NcDbObjectId ent, const wchar_t* rec, int code, const ads_name value);
void ModENameInExtDic(const ads_name ent, const wchar_t* rec, int code, const ads_name value);
bool GetPointFromExtDic(const ads_name ent, const wchar_t* rec, int code, ads_point value);

// ---- Elem: the same record, reached through the extension dictionary's id ----
bool GetElemString(NcDbObjectId ent, const wchar_t* rec, int code, CString& value);
bool GetElemString(const ads_name ent, const wchar_t* rec, int code, CString& value);
void SetElemString(NcDbObjectId ent, const wchar_t* rec, int code, const wchar_t* value);
void SetElemString(const ads_name ent, const wchar_t* rec, int code, const wchar_t* value);
bool GetElemShort(NcDbObjectId ent, const wchar_t* rec, int code, short& value);
bool GetElemShort(const ads_name ent, const wchar_t* rec, int code, short& value);
bool GetElemInt(NcDbObjectId ent, const wchar_t* rec, int code, int& value);
bool GetElemInt(const ads_name ent, const wchar_t* rec, int code, int& value);
void SetElemInt(NcDbObjectId ent, const wchar_t* rec, int code, int value);
void SetElemInt(const ads_name ent, const wchar_t* rec, int code, int value);
// SetElemInt into the element's record of the id the caller found by its name while every dictionary stays as
// it was then (ncdbLookupSerial unchanged).
void SetKnownRecInt(NcDbObjectId recId, const wchar_t* rec, int code, int value);
bool GetElemBool(NcDbObjectId ent, const wchar_t* rec, int code, bool& value);
bool GetElemBool(const ads_name ent, const wchar_t* rec, int code, bool& value);
bool GetElemReal(NcDbObjectId ent, const wchar_t* rec, int code, double& value);
bool GetElemReal(const ads_name ent, const wchar_t* rec, int code, double& value);
void SetElemReal(NcDbObjectId ent, const wchar_t* rec, int code, double value);
void SetElemReal(const ads_name ent, const wchar_t* rec, int code, double value);
bool GetElemEName(NcDbObjectId ent, const wchar_t* rec, int code, ads_name value);
bool GetElemEName(const ads_name ent, const wchar_t* rec, int code, ads_name value);
void SetElemEName(NcDbObjectId ent, const wchar_t* rec, int code, const ads_name value);
void SetElemEName(const ads_name ent, const wchar_t* rec, int code, const ads_name value);
bool GetElemObjectId(NcDbObjectId ent, const wchar_t* rec, int code, NcDbObjectId& value);

// ---- Dic: a record of a given dictionary ----
bool GetStringFromDic(NcDbObjectId dict, const wchar_t* rec, int code, CString& value);
bool GetStringFromDic(const ads_name dict, const wchar_t* rec, int code, CString& value);
void ModStringInDic(NcDbObjectId dict, const wchar_t* rec, int code, const wchar_t* value);
bool GetShortFromDic(NcDbObjectId dict, const wchar_t* rec, int code, short& value);
bool GetIntFromDic(NcDbObjectId dict, const wchar_t* rec, int code, int& value);
void ModIntInDic(NcDbObjectId dict, const wchar_t* rec, int code, int value);
bool GetBoolFromDic(NcDbObjectId dict, const wchar_t* rec, int code, bool& value);
bool GetRealFromDic(NcDbObjectId dict, const wchar_t* rec, int code, double& value);
void ModRealInDic(NcDbObjectId dict, const wchar_t* rec, int code, double value);
bool GetENameFromDic(NcDbObjectId dict, const wchar_t* rec, int code, ads_name value);
bool GetENameFromDic(const ads_name dict, const wchar_t* rec, int code, ads_name value);
void ModENameInDic(NcDbObjectId dict, const wchar_t* rec, int code, const ads_name value);

// ---- RootDic: a settings record of the named-objects dictionary ----
bool GetStringFromRootDic(const wchar_t* rec, int code, CString& value);
bool GetStringFromRootDic(const wchar_t* rec, int code, wchar_t* value, int size);
void ModStringInRootDic(const wchar_t* rec, int code, const wchar_t* value);
bool GetShortFromRootDic(const wchar_t* rec, int code, short& value);
bool GetIntFromRootDic(const wchar_t* rec, int code, int& value);
void ModIntInRootDic(const wchar_t* rec, int code, int value);
// db null: the working database.
bool GetBoolFromRootDic(const wchar_t* rec, int code, bool& value, NcDbDatabase* db = nullptr);
bool GetRealFromRootDic(const wchar_t* rec, int code, double& value);
void ModRealInRootDic(const wchar_t* rec, int code, double value);

// ---- Xrec: the record itself ----
bool GetStringFromXrec(NcDbObjectId recId, const wchar_t* rec, int code, CString& value);
bool GetShortFromXrec(NcDbObjectId recId, const wchar_t* rec, int code, short& value);
bool GetIntFromXrec(NcDbObjectId recId, const wchar_t* rec, int code, int& value);
bool GetBoolFromXrec(NcDbObjectId recId, const wchar_t* rec, int code, bool& value);
bool GetRealFromXrec(NcDbObjectId recId, const wchar_t* rec, int code, double& value);
bool GetENameFromXrec(NcDbObjectId recId, const wchar_t* rec, int code, ads_name value);
