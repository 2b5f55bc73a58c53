// The protective and neutral conductors of a connection, edited from its dialog as connections of their own.
#include "connections/data/InsertConnectionDialog.h"

#include "connections/data/ConnectionDialogRuns.h"
#include "connections/data/ProtectWireDialog.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/RecordValues.h"

namespace {

// The embedded conductor a conductor dialog inserts is a connection of its own, with its dialog.
class CEmbeddedConductorOwner : public CProtectWireOwner {
 public:
  bool InsertEmbeddedConductor(NcDbObjectId record) override {
    NcDbObjectIdArray ids;
    ids.push_back(record);
    return InsertConnectionElems(ids, 2);
  }
};

CString DesignationOf(const ads_name elem) {
  CString text;
  if (IsValidEName(elem)) GetElemString(elem, L"KVE_DRAW", 2, text);
  return text;
}

}  // namespace

bool CInsertConnectionDialog::EditConductor(int kind) {
  ToLep();
  CConnectionElemData& d = m_Lep;
  const ElemSupply& s = d.CurInputSupply();
  CEmbeddedConductorOwner owner;
  owner.m_bEditMode = m_bGroupEdit;
  if (!m_aElemIds.empty()) owner.m_EditedElemId = m_aElemIds.front();
  CProtectWireDialog wire(this);
  wire.m_pOwner = &owner;
  wire.m_bReassign = 0;
  wire.m_nCoreCount = static_cast<short>(d.Count);
  wire.m_nCoreCount1 = static_cast<short>(d.Count1);
  wire.m_nCoreCount2 = static_cast<short>(d.Count2);
  int catalogCount = 0;
  if (!m_aElemIds.empty()) GetElemInt(m_aElemIds.front(), L"KVE_CONSTRUCTION", 64, catalogCount);
  wire.m_nCatalogCount = static_cast<short>(catalogCount);
  ads_name self = {0, 0};
  if (!m_aElemIds.empty()) ncdbGetAdsName(self, m_aElemIds.front());
  if (kind == 2) {
    wire.m_nPlacement = static_cast<short>(d.PePlacement);
    wire.m_dDistance = d.PeDistance;
    ads_name_set(d.SeparatePe, wire.m_Separate);
    wire.m_bHasPen = s.PolusFlags[3];
    wire.m_bHasOwnPole = s.PolusFlags[5];
    wire.m_strSheathNat = d.CoveringNat;
    wire.m_strScreenNat = d.ScreenNat;
    wire.m_strArmorNat = d.ArmorNat;
    wire.m_bShowSeparate = 1;
    if (!ads_name_equal(d.SeparatePe, self)) wire.m_strSeparateName = DesignationOf(d.SeparatePe);
  } else if (kind == 1) {
    wire.m_nPlacement = static_cast<short>(d.NPlacement);
    wire.m_dDistance = d.NDistance;
    ads_name_set(d.SeparateN, wire.m_Separate);
    wire.m_bHasPen = s.PolusFlags[3];
    wire.m_bHasOwnPole = s.PolusFlags[4];
    wire.m_bShowSeparate = 0;
    wire.m_strSeparateName = DesignationOf(d.SeparateN);
  } else {
    wire.m_nPlacement = static_cast<short>(d.NPlacement == d.PePlacement ? d.PePlacement : 0);
    wire.m_bHasPen = s.PolusFlags[3];
    wire.m_bHasOwnPole = 0;
    wire.m_bShowSeparate = 0;
  }
  if (wire.DoModal() != IDOK) return false;
  if (kind == 2) {
    d.PePlacement = wire.m_nPlacement;
    d.PeDistance = wire.m_dDistance;
    ads_name_set(wire.m_Separate, d.SeparatePe);
    m_bPeReassign = static_cast<BYTE>(wire.m_bReassign);
  } else if (kind == 1) {
    d.NPlacement = wire.m_nPlacement;
    d.NDistance = wire.m_dDistance;
    m_bNReassign = static_cast<BYTE>(wire.m_bReassign);
  } else {
    d.PenPlacement = d.PePlacement = d.NPlacement = wire.m_nPlacement;
    m_bPenReassign = static_cast<BYTE>(wire.m_bReassign);
  }
  // An embedded conductor the dialog gave up goes when this dialog's OK writes the element.
  if (wire.m_ReleasedEmbedded[0] || wire.m_ReleasedEmbedded[1])
    ads_name_set(wire.m_ReleasedEmbedded, m_ReleasedConductor);
  return true;
}
