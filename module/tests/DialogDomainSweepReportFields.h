#pragma once
// What the conditions dialogs of the reports share: the template's scale and the first row of a table
// already in the drawing, and the first template of the document class chosen before OK.

#include "module/tests/DialogDomainSweep.h"
#include "reports/common/InsertReportDialog.h"

inline SweptField ReportScaleField() {
  return {IDC_REPORT_TEMPLATE_SCALE, KvDomain::Positive, Member(&CInsertReportDialog::m_dBlockScale)};
}

// Rows count from 1; 0 is no row given, which only a picked table refuses. The row is kept in 16 bits.
inline SweptField ReportStartRowField() {
  return {IDC_REPORT_START_ROW, {0.0, 32767.0}, Member(&CInsertReportDialog::m_nStartRow)};
}

inline UserAct FirstReportTemplateAct() { return RowsAct(IDC_REPORT_TEMPLATES, {0}); }

// A report dialog of the given class, made as its command makes it.
template <class D = CInsertReportDialog, class... Args>
std::function<std::unique_ptr<CDialog>()> MakeReport(const wchar_t* docClass, Args... args) {
  return [=] {
    auto d = std::make_unique<D>(args...);
    d->m_strDocClass = docClass;
    return std::unique_ptr<CDialog>(std::move(d));
  };
}
