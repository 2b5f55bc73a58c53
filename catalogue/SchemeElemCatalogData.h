#pragma once
// The catalogue data of a scheme element (ratings, voltages, conductors,
// impedances, pole counts): a part of the scheme-element recordsets, their
// selection dialogs and insertion dialogs, copied between them field by field.
// Reals nobody gave hold kCatalogUnset; impedances hold 1e-10.

#include "platform/mfc/String.h"

class CSchemeElemCatalogData {
 public:
  CSchemeElemCatalogData() { SetDefaults(); }
  virtual ~CSchemeElemCatalogData() = default;
  CSchemeElemCatalogData(const CSchemeElemCatalogData&) = default;
  // Every field in order except AuxText7, which keeps its value.
  CSchemeElemCatalogData& operator=(const CSchemeElemCatalogData& other);

  // The reset state; the texts other than those it names keep their value.
  void SetDefaults();

  double Pnom;
  double Qnom;
  double Snom;
  double CosFi;
  double AuxReal1;
  double Unom;
  double VarUnom;
  double ConstUnom;
  CString AuxText1;
  double Inom;
  double PowerLoss;
  CString Current;
  CString CurrentForm;
  CString AuxText2;
  double AuxReal2;
  double AuxReal3;
  CString ConductNat;
  CString ConductForm;
  CString WireStructure;
  double AuxReal4;
  double AuxReal5;
  double WireSMin;
  double WireSMax;
  CString WireSMinText;
  CString WireSMaxText;
  double AuxReal6;
  double AuxReal7;
  CString CabelEnterWay;
  CString WireConnectType;
  double R;
  double X;
  double R0;
  double X0;
  CString ElectrProtRate;
  double TShortTDop;
  double LongTDop;
  CString IzolNat;
  int PolusCount;
  int PolusCountCopy1;
  int PolusCountCopy2;
  int ElemPolusCnt;
  int ElemPolusCntCopy1;
  int ElemPolusCntCopy2;
  int SupplyPolusCnt;
  int SupplyPolusCntCopy1;
  int SupplyPolusCntCopy2;
  int PhaseCnt;
  int AuxCount1;
  int AuxCount2;
  int AuxCount3;
  int AuxCount4;
  int AuxCount5;
  CString PolusSet;
  CString AuxText3;
  CString AuxText4;
  int AuxCount6;
  BOOL ProtPolus;
  int AuxCount7 = 0;  // no reset step sets it; 0 so that copies never read garbage
  CString AuxText5;
  double TShort1sIDop;
  CString AuxText6;
  CString MaxRMSIDopList;
  double DShortIDop;
  CString AuxText7;
  CString MaxPickIDopList;
};
