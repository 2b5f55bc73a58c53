#pragma once
// Nomogram line elements: lightweight polylines that carry the parameter value of a line of a nomogram
// (KVE_CONDITION 39) and the settings of their label. The command that makes one, its editor, their two
// dialogs (286, 288) and the builder of the label lines.

#include "elements/insertion/ElemMakeRecList.h"
#include "elements/insertion/ElemPlacementMarkingData.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/Dialog.h"
#include "platform/nrx/NcDbObjectId.h"

enum { IDD_NOMOGRAM_LINE = 286, IDD_NOMOGRAM_LINE_INFO = 288 };

inline constexpr const wchar_t* kNomogramLine = L"NOMOGRAM_LINE";

// The label settings of a nomogram line: whether its designation (the parameter) and its class text are
// shown and in which text block (0 to 19).
struct NomogramLineLabel {
  int designShown = 0, designBlock = 0, classShown = 0, classBlock = 0;
};

class CNomogramLineDialog : public CDialog {
 public:
  explicit CNomogramLineDialog(CWnd* pParent = nullptr) : CDialog(IDD_NOMOGRAM_LINE, pParent) {}

  double m_dParameter = 0;
  CString m_strGroup, m_strLayer;
  bool m_bMulti = false;  // the edit: "Не изменять" heads the group list
  NomogramLineLabel m_label;
  CElemPlacementMarkingData m_placement;
  CComboBox m_Groups;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnComposition();
  void OnPlacement();
  DECLARE_MESSAGE_MAP()
};

class CNomorgamLineInfoDialog : public CDialog {
 public:
  explicit CNomorgamLineInfoDialog(CWnd* pParent = nullptr) : CDialog(IDD_NOMOGRAM_LINE_INFO, pParent) {}
  NomogramLineLabel m_label;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
};

// The placement values of a new nomogram line.
CElemPlacementMarkingData NewNomogramLinePlacement();

// KVE_DRAW1 of the element: codes 60 and 61 (block * 100 + shown flag) and the placement values.
void ReadNomogramLineLabelSettings(NcDbObjectId elem, NomogramLineLabel& label);
void WriteNomogramLineLabelSettings(NcDbObjectId elem, const NomogramLineLabel& label);
void ReadNomogramLinePlacement(NcDbObjectId elem, CElemPlacementMarkingData& data);
void WriteNomogramLinePlacement(NcDbObjectId elem, const CElemPlacementMarkingData& data);

// The label lines of a nomogram line: its parameter and its class text in their blocks; null when nothing
// is shown. The caller frees the list.
RecTextNode* MakeNomogramLineRecList(NcDbObjectId data, NcDbObjectId format);

void InsertNomorgammLine();
void RedactNomogramLine(const ads_name elem);

void AddNomogramResources(HINSTANCE module);
