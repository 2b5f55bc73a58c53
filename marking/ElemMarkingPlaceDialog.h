#pragma once
// Dialog 218 "Размещение и выравнивание справочных записей": the whole placement of an element's reference
// records (the object's base point, offsets and step of the twenty text blocks, their step multiples, text
// style, size and orientation, separators and flags) and the placement profiles of "Маркировка Формат" of
// the element's group and kind, listed, applied, saved, added and deleted. The insert dialogs run it on a
// copy of their data and take it back only after OK.

#include "elements/insertion/ElemPlacementMarkingData.h"
#include "elements/insertion/MarkingPlaceProfilSet.h"
#include "elements/insertion/MarkingProfilControll.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/Dialog.h"
#include "shell/KVListCtrl.h"

enum {
  IDD_ELEM_MARKING_PLACE = 218,
  IDC_PLACE_UNITS = 459,        // radio group: 459, 462
  IDC_PLACE_BASE_POINT = 456,   // radio group of the thirteen object base points
  IDC_PLACE_OFFSET_X = 376,
  IDC_PLACE_OFFSET_Y = 427,
  IDC_PLACE_STEP = 375,
  IDC_PLACE_STEP_LIST = 1834,
  IDC_PLACE_ALIGNMENT = 1749,
  IDC_PLACE_METHOD = 381,       // radio group: 381, 353
  IDC_PLACE_FIX_COORDINATES = 705,
  IDC_PLACE_STYLE_LIST = 2021,
  IDC_PLACE_TEXT_SIZE = 550,
  IDC_PLACE_WIDTH_FACTOR = 1656,
  IDC_PLACE_ORIENTATION = 425,  // radio group: 425, 426
  IDC_PLACE_TEXT_WIDTH = 364,
  IDC_PLACE_UNDERLINE = 573,
  IDC_PLACE_MULTI_SEPARATOR = 913,
  IDC_PLACE_VALUE_SEPARATOR = 912,
  IDC_PLACE_FIX_TEXT = 706,
  IDC_PLACE_APPLY_PROFIL = 405,
  IDC_PLACE_SAVE_PROFIL = 584,
  IDC_PLACE_ADD_PROFIL = 586,
  IDC_PLACE_DELETE_PROFIL = 682,
};

inline constexpr const wchar_t* kDrawingTextStyle = L"По установленному";

class CElemMarkingPlaceDialog : public CDialog, public CElemPlacementMarkingData, public CMarkingProfilControll {
 public:
  explicit CElemMarkingPlaceDialog(CWnd* pParent = nullptr);
  ~CElemMarkingPlaceDialog() override;

  CString m_strElemGroup;
  CElemtMarkingPlaceProfilSet m_ProfilSet;

  // The dialog data for the current profile record: style, step multiples and the controls' fields.
  void SetProfilFromData();
  void LoadProfilList();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnSelchangeProfil();
  void OnApplyProfil();
  void OnSaveProfil();
  void OnAddProfil();
  void OnDeleteProfil();
  DECLARE_DYNAMIC(CElemMarkingPlaceDialog)
  DECLARE_MESSAGE_MAP()

 private:
  ProfilTexts ProfilRecord() {
    return {m_ProfilSet.ElemGroup, m_ProfilSet.ElemKind, m_ProfilSet.ProfilName, m_ProfilSet.Description};
  }
  // The record begun gets the dialog data, is written and the list reloaded.
  void WriteProfil(bool started);
  void SelectStyleRow(const CString& name);
  CString SelectedStyle() const;
  CString StepMultiplesText() const;

  CListCtrl m_StyleList;
  CKVListCtrl m_StepList;
  CComboBox m_Alignment;
};

// Runs dialog 218 on a copy of the data for the element group, kind and the kinds of the group; the data and
// the profile name take its values unless it is cancelled.
bool EditMarkingPlacement(CWnd* parent, const CString& group, const CString& kind, const CStringArray& groupKinds,
                          CString& profile, CElemPlacementMarkingData& data);

void AddMarkingPlaceResources(HINSTANCE module);
