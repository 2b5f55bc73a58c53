#pragma once
// The node properties of a scheme element as its insert dialog keeps them: node mark, supply level and
// its word, the building or room profile of a building-input node, and the demand coefficients. The
// dialog only exchanges values with its caller.

#include "platform/mfc/Dialog.h"
#include "platform/mfc/String.h"

enum { IDD_KNOT_CONDITION = 283 };

class CKnotconditionDialog : public CDialog {
 public:
  explicit CKnotconditionDialog(CWnd* pParent = nullptr);
  ~CKnotconditionDialog() override;

  int m_nSaveData = 0;     // 1396, kept by nobody
  int m_nKnotMark = 0;     // 0 automatic, 1 forced
  CString m_sLevelWord;    // "групповой", "распределительный", "вводной" or the caller's
  int m_nSupplyLevel = 0;  // 0 automatic, 1 group, 2 distribution, 3 building input, 4 substation board
  CString m_sGroup, m_sSubgroup, m_sProfile, m_sRoom;
  double m_dKsActive = -1.0;  // -1 not given
  double m_dKsReactive = -1.0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  DECLARE_MESSAGE_MAP()

 private:
  void OnLevelAuto();
  void OnLevelGroup();
  void OnLevelInput();
  void OnFromTable();
  void EnableProfile(bool enable);
  void EmptyTexts(int lastId);
};

// The building profile table (the supply elements' dialog): true when the user accepted, with the four
// texts. Installed by that subsystem; without it "из   таблицы" does nothing.
using SetBuildProfilFn = bool (*)(CString& group, CString& subgroup, CString& profile, CString& room);
SetBuildProfilFn SetSetBuildProfilFn(SetBuildProfilFn fn);

// How a connection is in graphic contact with the element, whether that contact may serve the cable
// journal in group format, and the radius of the contact zone.
enum { IDD_BELONG_TO_CONNECT_CONDITION = 272 };

class CBelongToConnectCondition : public CDialog {
 public:
  explicit CBelongToConnectCondition(CWnd* pParent = nullptr);
  ~CBelongToConnectCondition() override;

  int m_nContactMode = 0;  // 0 touching, 1 base point of a block, 2 middle point
  BOOL m_bGroupJournal = 0;
  double m_dZoneRadius = 0;  // drawing units

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};

// Adds both dialogs' templates to a resource module (once).
void AddKnotConditionResources(HINSTANCE module);
