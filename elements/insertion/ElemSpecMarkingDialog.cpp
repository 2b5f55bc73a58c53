/*
 * Binds the check boxes of the specification marking dialogs to show and name flags, walking the
 * property tables that also place those flags in the string. The flags belong to the data objects
 * the opener points to, or to the dialog itself without one. The scheme dialog runs the catalogue
 * exchange first, then adds the strength box and the electrical boxes.
 */
#include "elements/insertion/ElemSpecMarkingDialog.h"

#include "platform/mfc/DataExchange.h"

namespace {

// The catalogue property whose value box a scheme template gives to the rated voltage, and its own box there.
constexpr int kStrength = 38;
constexpr int kStrengthSchemeCheck = 44047;

}  // namespace

IMPLEMENT_DYNAMIC(CElemSpecMarkingDialog, CDialog)
IMPLEMENT_DYNAMIC(CSchemeElemSpecMarkingDialog, CElemSpecMarkingDialog)

CElemSpecMarkingDialog::CElemSpecMarkingDialog(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent) {}

CElemSpecMarkingDialog::~CElemSpecMarkingDialog() = default;

bool CElemSpecMarkingDialog::IsCatalogCheck(int) const { return true; }

void CElemSpecMarkingDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  CElemSpecMarkingData& data = SpecData();
  for (int i = 0; i < kCount; ++i) {
    const SpecMarkingProperty& p = kProperties[i];
    // DDX_Check needs an existing control, hence the GetDlgItem test for boxes the template lacks.
    if (p.showCheck && IsCatalogCheck(p.showCheck) && GetDlgItem(p.showCheck))
      DDX_Check(pDX, p.showCheck, data.m_nSpecShow[i]);
    if (p.nameCheck && GetDlgItem(p.nameCheck)) DDX_Check(pDX, p.nameCheck, data.m_nSpecName[i]);
  }
}

// The base call runs the first data exchange, which loads the boxes, so the opener's data pointers
// must be set before the dialog starts.
BOOL CElemSpecMarkingDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  return TRUE;
}

CSchemeElemSpecMarkingDialog::CSchemeElemSpecMarkingDialog(UINT nIDTemplate, CWnd* pParent)
    : CElemSpecMarkingDialog(nIDTemplate, pParent),
      m_nStrengthCheck(nIDTemplate == IDD_SCHEME_ELEM_SPEC_MARKING ? kStrengthSchemeCheck : 0) {}

CSchemeElemSpecMarkingDialog::~CSchemeElemSpecMarkingDialog() = default;

bool CSchemeElemSpecMarkingDialog::IsCatalogCheck(int id) const {
  // Of the catalogue's value boxes just 44034 is found here; bound through both tables, it would
  // exchange one state with two different flags.
  for (const SpecMarkingProperty& p : CSchemeElemSpecMarkingData::kProperties)
    if (p.showCheck == id || p.nameCheck == id) return false;
  return true;
}

void CSchemeElemSpecMarkingDialog::DoDataExchange(CDataExchange* pDX) {
  CElemSpecMarkingDialog::DoDataExchange(pDX);
  // Row 38 was passed over in the base exchange because of 44034, so its show flag goes through
  // 44047 here.
  if (m_nStrengthCheck && GetDlgItem(m_nStrengthCheck))
    DDX_Check(pDX, m_nStrengthCheck, SpecData().m_nSpecShow[kStrength]);
  CSchemeElemSpecMarkingData& data = SchemeSpecData();
  for (int i = 0; i < CSchemeElemSpecMarkingData::kCount; ++i) {
    const SpecMarkingProperty& p = CSchemeElemSpecMarkingData::kProperties[i];
    if (GetDlgItem(p.showCheck)) DDX_Check(pDX, p.showCheck, data.m_nSchemeSpecShow[i]);
    if (GetDlgItem(p.nameCheck)) DDX_Check(pDX, p.nameCheck, data.m_nSchemeSpecName[i]);
  }
}

BOOL CSchemeElemSpecMarkingDialog::OnInitDialog() { return CElemSpecMarkingDialog::OnInitDialog(); }
