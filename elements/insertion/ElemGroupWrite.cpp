#include "elements/insertion/ElemGroupWrite.h"

#include "catalogue/ElemSelectDialog.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/RecordValues.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcEdOutput.h"

void FindElemSettings(const wchar_t* name, NcDbObjectId& info, NcDbObjectId& saved) {
  info = saved = NcDbObjectId();
  if (!GetRootDicEntryId(name, info)) info = NcDbObjectId();
  if (!info.isNull() && !GetExtDicRecId(info, L"KV_SAVEDELEM", saved)) saved = NcDbObjectId();
}

bool WriteElemGroup(CElemInsertDialog& dlg, NcDbObjectId info, NcDbObjectId saved, int complete,
                    const ElemGroupWrite& steps) {
  if (!saved.isNull()) steps.store(saved);
  const bool several = dlg.m_aElemIds.size() > 1;
  int failed = 0;
  for (NcDbObjectId elem : dlg.m_aElemIds)
    if (!steps.match(elem, elem, several)) ++failed;
  bool catalogueToo = true;
  if (failed == 0) {
    dlg.m_bWriteCatalogue = 1;
  } else {
    CElementsRedactMessageDialog ask(&dlg);
    ask.m_nElemCount = static_cast<int>(dlg.m_aElemIds.size());
    ask.m_nFailedCount = failed;
    const INT_PTR choice = ask.DoModal();
    if (choice != 6 && choice != 7) {
      if (!saved.isNull()) steps.load(saved);
      return false;
    }
    dlg.m_bWriteCatalogue = 0;
    // "Сохранить только некаталожные": no element gets catalogue properties.
    catalogueToo = choice == 6;
  }
  if (!complete) return false;
  // The searches above changed the dialog data.
  if (!saved.isNull()) steps.load(saved);
  steps.accept();
  for (std::size_t i = 0; i < dlg.m_aElemIds.size(); ++i) {
    const NcDbObjectId elem = dlg.m_aElemIds[i];
    const NcDbObjectId picked = dlg.PickedSourceOf(elem);
    const bool matched = steps.match(elem, picked, several);
    dlg.m_bWriteCatalogue = matched && catalogueToo ? 1 : 0;
    if (dlg.m_bSaveAsDefault) {
      ncutPrintf(L"\nСохранение в шаблоне чертежа\n");
      if (!info.isNull()) steps.store(info);
      continue;
    }
    CString designation;
    if (steps.designation) designation = steps.designation(elem);
    else GetElemString(elem, L"KVE_DRAW", 2, designation);
    ncutPrintf(L"\nРедактирование элемента %s\n", designation.GetString());
    steps.write(i, elem, picked);
  }
  return true;
}

bool ConfirmGroupEdit() {
  return AfxMessageBox(L"Проверьте, назначены ли признаки группового редактирования.\n\n\nПродолжить?", MB_YESNO) ==
         IDYES;
}

bool ReadElemOk(CElemInsertDialog& dlg, const std::function<bool()>& hasGroupChanges) {
  const bool go = dlg.UpdateData(TRUE) &&
                  (!dlg.m_bEdit || dlg.m_aElemIds.size() < 2 || hasGroupChanges() || ConfirmGroupEdit());
  if (!go) dlg.m_bSaveAsDefault = 0;
  return go;
}

void AcceptNewElem(CElemInsertDialog& dlg, NcDbObjectId info, const ElemGroupWrite& steps) {
  if (!dlg.m_bSaveAsDefault) {
    steps.accept();
    return;
  }
  if (!info.isNull()) steps.store(info);
  // Nothing is placed: the dialog ends as cancelled.
  dlg.CloseElemDatabase();
  dlg.EndDialog(IDCANCEL);
}

void FinishElemOk(CElemInsertDialog& dlg, const wchar_t* settings, int complete, const ElemGroupWrite& steps) {
  NcDbObjectId info, saved;
  bool closed = false;
  if (dlg.m_bEdit) {
    FindElemSettings(settings, info, saved);
    closed = WriteElemGroup(dlg, info, saved, complete, steps);
  } else if (!steps.match(NcDbObjectId(), NcDbObjectId(), false)) {
    dlg.CheckCatalogConflict();
  } else if (complete) {
    closed = true;
    FindElemSettings(settings, info, saved);
    AcceptNewElem(dlg, info, steps);
  }
  if (!closed) dlg.m_bSaveAsDefault = 0;
}
