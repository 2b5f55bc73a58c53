#pragma once
// The list of working drawings: a drawing table of three columns (number, name, remark) under a title and a
// header row; the pick of such a table, and DLC, which checks a picked table and shows its rows in
// "Ведомость рабочих чертежей" (301).

#include "platform/mfc/Dialog.h"
#include "platform/nrx/NcDbObject.h"
#include "platform/nrx/NcDbObjectId.h"
#include "shell/KVListCtrl.h"

#define IDD_DRAFT_LIST 301
#define IDC_DRAFT_LIST_ROWS 2021
#define IDC_DRAFT_LIST_EDIT 1653

class NcDbTable;

// "Укажите таблицу или шаблон ВЕДОМОСТИ ДОКУМЕНТОВ", the pick ("\nВЕДОМОСТЬ-->") and the table of three
// columns open in the mode; null after the message that says why there is none.
NcDbTable* PickDraftListTable(NcDb::OpenMode mode);

class CDraftListDialog : public CDialog {
 public:
  explicit CDraftListDialog(CWnd* pParent = nullptr);

  CKVListCtrl m_List;
  NcDbObjectId m_idTable;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
};

// The command handler.
void DLC();
