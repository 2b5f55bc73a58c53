#include "calculations/protection/nomograms/NomogramLine.h"

#include <algorithm>

#include "drawingdata/RecordValues.h"
#include "drawingdata/TextBlockPlace.h"
#include "elements/insertion/InsertionServices.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/NumberDomain.h"
#include "platform/mfc/MessageBox.h"
#include "shell/NumberTexts.h"

namespace {

enum { kParameter = 1655, kGroups = 37550, kComposition = 1653, kPlacement = 1654 };
enum { kDesignHidden = 43003, kClassHidden = 43007, kDesignBlocks = 318, kClassBlocks = 457 };

const wchar_t* const kDraw1 = L"KVE_DRAW1";
const wchar_t* const kKeep = L"Не изменять";

void ReadPlace(NcDbObjectId elem, int code, int& block, int& shown) {
  block = shown = 0;
  short value = -1;
  if (!GetElemShort(elem, kDraw1, code, value)) return;
  DecodeTextBlockPlace(value, block, shown);
}

}  // namespace

CElemPlacementMarkingData NewNomogramLinePlacement() {
  CElemPlacementMarkingData d;
  d.TextStyle.Empty();
  d.ValueSeparator = d.MultiValueSeparator = L" ";
  d.StepBetweenBlocks = -1.3;
  d.TextOffsetX = 0, d.MTextWidth = 0, d.TextOffsetY = -0.3, d.TextSize = 0, d.WidthFactor = 0;
  d.FixCoordinates = 1;
  d.DistanceUnits = 0, d.ObjectBasePoint = 11, d.TextOrientation = 0, d.PlacementMethod = 1;
  d.FixTextProperties = 0, d.TextJustify = 0;
  return d;
}

void ReadNomogramLineLabelSettings(NcDbObjectId elem, NomogramLineLabel& label) {
  ReadPlace(elem, 60, label.designBlock, label.designShown);
  ReadPlace(elem, 61, label.classBlock, label.classShown);
}

void WriteNomogramLineLabelSettings(NcDbObjectId elem, const NomogramLineLabel& label) {
  SetElemInt(elem, kDraw1, 60, EncodeTextBlockPlace(label.designBlock, label.designShown));
  SetElemInt(elem, kDraw1, 61, EncodeTextBlockPlace(label.classBlock, label.classShown));
}

void ReadNomogramLinePlacement(NcDbObjectId elem, CElemPlacementMarkingData& data) {
  CString profile;
  ReadPlacementMarkingRec(elem, kDraw1, data, profile);
}

void WriteNomogramLinePlacement(NcDbObjectId elem, const CElemPlacementMarkingData& data) {
  // The profile name at code 7 is not a nomogram line's own: it is written back as it stands.
  CString profile;
  GetElemString(elem, kDraw1, 7, profile);
  WritePlacementMarkingRec(elem, kDraw1, data, profile);
}

RecTextNode* MakeNomogramLineRecList(NcDbObjectId data, NcDbObjectId format) {
  NomogramLineLabel label;
  ReadNomogramLineLabelSettings(format, label);
  short join = 0;
  GetElemShort(format, kDraw1, 289, join);
  CString separator;
  GetElemString(format, kDraw1, 2, separator);
  CString design, cls;
  if (label.designShown >= 1) {
    double parameter = 0;
    GetElemReal(data, L"KVE_CONDITION", 39, parameter);
    design = FormatDouble(parameter, 3);
  }
  if (label.classShown >= 1) GetElemString(data, L"KVE_WHAT", 6, cls);
  int highest = 0;
  if (!design.IsEmpty()) highest = label.designBlock;
  if (!cls.IsEmpty() && label.classBlock > highest) highest = label.classBlock;
  RecTextNode* head = nullptr;
  RecTextNode** tail = &head;
  for (int b = 0; b <= highest; ++b) {
    CString line;
    if (label.designBlock == b && !design.IsEmpty()) line += separator + design;
    if (label.classBlock == b && !cls.IsEmpty()) line += separator + cls;
    const int lead = separator.IsEmpty() ? -1 : line.Find(separator);
    if (lead >= 0) line.Delete(lead, separator.GetLength());
    if (line.IsEmpty()) continue;
    *tail = NewRecTextNode(line, b, 0);
    if (*tail) tail = &(*tail)->next;
  }
  if (join < 1 || !head) return head;
  CString joined;
  for (const RecTextNode* n = head; n; n = n->next) joined += CString(L"\n") + n->text;
  if (joined.Left(1) == L"\n") joined.Delete(0, 1);
  FreeRecTextList(head);
  return NewRecTextNode(joined, 0, 0);
}

BEGIN_MESSAGE_MAP(CNomogramLineDialog, CDialog)
  ON_BN_CLICKED(kComposition, &CNomogramLineDialog::OnComposition)
  ON_BN_CLICKED(kPlacement, &CNomogramLineDialog::OnPlacement)
END_MESSAGE_MAP()

void CNomogramLineDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kGroups, m_Groups);
  DDX_Number(pDX, kParameter, m_dParameter, KvDomain::Finite);
}

BOOL CNomogramLineDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  m_Groups.ResetContent();
  if (m_bMulti) m_Groups.AddString(kKeep);
  CString current;
  GetStringFromRootDic(L"KV_SCHEME_PREF", 7, current);
  int position = 0, index = 0;
  for (const CString& group : GetInsertionServices().GetElemGroupNames()) {
    m_Groups.AddString(group);
    if (group == current) position = index;
    ++index;
  }
  m_Groups.SetCurSel(m_bMulti ? 0 : position);
  return TRUE;
}

void CNomogramLineDialog::OnOK() {
  const int sel = m_Groups.GetCurSel();
  if (sel < 0) {
    AfxMessageBox(L"Не выбран слой");
    return;
  }
  if (!UpdateData(TRUE)) return;
  m_Groups.GetLBText(sel, m_strGroup);
  EndDialog(IDOK);
}

void CNomogramLineDialog::OnComposition() {
  CNomorgamLineInfoDialog info(this);
  info.m_label = m_label;
  info.DoModal();
  m_label = info.m_label;
}

void CNomogramLineDialog::OnPlacement() {
  CString profile;
  CElemPlacementMarkingData data = m_placement;
  const CStringArray noKinds;
  if (GetInsertionServices().EditMarkingPlacement(this, L"Элемент графиков", kNomogramLine, noKinds, profile, data))
    m_placement = data;
}

void CNomorgamLineInfoDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Radio(pDX, kDesignHidden, m_label.designShown);
  DDX_CBIndex(pDX, kDesignBlocks, m_label.designBlock);
  DDX_Radio(pDX, kClassHidden, m_label.classShown);
  DDX_CBIndex(pDX, kClassBlocks, m_label.classBlock);
}

BOOL CNomorgamLineInfoDialog::OnInitDialog() {
  // The block lists hold "1" to "20" before the values reach them.
  for (int id : {kDesignBlocks, kClassBlocks}) {
    auto* list = static_cast<CComboBox*>(GetDlgItem(id));
    if (!list) continue;
    for (int i = 1; i <= 20; ++i) list->AddString(FormatInt(i));
  }
  return CDialog::OnInitDialog();
}
