#include "drawingdata/ShowCode.h"

void SplitShowCode(int& code, bool& bCaption, bool& bUnit) {
  bCaption = bUnit = false;
  if (code >= 30) {
    bCaption = bUnit = true;
    code -= 30;
  } else if (code >= 20) {
    bUnit = true;
    code -= 20;
  } else if (code >= 10) {
    bCaption = true;
    code -= 10;
  }
}

void SplitShowChar(const wchar_t* flags, bool& bCaption, bool& bUnit) {
  if (!flags || !*flags) return;
  const wchar_t* last = flags;
  while (last[1]) ++last;
  if (*last < L'0' || *last > L'3') return;
  const int code = *last - L'0';
  bCaption = (code & 1) != 0;
  bUnit = (code & 2) != 0;
}
