#pragma once
// The value-choice dialogs of the multi-valued marking properties: each edits one flag string (m_strFlags,
// set by the caller before the modal run and taken back unless it was cancelled): which calculated values the
// label shows ('1' at a value position) and, for most, in which units (a digit before the last character).
// None changes the last character, the caption/unit code, and none touches element records. A string shorter
// than a dialog's layout is padded with '0' when it is written.

#include "platform/mfc/Dialog.h"

enum : UINT {
  IDD_ELEMENT_POWER_INFO = 245,
  IDD_ELEMENT_CALC_POWER_INFO = 20019,
  IDD_ELEMENT_CURRENT_INFO = 156,
  IDD_ELEM_VOLTAGE_LOSS_INFO = 157,
  IDD_ELEMENT_VOLTAGE_FLUCTUATION_INFO = 158,
  IDD_ELEMENT_SHORT_INFO = 241,
  IDD_ELEMENT_SIZE_INFO = 314,
};

// How a dialog's unit radio buttons (946, 947, 948) are stored.
enum class MarkingUnits { None, Power, Voltage, ShortCircuit };

// One check box and the position it stands for.
struct MarkingValueBox {
  int id;
  int position;
};

// What one dialog edits.
struct MarkingValueLayout {
  int length;
  const MarkingValueBox* boxes;
  int boxCount;
  MarkingUnits units;
  int unitsPosition;
  int clearFrom, clearTo;  // positions set to '0' on OK (none when clearFrom > clearTo)
};

// The six dialogs of calculated values share their behaviour; each is this base on its template and layout.
class CMarkingValueDialog : public CDialog {
 public:
  CMarkingValueDialog(UINT nIDTemplate, const MarkingValueLayout& layout, CWnd* pParent);
  CString m_strFlags;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  const MarkingValueLayout& m_layout;
};

class CElementPowerInfoDialog : public CMarkingValueDialog {
 public:
  explicit CElementPowerInfoDialog(CWnd* pParent = nullptr);
};
class CElementCalcPowerInfoDialog : public CMarkingValueDialog {
 public:
  explicit CElementCalcPowerInfoDialog(CWnd* pParent = nullptr);
};
class CElementCurrentInfoDialog : public CMarkingValueDialog {
 public:
  explicit CElementCurrentInfoDialog(CWnd* pParent = nullptr);
};
// Serves both "Потери напряжения" and "Потери напряжения до ИП".
class CElemVoltageLossInfoDialog : public CMarkingValueDialog {
 public:
  explicit CElemVoltageLossInfoDialog(CWnd* pParent = nullptr);
};
// Its active and reactive boxes are never shown but pass their positions through; OK clears 8 to 12.
class CElementVoltageFluctuationInfoDialog : public CMarkingValueDialog {
 public:
  explicit CElementVoltageFluctuationInfoDialog(CWnd* pParent = nullptr);
};
class CElementShortInfoDialog : public CMarkingValueDialog {
 public:
  explicit CElementShortInfoDialog(CWnd* pParent = nullptr);
};

// The dimensions string of CElemMarkingData: seven show flags (36 to 42) and seven marking texts of four
// characters (0 to 27, '0' filling what a text leaves; a longer text is cut to four characters).
class CElementSizeInfoDialog : public CDialog {
 public:
  explicit CElementSizeInfoDialog(CWnd* pParent = nullptr);
  CString m_strFlags;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
};

void AddMarkingValueResources(HINSTANCE module);
