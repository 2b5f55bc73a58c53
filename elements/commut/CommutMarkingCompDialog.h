#pragma once
// The marking composition of a switching device: the scheme-element composition with the twelve trip-unit
// and breaking-capacity properties of the device (35 to 46) and the eight base rows a device lists.

#include "elements/insertion/SchemeElemMarkingCompDialog.h"
#include "elements/commut/CommutElemData.h"

class CCommutMarkingCompDialog : public CSchemeElemMarkingCompDialog, public CCommutDopMarkingData {
 public:
  static constexpr int kEntryCount = CCommutDopMarkingData::kCount;
  explicit CCommutMarkingCompDialog(CWnd* pParent = nullptr);

  // The device dialog's marking data with their order array, and back: the base levels, then display code
  // and block of the twelve device entries (their numbers are never copied). The caller gives the element
  // kind and the kinds of its group.
  void SetData(const CCommutElemData& device, const CElemMarkingData& elem, const CSchemeElemMarkingData& scheme);
  void GetData(CCommutElemData& device, CElemMarkingData& elem, CSchemeElemMarkingData& scheme) const;

  CString m_Captions[kEntryCount];
  CStringArray m_Variants[kEntryCount];  // empty for the properties with "Нет", "Да"

 protected:
  BOOL OnInitDialog() override;
  void OnSwitchOffAll() override;
};
