#pragma once
// The equipment-specification marking dialogs: which catalogue properties (template 453) and which
// electrical properties of a scheme element (template 20009) the equipment specification lists, each with a
// value check box and mostly a name check box to its left. The boxes exchange their states with the flags of
// the opener (the insert dialog), which the opener points the dialog at before it runs; a template lacking a
// box leaves its flags alone, and Cancel writes nothing. The equipment-specification dialogs of the element
// kinds derive from these two.

#include "elements/insertion/ElemSpecMarkingData.h"
#include <vector>

#include "platform/mfc/Dialog.h"

enum { IDD_ELEM_SPEC_MARKING = 453, IDD_SCHEME_ELEM_SPEC_MARKING = 20009, IDC_INSERT_SPECIFICATION = 1751 };

class CElemSpecMarkingDialog : public CDialog, public CElemSpecMarkingData {
 public:
  explicit CElemSpecMarkingDialog(UINT nIDTemplate = IDD_ELEM_SPEC_MARKING, CWnd* pParent = nullptr);
  ~CElemSpecMarkingDialog() override;

  // The opener's catalogue flags (the dialog's own base while none is given).
  CElemSpecMarkingData* m_pSpecData = nullptr;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  // Whether a catalogue property's box is bound here: a box an electrical property owns is not.
  virtual bool IsCatalogCheck(int id) const;
  CElemSpecMarkingData& SpecData() { return m_pSpecData ? *m_pSpecData : *this; }
  DECLARE_DYNAMIC(CElemSpecMarkingDialog)
};

class CSchemeElemSpecMarkingDialog : public CElemSpecMarkingDialog {
 public:
  explicit CSchemeElemSpecMarkingDialog(UINT nIDTemplate = IDD_SCHEME_ELEM_SPEC_MARKING, CWnd* pParent = nullptr);
  ~CSchemeElemSpecMarkingDialog() override;

  // The opener's electrical flags (the dialog's own while none is given).
  CSchemeElemSpecMarkingData* m_pSchemeSpecData = nullptr;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  bool IsCatalogCheck(int id) const override;
  CSchemeElemSpecMarkingData& SchemeSpecData() { return m_pSchemeSpecData ? *m_pSchemeSpecData : m_OwnScheme; }
  DECLARE_DYNAMIC(CSchemeElemSpecMarkingDialog)

 private:
  CSchemeElemSpecMarkingData m_OwnScheme;
  // Template 20009 gives the strength its own box (44047) in place of 44034.
  int m_nStrengthCheck = 0;
};

// Templates 453 and 20009.
void AddSpecMarkingResources(HINSTANCE module);
// The check boxes of both templates, for the templates of derived dialogs, laid out from the top left corner
// given: the catalogue boxes (in a scheme template the strength in box 44047) and, with scheme, the
// electrical ones. The second adds only the electrical boxes and returns the bottom of their group.
void AddSpecMarkingChecks(std::vector<KvDialogItem>& items, bool scheme, int left, int top);
int AddSchemeSpecMarkingChecks(std::vector<KvDialogItem>& items, int left, int top);
