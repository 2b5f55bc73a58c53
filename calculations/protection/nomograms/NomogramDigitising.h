#pragma once
// Digitising a nomogram drawn as nomogram lines on the frame of a chart built of elements: every crossing of
// the chosen secant lines with the chosen data lines becomes a point of a curve table of the catalogue, one
// row per secant; and the check lines drawn back from a table along one secant or data line.

#include "calculations/protection/nomograms/NomogramSets.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/Dialog.h"
#include "platform/nrx/NcGe.h"

enum { IDD_NOMOGRAM_SAVE_CONDITION = 290 };

// The frame as a linear mapping of both axes between drawing coordinates and chart values.
struct NomogramFrame {
  NcGePoint3d origin, xPoint, yPoint;
  double X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
  double kx() const { return (X1 - X0) / (xPoint.x - origin.x); }
  double ky() const { return (Y1 - Y0) / (yPoint.y - origin.y); }
  double ChartX(double x) const { return X0 + kx() * (x - origin.x); }
  double ChartY(double y) const { return Y0 + ky() * (y - origin.y); }
  double DrawingX(double X) const { return (X - X0) / kx() + origin.x; }
  double DrawingY(double Y) const { return (Y - Y0) / ky() + origin.y; }
};

// The three frame elements, each false after its message when it is missing.
bool GetNomogramChartOrigin(NcGePoint3d& point, double& X0, double& Y0);
bool GetNomogramChartXAxisPoint(NcGePoint3d& point, double& X1);
bool GetNomogramChartYAxisPoint(NcGePoint3d& point, double& Y1);
bool ReadNomogramFrame(NomogramFrame& frame);

class CNomorgamLineSaveConditionDialog : public CDialog {
 public:
  explicit CNomorgamLineSaveConditionDialog(CWnd* pParent = nullptr)
      : CDialog(IDD_NOMOGRAM_SAVE_CONDITION, pParent) {}

  NomogramChoice m_choice;
  CString m_strTable;
  bool m_bKindX = true;  // the chosen table's values are abscissas
  CComboBox m_Classes, m_Nomograms, m_Tables;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnClassChanged();
  void OnNomogramChanged();
  DECLARE_MESSAGE_MAP()

 private:
  void FillNomograms();
  void FillTables();
};

void SaveNomogrammDataInBase();
void DrawNomogrammLine();
void DrawNomogramSecantCheckLine();
void DrawNomogramDataCheckLine();
