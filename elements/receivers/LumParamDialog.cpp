/*
 * Edits the drawing values of a luminaire directly in the structure m_pOwner points to, which the
 * caller must set before the dialog opens. The text style takes a separate path: it is kept in a
 * working string and picked through an installed function. Acceptance writes both parts to the
 * owner, or puts a saved copy back.
 */
#include "elements/receivers/LumParamDialog.h"

#include <cwchar>

#include "platform/mfc/Controls.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/NumberDomain.h"

bool (*g_pfnChooseTextStyle)(CWnd* parent, CString& style) = nullptr;

namespace {

// For entries 1 to 7 the index is the colour number, so the order must stay; "Зелёный" at index 3
// gives colour 3.
const wchar_t* const kColorNames[] = {L"По слою", L"Красный",  L"Жёлтый",     L"Зелёный",
                                      L"Голубой", L"Синий",    L"Фиолетовый", L"Чёрный"};

}  // namespace

int LumColorNumber(const CString& name) {
  for (int i = 1; i < 8; ++i)
    if (name == kColorNames[i]) return i;
  return 256;
}

BEGIN_MESSAGE_MAP(CLumParamDialog, CDialog)
  ON_BN_CLICKED(IDC_LUMP_CHOOSE_STYLE, &CLumParamDialog::OnTextStyle)
END_MESSAGE_MAP()

CLumParamDialog::CLumParamDialog(CWnd* pParent) : CDialog(IDD_LUM_PARAM, pParent) {}

void CLumParamDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  LumObjectDrawData& o = *m_pOwner;
  DDX_Number(pDX, IDC_LUMP_LENGTH, o.imageLength, KvDomain::NonNegative);
  DDX_Number(pDX, IDC_LUMP_WIDTH, o.imageWidth, KvDomain::NonNegative);
  DDX_Number(pDX, IDC_LUMP_HEIGHT, o.imageHeight, KvDomain::NonNegative);
  DDX_Check(pDX, IDC_LUMP_SHOW_TILT, o.showTilt);
  DDX_Check(pDX, IDC_LUMP_SHOW_AZIMUTH, o.showAzimuth);
  DDX_Check(pDX, IDC_LUMP_SHOW_DISTANCE, o.showDistance);
  DDX_Check(pDX, IDC_LUMP_SHOW_ILLUMINANCE, o.showIlluminance);
  DDX_Check(pDX, IDC_LUMP_ALONG_AXIS, o.alongAxis);
  DDX_Check(pDX, IDC_LUMP_ARROW, o.showArrow);
  DDX_Number(pDX, IDC_LUMP_ARROW_LENGTH, o.arrowLength, KvDomain::NonNegative);
  DDX_Number(pDX, IDC_LUMP_ARROW_ANGLE, o.arrowAngle, KvNumberDomain{0.0, 180.0});
  DDX_CBString(pDX, IDC_LUMP_AXIS_COLOR, o.axisColor);
  DDX_CBString(pDX, IDC_LUMP_TEXT_COLOR, o.textColor);
  // 0 is the height not set; a negative one would draw the texts unseen.
  DDX_Number(pDX, IDC_LUMP_TEXT_HEIGHT, o.textHeight, KvNumberDomain{0.0, 1000.0});
}

BOOL CLumParamDialog::OnInitDialog() {
  // The names must be in the combos before the base call, whose data exchange selects the stored
  // colours among them.
  for (int id : {IDC_LUMP_AXIS_COLOR, IDC_LUMP_TEXT_COLOR})
    if (auto* combo = static_cast<CComboBox*>(GetDlgItem(id)))
      for (const wchar_t* name : kColorNames) combo->AddString(name);
  CDialog::OnInitDialog();
  m_strStyle = m_pOwner->textStyle;
  SetDlgItemText(IDC_LUMP_TEXT_STYLE, m_strStyle);
  return TRUE;
}

void CLumParamDialog::OnTextStyle() {
  CString style = m_strStyle;
  if (!g_pfnChooseTextStyle || !g_pfnChooseTextStyle(this, style)) return;
  m_strStyle = style;
  SetDlgItemText(IDC_LUMP_TEXT_STYLE, m_strStyle);
}

void CLumParamDialog::OnOK() {
  // Nothing of the owner changes unless the whole exchange passes.
  const LumObjectDrawData before = *m_pOwner;
  m_pOwner->textStyle = m_strStyle;
  // The exchange stores field by field, so a text height refused at the end comes after the sizes
  // have already changed. The copy undoes those and the style, and the dialog stays open.
  if (!UpdateData(TRUE)) {
    *m_pOwner = before;
    return;
  }
  EndDialog(IDOK);
}
