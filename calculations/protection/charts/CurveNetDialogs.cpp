#include "calculations/protection/charts/CurveNetDialogs.h"

#include "calculations/protection/charts/CurveNetCurvePropDialog.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/UnsetValue.h"
#include "elements/commut/CommutCommands.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/NumberDomain.h"
#include "platform/mfc/MessageBox.h"
#include "shell/NumberTexts.h"

namespace {

enum {
  kXLog = 496, kYLog = 498, kDigitCurrents = 396, kDigitMultiples = 397, kIMin = 500, kIMax = 501, kTMin = 502,
  kTMax = 2019, kXScale = 504, kYScale = 505, kTextHeight = 550, kBase = 898, kShowNames = 588,
  kCharWidth = 1865, kName = 1240, kCurveWidth = 1864, kDevices = 2021, kCurrents = 431, kDeleteDevice = 2022,
  kAddDevice = 2025, kAddCurrent = 2023, kEditCurrent = 1655, kDeleteCurrent = 2024, kHelp = 1653,
  kEditDevice = 1654, kCurveParams = 659
};

bool Live(NcDbObjectId id) { return id.isValid() && !id.isErased(); }

// Values at or above this are not set.

}  // namespace

void CCurveNetCurProp::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, 1655, Name);
  DDX_Text(pDX, 1864, Designation);
  // A current of 0 or below has no place on the chart's axis.
  DDX_Number(pDX, 2018, Value, KvDomain::Positive);
}

BEGIN_MESSAGE_MAP(CCommutCurveNetPropDialog, CDialog)
  ON_BN_CLICKED(kDigitCurrents, &CCommutCurveNetPropDialog::OnDigitisation)
  ON_BN_CLICKED(kDigitMultiples, &CCommutCurveNetPropDialog::OnDigitisation)
  ON_BN_CLICKED(kAddDevice, &CCommutCurveNetPropDialog::OnAddDevice)
  ON_BN_CLICKED(kDeleteDevice, &CCommutCurveNetPropDialog::OnDeleteDevice)
  ON_BN_CLICKED(kEditDevice, &CCommutCurveNetPropDialog::OnEditDevice)
  ON_BN_CLICKED(kCurveParams, &CCommutCurveNetPropDialog::OnCurveParams)
  ON_BN_CLICKED(kAddCurrent, &CCommutCurveNetPropDialog::OnAddCurrent)
  ON_BN_CLICKED(kEditCurrent, &CCommutCurveNetPropDialog::OnEditCurrent)
  ON_BN_CLICKED(kDeleteCurrent, &CCommutCurveNetPropDialog::OnDeleteCurrent)
  ON_BN_CLICKED(kHelp, &CCommutCurveNetPropDialog::OnHelp)
END_MESSAGE_MAP()

void CCommutCurveNetPropDialog::FromGraph(const ZT_SelectivityGraph& g) {
  XScaleKind = g.XScaleKind, YScaleKind = g.YScaleKind, XDigitisation = g.XDigitisation;
  IMin = g.IMin, IMax = g.IMax, TMin = g.TMin, TMax = g.TMax, XScale = g.XScale, YScale = g.YScale;
  TextHeight = g.TextHeight, WidthFactor = g.TextWidthFactor, BaseCurrent = g.BaseCurrent;
  CharNames = g.CharNames, CharDesignations = g.CharDesignations, CharCurrents = g.CharCurrents;
  CharOffsets = g.CharOffsets, ShowCharNames = g.ShowCharNames, CharLineWidth = g.CharLineWidth;
  Curves.assign(g.CurveRecs.begin(), g.CurveRecs.end());
}

void CCommutCurveNetPropDialog::ToGraph(ZT_SelectivityGraph& g) const {
  g.XScaleKind = static_cast<std::int16_t>(XScaleKind), g.YScaleKind = static_cast<std::int16_t>(YScaleKind);
  g.XDigitisation = static_cast<std::int16_t>(XDigitisation);
  g.IMin = IMin, g.IMax = IMax, g.TMin = TMin, g.TMax = TMax, g.XScale = XScale, g.YScale = YScale;
  g.TextHeight = TextHeight, g.TextWidthFactor = WidthFactor, g.BaseCurrent = BaseCurrent;
  g.CharNames = CharNames, g.CharDesignations = CharDesignations, g.CharCurrents = CharCurrents;
  g.CharOffsets = CharOffsets, g.ShowCharNames = static_cast<std::int16_t>(ShowCharNames);
  g.CharLineWidth = CharLineWidth;
}

void CCommutCurveNetPropDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kDevices, m_Devices);
  DDX_Control(pDX, kCurrents, m_Currents);
  DDX_Radio(pDX, kXLog, XScaleKind);
  DDX_Radio(pDX, kYLog, YScaleKind);
  DDX_Radio(pDX, kDigitCurrents, XDigitisation);
  // The current axis may start at 0 only when it is linear (checked at OK); times and scales are above 0.
  DDX_Number(pDX, kIMin, IMin, KvDomain::NonNegative);
  DDX_Number(pDX, kIMax, IMax, KvDomain::Positive);
  DDX_Number(pDX, kTMin, TMin, KvDomain::Positive);
  DDX_Number(pDX, kTMax, TMax, KvDomain::Positive);
  DDX_Number(pDX, kXScale, XScale, KvDomain::Positive);
  DDX_Number(pDX, kYScale, YScale, KvDomain::Positive);
  // Labels of a negative height would not be seen.
  DDX_Number(pDX, kTextHeight, TextHeight, KvNumberDomain{0.0, 1000.0});
  // A base current of 0 is not given (refused at OK when the currents are digitised in multiples of it).
  DDX_Number(pDX, kBase, BaseCurrent, KvDomain::NonNegative);
  DDX_Check(pDX, kShowNames, ShowCharNames);
  // A line width of 0 draws the thinnest line.
  DDX_Number(pDX, kCharWidth, CharLineWidth, KvDomain::NonNegative);
  DDX_Text(pDX, kName, Name);
  DDX_Number(pDX, kCurveWidth, CurveLineWidth, KvDomain::NonNegative);
}

BOOL CCommutCurveNetPropDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  AddRequest = false;
  RECT rc;
  for (CKVListCtrl* list : {&m_Devices, &m_Currents}) {
    list->SetExtendedStyle(list->GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    list->GetClientRect(&rc);
  }
  const int width = (rc.right - rc.left) / 3;
  m_Devices.InsertColumn(0, L"Обозн.", LVCFMT_CENTER, width);
  m_Devices.InsertColumn(1, L"Класс", LVCFMT_LEFT, width);
  m_Devices.InsertColumn(2, L"Марка", LVCFMT_LEFT, width);
  m_Currents.InsertColumn(0, L"Наименование", LVCFMT_CENTER, width);
  m_Currents.InsertColumn(1, L"Обозначение", LVCFMT_CENTER, width);
  m_Currents.InsertColumn(2, L"Значение", LVCFMT_LEFT, width);
  FillDevices();
  FillCurrents();
  if (CWnd* base = GetDlgItem(kBase)) base->EnableWindow(XDigitisation == 1);
  return TRUE;
}

void CCommutCurveNetPropDialog::FillDevices() {
  m_Devices.DeleteAllItems();
  for (const CommutCurveRec* r : Curves) {
    if (!Live(r->Device)) continue;
    CString designation, cls, mark;
    GetElemString(r->Device, L"KVE_DRAW", 2, designation);
    GetElemString(r->Device, L"KVE_WHAT", 6, cls);
    GetElemString(r->Device, L"KVE_WHAT", 303, mark);
    const int item = m_Devices.InsertItem(m_Devices.GetItemCount(), designation);
    m_Devices.SetItemText(item, 1, cls);
    m_Devices.SetItemText(item, 2, mark);
  }
}

void CCommutCurveNetPropDialog::FillCurrents() {
  m_Currents.DeleteAllItems();
  for (std::size_t i = 0; i < CharCurrents.size(); ++i) {
    const int item = m_Currents.InsertItem(static_cast<int>(i), CharNames[i].c_str());
    m_Currents.SetItemText(item, 1, CharDesignations[i].c_str());
    m_Currents.SetItemText(item, 2, FormatDouble(CharCurrents[i], 2));
  }
}

int CCommutCurveNetPropDialog::SelectedRow(CKVListCtrl& list) const {
  POSITION pos = list.GetFirstSelectedItemPosition();
  return pos ? list.GetNextSelectedItem(pos) : -1;
}

const wchar_t* CCommutCurveNetPropDialog::AxesProblem() const {
  // Besides the values that must be set, a logarithmic current axis cannot start at zero or below, and
  // every range runs upwards.
  for (double v : {IMax, TMin, TMax, XScale, YScale})
    if (!(v > 0)) return L"Не назначены параметры отображения";
  if (XScaleKind != 1 && !(IMin > 0)) return L"На логарифмической шкале токов Imin должен быть больше 0";
  if (!(IMin < IMax)) return L"Imin должен быть меньше Imax";
  if (!(TMin < TMax)) return L"Tmin должен быть меньше Tmax";
  return nullptr;
}

void CCommutCurveNetPropDialog::OnOK() {
  // Axes refused together keep the values they had: the chart is never left with half a range.
  const double axes[] = {IMin, IMax, TMin, TMax, XScale, YScale};
  if (!UpdateData(TRUE)) return;
  if (const wchar_t* problem = CheckAxes ? AxesProblem() : nullptr) {
    IMin = axes[0], IMax = axes[1], TMin = axes[2], TMax = axes[3], XScale = axes[4], YScale = axes[5];
    AfxMessageBox(problem);
    return;
  }
  if (XDigitisation == 1 && BaseCurrent == 0.0) {
    AfxMessageBox(L"В окне \"Базовый ток\" недопустимое значение");
    return;
  }
  EndDialog(IDOK);
}

void CCommutCurveNetPropDialog::OnDigitisation() {
  const bool multiples = IsDlgButtonChecked(kDigitMultiples) != 0;
  CWnd* base = GetDlgItem(kBase);
  if (!base) return;
  base->EnableWindow(multiples);
  CString shown;
  base->GetWindowText(shown);
  if (!multiples || shown != L"0") return;
  // The suggestion: the smallest overload current of the devices in the list (I1r where it is set).
  double smallest = 0;
  for (const CommutCurveRec* r : Curves) {
    if (!Live(r->Device)) continue;
    double i1 = kUnsetValue, i1r = kUnsetValue;
    GetElemReal(r->Device, L"KVE_COMMUTREC_LTD", 40, i1);
    GetElemReal(r->Device, L"KVE_COMMUTREC_LTD", 45, i1r);
    const double current = IsSet(i1r) ? i1r : i1;
    if (IsSet(current) && current > 0 && (smallest == 0 || current < smallest)) smallest = current;
  }
  base->SetWindowText(smallest > 0 ? FormatDouble(smallest, 2) : CString(L"0"));
}

void CCommutCurveNetPropDialog::OnAddDevice() {
  if (!UpdateData(TRUE)) return;
  AddRequest = true;
  EndDialog(IDOK);
}

// Rows show live devices only: a row is the n-th live record.
std::vector<CommutCurveRec*>::iterator CCommutCurveNetPropDialog::RecordOfRow(int row) {
  for (auto it = Curves.begin(); it != Curves.end(); ++it)
    if (Live((*it)->Device) && row-- == 0) return it;
  return Curves.end();
}

void CCommutCurveNetPropDialog::OnDeleteDevice() {
  const auto it = RecordOfRow(SelectedRow(m_Devices));
  if (it == Curves.end()) {
    AfxMessageBox(L"Не выбран коммутатор");
    return;
  }
  Curves.erase(it);
  FillDevices();
}

void CCommutCurveNetPropDialog::OnEditDevice() {
  const auto it = RecordOfRow(SelectedRow(m_Devices));
  if (it == Curves.end()) {
    AfxMessageBox(L"Не выбран коммутатор");
    return;
  }
  const NcDbObjectId device = (*it)->Device;
  // The device's own dialog; it recomputes the charts of the drawing, which the edit keeps closed meanwhile.
  RedactCommut({device}, {device});
  FillDevices();
}

void CCommutCurveNetPropDialog::OnCurveParams() {
  std::vector<CommutCurveRec*> chosen;
  POSITION pos = m_Devices.GetFirstSelectedItemPosition();
  while (pos) {
    const auto it = RecordOfRow(m_Devices.GetNextSelectedItem(pos));
    if (it != Curves.end()) chosen.push_back(*it);
  }
  if (chosen.empty()) {
    AfxMessageBox(L"Не выбраны коммутаторы");
    return;
  }
  CCurveNetCurvePropDialog params(*chosen.front(), this);
  if (params.DoModal() != IDOK) return;
  params.ApplyTo(chosen);
}

void CCommutCurveNetPropDialog::OnAddCurrent() {
  CCurveNetCurProp prop(this);
  if (prop.DoModal() != IDOK) return;
  CharNames.emplace_back(prop.Name.GetString());
  CharDesignations.emplace_back(prop.Designation.GetString());
  CharCurrents.push_back(prop.Value);
  CharOffsets.push_back(0.0);
  FillCurrents();
}

void CCommutCurveNetPropDialog::OnEditCurrent() {
  const int row = SelectedRow(m_Currents);
  if (row < 0) {
    AfxMessageBox(L"Не выбран ток");
    return;
  }
  CCurveNetCurProp prop(this);
  prop.Name = CharNames[row].c_str();
  prop.Designation = CharDesignations[row].c_str();
  prop.Value = CharCurrents[row];
  if (prop.DoModal() != IDOK) return;
  CharNames[row] = prop.Name.GetString();
  CharDesignations[row] = prop.Designation.GetString();
  CharCurrents[row] = prop.Value;
  FillCurrents();
}

void CCommutCurveNetPropDialog::OnDeleteCurrent() {
  const int row = SelectedRow(m_Currents);
  if (row < 0) {
    AfxMessageBox(L"Не выбран ток");
    return;
  }
  CharNames.erase(CharNames.begin() + row);
  CharDesignations.erase(CharDesignations.begin() + row);
  CharCurrents.erase(CharCurrents.begin() + row);
  CharOffsets.erase(CharOffsets.begin() + row);
  FillCurrents();
}

void CCommutCurveNetPropDialog::OnHelp() {
  AfxMessageBox(L"При оцифровке в кратностях ось Х считается оцифрованой в относительных (к базовому току) "
                L"единицах. В этом случае при построении время-токовых зон будут использованы относительные "
                L"значения токов.");
}
