#pragma once
// One row of "Допустимые нагрузки": a load curve by name and the permissible load of a cable tray, kg per
// metre, for supports 0.5 to 3.0 m apart. A NULL load stays NULL (ask IsFieldNull), it is not made unset.

#include "platform/mfc/Recordset.h"

class CQMaxSet : public CRecordset {
 public:
  static constexpr int kSpans = 6;
  explicit CQMaxSet(CDatabase* pDatabase);

  CString GetDefaultConnect() override;
  CString GetDefaultSQL() override;
  void DoFieldExchange(CFieldExchange* pFX) override;

  // The load of the current row for a span text ("0,5м" … "3,0м"); false for another text or a NULL cell.
  bool GetSpanLoad(const CString& span, double& value) const;

  CString CurveName;
  double Q0p5 = 0, Q1p0 = 0, Q1p5 = 0, Q2p0 = 0, Q2p5 = 0, Q3p0 = 0;
};

// The span texts of the tray calculation, in list order.
inline constexpr const wchar_t* kTraySpans[CQMaxSet::kSpans] = {L"0,5м", L"1,0м", L"1,5м", L"2,0м", L"2,5м", L"3,0м"};
