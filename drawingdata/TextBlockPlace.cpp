#include "drawingdata/TextBlockPlace.h"

#include <algorithm>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecordWrite.h"
#include "drawingdata/RecordValues.h"

void DecodeTextBlockPlace(int value, int& block, int& number) {
  if (value < 0) {
    block = number = 0;
    return;
  }
  block = value / 100;
  number = value - 100 * block;
  block = std::min(block, 19);
}

void GetRecBlockAndNum(const CRecordRead& rec, int code, int& block, int& number) {
  int value = -1;
  if (!rec.GetInt(code, value)) value = -1;
  DecodeTextBlockPlace(value, block, number);
}

void GetRecBlockAndNum(NcDbObjectId elem, const wchar_t* rec, int code, int& block, int& number) {
  GetRecBlockAndNum(CElemRecordRead(elem, rec), code, block, number);
}

void GetRecBlockAndNum(const ads_name elem, const wchar_t* rec, int code, int& block, int& number) {
  GetRecBlockAndNum(IdFromEName(elem), rec, code, block, number);
}
