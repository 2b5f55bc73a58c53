#pragma once
// The label lines of distribution devices and connection points, and their marking composition dialogs
// (template 213). Both builders are label builders of the marking's kind table: the common scheme-element
// texts of CSchemeElemMakeRecList, and for a connection point its two link properties: the file it leads
// to ("Файл связи", KVE_DRAW2 175) and the designation of its peer there ("Точка связи", KVE_DRAW2 176),
// each stored on the object that carries the label settings as block * 100 + flag.

#include "elements/insertion/ElemMakeRecList.h"
#include "elements/insertion/SchemeElemMarkingCompDialog.h"

// A distribution device adds nothing of its own to the common texts.
RecTextNode* MakeDistribDevRecList(NcDbObjectId data, NcDbObjectId format);

// The two link properties of a connection point.
class CConnectPointDopMarkingData : public CObject {
 public:
  static constexpr int kFileNumber = 35, kPointNumber = 36;
  struct Entry {
    int flag = 0;   // 0 not shown, above 0 shown
    int block = 0;  // 0 to 19
    int number = 0;
    CString caption;
    CString text;   // not used
  };
  CConnectPointDopMarkingData();

  // From KVE_DRAW2 175 and 176 of the object; a missing or negative value gives block 0 and flag 0.
  void ReadMarkingData(NcDbObjectId source);
  // Into the codes the object's KVE_DRAW2 already holds.
  void WriteMarkingData(NcDbObjectId source) const;

  Entry m_File, m_Point;
};

// The lines of a connection point's label: the common texts of data under the marking of format (the point
// itself or one of its labels), with the link file (KVE_CONDITION 1, every "\" as "/") and the peer
// designation (KVE_CONDITION 2) where format's flags show them.
RecTextNode* MakeConnectPointRecList(NcDbObjectId data, NcDbObjectId format);

// The composition of a distribution device: the device's captions on the scheme-element rows.
class CDistribDevMarkingCompDialog : public CSchemeElemMarkingCompDialog {
 public:
  explicit CDistribDevMarkingCompDialog(CWnd* pParent = nullptr);
  void SetPropNames();

 protected:
  BOOL OnInitDialog() override;
};

// The composition of a connection point: the scheme-element rows under its captions and the two link rows.
class CConnectPointMarkingDialog : public CSchemeElemMarkingCompDialog, public CConnectPointDopMarkingData {
 public:
  explicit CConnectPointMarkingDialog(CWnd* pParent = nullptr);
  // The order is the element's own (CElemMarkingData::m_nOrder).
  void SetData(const CElemMarkingData& elem, const CSchemeElemMarkingData& scheme,
               const CConnectPointDopMarkingData& links);
  void GetData(CElemMarkingData& elem, CSchemeElemMarkingData& scheme, CConnectPointDopMarkingData& links) const;

 protected:
  BOOL OnInitDialog() override;
  void OnSwitchOffAll() override;
};
