/*
 * Copies chosen data between the selected rows of a plan group list and a scheme group list,
 * writing both the cells and the drawing elements behind them. Scheme rows carry the entity names
 * of their receiver and line in narrow columns, which the copying methods read back; plan rows
 * lead to their group by name and to a subgroup by mark. Transfer methods choose the row pairs, by
 * selection or by equal group name, and Apply methods write one pair. Changes to plan lines that
 * may lie in other files raise m_bSideFilesChanged.
 */
#include <cmath>
#include <cwchar>

#include "connections/data/LepCompositionText.h"
#include "connections/editing/PlanSchemeExchange.h"
#include "connections/object/ZT_Connect.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/RecordValues.h"
#include "elements/insertion/SchemeElemAux.h"
#include "marking/LabelEntities.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/MessageBox.h"
#include "shell/NumberTexts.h"

namespace {

constexpr const wchar_t* kKeep = L"Не изменять";

// The format must hold exactly one %s. The name goes in as an argument, so a percent sign inside
// it is printed as it stands.
CString WithName(const wchar_t* format, const CString& name) {
  CString text;
  text.Format(format, name.GetString());
  return text;
}

// Takes the selected row indexes as a snapshot in list order, so the loops that use it don't
// depend on the selection staying the same while message boxes open and cells change.
std::vector<int> SelectedRows(const CListCtrl& list) {
  std::vector<int> rows;
  for (POSITION pos = list.GetFirstSelectedItemPosition(); pos;) rows.push_back(list.GetNextSelectedItem(pos));
  return rows;
}

// Gives null when the entity name doesn't convert to an id, so callers test the result before
// asking for a file name.
NcDbDatabase* DatabaseOf(const ads_name ent) {
  NcDbObjectId id;
  return ENameToId(ent, id) ? id.database() : nullptr;
}

// The marking makes an element's labels in the element's own drawing, a side file's too.
void RefreshLabel(const ads_name elem) {
  NcDbObjectId id;
  if (ENameToId(elem, id) && !id.isNull()) UpdateElemMarking(id, kKeep);
}

// A pair of zeros means "no element". Callers start from {0, 0} before reading a name out of a
// list cell and write to the drawing only if this holds afterwards.
bool HasEName(const ads_name n) { return n[0] != 0 || n[1] != 0; }

}  // namespace

// Whether the row of that name is the only selected one of its name; when it is not, asks once per name
// (remembered) whether to go on with the other rows.
bool CExchangeReceiverGroupsDialog::OnlySelectedRowOfItsName(const std::vector<int>& plan, const CString& name,
                                                             CString& remembered, bool& goOn) {
  // Counts among the selected rows only: a name that stands twice in the list but is selected once
  // passes.
  int sameName = 0;
  for (int r : plan) sameName += m_GroupList.GetItemText(r, m_nColumns[kLgGroup]) == name ? 1 : 0;
  if (sameName == 1) return true;
  // For a repeated name no question is asked and goOn stays as the caller set it, which is true.
  // With "A, A" selected, the first A asks and the second is skipped silently; a "No" has already
  // ended the caller's loop.
  if (name != remembered) {
    remembered = name;
    goOn = AfxMessageBox(WithName(L"В списке групп плана выбраны подгруппы %s с разными марками входящих в неё "
                                  L"кабелей. Изменение свойств не будет выполнено. Не следует выделять несколько "
                                  L"строк с одним именем группы в списке групп плана. Продолжить?",
                                  name),
                         MB_YESNO) == IDYES;
  }
  return false;
}

// The base dialog keeps no run-time class of its own: the chain goes on at CDialog.
int CExchangeReceiverGroupsDialog::SchemeRowNamed(const CString& name) const {
  // The comparison is exact, and the first row wins when several pairs share a name. The result is
  // -1 when there is none, which callers must test before using it as a row.
  for (int r = 0; r < m_SchemeList.GetItemCount(); ++r)
    if (m_SchemeList.GetItemText(r, m_nSchemeColumns[kSgGroup]) == name) return r;
  return -1;
}

IMPLEMENT_DYNAMIC(CExchangeReceiverGroupsDialog, CDialog)

BEGIN_MESSAGE_MAP(CExchangeReceiverGroupsDialog, CLepGroupInfoDialog)
  ON_BN_CLICKED(IDC_MARK_TO_PLAN, &CExchangeReceiverGroupsDialog::OnMark)
  ON_BN_CLICKED(IDC_SERIES_TO_PLAN, &CExchangeReceiverGroupsDialog::OnSeries)
  ON_BN_CLICKED(IDC_SECTION_TO_PLAN, &CExchangeReceiverGroupsDialog::OnSection)
  ON_BN_CLICKED(IDC_COMPOSITION_TO_PLAN, &CExchangeReceiverGroupsDialog::OnConductorComposition)
  ON_BN_CLICKED(IDC_CORES_PER_POLE_TO_PLAN, &CExchangeReceiverGroupsDialog::OnCoresPerPole)
  ON_BN_CLICKED(IDC_NAME_TO_PLAN, &CExchangeReceiverGroupsDialog::CopyGroupNameToPlan)
  ON_BN_CLICKED(IDC_NAME_TO_SCHEME, &CExchangeReceiverGroupsDialog::CopyGroupNameToScheme)
  ON_BN_CLICKED(IDC_RECEIVER_ALL, &CExchangeReceiverGroupsDialog::OnAll)
  ON_BN_CLICKED(IDC_RECEIVER_BASICS, &CExchangeReceiverGroupsDialog::OnBasics)
  ON_BN_CLICKED(IDC_RECEIVER_COMPOSITION, &CExchangeReceiverGroupsDialog::OnComposition)
  ON_BN_CLICKED(IDC_RECEIVER_PURPOSE, &CExchangeReceiverGroupsDialog::OnPurpose)
  ON_BN_CLICKED(IDC_RECEIVER_PLACEMENT, &CExchangeReceiverGroupsDialog::OnPlacement)
  ON_BN_CLICKED(IDC_RECEIVER_ROOMS, &CExchangeReceiverGroupsDialog::OnRooms)
  ON_BN_CLICKED(IDC_LINE_MARK, &CExchangeReceiverGroupsDialog::OnLineMark)
  ON_BN_CLICKED(IDC_LINE_LENGTH, &CExchangeReceiverGroupsDialog::OnLineLength)
  ON_BN_CLICKED(IDC_LINE_LAYING, &CExchangeReceiverGroupsDialog::OnLineLaying)
END_MESSAGE_MAP()

CExchangeReceiverGroupsDialog::CExchangeReceiverGroupsDialog(CWnd* pParent)
    : CLepGroupInfoDialog(IDD_EXCHANGE_GROUPS, pParent) {}

void CExchangeReceiverGroupsDialog::DoDataExchange(CDataExchange* pDX) {
  CLepGroupInfoDialog::DoDataExchange(pDX);
  // Binds the list control to its member. Until this exchange has run, during the base dialog's
  // initialisation, m_SchemeList has no window to work on.
  DDX_Control(pDX, IDC_SCHEME_GROUPS, m_SchemeList);
}

// Order matters here: the base call attaches the controls, the columns must exist before the rows
// are filled, and the final widths are measured from the filled cells.
BOOL CExchangeReceiverGroupsDialog::OnInitDialog() {
  CLepGroupInfoDialog::OnInitDialog();
  m_SchemeList.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  CRect rect;
  m_SchemeList.GetWindowRect(&rect);
  const int width = rect.Width();
  // The headers stand in the order of the kSg column constants, because the same index picks the
  // header, the width and the slot in m_nSchemeColumns. A new column needs its place in both.
  const wchar_t* headers[kSgColumnCount] = {
      L"Группа", L"Кол.ЭП", L"Pnom", L"Cos", L"Обознач.", L"Марка соединения", L"Длина", L"Условия прокладки",
      L"Усл.прокл.1:Индивидуально", L"Усл.прокл.2:Группой", L"Усл.прокл.3:Размещением", L"РУ", L"ID1", L"ID2",
      L"Помещения", L"Размещение", L"Назначение", L"ID1", L"ID2", L"N", L""};
  // These columns aren't meant for reading: some of them hold entity names as text. They must
  // still exist, since the transfers find the elements through them.
  auto hidden = [](int c) {
    return c == kSgLayingKey || c == kSgReceiverId || c == kSgReceiverId2 || c == kSgLineId || c == kSgLineId2 ||
           c == kSgN || c == kSgLast;
  };
  for (int c = 0; c < kSgColumnCount; ++c) {
    // Integer division makes a hidden column practically vanish: a list 900 pixels wide gives 900
    // / 1000 = 0, while a laying column gets 150 and the others 180.
    const int w = hidden(c) ? width / 1000 : (c >= kSgLaying1 && c <= kSgLaying3) ? width / 6 : width / 5;
    m_nSchemeColumns[c] = m_SchemeList.InsertColumn(c, headers[c], LVCFMT_LEFT, w);
  }
  FillSchemeGroupList();
  // Fits each visible column to its header and contents. Hidden columns are left out, as
  // autosizing would widen them to show their text.
  for (int c = 0; c < kSgColumnCount; ++c)
    if (!hidden(c)) m_SchemeList.SetColumnWidth(m_nSchemeColumns[c], LVSCW_AUTOSIZE_USEHEADER);
  return TRUE;
}

// Makes one row per pair, in chain order. Either half of a pair may be absent: the group name,
// mark, length and laying come from the line, the remaining data from the receiver, and the cells
// of an absent half are not filled.
void CExchangeReceiverGroupsDialog::FillSchemeGroupList() {
  int row = 0;
  for (const SchemeGroupPair* pair = m_pPairs; pair; pair = pair->next, ++row) {
    CString text;
    const bool line = HasEName(pair->line), receiver = HasEName(pair->receiver);
    if (line) GetElemString(pair->line, L"KVE_DRAW", 2, text);
    else text = L"Нет";
    // The item's own text is column 0, the group name. The row has to be inserted before put can
    // set the other cells.
    m_SchemeList.InsertItem(row, text);
    auto put = [&](int column, const CString& value) { m_SchemeList.SetItemText(row, m_nSchemeColumns[column], value); };
    if (receiver) {
      // The values start at zero, so one that its getter leaves untouched is shown as zero.
      short count = 0;
      double s = 0, c = 0;
      GetElemShort(pair->receiver, L"KVE_CONSTRUCTION", 66, count);
      GetElemReal(pair->receiver, L"KVE_ELECTRICAL_CHAR", 39, s);
      GetElemReal(pair->receiver, L"KVE_ELECTRICAL_CHAR", 42, c);
      put(kSgCount, FormatInt(count));
      // The element stores apparent power under 39 and the power factor under 42, while the list
      // shows active power: 12.5 with a factor of 0.8 gives 10.
      put(kSgPower, FormatDouble(s * c, 3));
      put(kSgCos, FormatDouble(c, 3));
      const struct {
        int column;
        const wchar_t* record;
        int code;
      } texts[] = {{kSgDesignation, L"KVE_DRAW", 2}, {kSgRooms, L"KVE_CONDITION", 303},
                   {kSgPlacement, L"KVE_CONDITION", 301}, {kSgPurpose, L"KVE_CONDITION", 302}};
      for (const auto& t : texts) {
        CString value;
        GetElemString(pair->receiver, t.record, t.code, value);
        put(t.column, value);
      }
      // Keeps the receiver's entity name with the row. This is the only link that the
      // plan-to-scheme copying has from a row back to its receiver.
      SetENameToListCtrl(&m_SchemeList, row, m_nSchemeColumns[kSgReceiverId], pair->receiver);
    }
    if (line) {
      CString mark;
      GetLepCompositionText(pair->line, true, mark);
      put(kSgMark, mark);
      double length = 0;
      GetElemReal(pair->line, L"KVE_CONSTRUCTION", 50, length);
      put(kSgLength, FormatDouble(length, 2));
      // Codes 4, 6 and 7 belong to the three laying columns in that order. ApplyLinePart writes
      // with the same sequence, so the two arrays must stay equal.
      const int codes[3] = {4, 6, 7};
      for (int k = 0; k < 3; ++k) {
        CString value;
        GetElemString(pair->line, L"KVE_CONDITION", codes[k], value);
        put(kSgLaying1 + k, value);
      }
      SetENameToListCtrl(&m_SchemeList, row, m_nSchemeColumns[kSgLineId], pair->line);
    }
  }
}

// ---- Receiver data, plan to scheme -------------------------------------------------------------------------

bool CExchangeReceiverGroupsDialog::CopyReceiverBasics(int planRow, int schemeRow) {
  // The numbers are taken from the plan row's text, so what is written to the drawing has the
  // precision shown in the list.
  const CString countText = m_GroupList.GetItemText(planRow, m_nColumns[kLgReceivers]);
  const CString powerText = m_GroupList.GetItemText(planRow, m_nColumns[kLgPower]);
  const CString cosText = m_GroupList.GetItemText(planRow, m_nColumns[kLgCos]);
  const double p = std::wcstod(powerText.GetString(), nullptr), c = std::wcstod(cosText.GetString(), nullptr);
  // Written as a negated range test so that NaN is refused as well. Empty or non-numeric text
  // parses to 0 and is refused too, which keeps the division by c below from meeting zero.
  if (!(c > 0 && c <= 1)) {
    // No power can be derived from such a factor: nothing is written.
    AfxMessageBox(WithName(L"Средний коэффициент мощности группы %s должен быть больше 0 и не больше 1. Основные "
                           L"данные не переданы",
                           m_GroupList.GetItemText(planRow, m_nColumns[kLgGroup])),
                  MB_OK);
    return false;
  }
  m_SchemeList.SetItemText(schemeRow, m_nSchemeColumns[kSgCount], countText);
  m_SchemeList.SetItemText(schemeRow, m_nSchemeColumns[kSgPower], powerText);
  m_SchemeList.SetItemText(schemeRow, m_nSchemeColumns[kSgCos], cosText);
  ads_name receiver = {0, 0};
  GetENameFromListCtrl(&m_SchemeList, schemeRow, m_nSchemeColumns[kSgReceiverId], receiver);
  // The cells are already updated at this point; a row without a receiver element changes in the
  // list only and still counts as done.
  if (!HasEName(receiver)) return true;
  // Apparent and reactive power follow from active power and the factor: p = 10 and c = 0.8 give s
  // = 10 / 0.8 = 12.5 and q = 10 * 0.75 = 7.5. With c = 1, s equals p and q is 0.
  const double s = p / c, q = p * std::tan(std::acos(c));
  SetElemInt(receiver, L"KVE_CONSTRUCTION", 66, static_cast<int>(std::wcstol(countText.GetString(), nullptr, 10)));
  SetElemReal(receiver, L"KVE_ELECTRICAL_CHAR", 39, s);
  SetElemReal(receiver, L"KVE_ELECTRICAL_CHAR", 42, c);
  // The calculated record takes the same three powers twice, under 39 to 41 and again under 43 to
  // 45. Code 42 is absent from this table; the factor goes to the other record above.
  const std::pair<int, double> calc[] = {{39, p}, {40, q}, {41, s}, {43, p}, {44, q}, {45, s}};
  for (const auto& [code, value] : calc) SetElemReal(receiver, L"KVE_CALC_ELECTRICAL_CHAR", code, value);
  return true;
}

// Puts one plan cell into the scheme cell and, if the row has a receiver, into the given record
// and code of that element. The label isn't rebuilt here; TransferReceiverData does that after the
// copying. Note that the scheme row comes before the plan row in the parameters, unlike in
// ApplyReceiverPart.
void CExchangeReceiverGroupsDialog::CopyReceiverText(int planColumn, int schemeColumn, const wchar_t* record, int code,
                                                     int schemeRow, int planRow) {
  const CString text = m_GroupList.GetItemText(planRow, m_nColumns[planColumn]);
  m_SchemeList.SetItemText(schemeRow, m_nSchemeColumns[schemeColumn], text);
  ads_name receiver = {0, 0};
  GetENameFromListCtrl(&m_SchemeList, schemeRow, m_nSchemeColumns[kSgReceiverId], receiver);
  if (HasEName(receiver)) SetElemString(receiver, record, code, text);
}

void CExchangeReceiverGroupsDialog::ApplyReceiverPart(ReceiverPart part, int planRow, int schemeRow) {
  switch (part) {
    case kAll:
      // The result is not looked at, so a refused power factor stops only the count, power and
      // factor; the four texts below are still copied.
      CopyReceiverBasics(planRow, schemeRow);
      ApplyReceiverPart(kComposition, planRow, schemeRow);
      ApplyReceiverPart(kPlacement, planRow, schemeRow);
      ApplyReceiverPart(kPurpose, planRow, schemeRow);
      ApplyReceiverPart(kRooms, planRow, schemeRow);
      break;
    case kBasics:
      CopyReceiverBasics(planRow, schemeRow);
      break;
    case kComposition:
      CopyReceiverText(kLgDesignations, kSgDesignation, L"KVE_DRAW", 2, schemeRow, planRow);
      break;
    case kPurpose:
      CopyReceiverText(kLgPurposes, kSgPurpose, L"KVE_CONDITION", 302, schemeRow, planRow);
      break;
    case kPlacement:
      CopyReceiverText(kLgPlacements, kSgPlacement, L"KVE_CONDITION", 301, schemeRow, planRow);
      break;
    case kRooms:
      CopyReceiverText(kLgRooms, kSgRooms, L"KVE_CONDITION", 303, schemeRow, planRow);
      break;
  }
}

void CExchangeReceiverGroupsDialog::TransferReceiverData(ReceiverPart part) {
  const std::vector<int> plan = SelectedRows(m_GroupList), scheme = SelectedRows(m_SchemeList);
  if (plan.empty()) {
    AfxMessageBox(L"Не выбраны группы из списка групп плана", MB_OK);
    return;
  }
  // Rebuilds the receiver's label after its parts are written, so copying several parts costs one
  // rebuild per element.
  auto refresh = [this](int schemeRow) {
    ads_name receiver = {0, 0};
    GetENameFromListCtrl(&m_SchemeList, schemeRow, m_nSchemeColumns[kSgReceiverId], receiver);
    if (HasEName(receiver)) RefreshLabel(receiver);
  };
  // With several plan rows, or no scheme row, each plan row looks for its scheme row by group
  // name, and a scheme selection is ignored. A name that isn't found is reported and the loop goes
  // on with the next row.
  if (scheme.empty() || plan.size() >= 2) {
    for (int planRow : plan) {
      const CString name = m_GroupList.GetItemText(planRow, m_nColumns[kLgGroup]);
      const int target = SchemeRowNamed(name);
      if (target < 0) {
        AfxMessageBox(WithName(L"В списке групп схемы не найдена группа %s", name), MB_OK);
        continue;
      }
      ApplyReceiverPart(part, planRow, target);
      refresh(target);
    }
    return;
  }
  // Exactly one plan row and at least one scheme row are left here: rows are joined by selection
  // and their names may differ.
  for (int schemeRow : scheme) {
    if (part == kBasics || part == kComposition || part == kPurpose) ApplyReceiverPart(part, plan.front(), schemeRow);
    refresh(schemeRow);
  }
}

// ---- Line data, plan to scheme -----------------------------------------------------------------------------

LepGroup* CExchangeReceiverGroupsDialog::PlanGroup(const CString& name) const {
  // The group tree may be absent, and a name may have no group; both give null. The pointer refers
  // to the tree's own object, so changes made through it are seen by later lookups.
  if (!m_pGroups) return nullptr;
  for (LepGroup* g : m_pGroups->groups)
    if (g->name == name) return g;
  return nullptr;
}

// Finds a plan line to serve as the model for a scheme line's cable: the first line of the first
// non-empty subgroup whose mark equals the row's mark cell. The id stays null when the group, the
// mark or its lines aren't found, and ApplyLinePart then leaves the scheme element's cable alone.
NcDbObjectId CExchangeReceiverGroupsDialog::PlanSampleLine(int planRow) const {
  const LepGroup* group = PlanGroup(m_GroupList.GetItemText(planRow, m_nColumns[kLgGroup]));
  if (!group) return NcDbObjectId();
  const CString mark = m_GroupList.GetItemText(planRow, m_nColumns[kLgMark]);
  for (const LepGroup* sub : group->subgroups) {
    if (sub->mark != mark || !sub->lines) continue;
    NcDbObjectId id;
    ENameToId(sub->lines->resval.rlname, id);
    return id;
  }
  return NcDbObjectId();
}

// Writes one part of a plan row to one scheme row. The cells are set whether or not the row has a
// line element; the drawing is touched only when it has one. The sample is used for the mark
// alone.
void CExchangeReceiverGroupsDialog::ApplyLinePart(LinePart part, int planRow, int schemeRow, NcDbObjectId sample) {
  ads_name line = {0, 0};
  GetENameFromListCtrl(&m_SchemeList, schemeRow, m_nSchemeColumns[kSgLineId], line);
  switch (part) {
    case kLineMark: {
      m_SchemeList.SetItemText(schemeRow, m_nSchemeColumns[kSgMark], m_GroupList.GetItemText(planRow, m_nColumns[kLgMark]));
      ads_name from = {0, 0};
      // A mark text can't supply the catalogue data, so that is copied from the sample line. Both
      // elements must exist, and the sample's id must first turn into an entity name.
      if (!sample.isNull() && HasEName(line) && ncdbGetAdsName(from, sample) == Nc::eOk) {
        WriteConnectionCatalogData(from, line);
        AlignLepPoles(from, line);
      }
      break;
    }
    case kLineLength: {
      // The cell and the stored number come from the same text, cut to 19 characters, so they
      // can't differ by the cut.
      const CString text = m_GroupList.GetItemText(planRow, m_nColumns[kLgLength]).Left(19);
      m_SchemeList.SetItemText(schemeRow, m_nSchemeColumns[kSgLength], text);
      if (HasEName(line)) SetElemReal(line, L"KVE_CONSTRUCTION", 50, std::wcstod(text.GetString(), nullptr));
      break;
    }
    case kLineLaying: {
      CString texts[3];
      for (int k = 0; k < 3; ++k) texts[k] = m_GroupList.GetItemText(planRow, m_nColumns[kLgLaying1 + k]);
      NcDbObjectId id;
      if (HasEName(line) && ENameToId(line, id)) {
        // The pointer lives only inside this block, so the connection is no longer held open for
        // writing when SetElemString goes to the same element below.
        if (NcDbObjectPointer<ZT_Connect> conn(id, NcDb::kForWrite); conn.openStatus() == Nc::eOk) {
          std::vector<std::wstring>* lists[3] = {&conn->LayingIndividual, &conn->LayingGroup, &conn->LayingPlacement};
          for (int k = 0; k < 3; ++k)
            for (std::wstring& entry : *lists[k]) entry = texts[k].GetString();
        }
        const int codes[3] = {4, 6, 7};
        for (int k = 0; k < 3; ++k) SetElemString(line, L"KVE_CONDITION", codes[k], texts[k]);
      }
      for (int k = 0; k < 3; ++k) m_SchemeList.SetItemText(schemeRow, m_nSchemeColumns[kSgLaying1 + k], texts[k]);
      break;
    }
  }
  // One rebuild after the switch serves all three parts, since each of them can change what the
  // label is made from.
  if (HasEName(line)) RefreshLabel(line);
}

void CExchangeReceiverGroupsDialog::TransferLineDataToScheme(LinePart part) {
  const std::vector<int> plan = SelectedRows(m_GroupList), scheme = SelectedRows(m_SchemeList);
  if (plan.empty()) {
    AfxMessageBox(L"Не выбраны группы на плане", MB_OK);
    return;
  }
  // One plan row may feed any number of selected scheme rows, whatever their names. Its sample
  // line is the same for all of them and is looked up once.
  if (!scheme.empty() && plan.size() == 1) {
    const NcDbObjectId sample = PlanSampleLine(plan.front());
    for (int schemeRow : scheme) ApplyLinePart(part, plan.front(), schemeRow, sample);
    return;
  }
  // Here several plan rows are selected, or no scheme row, and rows meet by group name. Two
  // selected rows of one name would both aim at the same scheme row with different marks, so such
  // names are skipped after a question.
  CString remembered;
  for (int planRow : plan) {
    const CString name = m_GroupList.GetItemText(planRow, m_nColumns[kLgGroup]);
    bool goOn = true;
    if (!OnlySelectedRowOfItsName(plan, name, remembered, goOn)) {
      if (!goOn) return;
      continue;
    }
    const int target = SchemeRowNamed(name);
    if (target < 0) {
      AfxMessageBox(WithName(L"В списке групп схемы не найдена группа %s", name), MB_OK);
      continue;
    }
    ApplyLinePart(part, planRow, target, PlanSampleLine(planRow));
  }
}

// ---- Mark, scheme to plan ----------------------------------------------------------------------------------

void CExchangeReceiverGroupsDialog::NoteSideFiles(const LepGroup* group, const ads_name schemeLine) {
  NcDbDatabase* schemeDb = DatabaseOf(schemeLine);
  const CString schemeFile = schemeDb ? CString(schemeDb->originalFileName()) : CString();
  for (const resbuf* rb = group->lines; rb; rb = rb->rbnext) {
    NcDbDatabase* db = DatabaseOf(rb->resval.rlname);
    if (db && CString(db->originalFileName()) != schemeFile) m_bSideFilesChanged = true;
  }
}

void CExchangeReceiverGroupsDialog::ApplyMarkPart(MarkPart part, int schemeRow, int planRow, LepGroup* group) {
  ads_name line = {0, 0};
  GetENameFromListCtrl(&m_SchemeList, schemeRow, m_nSchemeColumns[kSgLineId], line);
  // The scheme line is the source of the cable data; without it neither the plan lines nor the row
  // change.
  if (!HasEName(line)) return;
  CString mark = m_GroupList.GetItemText(planRow, m_nColumns[kLgMark]);
  if (part == kWholeMark) {
    // The scheme cable goes to the plan lines of the row's mark; the row then shows the scheme's mark.
    for (const LepGroup* sub : group->subgroups) {
      if (sub->mark != mark) continue;
      // A group can hold subgroups of other marks, shown in rows of their own; the mark test keeps
      // their lines untouched.
      for (const resbuf* rb = sub->lines; rb; rb = rb->rbnext) {
        WriteConnectionCatalogData(line, rb->resval.rlname);
        AlignLepPoles(line, rb->resval.rlname);
        RefreshLabel(rb->resval.rlname);
      }
    }
    m_GroupList.SetItemText(planRow, m_nColumns[kLgMark], m_SchemeList.GetItemText(schemeRow, m_nSchemeColumns[kSgMark]));
  } else {
    // The last branch takes whatever part is left, so a new MarkPart value would be treated as
    // cores per pole until it gets its own case here.
    const LepCablePart cablePart = part == kSeriesPart    ? LepCablePart::kSeries
                                   : part == kSectionPart ? LepCablePart::kSection
                                   : part == kCompositionPart ? LepCablePart::kComposition
                                                              : LepCablePart::kCoresPerPole;
    // ChangePlanCablePart can change mark, so the old text is kept for comparison. The row is left
    // alone only when the call reports failure and the mark is the same; a changed mark is shown
    // even after a failure.
    const CString before = mark;
    // A missing catalogue combination has changed nothing: the row keeps its mark.
    if (!ChangePlanCablePart(line, group, mark, cablePart) && mark == before) return;
    m_GroupList.SetItemText(planRow, m_nColumns[kLgMark], mark);
  }
  NoteSideFiles(group, line);
}

void CExchangeReceiverGroupsDialog::TransferMarkToPlan(MarkPart part) {
  const std::vector<int> plan = SelectedRows(m_GroupList), scheme = SelectedRows(m_SchemeList);
  if (scheme.empty()) {
    AfxMessageBox(L"Не выбраны группы схемы", MB_OK);
    return;
  }
  // With several scheme rows, or no plan row, each scheme row looks for its plan row by name and a
  // plan selection is ignored.
  if (plan.empty() || scheme.size() >= 2) {
    for (int schemeRow : scheme) {
      const CString name = m_SchemeList.GetItemText(schemeRow, m_nSchemeColumns[kSgGroup]);
      // Counts over the whole plan list, not the selection. Only a name with exactly one row says
      // which mark is to be replaced; with two or more the user is asked whether to go on, and the
      // name is skipped.
      int count = 0, first = -1;
      for (int r = 0; r < m_GroupList.GetItemCount(); ++r)
        if (m_GroupList.GetItemText(r, m_nColumns[kLgGroup]) == name) {
          if (first < 0) first = r;
          ++count;
        }
      if (count == 0) {
        AfxMessageBox(WithName(L"В списке групп плана не найдена группа %s", name), MB_OK);
        continue;
      }
      if (count > 1) {
        if (AfxMessageBox(WithName(L"В списке групп плана имеется группа %s с разными марками входящих в неё кабелей. "
                                   L"Изменение свойств не будет выполнено. Следует выделить строку в списке групп "
                                   L"плана с маркой, подлежащей замене. Продолжить?",
                                   name),
                          MB_YESNO) != IDYES)
          return;
        continue;
      }
      if (LepGroup* group = PlanGroup(name)) ApplyMarkPart(part, schemeRow, first, group);
    }
    return;
  }
  // A single scheme row supplies all selected plan rows, whose names needn't match it. Plan rows
  // that repeat a name are left out after a question.
  CString remembered;
  for (int planRow : plan) {
    const CString name = m_GroupList.GetItemText(planRow, m_nColumns[kLgGroup]);
    bool goOn = true;
    if (!OnlySelectedRowOfItsName(plan, name, remembered, goOn)) {
      if (!goOn) return;
      continue;
    }
    if (LepGroup* group = PlanGroup(name)) ApplyMarkPart(part, scheme.front(), planRow, group);
  }
}

// ---- Group names -------------------------------------------------------------------------------------------

void CExchangeReceiverGroupsDialog::CopyGroupNameToScheme() {
  const std::vector<int> plan = SelectedRows(m_GroupList), scheme = SelectedRows(m_SchemeList);
  if (scheme.empty()) {
    AfxMessageBox(L"Не выбрана группа на схеме", MB_OK);
    return;
  }
  if (plan.empty()) {
    AfxMessageBox(L"Не выбрана группа на плане", MB_OK);
    return;
  }
  // Only the first selected row of each list takes part. The name is cut to 99 characters before
  // both writes, so the cell and the line's record hold the same text.
  const CString name = m_GroupList.GetItemText(plan.front(), m_nColumns[kLgGroup]).Left(99);
  m_SchemeList.SetItemText(scheme.front(), m_nSchemeColumns[kSgGroup], name);
  ads_name line = {0, 0};
  GetENameFromListCtrl(&m_SchemeList, scheme.front(), m_nSchemeColumns[kSgLineId], line);
  if (HasEName(line)) SetElemString(line, L"KVE_DRAW", 2, name);
}

void CExchangeReceiverGroupsDialog::CopyGroupNameToPlan() {
  const std::vector<int> plan = SelectedRows(m_GroupList), scheme = SelectedRows(m_SchemeList);
  if (scheme.empty()) {
    AfxMessageBox(L"Не выбрана группа на схеме", MB_OK);
    return;
  }
  if (plan.empty()) {
    AfxMessageBox(L"Не выбрана группа на плане", MB_OK);
    return;
  }
  const CString newName = m_SchemeList.GetItemText(scheme.front(), m_nSchemeColumns[kSgGroup]);
  // The old name must be read before the cell is overwritten: it is the key for finding the group
  // and gives the length to cut from each designation.
  const CString oldName = m_GroupList.GetItemText(plan.front(), m_nColumns[kLgGroup]);
  m_GroupList.SetItemText(plan.front(), m_nColumns[kLgGroup], newName);
  m_bSideFilesChanged = true;
  LepGroup* group = PlanGroup(oldName);
  if (!group) return;
  // The group object is renamed along with the cell, so that PlanGroup finds it again by the row's
  // new text.
  group->name = newName;
  // Each line keeps its section part: the old group name in front of it is replaced.
  for (const resbuf* rb = group->lines; rb; rb = rb->rbnext) {
    CString designation;
    GetElemString(rb->resval.rlname, L"KVE_DRAW", 2, designation);
    // The cut goes by length, without comparing the text, so a designation is expected to begin
    // with the old name. With old name "Щ1" and new name "ЩО2", "Щ1-3" becomes "ЩО2" + "-3" =
    // "ЩО2-3"; a designation equal to the old name becomes just the new one.
    SetElemString(rb->resval.rlname, L"KVE_DRAW", 2, newName + designation.Mid(oldName.GetLength()));
  }
}
