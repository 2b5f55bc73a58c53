#include "reports/common/SumRec.h"

#include "catalogue/ConnectionDopCatalogData.h"
#include "elements/insertion/SchemeElemInsertDialog.h"

SumRecHead::~SumRecHead() { delete m_pElem; }

bool IsSameElemData(const SumRecHead& row, const CElemInsertDialog& other) {
  const CElemInsertDialog& e = *row.m_pElem;
  auto shows = [&e](int i) { return e.m_nSpecShow[i] != 0; };
  if (e.m_strSpecFlags != other.m_strSpecFlags || e.m_sKind != other.m_sKind || e.ClassName != other.ClassName ||
      e.Seria != other.Seria || e.ProtRate != other.ProtRate)
    return false;
  if (shows(kSpecOuterSizes) && (e.SizeL1 != other.SizeL1 || e.SizeB1 != other.SizeB1 || e.SizeH1 != other.SizeH1 ||
                                 e.SizeC1 != other.SizeC1))
    return false;
  if (shows(kSpecInnerSizes) && (e.SizeL2 != other.SizeL2 || e.SizeB2 != other.SizeB2 || e.SizeH2 != other.SizeH2 ||
                                 e.SizeC2 != other.SizeC2))
    return false;
  if (shows(kSpecInstallPlace) && e.InstPlace != other.InstPlace) return false;
  if (shows(kSpecInstallDevice) && e.InstDevice != other.InstDevice) return false;
  if (shows(kSpecPurpose) && e.m_sAssignment != other.m_sAssignment) return false;
  if (e.Mark != other.Mark) return false;
  if (shows(kSpecStandard) && e.Standard != other.Standard) return false;
  if (shows(kSpecCatalog) && e.Catalog != other.Catalog) return false;
  if (shows(kSpecCatalogNumber) && e.CatalogNumber != other.CatalogNumber) return false;
  if (shows(kSpecFactory) && e.Factory != other.Factory) return false;
  return e.m_nAccounting == other.m_nAccounting;
}

bool IsSameSchemeElemData(const SumRecNode& row, const CSchemeElemInsertDialog& other) {
  if (!IsSameElemData(row, other)) return false;
  const CSchemeElemInsertDialog& e = *row.m_pSchemeElem;
  if (e.m_strSchemeSpecFlags != other.m_strSchemeSpecFlags || e.IzolNat != other.IzolNat ||
      e.ConductNat != other.ConductNat || e.VarUnom != other.VarUnom || e.ConstUnom != other.ConstUnom ||
      e.Inom != other.Inom || e.ElectrProtRate != other.ElectrProtRate)
    return false;
  if (e.m_nSchemeSpecShow[kSpecThermalCurrent] && e.TShort1sIDop != other.TShort1sIDop) return false;
  return !e.m_nSchemeSpecShow[kSpecDynamicCurrent] || e.DShortIDop == other.DShortIDop;
}

bool IsSameConnectionData(const SumRecNode& row, const CSchemeElemInsertDialog& other,
                          const CConnectionDopCatalogData& otherLine) {
  if (!IsSameSchemeElemData(row, other)) return false;
  const CConnectionDopCatalogData& l = *row.m_pConnection;
  return l.Q == otherLine.Q && l.Q1 == otherLine.Q1 && l.Q2 == otherLine.Q2 && l.Count == otherLine.Count &&
         l.Count1 == otherLine.Count1 && l.Count2 == otherLine.Count2;
}
