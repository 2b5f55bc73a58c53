#pragma once
// Dialog 164 "Изменение размещения записей": which placement settings of the reference records a group
// change gives every element. The caller copies its fifty change flags in and takes them back after OK;
// the first eighteen have boxes (0 "все", then the placement fields in the order of the placement reader).

#include "platform/mfc/Dialog.h"

enum { IDD_CHANGE_MARKING_PLACEMENTS = 164, IDC_CHANGE_MARKING_FORMAT = 1564 };

class CChangeMarkingPlacementsDialog : public CDialog {
 public:
  static constexpr int kFlagCount = 50;
  static constexpr int kCheckCount = 18;
  static const int kCheckIds[kCheckCount];

  explicit CChangeMarkingPlacementsDialog(CWnd* pParent = nullptr);
  ~CChangeMarkingPlacementsDialog() override;

  int m_bFlags[kFlagCount] = {};

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_DYNAMIC(CChangeMarkingPlacementsDialog)
  DECLARE_MESSAGE_MAP()
};

void AddChangeMarkingPlacementsResources(HINSTANCE module);
