#include "elements/supply/BuildProfilDialog.h"

#include "catalogue/CatalogFieldExchange.h"
#include "platform/mfc/DataExchange.h"
#include "platform/win/WinUser.h"
#include "shell/FieldValidation.h"

namespace {

// The names of a comma-separated column, trimmed; empty names dropped.
std::vector<CString> Names(const CString& text) {
  std::vector<CString> names;
  int start = 0;
  while (start <= text.GetLength()) {
    int comma = text.Find(L',', start);
    if (comma < 0) comma = text.GetLength();
    CString name = text.Mid(start, comma - start);
    name.Trim();
    if (!name.IsEmpty()) names.push_back(name);
    start = comma + 1;
  }
  return names;
}

template <class Ctrl>
void AddOnce(Ctrl* ctrl, const CString& text) {
  if (ctrl && ctrl->FindStringExact(-1, text) < 0) ctrl->AddString(text);
}

}  // namespace

void CProfilSet::DoFieldExchange(CFieldExchange* pFX) {
  pFX->SetFieldType(CFieldExchange::outputColumn);
  RFX_Text(pFX, L"[GroupName]", GroupName);
  RFX_Text(pFX, L"[SubgroupName]", SubgroupName);
  RFX_Text(pFX, L"[Profil]", Profil);
  RFX_Text(pFX, L"[RClass]", RClass);
  RFX_Text(pFX, L"[RGroup]", RGroup);
  RFX_Text(pFX, L"[RSubgroup]", RSubgroup);
  RFX_Text(pFX, L"[AdjProfil]", AdjProfil);
  RFX_DoubleOr(pFX, L"[K]", K, 0.0);
}

std::vector<m_buildStruct> CSetBuildProfilDialog::ReadCandidates(CDatabase* db) {
  std::vector<m_buildStruct> out;
  CProfilSet rows(db);
  if (rows.OpenSQL(CString(L"SELECT *  FROM \"Сооружения Участие в максимуме\"")) == 1) {
    for (; !rows.IsEOF(); rows.MoveNext())
      for (const CString& g : Names(rows.GroupName))
        for (const CString& s : Names(rows.SubgroupName))
          for (const CString& p : Names(rows.Profil)) {
            const bool known = std::any_of(out.begin(), out.end(), [&](const m_buildStruct& c) {
              return c.Group == g && c.Subgroup == s && c.Profile == p;
            });
            if (!known) out.push_back({g, s, p, CString()});
          }
  }
  if (rows.IsOpen()) rows.Close();
  return out;
}

BEGIN_MESSAGE_MAP(CSetBuildProfilDialog, CDialog)
  ON_LBN_SELCHANGE(IDC_PROFIL_GROUPS, &CSetBuildProfilDialog::OnSelchangeGroup)
  ON_CBN_SELCHANGE(IDC_PROFIL_SUBGROUPS, &CSetBuildProfilDialog::OnSelchangeSubgroup)
  ON_CBN_SELCHANGE(IDC_PROFIL_PROFILES, &CSetBuildProfilDialog::OnSelchangeProfile)
END_MESSAGE_MAP()

BOOL CSetBuildProfilDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  m_aCandidates = ReadCandidates(&g_db);
  if (auto* groups = static_cast<CListBox*>(GetDlgItem(IDC_PROFIL_GROUPS))) {
    groups->ResetContent();
    for (const m_buildStruct& c : m_aCandidates) AddOnce(groups, c.Group);
    SelectListBoxItemByText(groups, m_sGroup);
  }
  OnSelchangeGroup();
  OnSelchangeSubgroup();
  OnSelchangeProfile();
  return TRUE;
}

void CSetBuildProfilDialog::OnSelchangeGroup() {
  auto* groups = static_cast<CListBox*>(GetDlgItem(IDC_PROFIL_GROUPS));
  m_sGroup.Empty();
  if (groups && groups->GetCurSel() >= 0) groups->GetText(groups->GetCurSel(), m_sGroup);
  if (auto* subgroups = static_cast<CComboBox*>(GetDlgItem(IDC_PROFIL_SUBGROUPS))) {
    subgroups->ResetContent();
    for (const m_buildStruct& c : m_aCandidates)
      if (c.Group == m_sGroup) AddOnce(subgroups, c.Subgroup);
    SelectComboItemByText(subgroups, m_sSubgroup);
  }
  OnSelchangeSubgroup();
  OnSelchangeProfile();
}

void CSetBuildProfilDialog::OnSelchangeSubgroup() {
  auto* subgroups = static_cast<CComboBox*>(GetDlgItem(IDC_PROFIL_SUBGROUPS));
  if (!subgroups || subgroups->GetCurSel() < 0) return;
  subgroups->GetLBText(subgroups->GetCurSel(), m_sSubgroup);
  if (auto* profiles = static_cast<CComboBox*>(GetDlgItem(IDC_PROFIL_PROFILES))) {
    profiles->ResetContent();
    for (const m_buildStruct& c : m_aCandidates)
      if (c.Group == m_sGroup && c.Subgroup == m_sSubgroup) AddOnce(profiles, c.Profile);
    SelectComboItemByText(profiles, m_sProfile);
  }
}

void CSetBuildProfilDialog::OnSelchangeProfile() {
  auto* profiles = static_cast<CComboBox*>(GetDlgItem(IDC_PROFIL_PROFILES));
  if (profiles && profiles->GetCurSel() >= 0) profiles->GetLBText(profiles->GetCurSel(), m_sProfile);
}

bool RunSetBuildProfil(CString& group, CString& subgroup, CString& profile, CString& room) {
  CSetBuildProfilDialog dlg;
  dlg.m_sGroup = group;
  dlg.m_sSubgroup = subgroup;
  dlg.m_sProfile = profile;
  dlg.m_sRoom = room;
  if (dlg.DoModal() != IDOK) return false;
  group = dlg.m_sGroup;
  subgroup = dlg.m_sSubgroup;
  profile = dlg.m_sProfile;
  return true;
}
