#pragma once
// The group change dialogs of switching devices: breakers and residual-current breakers, switches
// (load and installation switches, contactors, starters), fuses and fuse-links, and relays. Each adds
// to the scheme elements' change dialog the Ф/И/П marks and change flags of its kind and its defaults,
// which also decide what a catalogue comparison of a device fixes when no dialog is shown.

#include "elements/insertion/SchemeElemsChangeDialog.h"

using CCommutChangeBase = CSchemeElemsChangeDialog;

enum { IDD_CIRCUIT_BREAKERS_CHANGE = 419, IDD_FUZES_CHANGE = 441 };

// The option rows of the breaker dialog, in exchange order.
enum BreakerChangeMark {
  kMarkTripMark, kMarkBreakCapacity, kMarkTripRating, kMarkLTDZone, kMarkSTDZone, kMarkINSTZone, kMarkDifZone,
  kBreakerMarkCount
};
// The change flags of the breaker dialog, in exchange order.
enum BreakerChangeFlag {
  kFlagLTD, kFlagSTD, kFlagSTDI2t, kFlagINSTMain, kFlagINSTRez, kFlagOverload, kFlagSensitivity, kFlagStartK,
  kFlagStartMode, kFlagCableDetune, kFlagMediaT, kFlagContactsOpen, kFlagSeriesPoles, kFlagI1I3, kFlagI1I2,
  kBreakerFlagCount
};
// The trip-unit fields whose change state follows an option row.
enum TripFieldGroup {
  kTripBreakCapacity, kTripRating, kTripLTD, kTripSTD, kTripINST, kTripDif, kTripGeneral, kTripFieldGroupCount
};
inline constexpr int kTripFieldCounts[kTripFieldGroupCount] = {4, 1, 13, 30, 27, 12, 1};

class CCircuitBreakersChangeDialog : public CCommutChangeBase {
 public:
  static const int kMarkIDs[kBreakerMarkCount][3];
  static const int kFlagIDs[kBreakerFlagCount];

  explicit CCircuitBreakersChangeDialog(CWnd* pParent = nullptr);

  // The base's changes, or an own row not at Ф or an own flag set (once accepted).
  int HasChanges() const;
  // The base update, then each trip-unit field takes the state of the row its zone belongs to.
  void UpdateStates();
  // The state of field i (0-based) of a group after UpdateStates.
  int TripFieldState(TripFieldGroup group, int i) const;

  int m_nMark[kBreakerMarkCount] = {};
  int m_bFlag[kBreakerFlagCount] = {};
  int m_nHiddenState[5] = {2, 2, 2, 2, 2};  // kept П: no control shows them
  int m_nTripState[kTripFieldGroupCount][30] = {};

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnAllF() { SetAllMarks(0); }
  void OnAllI() { SetAllMarks(1); }
  void OnAllP() { SetAllMarks(2); }
  void SetAllMarks(int nState);
  DECLARE_MESSAGE_MAP()
};

// The switch, fuse and relay dialogs: "Icn/Icu/Ics" (not the relay's), "температура среды" and "состав".
class CCommutKindChangeDialog : public CCommutChangeBase {
 public:
  CCommutKindChangeDialog(UINT nIDTemplate, bool hasBreakCapacity, CWnd* pParent);

  int HasChanges() const;
  // The base update only.
  void UpdateStates() { CCommutChangeBase::UpdateStates(); }

  int m_nBreakCapacity = 0;
  int m_bMediaT = 0;
  bool m_bHasBreakCapacity;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnAllF() { SetAllMarks(0); }
  void OnAllI() { SetAllMarks(1); }
  void OnAllP() { SetAllMarks(2); }
  void SetAllMarks(int nState);
  DECLARE_MESSAGE_MAP()
};

class CSwitchsChangeDialog : public CCommutKindChangeDialog {
 public:
  explicit CSwitchsChangeDialog(CWnd* pParent = nullptr);
};

class CFuzesChangeDialog : public CCommutKindChangeDialog {
 public:
  explicit CFuzesChangeDialog(CWnd* pParent = nullptr);
  int m_nAfterSizes[4] = {};  // the four further integers that follow "габариты", cleared
};

// Never shown: only its default marks serve.
class CChangeRelaysDialog : public CCommutKindChangeDialog {
 public:
  explicit CChangeRelaysDialog(CWnd* pParent = nullptr);
  int m_nAfterSizes[4] = {};
};
