#pragma once
// "Реактивные сопротивления ЛЭП": the inductive reactance at 50 Hz per unit length of a line class and a
// main-core section, with the cable's other data, for the resistance calculation of connections.

#include "catalogue/LepElectricTables.h"

class CLepXresistSet : public CLepTableSet<CKVRecordset> {
 public:
  explicit CLepXresistSet(CDatabase* pDatabase = nullptr);
  void DoFieldExchange(CFieldExchange* pFX) override;

  // The rows of a line class and a main-core section, both as parameters.
  static KVQuery Query(const CString& className, double section);

  CString ClassName;
  double Unom = 0;
  CString ConductNat, IzolNat;
  int Count = 0, Count1 = 0, Count2 = 0;
  CString Set;
  double Q = 0, Q1 = 0, Q2 = 0;
  double X50 = 0;
  CString Descr, Doc;
};
