#include "shell/DialogNumbers.h"

#include "platform/mfc/DataExchange.h"

#include <cwchar>
#include <cwctype>

namespace {

void CheckRange(CDataExchange* pDX, double value, double least, double most) {
  DDV_MinMaxDouble(pDX, value, least, most);
}
void CheckRange(CDataExchange* pDX, int value, int least, int most) { DDV_MinMaxInt(pDX, value, least, most); }

template <typename T>
bool ReadInRange(CWnd* pDlg, int nIDC, T least, T most, T& value) {
  if (!pDlg->GetDlgItem(nIDC)) return true;
  CDataExchange dx(pDlg, TRUE);
  T read = value;
  try {
    DDX_Text(&dx, nIDC, read);
    CheckRange(&dx, read, least, most);
  } catch (const CUserException&) {
    return false;
  }
  value = read;
  return true;
}

template <typename T>
bool ReadOptional(CWnd* pDlg, int nIDC, T least, T most, T unset, T& value) {
  CWnd* field = pDlg->GetDlgItem(nIDC);
  if (!field) return true;
  CString text;
  field->GetWindowText(text);
  if (text.Trim().IsEmpty()) {
    value = unset;
    return true;
  }
  return ReadInRange(pDlg, nIDC, least, most, value);
}

}  // namespace

bool ReadDlgNumberInRange(CWnd* pDlg, int nIDC, double least, double most, double& value) {
  return ReadInRange(pDlg, nIDC, least, most, value);
}
bool ReadDlgNumberInRange(CWnd* pDlg, int nIDC, int least, int most, int& value) {
  return ReadInRange(pDlg, nIDC, least, most, value);
}
bool ReadOptionalDlgNumber(CWnd* pDlg, int nIDC, double least, double most, double unset, double& value) {
  return ReadOptional(pDlg, nIDC, least, most, unset, value);
}
bool ReadOptionalDlgNumber(CWnd* pDlg, int nIDC, int least, int most, int unset, int& value) {
  return ReadOptional(pDlg, nIDC, least, most, unset, value);
}

std::optional<double> WholeNumberText(const CString& text) {
  CString t = text;
  t.Trim();
  if (t.IsEmpty()) return std::nullopt;
  // Only the characters of a plain decimal number: wcstod alone would take "inf", "nan" and hex forms.
  for (const wchar_t* p = t.GetString(); *p; ++p)
    if (!std::iswdigit(*p) && !std::wcschr(L"+-.eE", *p)) return std::nullopt;
  wchar_t* end = nullptr;
  const double v = std::wcstod(t.GetString(), &end);
  if (end == t.GetString() || *end) return std::nullopt;
  return v;
}
