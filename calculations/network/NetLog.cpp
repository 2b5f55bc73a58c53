#include "calculations/network/NetLog.h"

#include <string>

#include "drawingdata/RecordValues.h"
#include "platform/win/WideText.h"
#include "shell/NumberTexts.h"

void NetLogWrite(std::FILE* log, const CString& text) {
  if (!log) return;
  const std::string bytes = kv::win::ToUtf8(text.GetString());
  std::fwrite(bytes.data(), 1, bytes.size(), log);
}

void NetLogValue(std::FILE* log, const wchar_t* name, Complex value) {
  if (!log) return;
  CString line;
  line.Format(L"%s=(%s,%s)\n", name, FormatDouble(value.re, 3).GetString(), FormatDouble(value.im, 3).GetString());
  NetLogWrite(log, line);
}

CString NetDesignation(const ads_name elem) {
  CString d;
  GetElemString(elem, L"KVE_DRAW", 2, d);
  return d;
}
