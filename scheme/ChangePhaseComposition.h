#pragma once
// Moving single-phase and two-phase circuits to other phases: the circuit behind each chosen start element
// (up to its receivers) and the feeding element's links to it are re-lettered to the new phases.

#include <array>
#include <vector>

#include "platform/mfc/Dialog.h"
#include "platform/nrx/NcDbObjectId.h"

#define IDD_CHANGE_PHASE_POLUS 175
// The current combination (shown, disabled) and the new one: L1, L2, L3, L1 и L2, L2 и L3, L3 и L1.
#define IDC_PHASE_CURRENT_FIRST 1774
#define IDC_PHASE_NEW_FIRST 1784

void AddChangePhaseResources(HINSTANCE module);

class CChangePhasePolusDialog : public CDialog {
 public:
  explicit CChangePhasePolusDialog(CWnd* pParent = nullptr);
  // L1, L2, L3, L1 и L2, L2 и L3, L3 и L1.
  std::array<bool, 6> m_current{};
  std::array<bool, 6> m_new{};
  bool m_feederA = true, m_feederB = true, m_feederC = true;
  // The chosen combination folded into phases.
  bool m_newL1 = false, m_newL2 = false, m_newL3 = false;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
};

// The index (0..5) of the combination the common phases make, -1 for none (all three or none).
int PhaseCombination(bool a, bool b, bool c);

// The circuit that starts at the element: the element, then what follows it on the phase poles up to the
// receivers, each element once (a loop ends where it comes back); branches are followed level by level, at
// most 99 levels.
std::vector<NcDbObjectId> CollectPhaseCircuit(const ads_name start);

// Re-letters the element's phase pole records and phase links to the new phases.
void RelinkElemPhases(const ads_name elem, bool newL1, bool newL2, bool newL3);

// Command handler.
void ChangePhaseComposition();
