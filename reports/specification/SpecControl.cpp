#include "reports/specification/SpecControl.h"

#include <algorithm>
#include <vector>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemSelection.h"
#include "drawingdata/EntityChecks.h"
#include "organisation/elementlists/ElementsInfoDialog.h"
#include "platform/mfc/DialogStyles.h"
#include "platform/mfc/MessageBox.h"
#include "platform/mfc/Resources.h"
#include "platform/nrx/NcApDocManager.h"
#include "platform/nrx/NcDbTable.h"
#include "platform/nrx/NcEdEditor.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/nrx/NcEdSelection.h"
#include "reports/common/DocClassSet.h"
#include "reports/common/ExcelOutput.h"
#include "reports/specification/SpecConditionDialog.h"
#include "reports/specification/SpecOutput.h"
#include "shell/Globals.h"
#include "shell/TemporaryResourceOverride.h"

BEGIN_MESSAGE_MAP(CSpecControlDialog, CAcadTableControlDialog)
  ON_BN_CLICKED(IDC_SPEC_EDIT_ROW_BY_SET, &CSpecControlDialog::OnEditRowBySet)
  ON_BN_CLICKED(IDC_SPEC_GET_ELEM_SET, &CSpecControlDialog::OnGetElemSet)
  ON_BN_CLICKED(IDC_SPEC_TO_EXCEL, &CSpecControlDialog::OnSpecToExcel)
END_MESSAGE_MAP()

namespace {

constexpr const wchar_t* kSchemeElem = L"Схемный элемент";
constexpr const wchar_t* kSupportElem = L"Обеспечивающий элемент";
// The quantity of a line: the table's seventh column.
constexpr int kQuantityColumn = 6;

// The set kept with one drawing, released with it.
struct CSpecElemSet {
  resbuf* set = nullptr;
  CSpecElemSet() = default;
  CSpecElemSet(const CSpecElemSet&) = delete;
  CSpecElemSet& operator=(const CSpecElemSet&) = delete;
  ~CSpecElemSet() { FreeRb(set); }
};

NcApDataManager<CSpecElemSet>& g_pSpecElemSet() {
  static NcApDataManager<CSpecElemSet> sets;
  return sets;
}

// The chain less the names of entities that went; null when none is left.
resbuf* LiveNames(resbuf* chain) {
  resbuf *head = nullptr, *tail = nullptr;
  while (chain) {
    resbuf* next = chain->rbnext;
    chain->rbnext = nullptr;
    if (chain->restype == RTENAME && IsValidEName(chain->resval.rlname)) {
      (head ? tail->rbnext : head) = chain;
      tail = chain;
    } else {
      ncutRelRb(chain);
    }
    chain = next;
  }
  return head;
}

// The scheme and supporting elements of the selection (the whole drawing without one), embedded ones too,
// labels standing for their elements.
resbuf* SpecElems(const ads_name ss) {
  CString purposes;
  purposes.Format(L"%s,%s", kSchemeElem, kSupportElem);
  ElemFilterTexts texts;
  texts.purpose = purposes.GetString();
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  if (ss) return GetElemList(db, ss, true, 1, texts, false, {});
  return GetElemList(db, true, 1, texts, false);
}

// The equipment list's first workbook template in the document classes; empty after telling why there is none.
CString SpecWorkbookTemplate() {
  CString name;
  CDocClassSet rows(&g_db);
  try {
    if (rows.OpenClass(kSpecificationClass))
      for (; !rows.IsEOF() && name.IsEmpty(); rows.MoveNext())
        if (rows.m_DocName.Find(L"xls") > 0) name = rows.m_DocName;
  } catch (CDBException* e) {
    CString text;
    text.Format(L"Невозможно открыть таблицу \"Классы документов\" :%s", e->m_strError.GetString());
    e->Delete();
    AfxMessageBox(text);
    return CString();
  }
  if (name.IsEmpty()) {
    CString text;
    text.Format(L"В таблице \"Классы документов\" нет шаблона книги Excel класса \"%s\": вывод не выполнен",
                kSpecificationClass);
    AfxMessageBox(text);
  }
  return name;
}

}  // namespace

resbuf* SpecElemSetOfDrawing() {
  CSpecElemSet& kept = g_pSpecElemSet().docData();
  kept.set = LiveNames(kept.set);
  return kept.set;
}

void ReplaceSpecElemSet(resbuf* set) {
  CSpecElemSet& kept = g_pSpecElemSet().docData();
  if (kept.set != set) FreeRb(kept.set);
  kept.set = set;
}

CSpecControlDialog::CSpecControlDialog(CWnd* pParent) : CAcadTableControlDialog(IDD_SPEC_CONTROL, pParent) {}

CSpecControlDialog::~CSpecControlDialog() = default;

BOOL CSpecControlDialog::OnInitDialog() {
  CAcadTableControlDialog::OnInitDialog();
  return TRUE;
}

void CSpecControlDialog::OnGetElemSet() {
  const int answer = AfxMessageBox(
      L"Сформировать набор по всему чертежу - \"Да\" или по части черетежа -\"Нет\"?", MB_YESNOCANCEL);
  if (answer == IDYES) {
    ReplaceSpecElemSet(nullptr);
    m_pElemSet = SpecElems(nullptr);
    ReplaceSpecElemSet(m_pElemSet);
  } else if (answer == IDNO) {
    m_bSelectPart = true;
    EndDialog(IDOK);
  }
}

void CSpecControlDialog::OnEditRowBySet() {
  if (!m_pElemSet) {
    if (AfxMessageBox(L"Не определён набор элементов для редактирования. \nСформировать?", MB_YESNO) == IDYES)
      OnGetElemSet();
    return;
  }
  POSITION pos = m_listRows.GetFirstSelectedItemPosition();
  if (!pos) {
    AfxMessageBox(L"Не выбрана строка для редактирования");
    return;
  }
  const int item = m_listRows.GetNextSelectedItem(pos);
  if (m_nColumns <= kQuantityColumn) {
    AfxMessageBox(L"В таблице меньше семи столбцов: столбца количества нет");
    return;
  }
  CElementsInfoDialog list;
  for (int row = 1; row < 30; ++row) {
    for (CString& cell : list.m_Table.cells[row]) cell.Empty();
    list.m_Table[row][1] = row <= 2 ? (row == 1 ? kSchemeElem : kSupportElem) : L"-";
  }
  // The set holds embedded elements too (it was formed with them).
  list.m_nShowEmbedded = 1;
  list.m_pElemList = CopyElemList(m_pElemSet);
  if (list.DoModal() != IDCANCEL || list.m_aSumTexts[0].IsEmpty()) return;
  m_listRows.SetItemText(item, m_nFirstCellColumn + m_nSubColumns * kQuantityColumn, list.m_aSumTexts[0]);
}

void CSpecControlDialog::OnSpecToExcel() {
  if (AfxMessageBox(L"Вначале следует сохранить таблицу. Сохранить?", MB_YESNO) != IDYES) return;
  if (!RewriteRows()) return;
  const CString docName = SpecWorkbookTemplate();
  if (docName.IsEmpty()) return;
  CDocClassSet layout(&g_db);
  if (!OpenDocClassRows(layout, kSpecificationClass, docName) || layout.IsEOF()) return;
  ExcelStampColumns stamps;
  if (!CheckDocClassColumns(layout) || !FillExcelStampColumns(layout, stamps)) return;
  ExcelDocument doc;
  if (!OpenDocTemplate(docName, doc)) return;
  std::vector<int> items;
  for (POSITION pos = m_listRows.GetFirstSelectedItemPosition(); pos;) items.push_back(m_listRows.GetNextSelectedItem(pos));
  if (items.empty()) {
    AfxMessageBox(L"Не выбраны строки для вывода");
    return;
  }
  NcDbObjectId id;
  if (!ENameToId(m_entTable, id)) return;
  NcDbObjectPointer<NcDbTable> table(id, NcDb::kForRead);
  if (!table) {
    AfxMessageBox(L"Таблица не открывается для чтения: вывод не выполнен");
    return;
  }
  const bool written = RunExcelOutput([&] {
    SpecWorkbookOutput out(layout, stamps, doc.sheet);
    const int columns = std::min<int>(9, static_cast<int>(table->numColumns()));
    for (int item : items) {
      const auto row = static_cast<std::uint32_t>(item + m_nHiddenRows);
      if (row >= table->numRows()) continue;
      std::vector<SpecCell> cells;
      for (int k = 1; k <= columns; ++k)
        cells.push_back({k, table->textString(row, static_cast<std::uint32_t>(k - 1)).c_str(), true});
      out.Line(cells);
      out.NextRow();
    }
    out.EndPages();
  });
  table.close();
  if (!written) return;
  AfxMessageBox(L"Окончание вывода");
  EndDialog(IDOK);
}

// ---- The command -------------------------------------------------------------------------------------------

void SpecControl() {
  CTemporaryResourceOverride resources;
  CSpecControlDialog dlg;
  ads_point picked;
  if (ncedEntSel(L"\nУКАЖИТЕ ТАБЛИЦУ СПЕЦИФИКАЦИИ", dlg.m_entTable, picked) != RTNORM) {
    AfxMessageBox(L"Ошибки при указании примитива");
    return;
  }
  {
    NcDbObjectId id;
    NcDbObjectPointer<NcDbTable> table;
    if (ENameToId(dlg.m_entTable, id)) table.open(id, NcDb::kForRead);
    if (!table) {
      AfxMessageBox(L"Указанный примитив не является таблицей");
      return;
    }
  }
  dlg.m_pElemSet = SpecElemSetOfDrawing();
  for (;;) {
    dlg.m_bSelectPart = false;
    if (dlg.DoModal() != IDOK || !dlg.m_bSelectPart) return;
    ncutPrintf(L"%s", L"ЗАДАЙТЕ НАБОР ЭЛЕМЕНТОВ");
    ads_name ss;
    if (ncedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) {
      AfxMessageBox(L"Ошибки при задании набора примитивов");
      if (!dlg.m_pElemSet) return;
      continue;
    }
    resbuf* set = SpecElems(ss);
    ncedSSFree(ss);
    ReplaceSpecElemSet(set);
    dlg.m_pElemSet = set;
    if (!set) {
      AfxMessageBox(L"В заданном наборе KV-элементы отсутствуют");
      return;
    }
  }
}

// ---- The dialog template -----------------------------------------------------------------------------------

void AddSpecControlResources(HINSTANCE module) {
  using namespace KvDialogStyle;
  if (KvFindDialogTemplate(module, IDD_SPEC_CONTROL)) return;
  std::vector<KvDialogItem> items = TableControlRowItems();
  items.push_back({IDC_SPEC_EDIT_ROW_BY_SET, L"Button", kPush, L"Редактировать строку с помощью набора элементов",
                   {7, 242, 227, 256}});
  items.push_back({IDC_SPEC_GET_ELEM_SET, L"Button", kPush, L"Получить/обновить набор элементов", {230, 242, 400, 256}});
  for (KvDialogItem& item : TableControlRewriteItems()) items.push_back(std::move(item));
  items.push_back({IDC_SPEC_TO_EXCEL, L"Button", kPush, L"Вывод в Excell", {7, 346, 97, 360}});
  items.push_back({IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Выполнить", {320, 346, 390, 360}});
  items.push_back({IDCANCEL, L"Button", kPush, L"Выйти ", {400, 346, 470, 360}});
  KvAddDialogTemplate(module, {IDD_SPEC_CONTROL, L"IDD_SPEC_CONTROL", L"Контроль спецификации", kDialog,
                               {0, 0, 480, 368}, std::move(items)});
}
