#pragma once
// The per-fragment properties of connection objects edited at once (194): laying containers of the fragment
// and of its rise, height, visibility and linetype, each left alone at "Не изменять"; the command that
// applies them to picked fragments of a remembered set of connections.

#include <vector>

#include "connections/data/ConnectionLayingCondition.h"
#include "platform/mfc/Dialog.h"
#include "platform/nrx/NcDbObjectId.h"

#define IDD_ELEM_FRAGM_PROPERTY 194

extern const wchar_t* const kFragmentUnchanged;  // "Не изменять"

class CElemFragmPropertyDialog : public CDialog {
 public:
  explicit CElemFragmPropertyDialog(CWnd* pParent = nullptr);

  CConnectionLayingConditionStruct m_Values;  // the six containers and m_dElevation (unset: leave)
  int m_nVisibility = 0;                      // 0 leave, 1 visible, 2 invisible
  CString m_strLinetype;
  std::vector<NcDbObjectId> m_Connections;   // none when the dialog only chooses values
  CString m_strSelectedIndividual;            // the method chosen in combo 1207
  CString m_strReplacement;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnChoose(UINT nID);
  void OnLinetype();
  void OnIndividualSelchange();
  void OnRename();
  void OnShow();
  DECLARE_MESSAGE_MAP()

 private:
  void FillCombos();
};

// Writes the values that are not "Не изменять" into the fragments the user picks (the method asked first).
void ApplyFragmProperties(const std::vector<NcDbObjectId>& conns, const CConnectionLayingConditionStruct& values,
                          int visibility, const CString& linetype);

// Command: the remembered connections (asked for anew on "Обновить набор ЛЭП?" Yes, or when the drawing
// changed or they are gone), the dialog, then the picking.
void ReductLepFragmProperty();

void AddFragmentPropertyResources(HINSTANCE module);
// Puts dialog 194 behind the fragment properties of a connection being drawn.
void InstallFragmentPropertyDialog();
