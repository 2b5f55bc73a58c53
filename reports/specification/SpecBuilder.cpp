// MakeSpecification: the drawings read, the elements gathered and merged, then the document written into the
// output the template names.
#include <vector>

#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbTable.h"
#include "platform/nrx/NcEdSelection.h"
#include "reports/common/DocClassSet.h"
#include "reports/common/ExcelOutput.h"
#include "reports/common/ReportTable.h"
#include "reports/common/SideDrawings.h"
#include "reports/common/StampFill.h"
#include "reports/specification/SpecCollection.h"
#include "reports/specification/SpecConditionDialog.h"
#include "reports/specification/SpecDocument.h"
#include "reports/specification/SpecOutput.h"
#include "shell/Globals.h"
#include "shell/NumberTexts.h"

namespace {

int WriteWorkbook(CSpecConditionDialog& dlg, const CDocClassSet& layout, const SpecCollection& c,
                  const SpecDocumentSettings& settings) {
  ExcelStampColumns stamps;
  if (!FillExcelStampColumns(layout, stamps)) return 0;
  ExcelDocument doc;
  if (!OpenDocTemplate(dlg.m_strDocName, doc)) return 0;
  const bool written = RunExcelOutput([&] {
    FillFirstPageTitleBlock(kSpecificationClass, layout, stamps, doc.sheet);
    SpecWorkbookOutput out(layout, stamps, doc.sheet);
    WriteSpecDocument(out, c, settings);
    out.EndPages();
    // The sheet count: a row higher in form 3, whose label row sits higher.
    if (stamps.HasTitleBlock())
      SetExcelCell(FormatInt(out.Page().nPage), stamps.slot[10], layout.m_endL1 - (layout.m_MainRecFormat == 3 ? 5 : 4),
                   doc.sheet);
  });
  return written ? 1 : 0;
}

int WriteTable(CSpecConditionDialog& dlg, const SpecCollection& c, const SpecDocumentSettings& settings) {
  int row = 0;
  double textHeight = 0.0;
  NcDbTable* table = GetReportTable(dlg, row, textHeight);
  if (!table) return 0;
  SpecTableOutput out(table, row, textHeight);
  WriteSpecDocument(out, c, settings);
  out.AlignRows();
  table->close();
  return 1;
}

// The document into the output of the template; 0 when its row or its output could not be had.
int WriteSpecification(CSpecConditionDialog& dlg, const SpecCollection& c) {
  CDocClassSet layout(&g_db);
  if (!OpenDocClassRows(layout, kSpecificationClass, dlg.m_strDocName) || layout.IsEOF()) return 0;
  SpecDocumentSettings settings;
  settings.nComposeMode = dlg.m_nComposeMode;
  settings.strSeparator = dlg.m_strSeparator;
  settings.bShowPosition = dlg.m_bShowPosition != 0;
  if (dlg.m_nDocKind == 0) return WriteWorkbook(dlg, layout, c, settings);
  if (dlg.m_nDocKind == 1) return WriteTable(dlg, c, settings);
  return 1;
}

// The user's fragment of the working drawing; false after telling that none was selected.
bool SelectFragment(ads_name ss) {
  if (ncedSSGet(nullptr, nullptr, nullptr, nullptr, ss) == RTNORM) {
    std::int32_t length = 0;
    if (ncedSSLength(ss, &length) == RTNORM && length > 0) return true;
    ncedSSFree(ss);
  }
  AfxMessageBox(L"Не выбраны примитивы");
  return false;
}

}  // namespace

int MakeSpecification(CSpecConditionDialog& dlg) {
  std::vector<NcDbDatabase*> dbs;
  if (!OpenSideDrawings(dlg.m_astrAddFiles, dbs)) {
    CloseSideDrawings(dbs);
    return 0;
  }
  ads_name ss = {0, 0};
  const bool fragment = dlg.m_nSource == 0;
  if (fragment && !SelectFragment(ss)) {
    CloseSideDrawings(dbs);
    return 0;
  }
  int result = 0;
  {
    SpecCollection c;
    CollectSpecification(dbs, dlg.m_nComposeMode, dlg.m_nSource, fragment ? ss : nullptr, c);
    result = WriteSpecification(dlg, c);
  }
  if (fragment) ncedSSFree(ss);
  CloseSideDrawings(dbs);
  return result;
}
