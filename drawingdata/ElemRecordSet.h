#pragma once
// The records of one element opened for read once each, for a reader that takes many values of one element
// in a row (a report comparing elements, say): the element's extension dictionary is opened once, each record
// the first time a value of it is asked for, and all stay open until the set is destroyed. Each value comes
// as the GetElem<T> getter gives it: nothing changes when the record is absent; a text is emptied when the
// record exists, whether it holds the code or not; a number changes only when the code is there.
// Nothing may open the element or its records for write while a set of it lives.

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

#include "drawingdata/DictionaryAccess.h"
#include "platform/mfc/String.h"
#include "platform/nrx/NcDbDictionary.h"
#include "platform/nrx/NcDbObjectId.h"

class CElemRecordSet {
 public:
  // With a trace, each value asked for is appended to it as it came (the record absent, the code absent, or
  // the value): two elements whose traces of the same asks are equal gave every ask the same answer.
  explicit CElemRecordSet(NcDbObjectId elem, std::wstring* trace = nullptr);
  ~CElemRecordSet();
  CElemRecordSet(const CElemRecordSet&) = delete;
  CElemRecordSet& operator=(const CElemRecordSet&) = delete;

  // Until the trace ends, a text asked for is traced and left as it was (numbers are still taken): for a reader
  // that wants the trace and a few numbers first, and the texts only of an element whose trace is new.
  void TraceTextsOnly() { m_textsTracedOnly = m_trace != nullptr; }
  // Later asks are no longer traced (the trace may be moved away).
  void EndTrace() {
    m_trace = nullptr;
    m_textsTracedOnly = false;
  }

  // The element's extension dictionary, open while the set lives (null when it has none).
  const NcDbDictionary* Dict() const { return m_recs.Dict(); }
  // The dictionary's records, for a reader that looks them up itself.
  const CExtDicRecs& Recs() const { return m_recs; }
  bool Has(const wchar_t* rec);
  bool GetString(const wchar_t* rec, int code, CString& value);
  bool GetInt(const wchar_t* rec, int code, int& value);
  bool GetReal(const wchar_t* rec, int code, double& value);

  // One value asked of a record: its code and where it goes, taken as GetString, GetInt or GetReal takes it.
  struct Ask {
    int code;
    std::variant<CString*, int*, double*> value;
  };
  // Several values of one record found in one walk of it (NcDbXrecord::valuesOf), each taken and traced as
  // its getter, called in the order of the asks, would take and trace it.
  void GetValues(const wchar_t* rec, const Ask* asks, std::size_t count);

 private:
  struct Record {
    const wchar_t* name;
    // Another pointer to the same name (readers in other files name it by their own constants).
    const wchar_t* alias;
    std::size_t length;
    bool found;
    NcDbXrecord* rec;
  };
  // The record of the name (looked up once; found is false for a record the element lacks).
  const Record& Find(const wchar_t* rec);
  // The getters on the record found, value null when the record holds no value of the code.
  bool Take(const Record& r, const resbuf* value, CString& text);
  bool Take(const Record& r, const resbuf* value, int& number);
  bool Take(const Record& r, const resbuf* value, double& number);
  const resbuf* Value(const Record& r, int code, resbuf& value) const;
  void TraceBits(const void* bits, std::size_t size);

  CExtDicRecs m_recs;
  std::vector<Record> m_records;
  std::wstring* m_trace;
  bool m_textsTracedOnly = false;
};
