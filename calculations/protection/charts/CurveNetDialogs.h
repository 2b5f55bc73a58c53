#pragma once
// The selectivity chart's dialogs: "Сетка время-токовых зон" with the axis values, the devices and the
// characteristic currents of a chart, and "Свойства характерных токов" for one characteristic current.

#include <string>
#include <vector>

#include "calculations/protection/charts/ZT_SelectivityGraph.h"
#include "platform/mfc/Dialog.h"
#include "shell/KVListCtrl.h"

enum { IDD_CURVE_NET_CURRENT = 172, IDD_COMMUT_CURVE_NET = 239 };

class CCurveNetCurProp : public CDialog {
 public:
  explicit CCurveNetCurProp(CWnd* pParent = nullptr) : CDialog(IDD_CURVE_NET_CURRENT, pParent) {}
  CString Name, Designation;
  double Value = 1.0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};

class CCommutCurveNetPropDialog : public CDialog {
 public:
  explicit CCommutCurveNetPropDialog(CWnd* pParent = nullptr) : CDialog(IDD_COMMUT_CURVE_NET, pParent) {}

  // The chart's values, taken from it and written back by the caller.
  void FromGraph(const ZT_SelectivityGraph& g);
  void ToGraph(ZT_SelectivityGraph& g) const;

  int XScaleKind = 0, YScaleKind = 0, XDigitisation = 0;
  double IMin = 1, IMax = 50, TMin = 0.001, TMax = 6000, XScale = 80, YScale = 30, TextHeight = 2.5;
  double WidthFactor = 0.8, BaseCurrent = 0, CharLineWidth = 0, CurveLineWidth = 0;
  int ShowCharNames = 0;
  CString Name;
  // The working device list: the chart's own records and the ones picked since; not owned.
  std::vector<CommutCurveRec*> Curves;
  std::vector<std::wstring> CharNames, CharDesignations;
  std::vector<double> CharCurrents, CharOffsets;
  // Set by the devices' "Добавить": the dialog closed as OK for the caller to pick a device.
  bool AddRequest = false;
  // OK refuses axis values the chart cannot draw (the edit of a chart; the insertion asks after the point).
  bool CheckAxes = false;
  // What keeps the axes from being drawn, as the user is told; nullptr when they can be.
  const wchar_t* AxesProblem() const;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  void FillDevices();
  void FillCurrents();
  int SelectedRow(CKVListCtrl& list) const;
  void OnDigitisation();
  void OnAddDevice();
  void OnDeleteDevice();
  void OnEditDevice();
  void OnCurveParams();
  std::vector<CommutCurveRec*>::iterator RecordOfRow(int row);
  void OnAddCurrent();
  void OnEditCurrent();
  void OnDeleteCurrent();
  void OnHelp();
  CKVListCtrl m_Devices, m_Currents;
  DECLARE_MESSAGE_MAP()
};

// The dialog templates, added to a resource module.
void AddSelectivityChartResources(HINSTANCE module);
