#pragma once
// The graphic-symbol dialogs of connections: the symbol parameters of one connection in its insert dialog
// (276), the parameters a group edit changes (277), and the drawing's linetypes (166).

#include "platform/mfc/Dialog.h"
#include "platform/mfc/ListCtrl.h"

class CInsertConnectionDialog;
class CConnectionsChangeDialog;

#define IDD_CONNECTION_GD_PARAM 276
#define IDD_CONNECTION_GD_CHANGE 277
#define IDD_SET_LINETYPE 166
#define IDC_LINETYPE_LIST 567
#define IDC_GD_PROPORTION 1656

// The ids of the boxes of dialog 277 in the order of the group edit's symbol flags: end symbol, height
// difference icon, fragment texts.
extern const int kGdChangeBoxes[22];

void AddGraphicDialogResources(HINSTANCE module);

// "Свойства объекта-соединения": the controls show and change the insert dialog's values directly; the
// proportion factor is the dialog's own (the caller scales the five icon sizes by it after OK).
class CConnectionGDParamDialog : public CDialog {
 public:
  explicit CConnectionGDParamDialog(CInsertConnectionDialog* owner, CWnd* pParent = nullptr);
  double m_dProportion = 1.0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;

 private:
  CInsertConnectionDialog* m_pOwner;
};

// "Параметры УГО группы ЛЭП": each box is one flag of the group edit dialog (set on OK only).
class CConnectionGDChangeDialog : public CDialog {
 public:
  explicit CConnectionGDChangeDialog(CConnectionsChangeDialog* owner, CWnd* pParent = nullptr);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;

 private:
  CConnectionsChangeDialog* m_pOwner;
};

// "Установка типов линий": "Задано ACAD" and the drawing's linetypes; the chosen name on OK.
class CSetLinetypeDialog : public CDialog {
 public:
  explicit CSetLinetypeDialog(CWnd* pParent = nullptr);
  CListCtrl m_List;
  CString m_strLinetype;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
};

// Installs dialog 276 behind the connection dialog's "Свойства" and dialog 277 behind the group edit's
// "УГО-объект".
void InstallGraphicDialogs();
