/*
 * Reads numbers from dialog controls through the framework's domain reader, settling two cases
 * before it: a control the dialog does not have, and a field that may stay blank. The public
 * overloads pass their limits to templates that do the work for both double and int.
 */
#include "shell/DialogNumbers.h"

#include "platform/mfc/DataExchange.h"
#include "platform/mfc/NumberDomain.h"

namespace {

template <typename T>
bool ReadInDomain(CWnd* pDlg, int nIDC, const KvNumberDomain& domain, T& value) {
  if (!pDlg->GetDlgItem(nIDC)) return true;
  return KvReadDlgNumber(pDlg, nIDC, domain, value);
}

template <typename T>
bool ReadInRange(CWnd* pDlg, int nIDC, T least, T most, T& value) {
  return ReadInDomain(pDlg, nIDC, KvNumberDomain{static_cast<double>(least), static_cast<double>(most)}, value);
}

template <typename T>
bool ReadOptional(CWnd* pDlg, int nIDC, const KvNumberDomain& domain, T unset, T& value) {
  // Tested before the text is read, so a missing control leaves value alone and does not store
  // unset.
  CWnd* field = pDlg->GetDlgItem(nIDC);
  if (!field) return true;
  CString text;
  field->GetWindowText(text);
  // Blanks alone count as empty; unset is stored without a range check.
  if (text.Trim().IsEmpty()) {
    value = unset;
    return true;
  }
  return ReadInDomain(pDlg, nIDC, domain, value);
}

}  // namespace

bool ReadDlgNumberInRange(CWnd* pDlg, int nIDC, double least, double most, double& value) {
  return ReadInRange(pDlg, nIDC, least, most, value);
}
bool ReadDlgNumberInRange(CWnd* pDlg, int nIDC, int least, int most, int& value) {
  return ReadInRange(pDlg, nIDC, least, most, value);
}
bool ReadOptionalDlgNumber(CWnd* pDlg, int nIDC, double least, double most, double unset, double& value) {
  return ReadOptional(pDlg, nIDC, KvNumberDomain{least, most}, unset, value);
}
bool ReadOptionalDlgNumber(CWnd* pDlg, int nIDC, int least, int most, int unset, int& value) {
  return ReadOptional(pDlg, nIDC, KvNumberDomain{static_cast<double>(least), static_cast<double>(most)}, unset, value);
}

std::optional<double> WholeNumberText(const CString& text) { return KvParseNumberText(text); }
