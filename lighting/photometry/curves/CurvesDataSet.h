#pragma once
// The two curve tables of the catalogue, "Светильники Кривые силы света" (the curves luminaire rows name) and
// "Светильники Временные кривые силы света" (curves digitised from drawings): a curve name, the flux its
// intensities refer to and the intensities every 5° of gamma from 0° to 180°.

#include "catalogue/LumDataStruct.h"
#include "platform/mfc/Recordset.h"

class CCurvesDataSet : public CRecordset {
 public:
  static constexpr int kIntensities = 37;
  // Without a database the recordset opens its own connection to the catalogue.
  explicit CCurvesDataSet(CDatabase* pDatabase = nullptr);
  CString GetDefaultConnect() override;
  CString GetDefaultSQL() override;
  void DoFieldExchange(CFieldExchange* pFX) override;

  CString m_CurveName;
  long m_LampStream = 0;
  double m_Z[kIntensities] = {};  // [Z0], [Z5], … [Z180]
};

// The four curves the record names (along forward C0, across left C90, along backward C180, across right
// C270) into its main curves and plane table, 37 gamma angles each; ReferenceFlux the last curve's flux.
// 1 when all four were found; 0 at the first one missing (the planes after it as they were) or when the
// table cannot be read, with a message on the channel showBoxes chooses.
int GetCurvesFromBase(CDatabase* db, LumDataStruct& data, bool showBoxes);
