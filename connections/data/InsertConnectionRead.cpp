// The connection dialog's reading: an element's data into the dialog, in a group by the marks, and the base's
// catalogue part handed to the connection data and back.
#include "connections/data/InsertConnectionDialog.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "drawingdata/RecordValues.h"

// Keeps two copies of one element's data in step: the base parts of the dialog itself and the same
// base parts inside m_Lep, which also holds cores, sections and laying. A read is bracketed by the
// two copies: the base reads into the dialog, ToLep hands that over, m_Lep reads in its turn, and
// FromLep brings the result back. Each copy overwrites the receiving base parts whole, so a change
// made on the wrong side between the calls is lost. The group read replaces in m_Lep just the
// values whose mark or change box is zero.
void CInsertConnectionDialog::ToLep() {
  static_cast<CElemCatalogData&>(m_Lep) = static_cast<const CElemCatalogData&>(*this);
  static_cast<CSchemeElemCatalogData&>(m_Lep) = static_cast<const CSchemeElemCatalogData&>(*this);
  if (!m_aInputs.empty()) m_Lep.Inputs = m_aInputs;
  if (!m_aOutputs.empty()) m_Lep.Outputs = m_aOutputs;
  m_Lep.CurInput = m_nCurInput < static_cast<int>(m_Lep.Inputs.size()) ? m_nCurInput : 0;
  m_Lep.CurOutput = m_nCurOutput < static_cast<int>(m_Lep.Outputs.size()) ? m_nCurOutput : 0;
  m_Lep.SingleCore = m_bSinglePolus ? TRUE : FALSE;
  m_Lep.CoresByPoles = m_bPolusBySupply ? TRUE : FALSE;
  if (!m_sInterfaceCode.IsEmpty()) m_Lep.Kind = m_sInterfaceCode;
  m_Lep.CatalogTable = m_sTable;
  m_Lep.CatalogDb = m_db.IsOpen() ? &m_db : nullptr;
  m_Lep.Designation = m_sDesignation;
  m_Lep.CablesPerPole = m_nGroupCount;
}

void CInsertConnectionDialog::FromLep() {
  static_cast<CElemCatalogData&>(*this) = static_cast<const CElemCatalogData&>(m_Lep);
  static_cast<CSchemeElemCatalogData&>(*this) = static_cast<const CSchemeElemCatalogData&>(m_Lep);
  m_bSinglePolus = m_Lep.SingleCore ? 1 : 0;
  m_bPolusBySupply = m_Lep.CoresByPoles ? 1 : 0;
  if (!m_Lep.Kind.IsEmpty()) m_sInterfaceCode = m_Lep.Kind;
  // Guarded on the way back only: ToLep hands over even an empty table name, but an empty one here
  // leaves the dialog's table as it was.
  if (!m_Lep.CatalogTable.IsEmpty()) m_sTable = m_Lep.CatalogTable;
  m_nGroupCount = m_Lep.CablesPerPole;
}

void CInsertConnectionDialog::ReadElemData(NcDbObjectId elem, NcDbObjectId source, bool keepPlacement) {
  CSchemeElemInsertDialog::ReadElemData(elem, source, keepPlacement);
  ToLep();
  m_Lep.ReadElemData(elem, source, keepPlacement);
  FromLep();
}

void CInsertConnectionDialog::ReadElemDataByMarks(NcDbObjectId elem, NcDbObjectId source) {
  // The element and scheme levels by their states, then the connection's cores and sections by their marks.
  ReadElemCatalogData(elem, source, m_ConnectionsChange);
  // Must precede the assignments below, which correct single fields of the m_Lep filled here.
  // EditElements restores the dialog's data before each call, so what is kept is the user's input
  // and not the previous element's.
  ToLep();
  CConnectionElemData own;
  // The element goes into a separate object because reading it into m_Lep would overwrite the
  // marked values too.
  own.ReadElemData(elem, source, true);
  const int* mark = m_ConnectionsChange.m_nMark;
  if (mark[kMarkQ] == 0) m_Lep.Q = own.Q;
  if (mark[kMarkQ1] == 0) m_Lep.Q1 = own.Q1;
  if (mark[kMarkQ2] == 0) m_Lep.Q2 = own.Q2;
  if (mark[kMarkScreenQ] == 0) m_Lep.ScreenQ = own.ScreenQ;
  if (mark[kMarkCount] == 0) m_Lep.Count = own.Count;
  if (mark[kMarkCount1] == 0) m_Lep.Count1 = own.Count1;
  if (mark[kMarkCount2] == 0) m_Lep.Count2 = own.Count2;
  // The connection's own fields whose change box is clear stay the element's.
  const int* change = m_ConnectionsChange.m_bConnCheck;
  if (!change[kConnCheckTemperature]) m_Lep.WorkTemperature = own.WorkTemperature;
  if (!change[kConnCheckDistances]) m_Lep.MeanDistance = own.MeanDistance, m_Lep.PeDistance = own.PeDistance;
  if (!change[kConnCheckAllocation]) m_Lep.Allocation = own.Allocation;
  // The correction and its coefficients share one box, so they stay a matching pair from one
  // source.
  if (!change[kConnCheckIDopCorrection]) {
    m_Lep.IDopCorrection = own.IDopCorrection;
    std::copy(std::begin(own.LineCoefficients), std::end(own.LineCoefficients), m_Lep.LineCoefficients);
  }
  if (!change[kConnCheckGroupCalculated]) m_Lep.GroupCalculated = own.GroupCalculated;
  if (!change[kConnCheckOverload]) m_Lep.OverloadProtection = own.OverloadProtection;
  if (!change[kConnCheckLabelFormat]) m_Lep.LabelFormat = own.LabelFormat;
  if (!change[kConnCheckLaying]) {
    m_Lep.IndividualLaying = own.IndividualLaying, m_Lep.GroupLaying = own.GroupLaying;
    m_Lep.PlacementLaying = own.PlacementLaying;
  }
  if (!change[kConnCheckHeights]) m_Lep.HeightsLaying = own.HeightsLaying;
  if (!change[kConnCheckStartElem]) m_Lep.RouteStart = own.RouteStart, m_Lep.RouteEnd = own.RouteEnd;
  if (!change[kConnCheckPeType]) {
    m_Lep.PePlacement = own.PePlacement, m_Lep.NPlacement = own.NPlacement, m_Lep.PenPlacement = own.PenPlacement;
    // ads_name is an array and cannot be assigned; the macro takes the source first.
    ads_name_set(own.SeparatePe, m_Lep.SeparatePe);
  }
  if (!change[kConnCheckByCalculation]) GetElemInt(elem, L"KVE_CONDITION", 62, m_nCondition62);
  FromLep();
}
