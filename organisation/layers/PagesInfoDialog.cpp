#include "organisation/layers/PagesInfoDialog.h"

#include <cmath>
#include <string>
#include <vector>

#include "drawingdata/Blocks.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/Geometry.h"
#include "drawingdata/RecordValues.h"
#include "elements/insertion/SchemeElemAux.h"
#include "marking/LabelEntities.h"
#include "organisation/elementlists/GroupProcessingHelp.h"
#include "organisation/layers/PageLists.h"
#include "organisation/layers/PageNumbering.h"
#include "organisation/layers/PagePlots.h"
#include "organisation/layers/PagesRedactDialogNew.h"
#include "shell/DialogNumbers.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/MessageBox.h"
#include "platform/win/Crt.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbDictionary.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcEdEditor.h"
#include "platform/nrx/NcEdHostCommands.h"
#include "shell/NumberTexts.h"

namespace {

const wchar_t* const kDraw = L"KVE_DRAW";
const wchar_t* const kPlot = L"KVE_PLOT_PROPERTY";
const wchar_t* const kMissing = L"нет такого атрибута";
const wchar_t* const kDeleted = L"Удалено";

// Where a column's text comes from.
enum class Source { Position, Record, Attribute, AttributeElseRecord, Layout, DynProperty, BlockScale, Id };

// One column: its heading, width in halves of a tenth of the list, what it shows and what an edit writes
// (an attribute tag and/or a record code).
struct PageColumn {
  std::wstring heading;
  int halves;
  Source source;
  std::wstring name;  // attribute tag or dynamic property
  const wchar_t* rec = nullptr;
  int code = 0;
  bool editTag = false;
  const wchar_t* editRec = nullptr;
  int editCode = 0;
};

std::vector<PageColumn> MakePageColumns() {
  std::vector<PageColumn> c;
  auto rec = [&](const wchar_t* h, int halves, const wchar_t* r, int code, bool edit) {
    c.push_back({h, halves, Source::Record, L"", r, code, false, edit ? r : nullptr, edit ? code : 0});
  };
  auto att = [&](std::wstring h, int halves, std::wstring tag, int mirror = 0) {
    c.push_back({h, halves, Source::Attribute, tag, nullptr, 0, true, mirror ? kDraw : nullptr, mirror});
  };
  auto both = [&](const wchar_t* h, int halves, const wchar_t* tag, int code) {
    c.push_back({h, halves, Source::AttributeElseRecord, tag, kDraw, code, true, kDraw, code});
  };
  auto dyn = [&](std::wstring h, std::wstring name) {
    c.push_back({h, 4, Source::DynProperty, name, nullptr, 0, false, nullptr, 0});
  };
  auto own = [&](const wchar_t* h, int halves, Source source) {
    c.push_back({h, halves, source, L"", nullptr, 0, false, nullptr, 0});
  };
  own(L"Поз.", 1, Source::Position);
  rec(L"Код", 1, kDraw, 1, true);
  att(L"Номер сквозн.", 1, L"НомерСквозн.");
  own(L"Пространство", 2, Source::Layout);
  both(L"Номер локальн.", 1, L"НомерЛокальн.", 6);
  both(L"Наименование документа", 6, L"Наименов.док-та", 2);
  both(L"Объект строительства", 6, L"ОбъектСтроит-ва", 7);
  both(L"Вид строиительства", 4, L"ВидСтроит-ва", 9);
  both(L"Обозначение документа", 4, L"Обознач.док-та", 8);
  both(L"Организация", 2, L"Проектн.организ.", 300);
  both(L"Стадия", 2, L"СтадияПроекта", 301);
  att(L"Кол.листов", 2, L"Кол.листов", 304);
  both(L"Марк-ка формата", 2, L"МаркировкаФормата", 302);
  dyn(L"Формат из списка", L"Формат");
  rec(L"Принтер", 4, kPlot, 1, true);
  rec(L"Лист принтера", 4, kPlot, 3, true);
  rec(L"Стиль", 4, kPlot, 2, true);
  rec(L"Набор слоев", 4, kPlot, 6, true);
  both(L"Марк-ка масштаба", 2, L"МаркировкаМасштаба", 303);
  own(L"Масш.блока", 2, Source::BlockScale);
  rec(L"Масш.аннотаций", 2, kPlot, 4, false);
  for (int i = 1; i <= 6; ++i) att(L"Должн" + std::to_wstring(i), 2, L"Должность" + std::to_wstring(i));
  for (int i = 1; i <= 6; ++i) att(L"ФИО" + std::to_wstring(i), 2, L"ФИО" + std::to_wstring(i));
  for (int i = 1; i <= 6; ++i) att(L"Дата" + std::to_wstring(i), 2, L"Дата" + std::to_wstring(i));
  dyn(L"Подписи разраб.", L"Наборы подписей разработки");
  for (int i = 1; i <= 4; ++i) att(L"Изм." + std::to_wstring(i), 2, L"Изм." + std::to_wstring(i));
  for (int i = 1; i <= 4; ++i) att(L"Кол.уч." + std::to_wstring(i), 2, L"Кол.изм." + std::to_wstring(i));
  for (int i = 1; i <= 4; ++i) att(L"Лист" + std::to_wstring(i), 2, L"Тип.изм." + std::to_wstring(i));
  for (int i = 1; i <= 4; ++i) att(L"№ док." + std::to_wstring(i), 2, L"NДок." + std::to_wstring(i));
  for (int i = 1; i <= 4; ++i) dyn(L"Подпись изм." + std::to_wstring(i), L"Подпись для изм." + std::to_wstring(i));
  for (int i = 1; i <= 4; ++i) c.push_back({L"Дата изм." + std::to_wstring(i), 4, Source::Attribute,
                                             L"ДатаИзм." + std::to_wstring(i), nullptr, 0, true, nullptr, 0});
  own(L"ID0", 0, Source::Id);
  own(L"ID1", 0, Source::Id);
  return c;
}

const std::vector<PageColumn>& PageColumns() {
  static const std::vector<PageColumn> columns = MakePageColumns();
  return columns;
}

CString CellText(const PageColumn& c, NcDbObjectId sheet) {
  CString text;
  switch (c.source) {
    case Source::Record:
      GetElemString(sheet, c.rec, c.code, text);
      return text;
    case Source::Attribute:
      return GetAttText(sheet, c.name.c_str(), text) ? text : CString(kMissing);
    case Source::AttributeElseRecord:
      if (!GetAttText(sheet, c.name.c_str(), text)) GetElemString(sheet, c.rec, c.code, text);
      return text;
    case Source::Layout:
      return GetEntLayoutName(sheet);
    case Source::DynProperty:
      return GetDynBlockPropString(sheet, c.name.c_str(), text) == 1 ? text : CString(kMissing);
    case Source::BlockScale: {
      NcGeScale3d scale;
      GetBlockRefScale(scale, sheet);
      return FormatDouble(std::fabs(scale.sx), 2);
    }
    default:
      return text;
  }
}

bool SheetOfRow(const CListCtrl& list, int row, int idColumn, NcDbObjectId& id) {
  if (list.GetItemText(row, idColumn) == kDeleted) return false;
  ads_name name = {0, 0};
  GetENameFromListCtrl(&list, row, idColumn, name);
  return IsValidEName(name) && ncdbGetObjectId(id, name) == Nc::eOk;
}

}  // namespace

BEGIN_MESSAGE_MAP(CPagesInfoDialog, CDialog)
  ON_BN_CLICKED(IDC_PAGES_DELETE, &CPagesInfoDialog::OnDelete)
  ON_BN_CLICKED(IDC_PAGES_EDIT, &CPagesInfoDialog::OnEdit)
  ON_BN_CLICKED(IDC_PAGES_SELECT, &CPagesInfoDialog::OnSelect)
  ON_BN_CLICKED(IDC_PAGES_DRAFT_LIST, &CPagesInfoDialog::OnDraftList)
  ON_BN_CLICKED(IDC_PAGES_PRINT, &CPagesInfoDialog::OnPrint)
  ON_BN_CLICKED(IDC_PAGES_HELP1, &CPagesInfoDialog::OnHelp)
  ON_BN_CLICKED(IDC_PAGES_HELP2, &CPagesInfoDialog::OnHelp)
  ON_BN_CLICKED(IDC_PAGES_EXIT, &CPagesInfoDialog::OnExit)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_PAGES_UP, IDC_PAGES_UP + 3, &CPagesInfoDialog::OnMoveRows)
  ON_BN_CLICKED(IDC_PAGES_NUMBER, &CPagesInfoDialog::OnNumber)
  ON_BN_CLICKED(IDC_PAGES_ADD_LIST, &CPagesInfoDialog::OnAddList)
  ON_BN_CLICKED(IDC_PAGES_OPEN_READ, &CPagesInfoDialog::OnOpenRead)
  ON_BN_CLICKED(IDC_PAGES_OPEN_WRITE, &CPagesInfoDialog::OnOpenWrite)
  ON_BN_CLICKED(IDC_PAGES_CLOSE, &CPagesInfoDialog::OnClose)
  ON_BN_CLICKED(IDC_PAGES_CLOSE_SAVE, &CPagesInfoDialog::OnCloseSave)
  ON_BN_CLICKED(IDC_PAGES_AUTO_READ, &CPagesInfoDialog::OnAutoRead)
  ON_BN_CLICKED(IDC_PAGES_AUTO_WRITE, &CPagesInfoDialog::OnAutoWrite)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_PAGES_SOURCE_FRAGMENT, IDC_PAGES_SOURCE_WORKING, &CPagesInfoDialog::OnSource)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_PAGES_NUMBER_CODE, IDC_PAGES_NUMBER_LOCAL, &CPagesInfoDialog::OnNumberingKind)
  ON_MESSAGE(WM_KVLIST_EDITED, &CPagesInfoDialog::OnCellEdited)
END_MESSAGE_MAP()

CPagesInfoDialog::CPagesInfoDialog(CWnd* pParent) : CDialog(IDD_PAGES_INFO, pParent) {}

void CPagesInfoDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_PAGES_LIST, m_List);
  DDX_Control(pDX, IDC_PAGES_COUNT, m_Count);
  DDX_Radio(pDX, IDC_PAGES_NUMBER_CODE, m_nNumberingKind);
}

BOOL CPagesInfoDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  m_nExitMode = -1;
  m_pResult = nullptr;
  m_bReAsk = false;
  m_bAutoRead = m_bAutoWrite = 0;
  CheckDlgButton(IDC_PAGES_SOURCE_FRAGMENT, BST_CHECKED);
  m_List.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  MakeColumns();
  FillList();
  return TRUE;
}

void CPagesInfoDialog::MakeColumns() {
  while (m_List.DeleteColumn(0)) {
  }
  CRect rect;
  m_List.GetClientRect(&rect);
  const int w = rect.Width() / 10;
  const std::vector<PageColumn>& columns = PageColumns();
  for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
    const int width = columns[i].source == Source::Id ? w / 1000 : w * columns[i].halves / 2;
    m_List.InsertColumn(i, columns[i].heading.c_str(), LVCFMT_LEFT, width);
  }
  m_nIdColumn = static_cast<int>(columns.size()) - 2;
}

void CPagesInfoDialog::FillList() {
  m_List.DeleteAllItems();
  int row = 0;
  for (const resbuf* rb = m_pPages; rb; rb = rb->rbnext)
    if (rb->restype == RTENAME && IsValidEName(rb->resval.rlname)) FillRow(rb->resval.rlname, row++, true);
  for (int c = 0; c < m_nIdColumn; ++c) m_List.SetColumnWidth(c, LVSCW_AUTOSIZE);
  CString count;
  count.Format(L"%d", m_List.GetItemCount());
  m_Count.SetWindowText(count);
}

void CPagesInfoDialog::FillRow(const ads_name page, int row, bool newRow) {
  NcDbObjectId id;
  if (!IsValidEName(page) || ncdbGetObjectId(id, page) != Nc::eOk) return;
  if (newRow) {
    m_List.InsertItem(row, FormatInt(row));
    SetENameToListCtrl(&m_List, row, m_nIdColumn, page);
  }
  const std::vector<PageColumn>& columns = PageColumns();
  for (int c = 1; c < m_nIdColumn; ++c) m_List.SetItemText(row, c, CellText(columns[c], id));
  m_List.SetItemData(row, static_cast<DWORD_PTR>(row));
}

std::vector<NcDbObjectId> CPagesInfoDialog::SelectedPages() const {
  std::vector<NcDbObjectId> pages;
  for (POSITION pos = m_List.GetFirstSelectedItemPosition(); pos;) {
    NcDbObjectId id;
    if (SheetOfRow(m_List, m_List.GetNextSelectedItem(pos), m_nIdColumn, id)) pages.push_back(id);
  }
  return pages;
}

bool CPagesInfoDialog::MakeSelectedList() {
  if (m_List.GetSelectedCount() == 0) {
    AfxMessageBox(L"Не выбраны элементы списка");
    return false;
  }
  resbuf** tail = &m_pResult;
  while (*tail) tail = &(*tail)->rbnext;
  for (NcDbObjectId id : SelectedPages()) {
    *tail = ncutNewRb(RTENAME);
    ncdbGetAdsName((*tail)->resval.rlname, id);
    tail = &(*tail)->rbnext;
  }
  return true;
}

void CPagesInfoDialog::OnOK() {
  POSITION pos = m_List.GetFirstSelectedItemPosition();
  if (!pos) {
    AfxMessageBox(L"Не выбран элемент списка");
    return;
  }
  NcDbObjectId id;
  if (!SheetOfRow(m_List, m_List.GetNextSelectedItem(pos), m_nIdColumn, id)) return;
  MakeEntLayoutCurrent(id);
  NcGePoint3d lo, hi;
  if (!GetEntExtents(id, lo, hi)) return;
  ads_point a = {lo.x, lo.y, 0}, b = {hi.x, hi.y, 0};
  resbuf world, user;
  world.restype = user.restype = RTSHORT;
  world.resval.rint = 0, user.resval.rint = 1;
  ncedTrans(a, &world, &user, 0, a);
  ncedTrans(b, &world, &user, 0, b);
  ncedCommandS(RTSTR, L"_ZOOM", RTSTR, L"_W", RTPOINT, a, RTPOINT, b, 0);
}

void CPagesInfoDialog::OnDelete() {
  if (m_List.GetSelectedCount() == 0) {
    AfxMessageBox(L"Не выбраны элементы");
    return;
  }
  for (POSITION pos = m_List.GetFirstSelectedItemPosition(); pos;) {
    const int row = m_List.GetNextSelectedItem(pos);
    NcDbObjectId id;
    if (SheetOfRow(m_List, row, m_nIdColumn, id)) {
      ads_name name;
      ncdbGetAdsName(name, id);
      EraseElemMarkingEntities(name);
      EraseEnt(name);
    }
    for (int c = 0; c < m_nIdColumn + 2; ++c) m_List.SetItemText(row, c, kDeleted);
  }
}

void CPagesInfoDialog::OnEdit() {
  if (m_List.GetSelectedCount() == 0) {
    AfxMessageBox(L"Не выбраны элементы для редактирования");
    return;
  }
  std::vector<int> rows;
  for (POSITION pos = m_List.GetFirstSelectedItemPosition(); pos;) rows.push_back(m_List.GetNextSelectedItem(pos));
  std::vector<std::pair<int, NcDbObjectId>> sheets;
  for (int row : rows) {
    NcDbObjectId id;
    if (SheetOfRow(m_List, row, m_nIdColumn, id)) sheets.push_back({row, id});
  }
  if (sheets.empty()) return;
  CPagesRedactDialogNew dlg(this);
  dlg.m_bOnePage = rows.size() == 1 ? 1 : 0;
  dlg.m_aElemIds = {sheets.front().second};
  dlg.m_aPrimitiveIds = {sheets.front().second};
  dlg.m_bEdit = 1;
  dlg.ReadElemData(sheets.front().second, sheets.front().second);
  if (dlg.DoModal() != IDOK) return;
  for (const auto& [row, id] : sheets) {
    dlg.WriteElemData(id, id);
    ads_name name;
    ncdbGetAdsName(name, id);
    FillRow(name, row, false);
  }
}

void CPagesInfoDialog::OnSelect() {
  if (!MakeSelectedList()) return;
  OfferToSave();
  m_nExitMode = 1;
  EndDialog(IDOK);
}

void CPagesInfoDialog::OnDraftList() {
  if (!MakeSelectedList()) return;
  OfferToSave();
  m_nExitMode = 3;
  EndDialog(IDOK);
}

void CPagesInfoDialog::OnPrint() {
  if (m_List.GetSelectedCount() == 0) {
    AfxMessageBox(L"Не выбраны элементы");
    return;
  }
  resbuf *chain = nullptr, **tail = &chain;
  for (NcDbObjectId id : SelectedPages()) {
    *tail = ncutNewRb(RTENAME);
    ncdbGetAdsName((*tail)->resval.rlname, id);
    tail = &(*tail)->rbnext;
  }
  PlotSheetsToOnePdf(chain);
  FreeRb(chain);
}

void CPagesInfoDialog::OnHelp() { ShowGroupProcessingHelp(); }

void CPagesInfoDialog::OnExit() { OnCancel(); }

void CPagesInfoDialog::OnCancel() {
  OfferToSave();
  CDialog::OnCancel();
}

void CPagesInfoDialog::OnMoveRows(UINT nID) {
  if (m_List.GetSelectedCount() == 0) {
    AfxMessageBox(KV_NO_ROWS_TO_MOVE);
    return;
  }
  const int step = static_cast<int>(nID) - IDC_PAGES_UP;
  m_List.MoveSelectedRows(step == 0 || step == 2, step < 2, true);
}

void CPagesInfoDialog::OnNumberingKind(UINT nID) {
  switch (nID) {
    case IDC_PAGES_NUMBER_CODE: m_nNumberingKind = kNumberDocCode; break;
    case IDC_PAGES_NUMBER_RUNNING: m_nNumberingKind = kNumberRunning; break;
    case IDC_PAGES_NUMBER_LOCAL: m_nNumberingKind = kNumberLocal; break;
    default: break;
  }
}

void CPagesInfoDialog::OnNumber() {
  const int kind = m_nNumberingKind;
  CString question;
  question.Format(L"У выбранных листов будут изменены %ls. Продолжить?", PageNumberingName(kind));
  if (AfxMessageBox(question, MB_YESNO) != IDYES) return;
  // The start number is read strictly: "1,5" or "7a" is refused with the framework's message; empty is 0.
  int start = 0;
  if (!ReadOptionalDlgNumber(this, IDC_PAGES_NUMBER_START, -999999, 999999, 0, start)) return;
  CString prefix;
  GetDlgItemText(IDC_PAGES_NUMBER_PREFIX, prefix);
  const int count = static_cast<int>(m_List.GetSelectedCount());
  if (count == 0) {
    AfxMessageBox(L"Не выбраны элементы");
    return;
  }
  const int column = kind == kNumberRunning ? 2 : kind == kNumberLocal ? 4 : 1;
  int i = 0;
  for (POSITION pos = m_List.GetFirstSelectedItemPosition(); pos; ++i) {
    const int row = m_List.GetNextSelectedItem(pos);
    NcDbObjectId id;
    // A deleted row keeps its mark; its number is not given to the next sheet.
    if (!SheetOfRow(m_List, row, m_nIdColumn, id)) continue;
    const CString text = PageNumberText(kind, start + i, count + start, prefix);
    m_List.SetItemText(row, column, text);
    switch (kind) {
      case kNumberRunning:
        SetAttText(id, L"НомерСквозн.", text);
        break;
      case kNumberLocal:
        ModStringInExtDic(id, kDraw, 6, text);
        SetAttText(id, L"НомерЛокальн.", text);
        break;
      default:
        ModStringInExtDic(id, kDraw, 1, text);
        break;
    }
  }
}

LRESULT CPagesInfoDialog::OnCellEdited(WPARAM, LPARAM) {
  const int row = m_List.m_nEditedRow, column = m_List.m_nEditedColumn;
  const std::vector<PageColumn>& columns = PageColumns();
  if (column < 0 || column >= m_nIdColumn) return 0;
  NcDbObjectId id;
  if (!SheetOfRow(m_List, row, m_nIdColumn, id)) return 0;
  const CString text = m_List.GetItemText(row, column);
  const PageColumn& c = columns[column];
  if (c.editTag) SetAttText(id, c.name.c_str(), text);
  if (c.editRec) ModStringInExtDic(id, c.editRec, c.editCode, text);
  return 0;
}
