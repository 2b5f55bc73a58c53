// PagesManager: the sheet list over a selection of sheets, the chosen sheets then selected in the drawing or
// written as the list of working drawings into a table made from a template or picked in the drawing.

#include "drawingdata/Blocks.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/EmbedElems.h"
#include "drawingdata/RecordValues.h"
#include "organisation/layers/DraftList.h"
#include "organisation/layers/PageLists.h"
#include "organisation/layers/PagesInfoDialog.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbTable.h"
#include "platform/nrx/NcEdEditor.h"
#include "platform/nrx/NcEdHostCommands.h"
#include "platform/nrx/NcEdSelection.h"
#include "reports/common/InsertReportDialog.h"
#include "reports/common/ReportTable.h"
#include "shell/TemporaryResourceOverride.h"

namespace {

constexpr const wchar_t* kDraftListClass = L"Ведомость рабочих чертежей";

// The report conditions of the list of working drawings: the templates of its document class.
class CDraftListCondition : public CInsertReportDialog {
 public:
  explicit CDraftListCondition(CWnd* pParent = nullptr) : CInsertReportDialog(IDD_DRAFT_LIST_CONDITION, pParent) {
    m_strDocClass = kDraftListClass;
  }
};

void SelectPages(const resbuf* pages) {
  ads_name ss;
  ncedSSAdd(nullptr, nullptr, ss);
  for (const resbuf* rb = pages; rb; rb = rb->rbnext) {
    if (rb->restype != RTENAME) continue;
    ads_name host;
    if (!GetEmbedHostElem(rb->resval.rlname, host)) continue;
    NcDbObjectId id;
    if (ncdbGetObjectId(id, host) != Nc::eOk) continue;
    MakeEntLayoutCurrent(id);
    ncedSSAdd(host, ss, ss);
  }
  ncedSSSetFirst(ss, nullptr);
  ncedSSFree(ss);
}

CString PageText(const ads_name page, const wchar_t* tag, int code) {
  CString text;
  NcDbObjectId id;
  if (ncdbGetObjectId(id, page) != Nc::eOk) return text;
  if (!GetAttText(id, tag, text)) GetElemString(id, L"KVE_DRAW", code, text);
  return text;
}

// The picked list's first row whose column 1 is empty (row 2 on); null when no table is picked.
NcDbTable* PickDraftTable(int& row) {
  NcDbTable* table = PickDraftListTable(NcDb::kForWrite);
  if (!table) return nullptr;
  row = 2;
  while (row < static_cast<int>(table->numRows()) && !table->textString(row, 1).empty()) ++row;
  // A table full to its end gets its first sheet in a row added after the last.
  if (row >= static_cast<int>(table->numRows())) {
    row = static_cast<int>(table->numRows()) - 1;
    NextTableRow(table, row);
  }
  return table;
}

void WriteDraftList(const resbuf* pages) {
  CDraftListCondition dlg;
  if (dlg.DoModal() != IDOK) return;
  int row = 2;
  NcDbTable* table = dlg.IsInstalledTable() ? PickDraftTable(row) : GetReportTable(dlg, row);
  if (!table) return;
  for (const resbuf* rb = pages; rb; rb = rb->rbnext) {
    if (rb->restype != RTENAME) continue;
    table->setAlignment(row, 0, NcDb::kMiddleCenter);
    table->setTextString(row, 0, PageText(rb->resval.rlname, L"НомерЛокальн.", 6));
    table->setAlignment(row, 1, NcDb::kMiddleLeft);
    table->setTextString(row, 1, PageText(rb->resval.rlname, L"Наименов.док-та", 2));
    if (rb->rbnext) NextTableRow(table, row);
  }
  table->close();
}

}  // namespace

void PagesManager() {
  CTemporaryResourceOverride resources;
  CPagesInfoDialog dlg;
  dlg.m_nNumberingKind = 0;
  dlg.m_pPages = SelectPageList();
  for (;;) {
    if (dlg.DoModal() != IDOK) break;
    if (dlg.m_bReAsk) {
      FreeRb(dlg.m_pPages);
      FreeRb(dlg.m_pResult);
      dlg.m_pPages = SelectPageList();
      continue;
    }
    if (dlg.m_nExitMode == 1) SelectPages(dlg.m_pResult);
    else if (dlg.m_nExitMode == 3) WriteDraftList(dlg.m_pResult);
    break;
  }
  FreeRb(dlg.m_pPages);
  FreeRb(dlg.m_pResult);
}
