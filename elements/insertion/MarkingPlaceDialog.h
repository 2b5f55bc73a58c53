#pragma once
// The placement of reference records edited on a copy of an element's placement data: the profile name,
// distances, text style and size, separators and the twenty text-block positions. The plain editor the
// insert dialogs use until the marking subsystem installs its profile dialog.

#include "elements/insertion/ElemPlacementMarkingData.h"
#include "platform/mfc/Dialog.h"

enum { IDD_ELEM_MARKING_PLACE = 218 };

class CElemMarkingPlaceDialog : public CDialog {
 public:
  explicit CElemMarkingPlaceDialog(CWnd* pParent = nullptr);

  CString m_sGroup;  // element group and kind the profile belongs to
  CString m_sKind;
  CString m_sProfile;
  CElemPlacementMarkingData m_data;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

 private:
  CString m_sPositions;  // the twenty block positions, comma-separated
};

// Runs the dialog on a copy; the data and the profile take its values unless it is cancelled.
bool EditMarkingPlacementPlain(CWnd* parent, const CString& group, const CString& kind, CString& profile,
                               CElemPlacementMarkingData& data);

// The dialog's template joins the module's resources.
void AddMarkingPlaceResources(HINSTANCE module);
