#pragma once
// The building load profiles of the catalogue ("Сооружения Участие в максимуме") and the dialog in which the
// user picks a building's group, subgroup and profile from them ("Установка профиля сооружения (встроенного
// помещения)").

#include <vector>

#include "catalogue/KVRecordset.h"
#include "platform/mfc/Dialog.h"

enum : int {
  IDD_SET_BUILD_PROFIL = 137,
  IDC_PROFIL_GROUPS = 1785,
  IDC_PROFIL_SUBGROUPS = 1795,
  IDC_PROFIL_PROFILES = 1424,
  IDC_PROFIL_ROOMS = 1792,
};

inline constexpr const wchar_t* kProfilTable = L"Сооружения Участие в максимуме";

// 8 columns, bound by position.
class CProfilSet : public CKVRecordset {
 public:
  explicit CProfilSet(CDatabase* pDatabase = nullptr) : CKVRecordset(pDatabase) {}
  void DoFieldExchange(CFieldExchange* pFX) override;

  CString GroupName, SubgroupName, Profil, RClass, RGroup, RSubgroup, AdjProfil;
  double K = 0.0;  // a NULL participation is none
};

struct m_buildStruct {
  CString Group, Subgroup, Profile, Room;
};

class CSetBuildProfilDialog : public CDialog {
 public:
  explicit CSetBuildProfilDialog(CWnd* pParent = nullptr) : CDialog(IDD_SET_BUILD_PROFIL, pParent) {}

  // Every group, subgroup and profile combination of the rows, once each, in table order.
  static std::vector<m_buildStruct> ReadCandidates(CDatabase* db);

  CString m_sGroup, m_sSubgroup, m_sProfile, m_sRoom;
  std::vector<m_buildStruct> m_aCandidates;

 protected:
  BOOL OnInitDialog() override;
  void OnSelchangeGroup();
  void OnSelchangeSubgroup();
  void OnSelchangeProfile();
  DECLARE_MESSAGE_MAP()
};

// The profile choice on four texts; true when the user accepted (the room comes back unchanged).
bool RunSetBuildProfil(CString& group, CString& subgroup, CString& profile, CString& room);
