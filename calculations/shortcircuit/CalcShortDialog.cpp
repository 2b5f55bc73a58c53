#include "calculations/shortcircuit/CalcShortDialog.h"

CCalcShortDialog::CCalcShortDialog(CWnd* pParent) : CDialog(IDD_CALC_SHORT, pParent) {}

CCalcShortDialog::~CCalcShortDialog() = default;

BOOL CCalcShortDialog::OnInitDialog() { return CDialog::OnInitDialog(); }

const wchar_t* ShortCurrentKindText(int) { return L""; }

void AddCalcShortResources(HINSTANCE) {}
