#pragma once
// The marking composition of a connection: the scheme-element composition with the load moment, the
// conductor composition and construction (properties 35 to 37) and the connection's variants of the
// permissible current, the laying method and the laying height.

#include "connections/data/ConnectionElemData.h"
#include "elements/insertion/SchemeElemMarkingCompDialog.h"

class CConnectionMarkingCompDialog : public CSchemeElemMarkingCompDialog, public CConnectDopMarkingData {
 public:
  explicit CConnectionMarkingCompDialog(CWnd* pParent = nullptr);

  // The marking data of the connection dialog with their order array, and back: the base levels, then code
  // and block of the three connection properties (their numbers are never copied). The caller gives the
  // element kind and the kinds of its group.
  void SetData(const CConnectionElemData& line, const CElemMarkingData& elem, const CSchemeElemMarkingData& scheme);
  void GetData(CConnectionElemData& line, CElemMarkingData& elem, CSchemeElemMarkingData& scheme) const;

  CString m_strMomentName = L"Момент нагрузки";
  CStringArray m_aIDopVariants, m_aMomentVariants, m_aLayingVariants, m_aHeightVariants;
  CString m_strCompositionName = L"Состав жил";
  CString m_strConstructionName = L"Конструкция жил";

 protected:
  BOOL OnInitDialog() override;
};
