#pragma once
// The profile part of the marking dialogs: the profile combo box (582), the description (583) and kind
// list (1850) edits, the names, descriptions and kind lists of the listed profiles, the checks made before
// a profile is saved or added, and the operations on the owner's profile recordset that every profile
// table shares (list, select, add, save, delete). Every check reports its own message and returns false
// when the operation must stop.

#include "catalogue/KVRecordset.h"
#include "platform/mfc/Array.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/Object.h"
#include "platform/mfc/String.h"

enum { IDC_PROFIL_COMBO = 582, IDC_PROFIL_DESCRIPTION = 583, IDC_PROFIL_KINDS = 1850 };

inline constexpr const wchar_t* kAllKinds = L"Для всех видов";

class CWnd;

// The four text columns every profile record begins with.
struct ProfilTexts {
  CString& group;
  CString& kinds;
  CString& name;
  CString& description;
};

class CMarkingProfilControll : public CObject {
 public:
  ~CMarkingProfilControll() override = default;

  bool CheckProfilName();
  bool CheckProfilDescription();
  bool IsProfilSelected();
  bool CheckKindList();
  bool CheckKindListChanged(const CString& oldKindList);
  bool CheckProfilNameChanged(const CString& oldName);
  // The combo box's selection into the selected profile; its description and kind list into the edits.
  void OnSelchangeProfil();
  // Empties the combo box, the two edits and the profile arrays; nothing selected.
  void ClearProfilList();
  // One listed profile, appended in the order of the combo box.
  void AddListedProfil(const CString& name, const CString& description, const CString& kinds);
  // A kind of the element's group, once.
  void AddGroupKind(const CString& kind);
  // The profiles of a table listed for the group: those whose kind list holds the current kind, or is
  // for every kind of the group, in the table's order.
  KVQuery ProfilListQuery(const CString& table, const CString& group) const;

  // Operations on the owner's recordset of the table m_strTableName, for the element group given.
  // The profiles of the group and current kind into the combo box and the arrays; the recordset stays open
  // on them (closed when there are none); nothing selected.
  void LoadProfils(CKVRecordset& set, const ProfilTexts& rec, const CString& group);
  // The recordset on the profile chosen in the combo box.
  void MoveToSelectedProfil(CKVRecordset& set);
  // The checks and the question of an add, then a new record begun with the profile's texts; false when
  // the operation stops. An empty table takes its first profile; one that cannot be read is reported.
  bool BeginNewProfil(CKVRecordset& set, const ProfilTexts& rec, const CString& group);
  // The same for a save into the chosen profile (an add while no profile is listed).
  bool BeginChangeProfil(CKVRecordset& set, const ProfilTexts& rec, const CString& group);
  // Writes the record begun and reports success; a failed update says nothing. The owner reloads.
  void EndProfilUpdate(CKVRecordset& set);
  // The chosen profile deleted after the question, the outcome reported; false when nothing was tried.
  bool DeleteSelectedProfil(CKVRecordset& set);
  // "Ошибки при доступе к таблице ..." of the table.
  CString AccessMessage() const;

  CString m_strTableName;
  CString m_strProfilName, m_strCurrentKind, m_strKindList, m_strDescription;
  CStringArray m_arrProfilNames, m_arrDescriptions, m_arrKindLists;
  CStringArray m_arrGroupKinds;
  int m_nSelectedProfil = -1;
  bool m_bExistingProfil = false;  // the record begun edits a listed profile
  // The owner dialog's controls; the owner subclasses the combo box and sets the owner when it opens.
  CComboBox m_ProfilCombo;
  CWnd* m_pProfilOwner = nullptr;

 protected:
  CString OwnerText(int id) const;
  void SetOwnerText(int id, const CString& text);
};
