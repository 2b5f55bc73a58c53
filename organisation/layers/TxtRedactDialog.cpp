/*
 * Lets the user change the style, height, width factor and obliquity of the texts belonging to a
 * set of block references, and offers a small dialog for picking a text style. The rows of m_List
 * are the working copy: FillObjectList reads them from the drawing, the copy buttons and in-place
 * typing change cells, and ApplyRows writes the selected rows back. Each row carries the id of its
 * text in its own columns, which is how a row finds its entity again. m_aEntIds has to be filled
 * before the dialog opens, because OnInitDialog already reads it.
 */
#include "organisation/layers/TxtRedactDialog.h"

#include <cwchar>
#include <optional>
#include <vector>

#include "drawingdata/TextStyles.h"
#include "elements/insertion/SchemeElemAux.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbDynBlock.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "shell/CellNumbers.h"
#include "shell/NumberTexts.h"

namespace {

// The host keeps obliquity in radians and the list shows degrees: 0.2618 is shown as 15 and
// divided back when it is written.
constexpr double kDegreesPerRadian = 57.29577951308232;
// The formatting codes of MText contents that change the width factor and the obliquing of what follows.
const wchar_t* const kMTextWidthChange = L"\\W";
const wchar_t* const kMTextObliqueChange = L"\\Q";

// The headings of the object list with their shares of its width (a thousandth for the id columns).
const struct {
  // The index in this table is the column number in the list. Row filling relies on it with fixed
  // numbers, and ApplyRows takes the heading for a refused cell from it, so a column cannot be
  // inserted or moved here alone.
  const wchar_t* heading;
  int divisor;
} kObjectColumns[] = {{L"Текстовый объект", 10}, {L"Тег аттрибута", 10}, {L"Стиль", 10},   {L"Высота", 10},
                      {L"К сжатия", 10},         {L"Наклон", 10},        {L"Состав", 10},  {L"ID0", 1000},
                      {L"ID1", 1000},            {L"Контейнер", 10},     {L"Имя", 10},     {L"ID0", 1000},
                      {L"ID1", 1000}};

// A text's height (texts of block definitions may hold 0), its width factor and its obliquity in degrees (the
// host keeps it within 85).
constexpr KvNumberDomain kHeight = KvDomain::NonNegative;
constexpr KvNumberDomain kWidthFactor{0.0, 100.0, true};
constexpr KvNumberDomain kOblique{-85.0, 85.0};

}  // namespace

BEGIN_MESSAGE_MAP(CTxtRedactDialog, CDialog)
  ON_BN_CLICKED(IDC_TXT_COPY_STYLE, &CTxtRedactDialog::OnCopyStyle)
  ON_BN_CLICKED(IDC_TXT_COPY_HEIGHT, &CTxtRedactDialog::OnCopyHeight)
  ON_BN_CLICKED(IDC_TXT_COPY_WIDTH, &CTxtRedactDialog::OnCopyWidth)
  ON_BN_CLICKED(IDC_TXT_COPY_OBLIQUE, &CTxtRedactDialog::OnCopyOblique)
  ON_BN_CLICKED(IDC_TXT_APPLY, &CTxtRedactDialog::OnApply)
END_MESSAGE_MAP()

CTxtRedactDialog::CTxtRedactDialog(CWnd* pParent) : CDialog(IDD_TXT_REDACT, pParent) {}

// The height, width and obliquity fields are checked against the same domains as the cells in
// ApplyRows, so a value accepted in one place is accepted in the other.
void CTxtRedactDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_TXT_OBJECTS, m_List);
  DDX_Control(pDX, IDC_TXT_STYLES, m_StyleList);
  DDX_Number(pDX, IDC_TXT_HEIGHT, m_dHeight, kHeight);
  DDX_Number(pDX, IDC_TXT_WIDTH, m_dWidth, kWidthFactor);
  DDX_Number(pDX, IDC_TXT_OBLIQUE, m_dOblique, kOblique);
  DDX_Radio(pDX, IDC_TXT_ALIGN_LEFT, m_nAlign);
  DDX_Radio(pDX, IDC_TXT_DIRECTION, m_nDirection);
  DDX_Number(pDX, IDC_TXT_MTEXT_WIDTH, m_dMTextWidth, KvDomain::NonNegative);
}

BOOL CTxtRedactDialog::OnInitDialog() {
  // The base call comes first because it runs the data exchange that attaches m_List and
  // m_StyleList to their controls; nothing can be set on them before.
  CDialog::OnInitDialog();
  m_List.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  m_StyleList.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  CRect rect;
  m_List.GetClientRect(&rect);
  // The reference width has to be known before the columns are inserted, since each takes its
  // share of it: at 700 a divisor of 10 gives 70.
  m_List.m_dReferenceWidth = rect.Width();
  int index = 0;
  for (int i = 0; i < static_cast<int>(std::size(kObjectColumns)); ++i)
    m_List.InsertColumnByShare(i, kObjectColumns[i].heading, index, LVCFMT_LEFT, kObjectColumns[i].divisor, i);
  m_List.m_EditColumns.RemoveAll();
  // Typing is allowed in the three number columns only. The style is changed through its copy
  // button, which takes a name from the style list.
  for (int c : {m_nHeightColumn, m_nWidthColumn, m_nObliqueColumn}) m_List.m_EditColumns.Add(c);
  m_StyleList.GetClientRect(&rect);
  int i = 0;
  for (const wchar_t* heading : {L"Имя", L"Шрифт", L"Высота", L"К сжатия", L"Наклон"})
    m_StyleList.InsertColumn(i++, heading, LVCFMT_LEFT, rect.Width() / 5);
  FillObjectList();
  FillStyleList();
  return TRUE;
}

// Rebuilds the list from the drawing: for each reference its attributes first, then the texts of
// its block definition. Nested block references are not entered, as addRow passes over whatever is
// not a text. A definition shared by two of the references is walked for each, so its texts then
// appear in two rows.
void CTxtRedactDialog::FillObjectList() {
  m_List.DeleteAllItems();
  auto addRow = [this](NcDbEntity* ent, NcDbObjectId refId, const CString& container) {
    CString kind, tag, style, height, width, oblique, text;
    auto* plain = NcDbText::cast(ent);
    // A multiline attribute or definition shows the contents of its multiline text.
    const NcDbMText* multiline = nullptr;
    // Attributes and attribute definitions are texts as well, so plain is set for them too and
    // they must be tested before it. The numbers are then read through plain for all three kinds.
    if (auto* att = NcDbAttribute::cast(ent)) {
      kind = L"Аттрибут", tag = att->tag();
      multiline = att->getMTextAttributeConst();
    } else if (auto* def = NcDbAttributeDefinition::cast(ent)) {
      kind = L"Опред.аттрибута", tag = def->tag();
      multiline = def->getMTextAttributeDefinitionConst();
    } else if (plain) {
      kind = L"Текст";
    }
    if (plain) {
      GetSymbolRecName(style, plain->textStyle());
      height = FormatDouble(plain->height(), 2);
      width = FormatDouble(plain->widthFactor(), 2);
      oblique = FormatDouble(plain->oblique() * kDegreesPerRadian, 2);
      text = plain->textString();
      if (multiline) text = multiline->contents();
    } else if (auto* mtext = NcDbMText::cast(ent)) {
      kind = L"Мультитекст";
      GetSymbolRecName(style, mtext->textStyle());
      text = mtext->contents();
    } else {
      return;
    }
    const int row = m_List.InsertItem(m_List.GetItemCount(), kind);
    const CString cells[] = {tag, style, height, width, oblique, text};
    // The kind already fills column 0, so the six cells go to columns 1 to 6.
    for (int c = 0; c < 6; ++c) m_List.SetItemText(row, c + 1, cells[c]);
    // ApplyRows opens the entity by the id stored here; a row without it could not be written
    // back.
    SetENameToListCtrl(&m_List, row, m_nIdColumn, ent->objectId());
    m_List.SetItemText(row, 9, L"Блок");
    m_List.SetItemText(row, 10, container);
    SetENameToListCtrl(&m_List, row, m_nContainerIdColumn, refId);
  };
  auto walkBlock = [&](NcDbObjectId blockId, NcDbObjectId refId) {
    NcDbObjectPointer<NcDbBlockTableRecord> block(blockId, NcDb::kForRead);
    if (block.openStatus() != Nc::eOk) return;
    const CString name = block->name();
    for (NcDbObjectId id : block->entityIds()) {
      NcDbObjectPointer<NcDbEntity> ent(id, NcDb::kForRead);
      if (ent.openStatus() == Nc::eOk) addRow(ent.object(), refId, name);
    }
  };
  for (NcDbObjectId refId : m_aEntIds) {
    NcDbObjectPointer<NcDbBlockReference> ref(refId, NcDb::kForRead);
    if (ref.openStatus() != Nc::eOk) continue;
    const NcDbObjectId blockId = ref->blockTableRecord();
    CString name;
    {
      NcDbObjectPointer<NcDbBlockTableRecord> block(blockId, NcDb::kForRead);
      if (block.openStatus() == Nc::eOk) name = block->name();
    }
    std::unique_ptr<NcDbObjectIterator> atts(ref->attributeIterator());
    for (; atts && !atts->done(); atts->step()) {
      NcDbObjectPointer<NcDbEntity> att(atts->objectId(), NcDb::kForRead);
      if (att.openStatus() == Nc::eOk) addRow(att.object(), refId, name);
    }
    ref.close();
    walkBlock(blockId, refId);
    NcDbDynBlockReference dyn(refId);
    // A changed dynamic block shows a definition of its own, apart from the one it was made from,
    // and the texts of both are listed. When the two are the same, a second walk would repeat
    // every row.
    if (dyn.isDynamicBlock() && dyn.dynamicBlockTableRecord() != blockId) walkBlock(dyn.dynamicBlockTableRecord(), refId);
  }
}

void CTxtRedactDialog::FillStyleList() {
  m_StyleList.DeleteAllItems();
  AddTextStyleRows(&m_StyleList);
}

// Changes cells only; the drawing stays as it is until ApplyRows runs.
void CTxtRedactDialog::CopyToColumn(int column, const CString& text) {
  if (m_List.GetSelectedCount() == 0) {
    AfxMessageBox(L"Не выбраны элементы списка объектов");
    return;
  }
  for (POSITION pos = m_List.GetFirstSelectedItemPosition(); pos;)
    m_List.SetItemText(m_List.GetNextSelectedItem(pos), column, text);
}

void CTxtRedactDialog::OnCopyStyle() {
  POSITION pos = m_StyleList.GetFirstSelectedItemPosition();
  if (!pos) {
    AfxMessageBox(L"Не выбран стиль");
    return;
  }
  CopyToColumn(m_nStyleColumn, m_StyleList.GetItemText(m_StyleList.GetNextSelectedItem(pos), 0));
}

void CTxtRedactDialog::OnCopyHeight() {
  CString text;
  // The text is taken as typed, without data exchange, so a wrong number is refused only when the
  // rows are applied.
  GetDlgItemText(IDC_TXT_HEIGHT, text);
  CopyToColumn(m_nHeightColumn, text);
}

void CTxtRedactDialog::OnCopyWidth() {
  CString text;
  GetDlgItemText(IDC_TXT_WIDTH, text);
  CopyToColumn(m_nWidthColumn, text);
}

void CTxtRedactDialog::OnCopyOblique() {
  CString text;
  GetDlgItemText(IDC_TXT_OBLIQUE, text);
  CopyToColumn(m_nObliqueColumn, text);
}

// Works in two passes, reading all selected rows and then writing them. False means that nothing
// was written, either because no row is selected or because a cell was refused.
bool CTxtRedactDialog::ApplyRows() {
  if (m_List.GetSelectedCount() == 0) {
    AfxMessageBox(L"Не выбраны элементы списка объектов");
    return false;
  }
  // Every selected row's numbers are read before any text changes: one refused cell changes nothing.
  struct RowValues {
    int row;
    double height, width, oblique;
  };
  std::vector<RowValues> rows;
  for (POSITION pos = m_List.GetFirstSelectedItemPosition(); pos;) {
    RowValues v{m_List.GetNextSelectedItem(pos), 0, 0, 0};
    // The value members refer into v, so reading a cell fills the row's record directly.
    const struct {
      int column;
      const KvNumberDomain& domain;
      double& value;
    } cells[] = {{m_nHeightColumn, kHeight, v.height}, {m_nWidthColumn, kWidthFactor, v.width},
                 {m_nObliqueColumn, kOblique, v.oblique}};
    // A multiline text's row shows no numbers; its empty cells stay as they were read before.
    const std::optional<double> empty =
        m_List.GetItemText(v.row, 0) == L"Мультитекст" ? std::optional<double>(0.0) : std::nullopt;
    for (const auto& c : cells)
      if (!ReadCellNumber(m_List.GetItemText(v.row, c.column), c.domain, kObjectColumns[c.column].heading, c.value,
                          empty))
        return false;
    rows.push_back(v);
  }
  for (const RowValues& v : rows) {
    const int row = v.row;
    const double height = v.height, width = v.width, oblique = v.oblique;
    m_sStyle = m_List.GetItemText(row, m_nStyleColumn);
    // The id is cleared for each row so that nothing of the previous row's style can carry over.
    m_idStyle = NcDbObjectId();
    GetTextStyleId(m_idStyle, m_sStyle);
    NcDbObjectId id;
    GetENameFromListCtrl(&m_List, row, m_nIdColumn, id);
    NcDbObjectPointer<NcDbEntity> ent(id, NcDb::kForWrite);
    // A text that cannot be opened for writing is passed over, and the remaining rows are still
    // applied.
    if (ent.openStatus() != Nc::eOk) continue;
    if (auto* mtext = NcDbMText::cast(ent.object())) {
      mtext->setTextStyle(m_idStyle);
      CString contents;
      // Multiline text has no width factor or obliquity of its own, so both go in front of the
      // contents as codes, the obliquity in degrees. The plain text is used behind them, so codes
      // from an earlier run do not pile up, and other inline formatting is dropped as well.
      contents.Format(L"%ls%ls;%ls%ls;%ls", kMTextWidthChange, FormatDouble(width, 2).GetString(),
                      kMTextObliqueChange, FormatDouble(oblique, 2).GetString(), mtext->text().c_str());
      mtext->setContents(contents);
    } else if (auto* text = NcDbText::cast(ent.object())) {
      text->setTextStyle(m_idStyle);
      text->setOblique(oblique / kDegreesPerRadian);
      text->setWidthFactor(width);
      // Only attributes take the height: a definition's and a text's stay the block's own.
      if (NcDbAttribute::cast(ent.object())) text->setHeight(height);
    }
  }
  return true;
}

void CTxtRedactDialog::OnApply() {
  // Reading the drawing again shows the values as stored. It also empties the selection, so the
  // next change starts with selecting rows.
  if (ApplyRows()) FillObjectList();
}

void CTxtRedactDialog::OnOK() {
  // A refused cell keeps the dialog open with the rows as typed.
  if (!ApplyRows() && m_List.GetSelectedCount() > 0) return;
  CDialog::OnOK();
}

CTextStyleDialog::CTextStyleDialog(CWnd* pParent) : CDialog(IDD_TEXT_STYLE, pParent) {}

void CTextStyleDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_TEXT_STYLE_LIST, m_List);
}

BOOL CTextStyleDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  m_List.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  CRect rect;
  m_List.GetClientRect(&rect);
  m_List.InsertColumn(0, L"Стиль", LVCFMT_LEFT, rect.Width());
  CStringArray names;
  GetTextStyleNameArray(names);
  for (int i = 0; i < names.GetSize(); ++i) m_List.InsertItem(m_List.GetItemCount(), names[i]);
  return TRUE;
}

// Without a selection the dialog stays open. The name and id are kept in members because the list
// control is gone once DoModal returns.
void CTextStyleDialog::OnOK() {
  POSITION pos = m_List.GetFirstSelectedItemPosition();
  if (!pos) {
    AfxMessageBox(L"Не выбран элемент списка");
    return;
  }
  m_sStyle = m_List.GetItemText(m_List.GetNextSelectedItem(pos), 0);
  m_idStyle = NcDbObjectId();
  GetTextStyleId(m_idStyle, m_sStyle);
  CDialog::OnOK();
}

// The style is replaced only after OK; on Cancel the caller's string keeps its value.
bool ChooseTextStyle(CWnd* parent, CString& style) {
  CTextStyleDialog dlg(parent);
  dlg.m_sStyle = style;
  if (dlg.DoModal() != IDOK) return false;
  style = dlg.m_sStyle;
  return true;
}
