// A connection inserted or its elements edited from the dialog's data: the catalogue row taken again, the
// records written, the data kept as the default, and the lines of its conductors rewritten.
#include "connections/data/InsertConnectionDialog.h"

#include <algorithm>

#include "catalogue/ElemSelectDialog.h"
#include "connections/data/ConnectionDialogServices.h"
#include "connections/data/ProtectWireDialog.h"
#include "drawingdata/ElemSideData.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/LabelOwner.h"
#include "drawingdata/PolusRecords.h"
#include "drawingdata/RecordValues.h"
#include "platform/nrx/NcEdOutput.h"

namespace {

constexpr const wchar_t* kSavedElem = L"KV_SAVEDELEM";

// The settings entry of connections and its scratch record of the dialog's data.
bool SavedElemRecord(NcDbObjectId& record) {
  NcDbObjectId entry, dict;
  if (!GetRootDicEntryId(kConnectionInformation, entry)) return false;
  if (!GetExtDicId(entry, dict) && !CreateExtDic(entry, dict)) return false;
  NcDbObjectPointer<NcDbDictionary> d(dict, NcDb::kForWrite);
  if (!d) return false;
  if (d->getAt(kSavedElem, record) == Nc::eOk) return true;
  auto* rec = new NcDbXrecord;
  if (d->setAt(kSavedElem, rec, record) != Nc::eOk) {
    delete rec;
    return false;
  }
  rec->close();
  return true;
}

}  // namespace

void CInsertConnectionDialog::WriteElemData(NcDbObjectId& elem, NcDbObjectId& source, bool flag1, bool groupChange) {
  ToLep();
  CSchemeElemInsertDialog::WriteElemData(elem, source, groupChange, true);
  m_Lep.WriteCatalogue = m_bWriteCatalogue != 0;
  m_Lep.WriteElemData(elem, source, flag1, groupChange);
  m_Lep.WriteCatalogue = true;
}

void CInsertConnectionDialog::SetLineIDop(bool rowTaken) {
  // The stored current is the whole line's (all its cables per pole): the conductor's own comes from the
  // catalogue row just taken, or from the current tables, never from the stored total, which a second
  // multiplication would inflate at every edit.
  if (!rowTaken) m_Lep.IDop = kCatalogUnset;
  m_Lep.IDop = m_Lep.CalcIDop() * m_Lep.CablesPerPole;
}

bool CInsertConnectionDialog::Insert(bool ok) {
  if (!RefreshCatalogData(NcDbObjectId(), NcDbObjectId(), false)) {
    CheckCatalogConflict();
    return false;
  }
  m_Lep.CalcResistances();
  SetLineIDop(m_sTable != kNoCatalogAccess);
  if (!ok) return false;
  if (m_bSaveAsDefault) {
    NcDbObjectId entry;
    if (GetRootDicEntryId(kConnectionInformation, entry)) {
      NcDbObjectId source = entry;
      WriteElemData(entry, source, false, false);
    }
    EndDialog(IDCANCEL);
    return true;
  }
  CSchemeElemInsertDialog::OnOK();
  return true;
}

bool CInsertConnectionDialog::EditElements(bool ok) {
  // The dialog's data go aside before each element's catalogue row is looked for, and come back for the
  // next element and for the writing.
  ToLep();
  NcDbObjectId saved;
  if (SavedElemRecord(saved)) {
    NcDbObjectId source = saved;
    m_Lep.WriteElemData(saved, source, false, false);
  }
  const CElemCatalogData savedElem = m_Lep;
  const CSchemeElemCatalogData savedScheme = m_Lep;
  const CConnectionDopCatalogData savedLine = m_Lep;
  auto restore = [&] {
    static_cast<CElemCatalogData&>(m_Lep) = savedElem;
    static_cast<CSchemeElemCatalogData&>(m_Lep) = savedScheme;
    static_cast<CConnectionDopCatalogData&>(m_Lep) = savedLine;
    FromLep();
  };
  const bool group = m_aElemIds.size() > 1;
  bool allFound = true;
  m_nFailedElems = 0;
  for (std::size_t i = 0; i < m_aElemIds.size(); ++i) {
    restore();
    if (group) ReadElemDataByMarks(m_aElemIds[i], m_aElemIds[i]);
    if (!RefreshCatalogData(NcDbObjectId(), NcDbObjectId(), group)) {
      ++m_nFailedElems;
      allFound = false;
    }
  }
  restore();
  if (allFound) {
    m_bWriteCatalogue = 1;
  } else {
    CElementsRedactMessageDialog choice(this);
    choice.m_nElemCount = static_cast<int>(m_aElemIds.size());
    choice.m_nFailedCount = m_nFailedElems;
    INT_PTR answer = choice.DoModal();
    if (answer == IDCANCEL) {
      m_Lep.CalcResistances();
      SetLineIDop(false);
      return false;
    }
    allFound = true;
    m_bWriteCatalogue = 0;
  }
  if (!(ok && allFound)) return false;
  restore();
  // The dialog ends now; the elements are written with the catalogue still open, then it closes.
  m_bConfirmed = 1;
  EndDialog(IDOK);
  for (std::size_t i = 0; i < m_aElemIds.size(); ++i) {
    restore();
    NcDbObjectId elem = m_aElemIds[i];
    NcDbObjectId source = elem;
    for (NcDbObjectId picked : m_aPrimitiveIds) {
      NcDbObjectId owner;
      if (picked != elem && GetLabelElem(picked, owner) == 1 && owner == elem) {
        source = picked;
        break;
      }
    }
    if (group) ReadElemDataByMarks(elem, source);
    m_bWriteCatalogue = RefreshCatalogData(NcDbObjectId(), NcDbObjectId(), group) ? 1 : 0;
    m_Lep.CalcResistances();
    SetLineIDop(m_bWriteCatalogue && m_sTable != kNoCatalogAccess);
    if (m_bSaveAsDefault) {
      ncutPrintf(L"\nСохранение в шаблоне чертежа\n");
      NcDbObjectId entry;
      if (GetRootDicEntryId(kConnectionInformation, entry)) {
        NcDbObjectId entrySource = entry;
        WriteElemData(entry, entrySource, false, false);
      }
      continue;
    }
    ncutPrintf(L"\nРедактирование элемента %s\n", m_sDesignation.GetString());
    WriteElemData(elem, source, false, group);
    GetConnectionDialogServices().UpdateElemMarking(source, m_sLayerGroup.GetString());
    RewriteLineOfConductor(elem);
  }
  ReleaseGivenUpConductor();
  CloseElemDatabase();
  return true;
}

void CInsertConnectionDialog::ReleaseGivenUpConductor() {
  EraseReleasedConductor(m_ReleasedConductor);
  m_ReleasedConductor[0] = m_ReleasedConductor[1] = 0;
}

void CInsertConnectionDialog::RewriteLineOfConductor(NcDbObjectId elem) {
  for (wchar_t phase : {L'A', L'B', L'C'})
    if (IsPolusDataExist(elem, phase)) return;
  bool pe = false, n = false;
  if (!GetBoolFromCurPolusRec(elem, wchar_t(kPolusG), 60, pe) || !pe) return;
  if (GetBoolFromCurPolusRec(elem, wchar_t(kPolusN), 60, n) && n) return;
  // A separate protective conductor: the line it belongs to takes its new data.
  ads_name line = {0, 0}, self = {0, 0};
  ncdbGetAdsName(self, elem);
  if (!GetElemEName(elem, L"KVE_CONDITION", 335, line) || !IsValidEName(line) || ads_name_equal(line, self)) return;
  NcDbObjectId id = IdFromEName(line), source = id;
  CInsertConnectionDialog owner;
  owner.ReadElemData(id, source, true);
  owner.m_Lep.CalcResistances();
  owner.WriteElemData(id, source, false, true);
}
