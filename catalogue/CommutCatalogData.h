#pragma once
// The catalogue data that all switching devices share: ratings, breaking
// capacities, drive and connection texts (CCommutCommonDopCatalogData), and
// the setting lists of their trip units as the catalogue gives them
// (CCommutCommonBaseData: comma-separated values, ranges "a-b", base-current
// symbols).

#include "platform/mfc/String.h"

class CCommutCommonDopCatalogData {
 public:
  CCommutCommonDopCatalogData() { SetDefaults(); }
  virtual ~CCommutCommonDopCatalogData() = default;

  // All reals unset, CoilUnom and IogrTablName empty, one drive.
  void SetDefaults();

  double Ith;
  double Ithe;
  double DopValue1;
  double DopValue2;
  double DopValue3;
  double DopValue4;
  double IpksVal;
  double IcnVal;
  double IcuVal;
  double IcsVal;
  double Icw;
  double Imc;
  double Inc;
  double IDc;
  CString DopText1;
  CString InsProtectDev;     // the chosen built-in protection of a switch
  CString ExtProtectDevList;
  CString IncList;
  double Im;
  double IDm;
  double DopValue5;
  double DopValue6;
  CString RangeAndCategory;  // breaking range and utilisation category of a fuse-link
  CString SwitchMechanismDrive;
  CString SwitchMechanismPlace;
  CString OperatingPlane;
  CString CoilUnom;          // the chosen rated coil voltage
  int SwitchMechanismDriveCnt;
  CString SignalDevice;
  CString IsolatingFunction;
  CString ConnectScheme;
  CString AddContacts;
  CString EarthContacts;
  CString DopText5;
  CString DopText6;
  CString ConnectSide;
  CString DopText7;
  CString LowConnectConstruct;
  CString ConnectConstruct;
  CString DopText8;
  CString IogrTablName;
};

class CCommutCommonBaseData {
 public:
  CCommutCommonBaseData() = default;
  virtual ~CCommutCommonBaseData() = default;

  CString VarIpksList, VarIcnList, VarIcuList, VarIcsList;
  CString ConstIpksList, ConstIcnList, ConstIcuList, ConstIcsList;
  CString I0List, IOffNomList, IOnNomList, IcmList, InsProtectDevList, IbnList;
  CString I1From, I1List, I1rFrom, I1rList, I1fFrom, I1f, T1fList, DT1Low, DT1Upp;
  CString I3MainFrom, I3MainList, T3MainList, DT3MainLow, DT3MainUpp;
  CString I3GMainFrom, I3GMainList, T3GMainList, DT3GMainLow, DT3GMainUpp;
  CString IDnList, IDn0List;
  CString I2From, I2fFrom, I2f, I2List, T2fOnList, DT2OnLow, DT2OnUpp, T2fOffList, DT2OffLow, DT2OffUpp;
  CString I2GFrom, I2GList, I2fGFrom, I2fG, T2fGOnList, DT2GOnLow, DT2GOnUpp, T2fGOffList, DT2GOffLow, DT2GOffUpp;
  CString I3RezFrom, I3RezList, T3RezList, DT3RezLow, DT3RezUpp;
};
