#include "catalogue/SchemeElemCatalogData.h"

#include <initializer_list>

#include "catalogue/ElemSet.h"

CSchemeElemCatalogData& CSchemeElemCatalogData::operator=(const CSchemeElemCatalogData& other) {
  if (this == &other) return *this;
  CString keep = AuxText7;
  // The fields are plain values: copy them all, then give AuxText7 back.
  Pnom = other.Pnom; Qnom = other.Qnom; Snom = other.Snom; CosFi = other.CosFi; AuxReal1 = other.AuxReal1;
  Unom = other.Unom; VarUnom = other.VarUnom; ConstUnom = other.ConstUnom; AuxText1 = other.AuxText1;
  Inom = other.Inom; PowerLoss = other.PowerLoss; Current = other.Current; CurrentForm = other.CurrentForm;
  AuxText2 = other.AuxText2; AuxReal2 = other.AuxReal2; AuxReal3 = other.AuxReal3; ConductNat = other.ConductNat;
  ConductForm = other.ConductForm; WireStructure = other.WireStructure; AuxReal4 = other.AuxReal4;
  AuxReal5 = other.AuxReal5; WireSMin = other.WireSMin; WireSMax = other.WireSMax;
  WireSMinText = other.WireSMinText; WireSMaxText = other.WireSMaxText; AuxReal6 = other.AuxReal6;
  AuxReal7 = other.AuxReal7; CabelEnterWay = other.CabelEnterWay; WireConnectType = other.WireConnectType;
  R = other.R; X = other.X; R0 = other.R0; X0 = other.X0; ElectrProtRate = other.ElectrProtRate;
  TShortTDop = other.TShortTDop; LongTDop = other.LongTDop; IzolNat = other.IzolNat;
  PolusCount = other.PolusCount; PolusCountCopy1 = other.PolusCountCopy1; PolusCountCopy2 = other.PolusCountCopy2;
  ElemPolusCnt = other.ElemPolusCnt; ElemPolusCntCopy1 = other.ElemPolusCntCopy1;
  ElemPolusCntCopy2 = other.ElemPolusCntCopy2; SupplyPolusCnt = other.SupplyPolusCnt;
  SupplyPolusCntCopy1 = other.SupplyPolusCntCopy1; SupplyPolusCntCopy2 = other.SupplyPolusCntCopy2;
  PhaseCnt = other.PhaseCnt; AuxCount1 = other.AuxCount1; AuxCount2 = other.AuxCount2;
  AuxCount3 = other.AuxCount3; AuxCount4 = other.AuxCount4; AuxCount5 = other.AuxCount5;
  PolusSet = other.PolusSet; AuxText3 = other.AuxText3; AuxText4 = other.AuxText4; AuxCount6 = other.AuxCount6;
  ProtPolus = other.ProtPolus; AuxCount7 = other.AuxCount7; AuxText5 = other.AuxText5;
  TShort1sIDop = other.TShort1sIDop; AuxText6 = other.AuxText6; MaxRMSIDopList = other.MaxRMSIDopList;
  DShortIDop = other.DShortIDop; MaxPickIDopList = other.MaxPickIDopList;
  AuxText7 = keep;
  return *this;
}

void CSchemeElemCatalogData::SetDefaults() {
  Pnom = Qnom = Snom = 0.0;
  AuxReal1 = 50.0;
  CosFi = 0.92;
  for (int* count : {&PolusCount, &PolusCountCopy1, &PolusCountCopy2, &ElemPolusCnt, &ElemPolusCntCopy1,
                     &ElemPolusCntCopy2, &SupplyPolusCnt, &SupplyPolusCntCopy1, &SupplyPolusCntCopy2, &PhaseCnt,
                     &AuxCount1, &AuxCount2, &AuxCount3, &AuxCount4, &AuxCount5, &AuxCount6}) {
    *count = 0;
  }
  ProtPolus = FALSE;
  for (double* real : {&Unom, &VarUnom, &ConstUnom, &Inom, &PowerLoss, &AuxReal2, &AuxReal3, &AuxReal4, &AuxReal5,
                       &WireSMin, &WireSMax, &AuxReal6, &AuxReal7, &TShort1sIDop, &DShortIDop, &TShortTDop,
                       &LongTDop}) {
    *real = kCatalogUnset;
  }
  R = X = R0 = X0 = 1e-10;
  for (CString* text : {&Current, &ElectrProtRate, &ConductNat, &AuxText5, &AuxText6, &AuxText7, &ConductForm,
                        &WireStructure}) {
    text->Empty();
  }
}
