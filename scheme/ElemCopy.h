#pragma once
// Element copy: ElemCopy lets the host copy a set of elements and then repairs or cuts, under the user's
// conditions, every reference that leaves the set (labels, pole links to elements outside, design by
// reference, separate protective conductors); each copy gets its own reference records (marking texts).

#include <vector>

#include "platform/mfc/Dialog.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/NcGe.h"

class NcDbEntity;

#define IDD_ELEM_COPY_CONDITION 167
#define IDC_COPY_LABELS_TEXT 1655
#define IDC_COPY_LABELS_NONE 835
#define IDC_COPY_LABELS_PLAIN 836
#define IDC_COPY_LABELS_NEW 837
#define IDC_COPY_ELEMLABELS_TEXT 1864
#define IDC_COPY_ELEMLABELS_NONE 842
#define IDC_COPY_ELEMLABELS_CUT 843
#define IDC_COPY_WORKING_A 849
#define IDC_COPY_WORKING_B 850
#define IDC_COPY_LINKS_TEXT 2018
#define IDC_COPY_LINKS_CUT 883
#define IDC_COPY_LINKS_SET 884
#define IDC_COPY_BYREF_TEXT 2019
#define IDC_COPY_BYREF_KEEP 1818
#define IDC_COPY_BYREF_CUT 1819
#define IDC_COPY_BYREF_NONE 1865
#define IDC_COPY_CONDUCTORS_TEXT 1025
#define IDC_COPY_CONDUCTORS_CUT 1686
#define IDC_COPY_CONDUCTORS_NONE 1687
#define IDC_COPY_USERS_TEXT 1656
#define IDC_COPY_USERS_CUT 1816
#define IDC_COPY_USERS_NONE 1817
#define IDC_COPY_OTHERS 1879

// Adds the conditions dialog's template to a module's resources.
void AddElemCopyResources(HINSTANCE module);

class CElemCopyConditionDialog : public CDialog {
 public:
  explicit CElemCopyConditionDialog(CWnd* pParent = nullptr);
  // Situation texts and hide flags of the six groups, set by the command.
  CString m_strLabels, m_strElemLabels, m_strLinks, m_strByRef, m_strConductors, m_strUsers;
  bool m_bHideLabels = false, m_bHideElemLabels = false, m_bHideLinks = false, m_bHideByRef = false,
       m_bHideConductors = false, m_bHideUsers = false;
  int m_nLabels = 1, m_nElemLabels = 1, m_nWorking = 0, m_nLinks = 0, m_nConductors = 0, m_nUsers = 0,
      m_nByRef = 0;
  int m_nCopyOthers = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
};

// The lists a chosen set falls into, each in the order of the set.
struct ElemCopyLists {
  std::vector<NcDbObjectId> elements, labels, labelsInside, labelsOutside, elemsWithoutLabels, elemsWithLabelsInside,
      elemsWithLabelsOutside, notConnected, connectedPairwise, groupA, byReference, conductors, conductorUsers,
      conductorsOutside, conductorUsersOutside;
};
ElemCopyLists ClassifyElemCopySet(const std::vector<NcDbObjectId>& chosen);
// The six situation texts and the hide flags the lists give.
void SetElemCopyConditions(const ElemCopyLists& lists, CElemCopyConditionDialog& dlg);

// A copy of the entity (its element records with it) moved by the vector, appended to model space; false
// when the entity does not open.
bool CopyEntByVector(const ads_name ent, const NcGeVector3d& v, ads_name copy);
// Gives the copy its own copies of the source's reference records, moved by the vector.
void CopyElemRefRecs(const ads_name source, const ads_name copy, const NcGeVector3d& v);
// Moves every stretch point of an open entity by the vector.
void MoveAllStretchPoints(NcDbEntity* ent, const NcGeVector3d& v);

// Command handler.
void ElemCopy();
