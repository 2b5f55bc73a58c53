#pragma once
// The place of a label property in its text block as a record holds it: one 16-bit value
// block * 100 + number, blocks 0 to 19.

#include "platform/nrx/NcDbObjectId.h"

inline int EncodeTextBlockPlace(int block, int number) { return block * 100 + number; }
// A negative value is block 0, number 0; a block above 19 reads as 19 and the number keeps the rest of the
// uncapped block.
void DecodeTextBlockPlace(int value, int& block, int& number);
// The place at the code of the element's record; block 0, number 0 when the record or code is missing.
void GetRecBlockAndNum(NcDbObjectId elem, const wchar_t* rec, int code, int& block, int& number);
void GetRecBlockAndNum(const ads_name elem, const wchar_t* rec, int code, int& block, int& number);
// The same from a record opened once for several places.
class CRecordRead;
void GetRecBlockAndNum(const CRecordRead& rec, int code, int& block, int& number);
