#include "supports/cablesupports/SupportInsertDialog.h"

#include "catalogue/ElemSelectDialog.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/Layers.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/UnsetValue.h"
#include "elements/insertion/ElemGroupWrite.h"
#include "elements/insertion/InsertionServices.h"
#include "elements/insertion/PlaceElemBlocks.h"
#include "marking/LabelEntities.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/win/WinUser.h"
#include "scheme/SelectElems.h"
#include "shell/FieldValidation.h"
#include "shell/Globals.h"
#include "shell/NumberTexts.h"

namespace {

void ShowText(CWnd* dlg, int id, const CString& value) {
  if (dlg->GetDlgItem(id)) dlg->SetDlgItemText(id, value);
}

}  // namespace

BEGIN_MESSAGE_MAP(CSupportInsertDialog, CElemInsertDialog)
  ON_BN_CLICKED(IDC_ELEM_LENGTH_FROM_DRAWING, &CSupportInsertDialog::OnLengthFromScreen)
END_MESSAGE_MAP()

CSupportInsertDialog::CSupportInsertDialog(UINT nIDTemplate, const wchar_t* info, const wchar_t* purpose,
                                           const wchar_t* group, CWnd* pParent)
    : CElemInsertDialog(nIDTemplate, pParent), m_szInformation(info), m_szPurpose(purpose), m_szGroup(group) {
  m_sPurpose = purpose;
  m_sGroup = group;
  GetIntFromRootDic(info, 60, m_bTemplateFromElem);
  GetIntFromRootDic(info, 61, m_bNoDialog);
}

CSupportInsertDialog::~CSupportInsertDialog() {
  ModIntInRootDic(m_szInformation, 60, m_bTemplateFromElem);
  ModIntInRootDic(m_szInformation, 61, m_bNoDialog);
}

void CSupportInsertDialog::OnOK() {
  if (!ReadElemOk(*this, [this] { return HasGroupChanges(); })) return;
  const int complete = CheckData();
  FinishElemOk(*this, m_szInformation, complete, GroupSteps());
}

ElemGroupWrite CSupportInsertDialog::GroupSteps() {
  ElemGroupWrite steps;
  steps.match = [this](NcDbObjectId elem, NcDbObjectId picked, bool several) {
    return FindCatalogRecord(elem, picked, several);
  };
  steps.store = [this](NcDbObjectId record) { WriteElemData(record, record, false, false); };
  steps.load = [this](NcDbObjectId record) { ReadElemData(record, record, false); };
  steps.accept = [this] { CElemInsertDialog::OnOK(); };
  steps.designation = [this](NcDbObjectId) { return m_sDesignation; };
  steps.write = [this](std::size_t place, NcDbObjectId elem, NcDbObjectId picked) {
    WriteElemData(elem, picked, false, true);
    if (place < m_aPrimitiveIds.size()) m_aPrimitiveIds[place] = picked;
    UpdateElemMarking(elem, m_sLayerGroup);
  };
  return steps;
}

void CSupportInsertDialog::OnCancel() {
  CloseElemDatabase();
  EndDialog(IDCANCEL);
}

void CSupportInsertDialog::ShowLengths() {
  ShowText(this, IDC_ELEM_ALLOWANCE_ABS, FormatDouble(m_dAllowanceAbs, 2));
  ShowText(this, IDC_ELEM_ALLOWANCE_REL, FormatDouble(m_dAllowanceRel, 2));
  ShowText(this, IDC_ELEM_LENGTH, IsUnset(m_dLength) ? CString() : FormatDouble(m_dLength, 2));
  if (GetDlgItem(IDC_ELEM_LENGTH_FROM_DRAWING)) CheckDlgButton(IDC_ELEM_LENGTH_FROM_DRAWING, m_bLengthFromDrawing);
  EnableLengthControls();
}

void CSupportInsertDialog::OnLengthFromScreen() {
  m_bLengthFromDrawing = IsDlgButtonChecked(IDC_ELEM_LENGTH_FROM_DRAWING) ? 1 : 0;
}

void CSupportInsertDialog::OnSaveAsDefault() {
  m_bSaveAsDefault = 1;
  OnOK();
}

int RunSupportInsertion(CSupportInsertDialog& dlg, NcDbObjectIdArray& elems, const CString& designation,
                        int graphic, const CString& layer) {
  if (!designation.IsEmpty()) dlg.m_sDesignation = designation;
  if (dlg.m_bTemplateFromElem) {
    NcDbObjectId elem, picked;
    if (SelectElemsOfKind(L"ЭЛЕМЕНТ ДЛЯ КОПИРОВАНИЯ СВОЙСТВ", false, nullptr, dlg.m_szPurpose, dlg.m_szGroup, elem,
                          picked) == 1) {
      dlg.ReadElemData(elem, picked.isNull() ? elem : picked, true);
      dlg.m_sLayerGroup = GetInsertionServices().GetElemGroupName(elem);
    } else {
      // The saved defaults, when the drawing has them.
      NcDbObjectId info;
      if (GetRootDicEntryId(dlg.m_szInformation, info) && HasExtDicRec(info, L"KVE_WHAT"))
        dlg.ReadElemData(info, info, false);
    }
  }
  if (!layer.IsEmpty()) dlg.m_sLayer = layer;
  dlg.m_bEdit = 0;
  dlg.m_nElemObjKind = graphic;
  if (!dlg.m_bNoDialog && dlg.DoModal() != IDOK) return 0;
  if (elems.empty()) {
    // Without the dialog nothing has looked the symbol's file up yet.
    if (dlg.m_sBlockFile.IsEmpty() && !dlg.m_sBlockName.IsEmpty())
      FindUgoFileInBase(dlg.m_sBlockName, g_strElementsPath, dlg.m_sBlockFile, false);
    PlaceElemBlocks(dlg, elems);
  }
  int written = 0;
  for (NcDbObjectId id : elems) {
    if (id.isNull()) continue;
    const bool entity = GetObjKind(id) == 1;
    if (entity) MoveEntToLayer(id, dlg.m_sLayer);
    NcDbObjectId elem = id, picked = id;
    dlg.WriteElemData(elem, picked, false, true);
    if (entity) UpdateElemMarking(elem, L"Не изменять");
    ++written;
  }
  if (written == 0) AfxMessageBox(L"Некоторые из переданных указателей объектов ошибочны", MB_OK);
  return 1;
}

int RunSupportEdit(CSupportInsertDialog& dlg, NcDbObjectIdArray& elems, NcDbObjectIdArray& picked) {
  if (elems.empty()) return 0;
  dlg.m_aElemIds = elems;
  dlg.m_aPrimitiveIds = picked;
  if (dlg.m_aPrimitiveIds.empty()) dlg.m_aPrimitiveIds.push_back(elems.front());
  dlg.ReadElemData(elems.front(), dlg.m_aPrimitiveIds.front(), true);
  dlg.m_bEdit = 1;
  if (dlg.DoModal() != IDOK) return 0;
  for (size_t i = 0; i < elems.size() && i < dlg.m_aElemIds.size(); ++i) elems[i] = dlg.m_aElemIds[i];
  for (size_t i = 0; i < picked.size() && i < dlg.m_aPrimitiveIds.size(); ++i) picked[i] = dlg.m_aPrimitiveIds[i];
  return 1;
}
