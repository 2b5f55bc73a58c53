/*
 * Collects the conditions of a calculation or a deletion and closes with IDOK once a variant is
 * named and, for a calculation, the target layer is settled. The caller sets m_variants and
 * m_bVariantsExist before the dialog opens, since OnInitDialog fills the combo boxes from them.
 * The mode handlers grey out controls a deletion does not use. OnOK reads the controls back, looks
 * the variant up in m_variants and chooses m_sTargetLayer; a failed check or a "no" leaves the
 * dialog open.
 */
#include "lighting/calculation/PointCalcConditionDialog.h"

#include "drawingdata/Layers.h"
#include "drawingdata/RecordValues.h"
#include "elements/insertion/InsertionServices.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/NumberDomain.h"
#include "platform/mfc/MessageBox.h"

namespace {

const wchar_t kKeep[] = L"Не изменять";
// The layer group belongs here too, because OnOK ends a deletion before it looks at layers.
const int kCalcControls[] = {IDC_PT_POINTS_PICKED, IDC_PT_POINTS_GRID, IDC_PT_PLANE_HOR, IDC_PT_PLANE_VERT,
                             IDC_PT_LUM_ZONE,      IDC_PT_LUM_ROOM,    IDC_PT_LUM_EACH,  IDC_PT_LUM_ALL,
                             IDC_PT_LAYER_GROUP};

// An index of -1, no selection or no match, gives an empty string.
CString ComboText(const CComboBox& combo, int at) {
  CString text;
  if (at >= 0) combo.GetLBText(at, text);
  return text;
}

}  // namespace

CPointCalcConditionDialog::CPointCalcConditionDialog(CWnd* pParent) : CDialog(IDD_POINT_CALC_CONDITION, pParent) {}

BEGIN_MESSAGE_MAP(CPointCalcConditionDialog, CDialog)
  ON_BN_CLICKED(IDC_PT_MODE_CALC, &CPointCalcConditionDialog::OnCalcRadio)
  ON_BN_CLICKED(IDC_PT_MODE_DELETE, &CPointCalcConditionDialog::OnDeleteRadio)
END_MESSAGE_MAP()

void CPointCalcConditionDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_PT_LAYER_GROUP, m_LayerGroups);
  DDX_Control(pDX, IDC_PT_VARIANT, m_Variants);
  // Each DDX_Radio names the first button of its group, and the value is the button's position in
  // it, so the order of the buttons in the resource must follow the numbering in the header.
  DDX_Radio(pDX, IDC_PT_LUM_ZONE, m_nLuminaires);
  DDX_Radio(pDX, IDC_PT_POINTS_PICKED, m_nPoints);
  DDX_Radio(pDX, IDC_PT_PLANE_HOR, m_nPlane);
  DDX_Radio(pDX, IDC_PT_MODE_CALC, m_nMode);
  // 0 means: every control point gets its text; a text height of 0, the drawing's text height.
  DDX_Number(pDX, IDC_PT_THRESHOLD, m_dThreshold, KvDomain::NonNegative);
  DDX_Number(pDX, IDC_PT_TEXT_HEIGHT, m_dTextHeight, KvDomain::NonNegative);
}

void CPointCalcConditionDialog::OnCalcRadio() {
  m_nMode = 0;
  for (int id : kCalcControls) GetDlgItem(id)->EnableWindow(TRUE);
}

void CPointCalcConditionDialog::OnDeleteRadio() {
  m_nMode = 1;
  for (int id : kCalcControls) GetDlgItem(id)->EnableWindow(FALSE);
}

BOOL CPointCalcConditionDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  // The dialog opens in calculation mode whatever m_nMode held before; OnCalcRadio then sets the
  // member and the controls to match.
  CheckRadioButton(IDC_PT_MODE_CALC, IDC_PT_MODE_DELETE, IDC_PT_MODE_CALC);
  OnCalcRadio();
  // Keeping the layer makes sense only where a variant already has one, so the entry is offered
  // and preselected just then.
  if (m_bVariantsExist) m_LayerGroups.AddString(kKeep);
  for (const CString& group : GetInsertionServices().GetElemGroupNames()) m_LayerGroups.AddString(group);
  int at = -1;
  if (m_bVariantsExist) {
    at = m_LayerGroups.FindString(-1, kKeep);
  } else {
    CString current;
    GetStringFromRootDic(L"KV_SCHEME_PREF", 7, current);
    // FindString matches beginnings without regard to case, and -1 starts the search at the top of
    // the list.
    if (!current.IsEmpty()) at = m_LayerGroups.FindString(-1, current);
    if (at < 0) at = m_LayerGroups.FindString(-1, L"Общее");
  }
  // With no match the first group is selected.
  m_LayerGroups.SetCurSel(at < 0 ? 0 : at);
  for (const CalcVariantInfo& v : m_variants) m_Variants.AddString(v.name);
  if (m_Variants.GetCount() > 0) m_Variants.SetCurSel(0);
  return TRUE;
}

void CPointCalcConditionDialog::OnOK() {
  // A number that fails its check has been reported by now, and the dialog stays open.
  if (!UpdateData(TRUE)) return;
  m_Variants.GetWindowText(m_sVariant);
  if (m_sVariant.IsEmpty()) {
    AfxMessageBox(m_nMode == 0 ? L"Не назначен вариант расчета" : L"Не назначен вариант удаления", MB_OK);
    return;
  }
  // A typed beginning of a listed variant is that variant.
  const int found = m_Variants.FindString(-1, m_sVariant);
  // Matched by text and not by list index, since a sorting combo box may order the names
  // differently from m_variants. Null means a new variant.
  const CalcVariantInfo* existing = nullptr;
  const CString shown = ComboText(m_Variants, found);
  for (const CalcVariantInfo& v : m_variants)
    if (found >= 0 && v.name == shown) existing = &v;
  // A deletion needs a variant that has texts, and no target layer.
  if (m_nMode == 1) {
    if (!existing) {
      AfxMessageBox(L"Для выбранного варианта не сформированы результаты расчета", MB_OK);
      return;
    }
    EndDialog(IDOK);
    return;
  }
  m_sLayerGroup = ComboText(m_LayerGroups, m_LayerGroups.GetCurSel());
  const bool keep = m_sLayerGroup == kKeep;
  if (!keep) {
    m_sTargetLayer = GetInsertionServices().GetElemGroupLayerName(m_sLayerGroup, L"Справочные записи");
  } else if (!existing) {
    if (AfxMessageBox(L"Не выбрана группа слоёв для нового варианта. Вариант расчёта будет помещён в текущий слой. "
                      L"Продолжить?",
                      MB_YESNO) != IDYES)
      return;
    // A new variant has no layer to keep, so the current one serves once the user agrees.
    m_sTargetLayer = GetCurLayerName();
  } else if (existing->layerCount == 1) {
    m_sTargetLayer = existing->layer;
  } else {
    if (AfxMessageBox(L"Выбраный вариант размещен в нескольких слоях. Вариант расчёта будет помещён в один из "
                      L"слоёв. Продолжить?",
                      MB_YESNO) != IDYES)
      return;
    // This is the layer of the variant's first text: with texts on A, B and A, layerCount is 2 and
    // A is taken.
    m_sTargetLayer = existing->layer;
  }
  EndDialog(IDOK);
}
