/*
 * Shows the raw group codes and values of a drawing object and of the entries in its dictionary,
 * and writes changes back to the drawing. OnInitDialog settles which object and dictionary are
 * shown; picking an entry then leads to another dialog or, through ShowEntry, to the entry's own
 * codes and its record's values. The values are held as resbuf chains owned by the dialog, and a
 * list box row number is the position in the matching chain. OnApply and OnAddCodes change the
 * record's chain in memory and store the whole chain, so rows and chain must stay in step. A modal
 * dialog belongs to its caller, while a modeless one deletes itself.
 */
#include "shell/commands/ChangeRecInDicDialog.h"

#include <cstdint>
#include <cwchar>
#include <limits>
#include <vector>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/RecordValues.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/MessageBox.h"
#include "platform/mfc/Resources.h"
#include "platform/nrx/NcDbDictionary.h"
#include "platform/nrx/NcDbEntList.h"
#include "platform/win/WinUser.h"

namespace {

CString Words(std::int64_t w) {
  CString s;
  s.Format(L"%lld", static_cast<long long>(w));
  return s;
}

// Six decimals are kept: 1.23456789 is shown as 1.234568, and OnApply takes the value back from
// that text.
CString Number(double v) {
  CString s;
  s.Format(L"%f", v);
  return s;
}

// Follows the links index times. A negative index, which a list box reports when nothing is
// selected, gives null, and so does one past the end of the chain.
const resbuf* At(const resbuf* list, int index) {
  for (int i = 0; list && i < index; ++i) list = list->rbnext;
  return index < 0 ? nullptr : list;
}

// Adds one row per chain element in chain order, repeated codes included. At relies on this to
// turn a row number back into its element.
void ListCodes(CListBox& box, const resbuf* list) {
  for (; list; list = list->rbnext) {
    CString code;
    code.Format(L"%d", list->restype);
    box.AddString(code);
  }
}

// A text read as a real; an integer of the given width cut from it as the framework's cast would.
double ReadReal(const CString& text) { return std::wcstod(text, nullptr); }
// Cuts toward zero, so 12.7 gives 12. NaN becomes 0, and values from 9.2e18 up or -9.2e18 down go
// to the limits, because casting a double outside the 64-bit range is undefined.
std::int64_t CutToInt64(double v) {
  if (!(v == v)) return 0;
  if (v >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
  if (v <= -9.2e18) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(v);
}

// The edits that ShowValue blanks and disables before it turns on those fitting the type of the
// value.
const int kValueEdits[] = {IDC_REC_STRING, IDC_REC_REAL, IDC_REC_INT, IDC_REC_X,
                           IDC_REC_Y,      IDC_REC_Z,    IDC_REC_NAME1, IDC_REC_NAME2};

}  // namespace

void AddChangeRecInDicResources(HINSTANCE module) {
  // A template already present in the module is kept, so the function may be called before each
  // opening of the dialog.
  if (KvFindDialogTemplate(module, IDD_CHANGE_REC_IN_DIC)) return;
  constexpr DWORD kEdit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
  // LBS_NOTIFY is needed for the selection handlers of the message map to run. LBS_SORT must stay
  // out: sorted codes would no longer match the chain positions that At counts.
  constexpr DWORD kList = WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY;
  constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  constexpr DWORD kText = WS_VISIBLE | SS_LEFT;
  KvAddDialogTemplate(
      module,
      {IDD_CHANGE_REC_IN_DIC, L"IDD_CHANGE_REC_IN_DIC", L"Коды объекта",
       WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, {0, 0, 620, 420},
       {{IDC_REC_TYPE, L"Static", kText, L"", {10, 10, 150, 24}},
        {IDC_REC_HANDLE, L"Static", kText, L"", {160, 10, 260, 24}},
        {IDC_REC_OBJ_NAME1, L"Static", kText, L"", {270, 10, 400, 24}},
        {IDC_REC_OBJ_NAME2, L"Static", kText, L"", {410, 10, 540, 24}},
        {IDC_REC_LAYER, L"Static", kText, L"", {10, 30, 200, 44}},
        {IDC_REC_COLOR, L"Static", kText, L"", {210, 30, 300, 44}},
        {IDC_REC_LINETYPE, L"Static", kText, L"", {310, 30, 460, 44}},
        {IDC_REC_LINEWEIGHT, L"Static", kText, L"", {470, 30, 540, 44}},
        {-1, L"Static", kText, L"Коды", {10, 50, 90, 64}},
        {IDC_REC_OBJECT_CODES, L"ListBox", kList, L"", {10, 66, 90, 330}},
        {-1, L"Static", kText, L"Записи раширенного словаря", {100, 50, 300, 64}},
        {IDC_REC_ENTRIES, L"ListBox", kList | LBS_EXTENDEDSEL, L"", {100, 66, 300, 330}},
        {-1, L"Static", kText, L"Коды записи", {310, 50, 390, 64}},
        {IDC_REC_ENTRY_CODES, L"ListBox", kList, L"", {310, 66, 390, 330}},
        {IDC_REC_RECORD_CODES, L"ListBox", kList, L"", {400, 66, 480, 330}},
        {-1, L"Static", kText, L"строковое", {490, 50, 610, 64}},
        {IDC_REC_STRING, L"Edit", kEdit, L"", {490, 66, 610, 82}},
        {-1, L"Static", kText, L"вещественное", {490, 88, 610, 102}},
        {IDC_REC_REAL, L"Edit", kEdit, L"", {490, 104, 610, 120}},
        {-1, L"Static", kText, L"целое", {490, 126, 610, 140}},
        {IDC_REC_INT, L"Edit", kEdit, L"", {490, 142, 610, 158}},
        {-1, L"Static", kText, L"точечное", {490, 164, 610, 178}},
        {IDC_REC_X, L"Edit", kEdit, L"", {490, 180, 610, 196}},
        {IDC_REC_Y, L"Edit", kEdit, L"", {490, 198, 610, 214}},
        {IDC_REC_Z, L"Edit", kEdit, L"", {490, 216, 610, 232}},
        {-1, L"Static", kText, L"ads-указатель", {490, 238, 610, 252}},
        {IDC_REC_NAME1, L"Edit", kEdit, L"", {490, 254, 610, 270}},
        {IDC_REC_NAME2, L"Edit", kEdit, L"", {490, 272, 610, 288}},
        {IDC_REC_APPLY, L"Button", kPush, L"Применить", {490, 296, 610, 316}},
        {IDC_REC_UNUSED, L"Edit", kEdit, L"", {10, 340, 90, 356}},
        {IDC_REC_DELETE, L"Button", kPush, L"Удалить выдел.", {100, 340, 195, 360}},
        {IDC_REC_DELETE_ALL, L"Button", kPush, L"Удалить все", {205, 340, 300, 360}},
        {IDC_REC_ADD, L"Button", kPush, L"Добавить", {100, 365, 195, 385}},
        {IDC_REC_CODES_TO_ADD, L"Edit", kEdit, L"", {310, 340, 480, 356}},
        {IDC_REC_ADD_CODES, L"Button", kPush, L"Добавить коды", {310, 365, 480, 385}},
        {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Выход", {420, 392, 510, 412}},
        {IDCANCEL, L"Button", kPush, L"Отказаться", {520, 392, 610, 412}}}});
}

BEGIN_MESSAGE_MAP(CChangeRecInDicDialog, CDialog)
  ON_LBN_SELCHANGE(IDC_REC_ENTRIES, &CChangeRecInDicDialog::OnSelChangeEntries)
  ON_LBN_SELCHANGE(IDC_REC_ENTRY_CODES, &CChangeRecInDicDialog::OnSelChangeEntryCodes)
  ON_LBN_SELCHANGE(IDC_REC_RECORD_CODES, &CChangeRecInDicDialog::OnSelChangeRecordCodes)
  ON_LBN_SELCHANGE(IDC_REC_OBJECT_CODES, &CChangeRecInDicDialog::OnSelChangeObjectCodes)
  ON_BN_CLICKED(IDC_REC_APPLY, &CChangeRecInDicDialog::OnApply)
  ON_BN_CLICKED(IDC_REC_DELETE, &CChangeRecInDicDialog::OnDeleteEntries)
  ON_BN_CLICKED(IDC_REC_ADD_CODES, &CChangeRecInDicDialog::OnAddCodes)
END_MESSAGE_MAP()

CChangeRecInDicDialog::CChangeRecInDicDialog(CWnd* pParent, bool modal)
    : CDialog(IDD_CHANGE_REC_IN_DIC, pParent), m_bModal(modal) {}

// Cancel in a modal dialog ends it without passing through OnOK, so the chains are released here
// too.
CChangeRecInDicDialog::~CChangeRecInDicDialog() { ReleaseLists(); }

void CChangeRecInDicDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_REC_ENTRIES, m_Entries);
  DDX_Control(pDX, IDC_REC_ENTRY_CODES, m_EntryCodes);
  DDX_Control(pDX, IDC_REC_RECORD_CODES, m_RecordCodes);
  DDX_Control(pDX, IDC_REC_OBJECT_CODES, m_ObjectCodes);
  DDX_Text(pDX, IDC_REC_UNUSED, m_strUnused);
}

// Runs as the last step of the window's destruction. A modeless dialog comes from new in
// OpenModeless and has no other owner; a modal one, like the nested dialog on the stack, must not
// be deleted here.
void CChangeRecInDicDialog::PostNcDestroy() {
  if (!m_bModal) delete this;
}

// m_pChosenValue points into m_pRecList and owns nothing, so it is cleared together with the chain
// instead of being freed.
void CChangeRecInDicDialog::ReleaseLists() {
  FreeRb(m_pObjList);
  FreeRb(m_pEntryList);
  FreeRb(m_pRecList);
  m_pChosenValue = nullptr;
}

// Needs m_ObjName or m_DicId set beforehand. The object's chain is read once here and stays until
// the dialog closes, since m_ObjectCodes refers to it by row.
BOOL CChangeRecInDicDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemText(IDC_REC_OBJ_NAME1, Words(m_ObjName[0]));
  SetDlgItemText(IDC_REC_OBJ_NAME2, Words(m_ObjName[1]));
  // Without a dictionary given, the extension dictionary of the object is looked up. With one
  // given, the dictionary itself becomes the object shown, which is how the nested dialog works
  // after setting m_DicId alone.
  if (m_DicId.isNull())
    GetExtDicId(m_ObjName, m_DicId);
  else
    ncdbGetAdsName(m_ObjName, m_DicId);
  m_pObjList = ncdbEntGet(m_ObjName);
  CString type, handle;
  // Group 0 carries the type name and group 5 the handle. If a code occurs more than once, the
  // last text is kept.
  for (const resbuf* rb = m_pObjList; rb; rb = rb->rbnext) {
    if (rb->restype == 0 && rb->resval.rstring) type = rb->resval.rstring;
    if (rb->restype == 5 && rb->resval.rstring) handle = rb->resval.rstring;
  }
  ListCodes(m_ObjectCodes, m_pObjList);
  NcDbObjectId id;
  NcDbEntity* ent = nullptr;
  // A dictionary is not an entity, so this open fails for it and the layer, colour, linetype and
  // lineweight fields stay blank.
  if (ncdbGetObjectId(id, m_ObjName) == Nc::eOk && ncdbOpenNcDbEntity(ent, id, NcDb::kForRead) == Nc::eOk) {
    SetDlgItemText(IDC_REC_LAYER, ent->layer());
    const std::uint16_t color = ent->colorIndex();
    // Colour index 256 means by layer and 0 by block; another index, such as 1, is shown as its
    // number.
    SetDlgItemText(IDC_REC_COLOR, color == 256 ? CString(L"по слою") : color == 0 ? CString(L"по блоку")
                                                                                  : Words(color));
    SetDlgItemText(IDC_REC_LINETYPE, ent->linetype());
    SetDlgItemText(IDC_REC_LINEWEIGHT, Words(ent->lineWeight()));
    ent->close();
  }
  SetDlgItemText(IDC_REC_TYPE, type);
  SetDlgItemText(IDC_REC_HANDLE, handle);
  FillEntries();
  return TRUE;
}

// The list is emptied first, so a dictionary that cannot be opened leaves it empty. The caller
// must have closed any write access to the dictionary, or the open for reading fails.
void CChangeRecInDicDialog::FillEntries() {
  m_Entries.ResetContent();
  NcDbDictionary* dict = nullptr;
  if (ncdbOpenObject(dict, m_DicId, NcDb::kForRead) != Nc::eOk) return;
  for (const auto& entry : dict->entries()) m_Entries.AddString(entry.name.c_str());
  dict->close();
}

void CChangeRecInDicDialog::OnSelChangeEntries() {
  m_EntryCodes.ResetContent();
  m_RecordCodes.ResetContent();
  NcDbDictionary* dict = nullptr;
  if (ncdbOpenObject(dict, m_DicId, NcDb::kForRead) != Nc::eOk) return;
  // The entries list allows multiple selection, where the current selection does not identify one
  // row; the caret is the row last acted on.
  const int index = m_Entries.GetCaretIndex();
  if (index >= 0) {
    m_Entries.GetText(index, m_strEntryName);
    dict->getAt(m_strEntryName, m_EntryId);
  }
  // Closed before any further dialog appears, because the user may delete entries there, which
  // needs the dictionary open for writing.
  dict->close();
  if (index < 0) return;
  // An entry with this text anywhere in its name opens in a modeless dialog of its own, and the
  // code lists here remain empty.
  if (m_strEntryName.Find(L"KVE_ELEMENT") >= 0) {
    ads_name entry = {0, 0};
    if (ncdbGetAdsName(entry, m_EntryId) == Nc::eOk) OpenModeless(entry);
    return;
  }
  // A dictionary of the dictionary (the title-block records of a form): its records are edited in a dialog
  // of their own, over this one, and this one goes on when it is closed.
  NcDbDictionary* inner = nullptr;
  // Opening as a dictionary serves as the type test: it fails for a record, which then goes on to
  // ShowEntry. The dictionary is closed at once, since the nested dialog opens it itself.
  if (ncdbOpenObject(inner, m_EntryId, NcDb::kForRead) == Nc::eOk) {
    inner->close();
    CChangeRecInDicDialog nested(this);
    nested.m_DicId = m_EntryId;
    nested.DoModal();
    return;
  }
  ShowEntry();
}

// Rebuilds both code lists from the drawing for m_EntryId, dropping the earlier chains. An entry
// that is not an extended record still gets its own codes listed, while the record list stays
// empty.
void CChangeRecInDicDialog::ShowEntry() {
  m_EntryCodes.ResetContent();
  m_RecordCodes.ResetContent();
  FreeRb(m_pEntryList);
  FreeRb(m_pRecList);
  m_pChosenValue = nullptr;
  ads_name entry = {0, 0};
  if (ncdbGetAdsName(entry, m_EntryId) != Nc::eOk) return;
  m_pEntryList = ncdbEntGet(entry);
  ListCodes(m_EntryCodes, m_pEntryList);
  m_EntryCodes.SetCurSel(0);
  NcDbXrecord* rec = nullptr;
  if (ncdbOpenObject(rec, m_EntryId, NcDb::kForRead) != Nc::eOk) return;
  rec->rbChain(&m_pRecList);
  rec->close();
  ListCodes(m_RecordCodes, m_pRecList);
  m_RecordCodes.SetCurSel(0);
  // Setting the selection from code sends no selection message, so the value of row 0, the head of
  // the chain, has to be chosen and shown here. For an empty record it is null and ShowValue
  // leaves the edits blank.
  m_pChosenValue = m_pRecList;
  ShowValue(m_pChosenValue);
}

// Fills the edits that fit the value's type. The type is derived from the group code and decides
// which member of the resval union may be read. Null blanks and disables the edits and leaves
// m_nValueType as it was.
void CChangeRecInDicDialog::ShowValue(const resbuf* value) {
  for (int id : kValueEdits) {
    SetDlgItemText(id, L"");
    GetDlgItem(id)->EnableWindow(FALSE);
  }
  if (!value) return;
  m_nValueType = GetRbTypeByDxfCode(value->restype);
  auto show = [this](int id, const CString& text) {
    GetDlgItem(id)->EnableWindow(TRUE);
    SetDlgItemText(id, text);
  };
  switch (m_nValueType) {
    case RTSTR:
      show(IDC_REC_STRING, value->resval.rstring ? value->resval.rstring : L"");
      break;
    case RTREAL:
      show(IDC_REC_REAL, Number(value->resval.rreal));
      break;
    case RTSHORT:
      show(IDC_REC_INT, Words(value->resval.rint));
      break;
    case RTLONG:
      show(IDC_REC_INT, Words(value->resval.rlong));
      break;
    case RT3DPOINT:
      show(IDC_REC_X, Number(value->resval.rpoint[0]));
      show(IDC_REC_Y, Number(value->resval.rpoint[1]));
      show(IDC_REC_Z, Number(value->resval.rpoint[2]));
      break;
    case RTENAME:
      show(IDC_REC_NAME1, Words(value->resval.rlname[0]));
      show(IDC_REC_NAME2, Words(value->resval.rlname[1]));
      break;
    default:
      // For a type without a case above, the edits are enabled but stay blank; OnApply writes
      // nothing for such a value.
      for (int id : kValueEdits) GetDlgItem(id)->EnableWindow(TRUE);
  }
}

// Shows a value of the object or of the entry for viewing. Clearing the selection in the record
// list makes OnApply refuse, since it accepts a row of that list alone.
void CChangeRecInDicDialog::ChooseCode(int list, const resbuf* values) {
  CListBox& chosen = list == IDC_REC_OBJECT_CODES ? m_ObjectCodes : m_EntryCodes;
  (list == IDC_REC_OBJECT_CODES ? m_EntryCodes : m_ObjectCodes).SetCurSel(-1);
  m_RecordCodes.SetCurSel(-1);
  const resbuf* value = At(values, chosen.GetCurSel());
  if (!value) return;
  m_nChosenCode = value->restype;
  ShowValue(value);
  // A value that names another object also opens that object, so references can be followed from
  // dialog to dialog.
  if (m_nValueType == RTENAME) OpenModeless(value->resval.rlname);
}

void CChangeRecInDicDialog::OnSelChangeObjectCodes() { ChooseCode(IDC_REC_OBJECT_CODES, m_pObjList); }

void CChangeRecInDicDialog::OnSelChangeEntryCodes() { ChooseCode(IDC_REC_ENTRY_CODES, m_pEntryList); }

// The one handler that sets m_pChosenValue from a click. The pointer leads into m_pRecList itself,
// not to a copy, so OnApply can change the element in place.
void CChangeRecInDicDialog::OnSelChangeRecordCodes() {
  m_ObjectCodes.SetCurSel(-1);
  m_EntryCodes.SetCurSel(-1);
  m_pChosenValue = const_cast<resbuf*>(At(m_pRecList, m_RecordCodes.GetCurSel()));
  ShowValue(m_pChosenValue);
}

// Puts the edited text into the chosen element, then stores the complete chain, because the record
// is replaced as a whole and not value by value.
void CChangeRecInDicDialog::OnApply() {
  const int index = m_RecordCodes.GetCurSel();
  if (index < 0 || !m_pChosenValue) {
    AfxMessageBox(L"Не выбран код в списке расширенных кодов записи", MB_OK);
    return;
  }
  NcDbXrecord* rec = nullptr;
  if (ncdbOpenObject(rec, m_EntryId, NcDb::kForWrite) != Nc::eOk) return;
  CString text;
  bool write = true;
  switch (GetRbTypeByDxfCode(m_pChosenValue->restype)) {
    case RTSTR:
      GetDlgItemText(IDC_REC_STRING, text);
      nrx::setRbString(m_pChosenValue, text);
      // A string is stored at once and the chain read anew from the record. Freeing the old chain
      // invalidates m_pChosenValue, so it is found again by row: index 2 is two links from the new
      // head. The common write below is then skipped.
      rec->setFromRbChain(*m_pRecList);
      FreeRb(m_pRecList);
      rec->rbChain(&m_pRecList);
      m_pChosenValue = const_cast<resbuf*>(At(m_pRecList, index));
      write = false;
      break;
    case RTREAL:
      GetDlgItemText(IDC_REC_REAL, text);
      m_pChosenValue->resval.rreal = ReadReal(text);
      break;
    case RTSHORT:
      GetDlgItemText(IDC_REC_INT, text);
      // The text is read as a real, cut, then narrowed to 16 bits: 12.7 gives 12, while 70000
      // wraps to 4464 (70000 - 65536).
      m_pChosenValue->resval.rint = static_cast<std::int16_t>(CutToInt64(ReadReal(text)));
      break;
    case RTLONG:
      GetDlgItemText(IDC_REC_INT, text);
      m_pChosenValue->resval.rlong = static_cast<std::int32_t>(CutToInt64(ReadReal(text)));
      break;
    case RTENAME:
      GetDlgItemText(IDC_REC_NAME1, text);
      // Names are parsed directly as 64-bit integers. Going through a double as above would lose
      // digits beyond 2^53: 9007199254740993 would become 9007199254740992.
      m_pChosenValue->resval.rlname[0] = std::wcstoll(text, nullptr, 10);
      GetDlgItemText(IDC_REC_NAME2, text);
      m_pChosenValue->resval.rlname[1] = std::wcstoll(text, nullptr, 10);
      break;
    default:  // points are not written
      write = false;
  }
  if (write) rec->setFromRbChain(*m_pRecList);
  rec->close();
}

void CChangeRecInDicDialog::OnDeleteEntries() {
  const int count = m_Entries.GetSelCount();
  if (count <= 0) {
    AfxMessageBox(L"Не выбраны записи из списка", MB_OK);
    return;
  }
  std::vector<int> rows(static_cast<std::size_t>(count));
  m_Entries.GetSelItems(count, rows.data());
  NcDbDictionary* dict = nullptr;
  if (ncdbOpenObject(dict, m_DicId, NcDb::kForWrite) != Nc::eOk) return;
  // The names come from the list box, whose rows stay put until FillEntries, so the row numbers
  // remain valid while the dictionary shrinks.
  for (int row : rows) {
    CString name;
    m_Entries.GetText(row, name);
    dict->remove(name);
  }
  // Must come before FillEntries, which opens the same dictionary for reading.
  dict->close();
  FillEntries();
}

// Appends new elements to the chain in memory, stores it, and lets ShowEntry read the result back,
// so that rows and chain match again.
void CChangeRecInDicDialog::OnAddCodes() {
  CString codes;
  GetDlgItemText(IDC_REC_CODES_TO_ADD, codes);
  NcDbXrecord* rec = nullptr;
  if (ncdbOpenObject(rec, m_EntryId, NcDb::kForWrite) != Nc::eOk) return;
  // Points at the link to be filled next, not at an element. With an empty chain that is
  // m_pRecList itself, so the first new value becomes the head without a special case.
  resbuf** tail = &m_pRecList;
  while (*tail) tail = &(*tail)->rbnext;
  // Codes are written as numbers separated by anything else (commas, blanks); each adds one value.
  for (const wchar_t* p = codes; *p;) {
    wchar_t* end = nullptr;
    const long code = std::wcstol(p, &end, 10);
    // No number starts here, so one character is skipped. "1, 40;x70" thus yields the codes 1, 40
    // and 70.
    if (end == p) {
      ++p;
      continue;
    }
    p = end;
    const int type = GetRbTypeByDxfCode(static_cast<int>(code));
    // Codes without a known type, and zero or negative ones, are dropped. A minus counts as a
    // sign: "70-40" adds 70 and drops -40. The position has already moved on, so the loop cannot
    // stall.
    if (type == RTNONE || code <= 0) continue;
    resbuf* rb = ncutNewRb(static_cast<int>(code));
    if (type == RTSTR) nrx::setRbString(rb, L"");
    *tail = rb;
    tail = &rb->rbnext;
  }
  if (m_pRecList) rec->setFromRbChain(*m_pRecList);
  // The record has to be closed from writing before ShowEntry opens it for reading.
  rec->close();
  ShowEntry();
}

void CChangeRecInDicDialog::OnOK() {
  // Comes first because in the modeless case DestroyWindow ends in PostNcDestroy, which deletes
  // this object; no member may be touched after that call.
  ReleaseLists();
  if (m_bModal)
    EndDialog(IDOK);
  else
    DestroyWindow();
}

// The new dialog has no parent and outlives the caller's function, freeing itself when its window
// is destroyed.
void CChangeRecInDicDialog::OpenModeless(const ads_name ent) {
  auto* dlg = new CChangeRecInDicDialog(nullptr, false);
  // The name is copied, since the caller's may lie in a chain that is freed later. It must be set
  // before Create, which runs OnInitDialog.
  ads_name_set(ent, dlg->m_ObjName);
  if (!dlg->Create(IDD_CHANGE_REC_IN_DIC, nullptr)) {
    delete dlg;
    return;
  }
  dlg->ShowWindow(SW_SHOW);
}
