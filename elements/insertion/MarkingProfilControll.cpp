/*
 * Runs the profile part of a marking dialog: it lists profiles, checks what the user typed and
 * starts, finishes or deletes a record. LoadProfils fills the combo box and three parallel arrays
 * in record order, so one index names a profile in all of them and its place in the open set. A
 * save goes through BeginNewProfil or BeginChangeProfil, which run the checks and write the common
 * texts, and ends with EndProfilUpdate; in between the caller can fill its other columns. The
 * checks leave the typed texts in members that the later steps use.
 */
#include "elements/insertion/MarkingProfilControll.h"

#include "platform/mfc/MessageBox.h"
#include "platform/mfc/Recordset.h"
#include "platform/mfc/Wnd.h"

// Without an owner or a control the result is empty, so the checks below treat it as a text not
// filled in.
CString CMarkingProfilControll::OwnerText(int id) const {
  CString text;
  if (m_pProfilOwner)
    if (CWnd* control = m_pProfilOwner->GetDlgItem(id)) control->GetWindowText(text);
  return text;
}

void CMarkingProfilControll::SetOwnerText(int id, const CString& text) {
  if (m_pProfilOwner)
    if (CWnd* control = m_pProfilOwner->GetDlgItem(id)) control->SetWindowText(text);
}

bool CMarkingProfilControll::CheckProfilName() {
  m_strProfilName = OwnerText(IDC_PROFIL_COMBO);
  if (!m_strProfilName.IsEmpty()) return true;
  AfxMessageBox(L"Не задано имя профиля");
  return false;
}

bool CMarkingProfilControll::CheckProfilDescription() {
  m_strDescription = OwnerText(IDC_PROFIL_DESCRIPTION);
  if (!m_strDescription.IsEmpty()) return true;
  AfxMessageBox(L"Не задано описание профиля");
  return false;
}

bool CMarkingProfilControll::IsProfilSelected() {
  if (m_nSelectedProfil != -1) return true;
  AfxMessageBox(L"Не выбран профиль из списка");
  return false;
}

bool CMarkingProfilControll::CheckKindList() {
  m_strKindList = OwnerText(IDC_PROFIL_KINDS);
  if (m_strKindList.IsEmpty()) {
    CString question;
    // Yes takes the current kind, No takes kAllKinds and Cancel stops the save.
    question.Format(L"Не задан список видов элементов. Выберите действие:\nСохранить свойства профиля \n   - для "
                    L"вида/видов \"%s\": ДА;\n   - для всех видов группы: НЕТ.\nВыйти без сохранения: ОТМЕНА: ",
                    m_strCurrentKind.GetString());
    const int answer = AfxMessageBox(question, MB_YESNOCANCEL);
    if (answer == IDCANCEL) return false;
    m_strKindList = answer == IDYES ? m_strCurrentKind : CString(kAllKinds);
    // The choice has to go back into the box, because CheckKindListChanged reads the list from
    // there again.
    SetOwnerText(IDC_PROFIL_KINDS, m_strKindList);
    return true;
  }
  // Walks the list comma by comma: "AB,C" gives "AB", then start = 3 and "C", after which no comma
  // is left. A piece is accepted when it occurs within one of the group's kinds or equals
  // kAllKinds. Spaces are not trimmed, and the group's kinds must have been added first, since
  // with none of them each piece is refused.
  int start = 0;
  for (;;) {
    const int comma = m_strKindList.Find(L',', start);
    const CString piece = comma < 0 ? m_strKindList.Mid(start) : m_strKindList.Mid(start, comma - start);
    bool accepted = false;
    for (INT_PTR k = 0; k < m_arrGroupKinds.GetSize() && !accepted; ++k)
      accepted = m_arrGroupKinds[k].Find(piece) >= 0 || piece == kAllKinds;
    if (!accepted) {
      CString message;
      message.Format(L"Указанный в списке видов вид элемента \"%s\" не существует", piece.GetString());
      AfxMessageBox(message);
      return false;
    }
    if (comma < 0) return true;
    start = comma + 1;
  }
}

bool CMarkingProfilControll::CheckKindListChanged(const CString& oldKindList) {
  m_strKindList = OwnerText(IDC_PROFIL_KINDS);
  if (m_strKindList == oldKindList) return true;
  // The question asks whether to pause the save, so Yes returns false and No lets it go on.
  return AfxMessageBox(L"Список видов элементов был изменён. Необходимо убедиться, что список справочных свойств "
                       L"одинаков для всех видов из списка или для всех видов группы. Приостановить сохранение?",
                       MB_YESNO) != IDYES;
}

bool CMarkingProfilControll::CheckProfilNameChanged(const CString& oldName) {
  // Compares m_strProfilName, so CheckProfilName must have run before. An unchanged name returns
  // at once, as the search below would find the profile's own entry. The search covers the listed
  // profiles, not the whole table.
  if (m_strProfilName == oldName) return true;
  for (INT_PTR i = 0; i < m_arrProfilNames.GetSize(); ++i) {
    if (m_arrProfilNames[i] != m_strProfilName) continue;
    AfxMessageBox(L"Для видов элементов, указанных в списке \"Список видов\", профиль под таким именем уже "
                  L"существует. Задайте другое имя");
    return false;
  }
  // An empty old name means a new profile, for which there is no renaming to confirm.
  if (oldName.IsEmpty()) return true;
  CString question;
  question.Format(L"Свойства существующего профиля \"%s\" будут сохранёны под новым именем.\nЧтобы создать новый "
                  L"профиль \"%s\" воспользуйтесь кнопкой \"Добавить\"\nПродолжить сохранение существующего профиля?",
                  oldName.GetString(), m_strProfilName.GetString());
  return AfxMessageBox(question, MB_YESNO) == IDYES;
}

void CMarkingProfilControll::OnSelchangeProfil() {
  // Both boxes are cleared first, so that they stay empty when nothing valid is selected.
  SetOwnerText(IDC_PROFIL_DESCRIPTION, L"");
  SetOwnerText(IDC_PROFIL_KINDS, L"");
  m_nSelectedProfil = m_ProfilCombo.GetSafeHwnd() ? m_ProfilCombo.GetCurSel() : -1;
  if (m_nSelectedProfil < 0 || m_nSelectedProfil >= m_arrProfilNames.GetSize()) return;
  SetOwnerText(IDC_PROFIL_DESCRIPTION, m_arrDescriptions[m_nSelectedProfil]);
  SetOwnerText(IDC_PROFIL_KINDS, m_arrKindLists[m_nSelectedProfil]);
}

void CMarkingProfilControll::ClearProfilList() {
  if (m_ProfilCombo.GetSafeHwnd()) m_ProfilCombo.ResetContent();
  SetOwnerText(IDC_PROFIL_DESCRIPTION, L"");
  SetOwnerText(IDC_PROFIL_KINDS, L"");
  m_arrProfilNames.RemoveAll();
  m_arrDescriptions.RemoveAll();
  m_arrKindLists.RemoveAll();
  m_nSelectedProfil = -1;
}

void CMarkingProfilControll::AddListedProfil(const CString& name, const CString& description, const CString& kinds) {
  // The combo box must not sort, or its index would no longer match the arrays.
  if (m_ProfilCombo.GetSafeHwnd()) m_ProfilCombo.AddString(name);
  m_arrProfilNames.Add(name);
  m_arrDescriptions.Add(description);
  m_arrKindLists.Add(kinds);
}

void CMarkingProfilControll::AddGroupKind(const CString& kind) {
  if (kind.IsEmpty()) return;
  for (INT_PTR i = 0; i < m_arrGroupKinds.GetSize(); ++i)
    if (m_arrGroupKinds[i] == kind) return;
  m_arrGroupKinds.Add(kind);
}

KVQuery CMarkingProfilControll::ProfilListQuery(const CString& table, const CString& group) const {
  // ElemKind may hold a comma-separated list, so the current kind is searched for anywhere in it:
  // for kind B the record "A,B" is found through the pattern *B*. Profiles saved for all kinds
  // come in through the second condition. The table name cannot be a parameter and goes through
  // SqlName.
  return KVQuery{L"SELECT * FROM \"" + SqlName(table) + L"\" WHERE ElemGroup = ? AND (ElemKind LIKE ? OR ElemKind = ?)",
                 {group, L"*" + SqlLikeText(m_strCurrentKind) + L"*", CString(kAllKinds)}};
}

void CMarkingProfilControll::LoadProfils(CKVRecordset& set, const ProfilTexts& rec, const CString& group) {
  ClearProfilList();
  // The set stays open after the loop, because MoveToSelectedProfil needs the same records in the
  // same order.
  if (set.IsOpen()) set.Close();
  if (set.OpenSQL(ProfilListQuery(m_strTableName, group)) != 1) return;
  // The members of rec follow the record fields, so each MoveNext gives them the next profile's
  // texts.
  for (set.MoveFirst(); !set.IsEOF(); set.MoveNext()) AddListedProfil(rec.name, rec.description, rec.kinds);
  m_nSelectedProfil = -1;
}

void CMarkingProfilControll::MoveToSelectedProfil(CKVRecordset& set) {
  // Record positions count from 1, so list index 0 is record 1. This holds while the set is the
  // one LoadProfils opened; BeginNewProfil reopens it on the whole table, and the list must be
  // loaded again before the index is used.
  if (m_nSelectedProfil >= 0 && set.IsOpen()) set.SetAbsolutePosition(m_nSelectedProfil + 1);
}

CString CMarkingProfilControll::AccessMessage() const {
  CString message;
  message.Format(L"Ошибки при доступе к таблице \"%s\". Обратитесь к разработчику программы",
                 m_strTableName.GetString());
  return message;
}

bool CMarkingProfilControll::BeginNewProfil(CKVRecordset& set, const ProfilTexts& rec, const CString& group) {
  // The name check comes first because CheckProfilNameChanged works on the name it stores. The set
  // is closed only after the user agrees, so a refusal leaves it as it was.
  if (!CheckProfilName() || !CheckProfilDescription() || !CheckKindList() || !CheckProfilNameChanged(CString()))
    return false;
  if (AfxMessageBox(L"Будет сформирован новый профиль. Продолжить?", MB_YESNO) != IDYES) return false;
  if (set.IsOpen()) set.Close();
  // An empty table takes its first profile: only a table that cannot be read stops here.
  const int opened = set.OpenSQL(L"SELECT * FROM \"" + SqlName(m_strTableName) + L"\"", FALSE, FALSE);
  if (opened != 1 && opened != 0) {
    AfxMessageBox(AccessMessage());
    return false;
  }
  // AddNew clears the fields, so the texts are written after it, as the caller's own columns must
  // be.
  set.AddNew();
  m_bExistingProfil = false;
  rec.name = m_strProfilName;
  rec.description = m_strDescription;
  rec.group = group;
  rec.kinds = m_strKindList;
  return true;
}

bool CMarkingProfilControll::BeginChangeProfil(CKVRecordset& set, const ProfilTexts& rec, const CString& group) {
  // With no profile listed there is nothing to change, so the save becomes a new profile.
  if (m_arrProfilNames.GetSize() == 0) return BeginNewProfil(set, rec, group);
  // The set must already stand on the selected record, since rec.name and rec.kinds serve here as
  // the old values. They are overwritten only after Edit, and the group stays as it is.
  if (!IsProfilSelected() || !CheckProfilName() || !CheckProfilDescription() ||
      !CheckProfilNameChanged(rec.name) || !CheckKindList() || !CheckKindListChanged(rec.kinds))
    return false;
  CString question;
  question.Format(L"Свойства существующего профиля c именем \"%s\" будут изменены. Продолжить?", rec.name.GetString());
  if (AfxMessageBox(question, MB_YESNO) != IDYES) return false;
  set.Edit();
  m_bExistingProfil = true;
  rec.name = m_strProfilName;
  rec.description = m_strDescription;
  rec.kinds = m_strKindList;
  return true;
}

void CMarkingProfilControll::EndProfilUpdate(CKVRecordset& set) {
  // The message depends on m_bExistingProfil, set by whichever Begin method ran last; a failed
  // update shows none here.
  if (set.TryUpdate())
    AfxMessageBox(m_bExistingProfil ? L"Параметры отображения сохранены в существующем профиле"
                                    : L"Параметры отображения сохранены в новом профиле");
}

bool CMarkingProfilControll::DeleteSelectedProfil(CKVRecordset& set) {
  // Deletes the set's current record, so the caller moves to the selected profile first. The
  // result is false when nothing is selected or the user declines, and true once a deletion was
  // tried, even if it failed. The list keeps the entry until it is loaded again.
  if (!IsProfilSelected()) return false;
  if (AfxMessageBox(L"Выбранный профиль будет удалён из базы. Продолжить?", MB_YESNO) != IDYES) return false;
  bool deleted = false;
  try {
    set.Delete();
    deleted = true;
  } catch (CDBException* e) {
    e->Delete();
  }
  AfxMessageBox(deleted ? CString(L"Выбранный профиль удален из базы") : AccessMessage());
  return true;
}
