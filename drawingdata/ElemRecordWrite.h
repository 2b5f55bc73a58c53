#pragma once

#include "platform/nrx/NcDbDictionary.h"
#include "platform/nrx/NcDbObjectId.h"

// An element's record opened for write once for several of its values, each set as SetElemInt and
// SetElemString and their kin set it (a code the record lacks is said on the command line, and the other values are
// still set). When the record is missing or does not open, each value goes to the setter.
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

 private:
  NcDbObjectId m_elem;
  const wchar_t* m_name;
  NcDbXrecord* m_rec = nullptr;
};
