#pragma once
// The evaluation of a digitised nomogram: the curve of a family for a parameter, the value of a curve at an
// argument, the two built-in algorithms ("001" evaporative, "002" fan cooling towers) and their dialog (287),
// which remembers the last class, nomogram and inputs in the nomogram inputs file.

#include "calculations/protection/nomograms/NomogramSets.h"
#include "drawingdata/UnsetValue.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/Dialog.h"

enum { IDD_NOMOGRAM_CALC = 287 };

inline constexpr double kNomogramUnset = kUnsetValue;

struct NomogramCurve {
  double arg[kNomogramPoints], val[kNomogramPoints];
  NomogramCurve();
  bool Present(int i) const { return IsSet(arg[i]) && IsSet(val[i]); }
};

// The curve of the family (the open table's rows, ascending by Name) for parameter p.
NomogramCurve InterpolateCurveByName(CNomogramTableSet& table, double p);
// The value of the curve at x; the unset value for a curve without points.
double CurveValueAt(const NomogramCurve& curve, double x);
// The rows of the open table as the points (Name, F0), the first 30 rows.
NomogramCurve ReadNameF0Curve(CNomogramTableSet& table);

class CNomogramCalcDialog : public CDialog {
 public:
  explicit CNomogramCalcDialog(CWnd* pParent = nullptr) : CDialog(IDD_NOMOGRAM_CALC, pParent) {}

  NomogramChoice m_choice;
  double m_dTET = 0, m_dFI = 0, m_dQdT = 0, m_dQ = 0, m_dDt = 0;
  CComboBox m_Classes, m_Nomograms, m_TET, m_FI, m_Dt, m_QdT, m_Q;

  void FillNomogramValueLists();
  void CalcNomogram();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnClassChanged();
  void OnNomogramChanged();
  DECLARE_MESSAGE_MAP()

 private:
  // False, with the message shown, when an input of the algorithm is no number.
  bool ReadInputs();
  void ReadInputsFile();
  void WriteInputsFile() const;
  void SelectNomogram();
  void ShowInputs();
  void SetOutput(int id, double value);
};

void NomogramCalc();
