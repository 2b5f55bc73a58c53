#include "platform/nrx/NcDbRealText.h"

#include <charconv>
#include <cmath>

#include "platform/nrx/Resbuf.h"

int ncdbRToS(double val, int unit, int prec, wchar_t* str) {
  if (!str) return RTERROR;
  str[0] = L'\0';
  if (unit == -1) unit = 2;
  if ((unit != 1 && unit != 2) || prec < 0 || prec > 8 || !std::isfinite(val)) return RTERROR;
  // to_chars follows no locale: the point stays the separator.
  char text[kNcdbRealTextMax];
  const auto [end, error] = std::to_chars(text, text + kNcdbRealTextMax - 1, val,
                                          unit == 1 ? std::chars_format::scientific : std::chars_format::fixed, prec);
  if (error != std::errc()) return RTERROR;
  *end = '\0';
  // A value that rounds to zero shows without a sign.
  const char* from = text;
  if (text[0] == '-') {
    bool zero = true;
    for (const char* c = text + 1; *c && *c != 'E'; ++c)
      if (*c >= '1' && *c <= '9') zero = false;
    if (zero) ++from;
  }
  int i = 0;
  for (; from[i]; ++i) str[i] = static_cast<wchar_t>(from[i] == 'e' ? 'E' : from[i]);
  str[i] = L'\0';
  return RTNORM;
}
