#pragma once
// The largest working primary currents of current transformers by norm document: "Наибольшие рабочие токи",
// one row per document, [NormDoc] then forty current columns [I1] to [I40000], each the largest working
// current of a transformer of that rated primary current (NULL where the document gives none).

#include "platform/mfc/Recordset.h"

class CMeasureTransformeI1MaxWorkSet : public CRecordset {
 public:
  static constexpr int kCurrents = 40;
  // Always on a connection already open.
  explicit CMeasureTransformeI1MaxWorkSet(CDatabase* pDatabase);

  CString GetDefaultConnect() override;
  CString GetDefaultSQL() override;
  void DoFieldExchange(CFieldExchange* pFX) override;

  // The value of the current row for a rated primary current within 0.001 A of a column's; false when no
  // column matches or its cell is empty.
  bool GetI1MaxWork(double i1, double& value) const;

  CString m_NormDoc;
  const double m_RatedCurrents[kCurrents];
  double m_Values[kCurrents] = {};
};
