#pragma once
// The group edit of receivers (206 "Редактирование электроприёмников"): which properties an edit of several
// receivers changes. The scheme-element states and marks of the base, the three-state lamp mark, the change
// flags of the receiver, luminaire and motor properties and those of the luminaire object's drawing. A
// default-constructed one is also the set of change states of a catalogue match.

#include "elements/insertion/SchemeElemsChangeDialog.h"

enum : int { IDD_RECEIVERS_CHANGE = 206, IDC_LAMP_MARK_F = 38165, IDC_LAMP_MARK_I = 38166, IDC_LAMP_MARK_P = 38167 };

// The receiver change flags in the order of exchange; the ones without a control are marked.
enum ReceiverChangeFlag {
  kRcvUnomCheck,        // 241 "Uном ? уточнить"
  kRcvHidden1,          // no control
  kRcvHidden2,          // no control
  kRcvPowerAccounting,  // 395
  kRcvCalcGroup,        // 283
  kRcvCalcSubgroup,     // no control: follows kRcvCalcGroup
  kRcvBuildProfile,     // 644: reaches the base's profile marks
  kRcvPlacement,        // 521
  kRcvAssignment,       // 38211
  kRcvUseEfficiency,    // 495
  kRcvKi,               // 526
  kRcvHidden3,          // no control
  kRcvKs1Group,         // 531
  kRcvKs1Distrib,       // 527
  kRcvKs1Input,         // 529
  kRcvKs1Substation,    // 530
  kRcvKsInstalled,      // 588
  kRcvEfficiency,       // 591
  kRcvMaintenance,      // 598
  kRcvTilt,             // 1638
  kRcvAzimuth,          // 1639
  kRcvLongAzimuth,      // 1883
  kRcvAxisEndHeight,    // 642
  kRcvAxisTurnOrder,    // 247
  kRcvGroupApplied,     // 643
  kRcvInstallHeight,    // 38210
  kRcvStartMode,        // 732
  kRcvGeneratorMode,    // 733
  kRcvUseMotorProps,    // 1331
  kRcvStartCurrent,     // 1329
  kRcvMotorProps,       // 1330
  kRcvCalcGroupLoad,    // 740
  kRcvCalcCategory,     // 1885
  kRcvReserve,          // 441
  kReceiverFlagCount
};
inline constexpr int kLumObjectFlagCount = 13;

class CReceiversChangeDialog : public CSchemeElemsChangeDialog {
 public:
  explicit CReceiversChangeDialog(CWnd* pParent = nullptr);

  // True once accepted when the base, the lamp mark or a receiver flag asks for a change (the subgroup
  // companion and the profile flag count through what SyncLinkedFlags copies them into).
  bool HasChanges() const;
  // Copies each leading flag into the ones that follow it; the receiver dialog calls it after every run.
  void SyncLinkedFlags();

  int m_nLampMarkState = 0;
  CButton m_LampMarkRadio[3];
  int m_bReceiverFlag[kReceiverFlagCount] = {};
  int m_bLumObjectFlag[kLumObjectFlagCount] = {};
  // The hidden companions of the table flag and of the mark state.
  int m_bTableCompanion = 0;
  int m_nMarkCompanionState = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnAllF() { SetAllWithLampMark(0); }
  void OnAllI() { SetAllWithLampMark(1); }
  void OnAllP() { SetAllWithLampMark(2); }
  void SetAllWithLampMark(int state);
  DECLARE_MESSAGE_MAP()
};
