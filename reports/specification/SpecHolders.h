#pragma once
// How the equipment specification's rows hold their elements: a row views one holder of its collector's kind
// (the scheme and connection views of the same holder set with it), read whole or only as its probe.

#include <type_traits>

#include "connections/data/InsertConnectionDialog.h"
#include "elements/commut/InsertCommutDialog.h"
#include "elements/insertion/ElemInsertDialog.h"
#include "elements/insertion/SchemeElemInsertDialog.h"
#include "platform/nrx/NcDbObjectId.h"
#include "reports/common/SumRec.h"

class CElemRecordSet;

// The element's whole data into its holder, as the holder of its kind reads it.
template <class H>
void ReadSpecWhole(CElemInsertDialog& h, NcDbObjectId id) {
  static_cast<H&>(h).ReadElemData(id, id, true);
}

// The probe of every kind compares what a scheme element's tests compare; of switching devices also the
// device data, of connections also the conductor groups and the calculated-group flag; supports and mounting
// items only what an element's tests compare. A measuring transformer's windings are read whole.
void ReadSpecProbe(CElemInsertDialog& h, CElemRecordSet& recs);
void ReadSpecProbe(CSchemeElemInsertDialog& h, CElemRecordSet& recs);
void ReadSpecProbe(CInsertConnectionDialog& h, CElemRecordSet& recs);
void ReadSpecProbe(CInsertCommutDialog& h, CElemRecordSet& recs);

template <class H>
void ReadSpecShownFlags(H& holder, NcDbObjectId id) {
  holder.CElemSpecMarkingData::ReadFromElem(id);
  if constexpr (std::is_base_of_v<CSchemeElemInsertDialog, H>) holder.CSchemeElemSpecMarkingData::ReadFromElem(id);
}

// A holder is always of the type it was made as: its views are known without asking its type.
template <class H>
void ViewSpecRow(SumRecNode& row, H* holder) {
  row.m_pElem = holder;
  if constexpr (std::is_base_of_v<CSchemeElemInsertDialog, H>) row.m_pSchemeElem = holder;
  else row.m_pSchemeElem = nullptr;
  if constexpr (std::is_base_of_v<CInsertConnectionDialog, H>) row.m_pConnection = &holder->m_Lep;
}
