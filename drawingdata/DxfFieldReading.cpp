#include "drawingdata/DxfFieldReading.h"

#include <cstdio>

bool ReadExpectedDxfItem(NcDbDxfFiler* f, int code, resbuf& rb, const wchar_t* format) {
  const bool tried = !f->atEOF();
  if (tried && f->readItem(&rb) == Nc::eOk && rb.restype == code) return true;
  // An item of another code, or whose value the reader refused, goes back.
  if (tried) f->pushBackItem();
  wchar_t message[128];
  std::swprintf(message, 128, format, code);
  f->setError(kDxfUnexpectedGroup, message);
  return false;
}
