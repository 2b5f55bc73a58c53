#include "calculations/protection/charts/CurveNetCurvePropDialog.h"

#include "calculations/protection/tcc/TccCurve.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/NumberDomain.h"

namespace {

enum {
  kDesignation = 588, kMark = 1879, kLTD = 421, kUpperAttribute = 1655, kLowerAttribute = 1864, kAtStart = 1007,
  kOnePerCurve = 1010, kLineWidth = 2018, kColors = 2009, kMiddle = 1256
};
// The group switches beside the settings, in the order of CCurveNetCurvePropDialog::Group.
constexpr int kGroupIds[9] = {622, 623, 625, 626, 627, 628, 629, 630, 631};
enum { kGDesignation, kGMark, kGLTD, kGUpper, kGLower, kGAnchor, kGLabels, kGWidth, kGColor };

// The colours the list offers: by layer, then the seven basic colour indexes.
const struct {
  int index;
  const wchar_t* name;
} kColorChoices[] = {{256, L"По слою"}, {1, L"1 Красный"}, {2, L"2 Желтый"},     {3, L"3 Зеленый"},
                     {4, L"4 Голубой"}, {5, L"5 Синий"},   {6, L"6 Фиолетовый"}, {7, L"7 Белый"}};

}  // namespace

CCurveNetCurvePropDialog::CCurveNetCurvePropDialog(CommutCurveRec& pattern, CWnd* pParent)
    : CDialog(IDD_CURVE_NET_CURVE_PROP, pParent), m_pattern(pattern) {
  ShowDesignation = pattern.ShowDesignation, ShowMark = pattern.ShowMark, ShowLTDCurrent = pattern.ShowLTDCurrent;
  LeaderAtEnd = pattern.LeaderAtEnd, LabelCount = pattern.LabelCount, MiddleCurve = pattern.MiddleCurve;
  UpperAttribute = pattern.UpperAttribute, LowerAttribute = pattern.LowerAttribute;
  LineWidth = pattern.LineWidth, Color = pattern.Color;
}

void CCurveNetCurvePropDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kColors, m_Colors);
  DDX_Check(pDX, kDesignation, ShowDesignation);
  DDX_Check(pDX, kMark, ShowMark);
  DDX_Check(pDX, kLTD, ShowLTDCurrent);
  DDX_Text(pDX, kUpperAttribute, UpperAttribute);
  DDX_Text(pDX, kLowerAttribute, LowerAttribute);
  DDX_Radio(pDX, kAtStart, LeaderAtEnd);
  DDX_Radio(pDX, kOnePerCurve, LabelCount);
  DDX_Number(pDX, kLineWidth, LineWidth, KvDomain::NonNegative);
  DDX_Check(pDX, kMiddle, MiddleCurve);
  for (int i = 0; i < 9; ++i) DDX_Check(pDX, kGroupIds[i], Group[i]);
}

BOOL CCurveNetCurvePropDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  for (const auto& c : kColorChoices) {
    const int item = m_Colors.AddString(c.name);
    m_Colors.SetItemData(item, static_cast<DWORD_PTR>(c.index));
    if (c.index == Color) m_Colors.SetCurSel(item);
  }
  return TRUE;
}

void CCurveNetCurvePropDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  const int item = m_Colors.GetCurSel();
  if (item >= 0) Color = static_cast<int>(m_Colors.GetItemData(item));
  // The pattern record takes its own values whatever the group switches say; an attribute longer than its
  // field is cut to it.
  m_pattern.LineWidth = LineWidth;
  CopyToField(m_pattern.UpperAttribute, UpperAttribute.GetString());
  CopyToField(m_pattern.LowerAttribute, LowerAttribute.GetString());
  m_pattern.MiddleCurve = static_cast<std::int16_t>(MiddleCurve);
  m_pattern.Color = static_cast<std::int16_t>(Color);
  EndDialog(IDOK);
}

void CCurveNetCurvePropDialog::ApplyTo(const std::vector<CommutCurveRec*>& records) const {
  const bool all = records.size() == 1;
  const auto on = [&](int group) { return all || Group[group] != 0; };
  for (CommutCurveRec* r : records) {
    if (on(kGDesignation)) r->ShowDesignation = static_cast<std::int16_t>(ShowDesignation);
    if (on(kGMark)) r->ShowMark = static_cast<std::int16_t>(ShowMark);
    if (on(kGLTD)) r->ShowLTDCurrent = static_cast<std::int16_t>(ShowLTDCurrent);
    if (on(kGAnchor)) r->LeaderAtEnd = static_cast<std::int16_t>(LeaderAtEnd);
    if (on(kGLabels)) r->LabelCount = static_cast<std::int16_t>(LabelCount);
    if (on(kGColor)) r->Color = m_pattern.Color;
    if (on(kGWidth)) r->LineWidth = m_pattern.LineWidth;
    if (on(kGLower)) CopyToField(r->LowerAttribute, m_pattern.LowerAttribute);
    if (on(kGUpper)) CopyToField(r->UpperAttribute, m_pattern.UpperAttribute);
  }
}
