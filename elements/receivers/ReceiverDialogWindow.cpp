// The window of the receiver dialog (template 20000): its controls exchanged with the receiver data, the four
// powers kept consistent while the user types, the power unit, the lists of the class, the small handlers
// and the checks of confirmation with the writing of the edited elements.
#include <cmath>

#include "catalogue/ElemClassSet.h"
#include "catalogue/ElemSelectDialog.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/RecordValues.h"
#include "elements/insertion/InsertionServices.h"
#include "elements/insertion/PlaceElemBlocks.h"
#include "elements/receivers/InsertReceiverDialog.h"
#include "elements/receivers/ReceiverDialogFields.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/MessageBox.h"
#include "platform/mfc/MessageMap.h"
#include "platform/mfc/NumberDomain.h"
#include "platform/nrx/NcEdOutput.h"
#include "scheme/SchemeEditServices.h"
#include "shell/DialogNumbers.h"
#include "shell/FieldValidation.h"
#include "shell/NumberTexts.h"

namespace {

constexpr int kPowerEdits[4] = {1052, 1050, 1053, 1051};  // S, P, Q, cos φ
constexpr int kGivenBoxes[4] = {1863, 1864, 1865, 1866};
constexpr int kHelpIds[5] = {596, 597, 667, 1654, 2022};
const wchar_t* const kHelpTexts[5] = {
    L"Коэффициент спроса на установленную мощность вводится, как правило, для ЭП, состоящих из нескольких нагрузок, "
    L"например, сооружение, квартира, вентиляционная система в целом, некоторые бытовые электроплиты и т.д. Отдельные "
    L"нагрузки в таких ЭП, как правило, не могут работать одновременно. Таким образом коэффициент спроса определяет "
    L"расчётную мощность данного ЭП и, соответственно, нагрузку на питающую линию. В дальнейших расчётах этот ЭП будет "
    L"учитываться именно расчётной мощностью\nКоэффициент спроса на установленную мощность не следует путать с "
    L"групповым коэффициентом спроса, который определяет расчётную мощность группы, в которую входит данный ЭП, на "
    L"узле, питающем данный ЭП.Поэтому, во избежание двойного учёта коэффициента спроса, коэффициент на установленную "
    L"мощность не должен соответствовать групповому коэффициенту. Коэффициент спроса на установленную мощность "
    L"(отличный от 1) нельзя задавать для ЭП, эквивалентных нескольким розеткам, квартирам, коттеджам и пр. При "
    L"необходимости расчёта линий, питающих группы указанных ЭП и правильном вычислении расчётных мощностей на питающих "
    L"узлахнеобходимо устанавливать коэффициент спроса на установленную мощность 1 и вводить для этих линий фиктивные "
    L"узлы",
    L"Групповой коэффициент спроса, как правило, задаётся в таблице \"Коэффициенты спроса\". Поле \"Коэффициент "
    L"спроса\" при этом должно оставаться пустым. Однако оперативно можно изменить табличные значения, введя в данное "
    L"поле некое числовое значение. В этом случае расчётная мощность данной группы будет определяться коэффициентом "
    L"спроса, введённым в данное поле без учётка количества нагрузок в группе \nТакже можно ввести группу с именем, "
    L"отлчным от табличного, и определить коэффициент спроса на эту группу. Расчётная мощность группы при этом будет "
    L"определяться введённым в данное поле коэффициента спроса.",
    L"При включённой кнопке расчёт нагрузок для группы, куда входит данная нагрузка, будет выполняться с учётом "
    L"заданных группы, подгруппы и профиля сооружения независимо от группы, подгруппы и профиля сооружения, в состав "
    L"которых входит данная нагрузка(питающий узел) \nПри выключенной кнопке расчёт нагрузок для группы, куда входит "
    L"данная нагрузка, будет выполняться в зависимости от группы,подгруппы и профиля сооружения, в состав которых "
    L"входит данная нагрузка(питающий узел)",
    L"Включение признака обеспечивает попадание в спецификацию. В противном случае нет.",
    L"Включение признака обеспечивает:\n1) расчёт сети по установленной для ЭП мощности\n2) выключение поиска "
    L"графически подключённой ЛЭП, питающей данный ЭП. Т.о. этот ЭП не появится в списке \"Неподключённые нагрузки\" в "
    L"диалогах и проектных документах.\n3) непопадание в спецификацию.\n\nВыключение признака обеспечивает:\n1) расчёт "
    L"сети по установленной для ЭП мощности.\n2) включение поиска графически подключённой ЛЭП, питающей данный ЭП.\n3) "
    L"попадание в спецификацию при включении признака\"Пректируемый ЭП\".",
};

// The load kinds by their token in a class's [AllowLC].
constexpr struct {
  const wchar_t* token;
  const wchar_t* kind;
} kLoadKinds[] = {{L"RL", L"Активный и индуктивный"},
                  {L"RC", L"Активный и ёмкостной"},
                  {L"R", L"Активный"},
                  {L"L", L"Индуктивный"},
                  {L"C", L"Ёмкостной"}};

bool IsPhotometric(const CString& code) { return code == L"КИ.СВЕТИЛЬНИК.LDT" || code == L"КИ.СВЕТИЛЬНИК.IES"; }

CString Fixed10(double v) {
  CString s;
  s.Format(L"%.10f", v);
  return s;
}
CString Fixed1(double v) {
  CString s;
  s.Format(L"%.1f", v);
  return s;
}

void SetField(CWnd* dlg, int id, const CString& text) {
  if (CWnd* w = dlg->GetDlgItem(id)) w->SetWindowText(text);
}
// The field's number; 0 when it holds none.
double FieldNumber(const CWnd* dlg, int id) { return WholeNumberText(ItemText(dlg, id)).value_or(0.0); }
// A text being typed that is not (yet) a number, "0,9" for one: the other powers wait for a number.
bool TypedNoNumber(const CWnd* dlg, int id) {
  const CString text = ItemText(dlg, id);
  return !text.IsEmpty() && !WholeNumberText(text);
}
bool HasFocus(const CWnd* dlg, int id) {
  const CWnd* w = dlg->GetDlgItem(id);
  return w && CWnd::GetFocus() == w;
}

}  // namespace

BEGIN_MESSAGE_MAP(CInsertReceiverDialog, CSchemeElemInsertDialog)
  ON_CBN_SELCHANGE(IDC_ELEM_KIND, &CInsertReceiverDialog::OnKind)
  ON_CBN_SELCHANGE(IDC_ELEM_BASE, &CInsertReceiverDialog::OnBase)
  ON_CBN_SELCHANGE(IDC_ELEM_CLASS, &CInsertReceiverDialog::OnClass)
  ON_CBN_SELCHANGE(IDC_ELEM_TABLE, &CInsertReceiverDialog::OnSelchangeBaseAccess)
  ON_EN_CHANGE(1052, &CInsertReceiverDialog::OnChangeS)
  ON_EN_CHANGE(1050, &CInsertReceiverDialog::OnChangeP)
  ON_EN_CHANGE(1053, &CInsertReceiverDialog::OnChangeQ)
  ON_EN_CHANGE(1051, &CInsertReceiverDialog::OnChangeCos)
  ON_EN_CHANGE(1094, &CInsertReceiverDialog::OnKsInstalledChange)
  ON_CONTROL_RANGE(BN_CLICKED, 1863, 1866, &CInsertReceiverDialog::OnGiven)
  ON_BN_CLICKED(1808, &CInsertReceiverDialog::OnUnitW)
  ON_BN_CLICKED(1809, &CInsertReceiverDialog::OnUnitKW)
  ON_CBN_SELCHANGE(1691, &CInsertReceiverDialog::OnLoadKind)
  ON_CBN_SELCHANGE(1025, &CInsertReceiverDialog::OnCategory)
  ON_CONTROL_RANGE(BN_CLICKED, 1026, 1027, &CInsertReceiverDialog::OnPowerAccounting)
  ON_CONTROL_RANGE(BN_CLICKED, 1359, 1359, &CInsertReceiverDialog::OnPowerAccounting)
  ON_CONTROL_RANGE(BN_CLICKED, 1844, 1844, &CInsertReceiverDialog::OnUseEfficiency)
  ON_CONTROL_RANGE(BN_CLICKED, 1846, 1846, &CInsertReceiverDialog::OnUseEfficiency)
  ON_BN_CLICKED(1851, &CInsertReceiverDialog::OnResetGroup)
  ON_BN_CLICKED(1852, &CInsertReceiverDialog::OnResetBuilding)
  ON_CONTROL_RANGE(BN_CLICKED, 596, 596, &CInsertReceiverDialog::OnHelp)
  ON_CONTROL_RANGE(BN_CLICKED, 597, 597, &CInsertReceiverDialog::OnHelp)
  ON_CONTROL_RANGE(BN_CLICKED, 667, 667, &CInsertReceiverDialog::OnHelp)
  ON_CONTROL_RANGE(BN_CLICKED, 1654, 1654, &CInsertReceiverDialog::OnHelp)
  ON_CONTROL_RANGE(BN_CLICKED, 2022, 2022, &CInsertReceiverDialog::OnHelp)
  ON_BN_CLICKED(737, &CInsertReceiverDialog::OnCalcGroupLoad)
  ON_BN_CLICKED(IDC_ELEM_DESIGNED, &CInsertReceiverDialog::OnDesigned)
  ON_CBN_SELCHANGE(IDC_SCHEME_COMPOSITION, &CInsertReceiverDialog::OnComposition40641)
  ON_BN_CLICKED(IDC_SCHEME_NETWORK, &CInsertReceiverDialog::OnNetwork40685)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_SCHEME_PEN2, IDC_SCHEME_PEN2 + 2, &CInsertReceiverDialog::OnPoles)
  ON_BN_CLICKED(IDC_INSERT_SAVE_AS_DEFAULT, &CInsertReceiverDialog::OnSaveAsDefault)
  ON_BN_CLICKED(IDC_ELEM_GROUP_EDIT, &CInsertReceiverDialog::OnGroupEdit)
  ON_BN_CLICKED(IDC_ELEM_BASE_BUTTON, &CInsertReceiverDialog::OnCatalogChoice)
  ON_BN_CLICKED(522, &CInsertReceiverDialog::OnSelectCalcGroup)
  ON_BN_CLICKED(1853, &CInsertReceiverDialog::OnCheckCalcGroup)
  ON_BN_CLICKED(1312, &CInsertReceiverDialog::OnSharingGroups)
  ON_BN_CLICKED(634, &CInsertReceiverDialog::OnLuminaireProperties)
  ON_BN_CLICKED(639, &CInsertReceiverDialog::OnLayoutGeometry)
  ON_BN_CLICKED(1653, &CInsertReceiverDialog::OnMotorParameters)
  ON_BN_CLICKED(384, &CInsertReceiverDialog::OnMarkingComposition)
  ON_BN_CLICKED(1801, &CInsertReceiverDialog::OnLuminaireObjectProperties)
END_MESSAGE_MAP()

void CInsertReceiverDialog::DoDataExchange(CDataExchange* pDX) {
  CSchemeElemInsertDialog::DoDataExchange(pDX);
  if (GetDlgItem(1808)) DDX_Radio(pDX, 1808, m_nPowerUnit);
  if (GetDlgItem(1846)) DDX_Radio(pDX, 1846, m_nUseEfficiency);
  if (GetDlgItem(1848)) DDX_Radio(pDX, 1848, m_nDutyAccounting);
  int* given[4] = {&m_bSGiven, &m_bPGiven, &m_bQGiven, &m_bCosGiven};
  for (int i = 0; i < 4; ++i)
    if (GetDlgItem(kGivenBoxes[i])) DDX_Check(pDX, kGivenBoxes[i], *given[i]);
  if (GetDlgItem(1026)) DDX_Radio(pDX, 1026, m_nPowerAccounting);
  const struct {
    int id;
    int* value;
  } boxes[] = {{665, &m_nKsApplies}, {731, &m_nStartMode}, {921, &m_nGeneratorMode}, {737, &m_nCalcGroupLoad}};
  for (const auto& b : boxes)
    if (GetDlgItem(b.id)) DDX_Check(pDX, b.id, *b.value);
}

void CInsertReceiverDialog::ShowUnitLabels() {
  const bool w = m_nPowerUnit == 0;
  SetField(this, 859, w ? L"Sном, ВА" : L"Sном, кВА");
  SetField(this, 860, w ? L"Pном, Вт" : L"Pном, кВт");
  SetField(this, 861, w ? L"Qном, вар" : L"Qном, квар");
}

void CInsertReceiverDialog::EnablePowerFields() {
  const int given[4] = {m_bSGiven, m_bPGiven, m_bQGiven, m_bCosGiven};
  for (int i = 0; i < 4; ++i)
    if (CWnd* w = GetDlgItem(kPowerEdits[i])) w->EnableWindow(given[i] != 0);
}

ReceiverPowers CInsertReceiverDialog::ReadPowers() const {
  ReceiverPowers v;
  v.s = FieldNumber(this, 1052);
  v.p = FieldNumber(this, 1050);
  v.q = FieldNumber(this, 1053);
  v.cos = FieldNumber(this, 1051);
  return v;
}

void CInsertReceiverDialog::ShowPowers(const ReceiverPowers& v, bool s, bool p, bool q, bool cos, bool cosAsF) {
  if (s) SetField(this, 1052, Fixed10(v.s));
  if (p) SetField(this, 1050, Fixed10(v.p));
  if (q) SetField(this, 1053, Fixed10(v.q));
  if (cos) {
    CString text;
    text.Format(cosAsF ? L"%f" : L"%.10f", v.cos);
    SetField(this, 1051, text);
  }
  Snom = v.s;
  Pnom = v.p;
  Qnom = v.q;
  CosFi = v.cos;
}

void CInsertReceiverDialog::ShowSupplyVoltage(const ElemSupply& supply) {
  const int phases = supply.PhaseCount();
  double u = 0.0;
  if (phases >= 2) u = supply.UnomPhase;
  else if (phases == 1) {
    const int m = supply.NetMode;
    if (m == 0 || m == 12 || m == 13 || m == 22 || m == 23) u = supply.Unom1;
  }
  CString text = FormatDouble(u, 2);
  TrimZeros(text);
  SetField(this, 811, text);
}

BOOL CInsertReceiverDialog::OnInitDialog() {
  m_sPurpose = L"Схемный элемент";
  m_sGroup = kReceiverGroup;
  CSchemeElemInsertDialog::OnInitDialog();
  if (CWnd* w = GetDlgItem(1853)) w->ShowWindow(SW_HIDE);
  if (m_nPowerUnit == 0) Snom *= 1000.0;
  ShowUnitLabels();
  FillCalcCategoryList();
  OpenLumCatalogSet();
  CheckDlgButton(595, m_bMotor ? BST_CHECKED : BST_UNCHECKED);
  ShowSupplyVoltage(CurrentSupply());
  SetField(this, 1035, FormatDouble(m_dKi, 3));
  if (m_dKsInstalled != kCatalogUnset) SetField(this, 1094, FormatDouble(m_dKsInstalled, 3));
  SetField(this, 1095, FormatDouble(m_dKsGroup, 3));
  if (m_dKsDistrib != kCatalogUnset) SetField(this, 1093, FormatDouble(m_dKsDistrib, 3));
  if (m_dKsInput != kCatalogUnset) SetField(this, 1096, FormatDouble(m_dKsInput, 3));
  if (m_dKsSubstation != kCatalogUnset) SetField(this, 1097, FormatDouble(m_dKsSubstation, 3));
  ReceiverPowers v;
  v.s = Snom;
  v.cos = CosFi;
  v.p = Snom * CosFi;
  v.q = Snom * std::sin(std::acos(std::fmax(-1.0, std::fmin(1.0, CosFi))));
  ShowPowers(v, true, true, true, true);
  CheckDlgButton(1049, m_nReserve ? BST_CHECKED : BST_UNCHECKED);
  const struct {
    int id;
    double value;
  } tenths[] = {{1693, m_dEfficiency},     {1694, m_dDeviationNormal}, {1695, m_dDeviationEmergency},
                {1696, m_dDeviationStart}, {1692, m_dStartMultiple},   {1742, m_dStartTime}};
  for (const auto& t : tenths) SetField(this, t.id, Fixed1(t.value));
  FillLoadKindList();
  SetField(this, 528, m_sKnotGroup);
  SetField(this, 529, m_sKnotSubgroup);
  SetField(this, 530, m_sKnotProfile);
  SetField(this, 531, m_sKnotRoom);
  SetField(this, 524, m_sCalcGroup);
  SetField(this, 525, m_sCalcSubgroup);
  EnablePowerFields();
  ShowNominalCurrent();
  if (CWnd* w = GetDlgItem(634)) w->EnableWindow(m_sKind == L"Устройство осветительное");
  if (CWnd* w = GetDlgItem(639)) w->EnableWindow(!m_PlaceContour.isNull());
  return TRUE;
}

void CInsertReceiverDialog::FillCalcCategoryList() {
  CComboBox* combo = static_cast<CComboBox*>(GetDlgItem(1025));
  if (!combo) return;
  combo->ResetContent();
  combo->AddString(kAnyType);
  if (IsPhotometric(m_sInterfaceCode)) {
    combo->AddString(L"Электроосвещение");
  } else if (const bool wasOpen = m_db.IsOpen(); wasOpen || OpenElemDatabase()) {
    CElemClassSet row(L"Ф3", &m_db);
    if (row.OpenSQL(KVQuery{L"SELECT *  FROM \"Классы\" WHERE ClassName=?", {ClassName}}) == 1) {
      CString list = row.m_CalcCategory;
      for (int start = 0; start >= 0;) {
        CString piece = list.Tokenize(L",", start);
        if (start < 0) break;
        piece.Trim();
        if (!piece.IsEmpty()) combo->AddString(piece);
      }
      row.Close();
    }
    if (!wasOpen) CloseElemDatabase();
  }
  SelectComboItemByText(combo, m_sCalcCategory);
}

void CInsertReceiverDialog::FillLoadKindList() {
  CComboBox* combo = static_cast<CComboBox*>(GetDlgItem(1691));
  if (!combo) return;
  combo->ResetContent();
  if (IsPhotometric(m_sInterfaceCode)) {
    combo->AddString(L"Активный и индуктивный");
  } else if (const bool wasOpen = m_db.IsOpen(); wasOpen || OpenElemDatabase()) {
    CElemClassSet row(L"Ф3", &m_db);
    if (row.OpenSQL(KVQuery{L"SELECT *  FROM \"Классы\" WHERE ClassName=?", {ClassName}}) == 1) {
      CString list = row.m_AllowLC;
      for (int start = 0; start >= 0;) {
        CString token = list.Tokenize(L",", start);
        if (start < 0) break;
        token.Trim();
        for (const auto& k : kLoadKinds)
          if (token == k.token) combo->AddString(k.kind);
      }
      row.Close();
    }
    if (!wasOpen) CloseElemDatabase();
  }
  SelectComboItemByText(combo, m_sLoadKind);
}

void CInsertReceiverDialog::OnKind() {
  OnSelchangeKind();
  if (CWnd* w = GetDlgItem(634)) w->EnableWindow(m_sKind == L"Устройство осветительное");
  FillCalcCategoryList();
  FillLoadKindList();
  OpenLumCatalogSet();
}

void CInsertReceiverDialog::OnBase() {
  OnSelchangeBase();
  OpenLumCatalogSet();
}

void CInsertReceiverDialog::OnClass() {
  OnSelchangeClass();
  FillCalcCategoryList();
  FillLoadKindList();
  OpenLumCatalogSet();
}

void CInsertReceiverDialog::OnGiven(UINT nID) {
  const int i = static_cast<int>(nID) - kGivenBoxes[0];
  int* given[4] = {&m_bSGiven, &m_bPGiven, &m_bQGiven, &m_bCosGiven};
  if (IsItemChecked(this, nID)) {
    int others = 0;
    for (int j = 0; j < 4; ++j)
      if (j != i && *given[j]) ++others;
    if (others >= 2) CheckDlgButton(nID, BST_UNCHECKED);
  }
  *given[i] = IsItemChecked(this, nID) ? 1 : 0;
  EnablePowerFields();
}

void CInsertReceiverDialog::OnChangeS() {
  if (!HasFocus(this, 1052) || TypedNoNumber(this, 1052)) return;
  ReceiverPowers v = ReadPowers();
  const int given[4] = {m_bSGiven, m_bPGiven, m_bQGiven, m_bCosGiven};
  if (!FollowPowers(PowerField::S, given, v)) return;
  ShowPowers(v, false, true, true, true);
  ShowNominalCurrent();
}

void CInsertReceiverDialog::OnChangeP() {
  if (!HasFocus(this, 1050) || TypedNoNumber(this, 1050)) return;
  ReceiverPowers v = ReadPowers();
  const int given[4] = {m_bSGiven, m_bPGiven, m_bQGiven, m_bCosGiven};
  if (!FollowPowers(PowerField::P, given, v)) return;
  ShowPowers(v, true, false, true, true, true);
  // The current follows P as it follows the other three.
  ShowNominalCurrent();
}

void CInsertReceiverDialog::OnChangeQ() {
  if (!HasFocus(this, 1053) || TypedNoNumber(this, 1053)) return;
  ReceiverPowers v = ReadPowers();
  const int given[4] = {m_bSGiven, m_bPGiven, m_bQGiven, m_bCosGiven};
  if (!FollowPowers(PowerField::Q, given, v)) return;
  ShowPowers(v, true, true, false, true);
  ShowNominalCurrent();
}

void CInsertReceiverDialog::OnChangeCos() {
  if (HasFocus(this, 1051) && !TypedNoNumber(this, 1051)) RecalcByCos();
}

void CInsertReceiverDialog::RecalcByCos() {
  ReceiverPowers v = ReadPowers();
  if (v.cos > 1.0) {
    AfxMessageBox(L"Неверное значене Cos", MB_OK);
    SetField(this, 1051, L"1");
    return;
  }
  // A negative cos is no power factor: the powers stay until the confirmation refuses it.
  if (v.cos < 0.0) return;
  const int given[4] = {m_bSGiven, m_bPGiven, m_bQGiven, m_bCosGiven};
  if (!FollowPowers(PowerField::Cos, given, v)) return;
  ShowPowers(v, true, true, true, false);
  ShowNominalCurrent();
}

void CInsertReceiverDialog::OnKsInstalledChange() {
  if (!HasFocus(this, 1094)) return;
  const CString text = ItemText(this, 1094);
  // The current follows a demand coefficient as it is typed, never a text outside 0 to 1.
  if (const auto ks = WholeNumberText(text); ks && KvDomain::Fraction.Holds(*ks)) m_dKsInstalled = *ks;
  ShowNominalCurrent();
}

void CInsertReceiverDialog::OnUnitW() {
  if (m_nPowerUnit == 0) return;
  m_nPowerUnit = 0;
  ShowUnitLabels();
  ReceiverPowers v = ReadPowers();
  v.s *= 1000.0, v.p *= 1000.0, v.q *= 1000.0;
  ShowPowers(v, true, true, true, false);
  ShowNominalCurrent();
}

void CInsertReceiverDialog::OnUnitKW() {
  if (m_nPowerUnit == 1) return;
  m_nPowerUnit = 1;
  ShowUnitLabels();
  ReceiverPowers v = ReadPowers();
  v.s /= 1000.0, v.p /= 1000.0, v.q /= 1000.0;
  ShowPowers(v, true, true, true, false);
  ShowNominalCurrent();
}

void CInsertReceiverDialog::OnLoadKind() {
  CComboBox* combo = static_cast<CComboBox*>(GetDlgItem(1691));
  const int sel = combo ? combo->GetCurSel() : CB_ERR;
  if (sel == CB_ERR) return;
  combo->GetLBText(sel, m_sLoadKind);
  const bool noActive = m_sLoadKind == L"Ёмкостной" || m_sLoadKind == L"Индуктивный";
  if (noActive) SetField(this, 1051, L"0");
  if (CWnd* w = GetDlgItem(1051)) w->EnableWindow(!noActive);
}

void CInsertReceiverDialog::OnCategory() {
  m_sCalcCategory.Empty();
  CComboBox* combo = static_cast<CComboBox*>(GetDlgItem(1025));
  if (!combo || combo->GetCount() == 0) return;
  const int sel = combo->GetCurSel();
  if (sel != CB_ERR) combo->GetLBText(sel, m_sCalcCategory);
  FillLoadKindList();
}

void CInsertReceiverDialog::OnPowerAccounting(UINT nID) { m_nPowerAccounting = nID == 1026 ? 0 : nID == 1027 ? 1 : 2; }

void CInsertReceiverDialog::OnUseEfficiency(UINT nID) {
  m_nUseEfficiency = nID == 1844 ? 1 : 0;
  RecalcByCos();
}

void CInsertReceiverDialog::OnResetGroup() {
  SetField(this, 524, kAnyType);
  SetField(this, 525, kAnyType);
}

void CInsertReceiverDialog::OnResetBuilding() {
  for (int id : {528, 529, 530, 531}) SetField(this, id, kAnyType);
}

void CInsertReceiverDialog::OnHelp(UINT nID) {
  for (int i = 0; i < 5; ++i)
    if (kHelpIds[i] == static_cast<int>(nID)) AfxMessageBox(kHelpTexts[i], MB_OK);
}

void CInsertReceiverDialog::OnCalcGroupLoad() {
  if (IsItemChecked(this, 737)) CheckDlgButton(IDC_ELEM_DESIGNED, BST_UNCHECKED);
}

void CInsertReceiverDialog::OnDesigned() {
  CElemInsertDialog::OnDesigned();
  if (IsItemChecked(this, IDC_ELEM_DESIGNED)) CheckDlgButton(737, BST_UNCHECKED);
}

void CInsertReceiverDialog::OnComposition40641() {
  OnComposition();
  OpenLumCatalogSet();
  ShowSupplyVoltage(CurrentSupply());
  RecalcByCos();
}

void CInsertReceiverDialog::OnPoles(UINT nID) {
  OnSecondGroup(nID);
  OpenLumCatalogSet();
}

void CInsertReceiverDialog::OnNetwork40685() {
  OnNetwork();
  ShowSupplyVoltage(CurrentSupply());
  RecalcByCos();
}

void CInsertReceiverDialog::OnGroupEdit() {
  if (m_ChangeStates.DoModal() == IDOK) m_ChangeStates.SyncLinkedFlags();
}

void CInsertReceiverDialog::OnSaveAsDefault() {
  m_bSaveAsDefault = 1;
  OnOK();
}

void CInsertReceiverDialog::OnCancel() { CSchemeElemInsertDialog::OnCancel(); }
