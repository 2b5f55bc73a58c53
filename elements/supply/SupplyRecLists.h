#pragma once
// The label lines of distribution devices and connection points, and their marking composition dialogs
// (template 213). A label is up to 20 text blocks, each text at the position its property holds in the
// marking order; the texts common to all scheme elements come from the marking, which installs their builder
// here (until then there are none). A connection point adds its two link properties: the file it leads to
// ("Файл связи", KVE_DRAW2 175) and the designation of its peer there ("Точка связи", KVE_DRAW2 176), each
// stored on the object that carries the label settings as block * 100 + flag.

#include <map>
#include <utility>

#include "elements/insertion/SchemeElemMarkingCompDialog.h"
#include "platform/nrx/Resbuf.h"

// The texts of one label, by text block and position.
class CElemRecTextBlocks {
 public:
  // An empty text is left out; a block outside 0 to 19 is taken as the nearest one.
  void SetPropRecText(int block, int position, const CString& text);
  // One string per text block that holds a text, in block order, its texts in position order joined by a
  // blank; null when no block holds one.
  resbuf* BuildRecTextList() const;

 private:
  std::map<std::pair<int, int>, CString> m_Texts;
};

struct SupplyRecListServices {
  // The texts of the common scheme-element properties of the element under its marking data.
  void (*makeSchemeElemRecs)(NcDbObjectId elem, const CElemMarkingData& elemData,
                             const CSchemeElemMarkingData& schemeData, CElemRecTextBlocks& blocks) = nullptr;
};
extern SupplyRecListServices g_SupplyRecListServices;

// A distribution device adds nothing of its own to the common texts.
resbuf* MakeDistribDevRecList(NcDbObjectId elem, const CElemMarkingData& elemData,
                              const CSchemeElemMarkingData& schemeData);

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

// The lines of a connection point's label: the common texts under the marking data of the label object (the
// point itself or one of its labels), then the link file (KVE_CONDITION 1, every "\" as "/") and the peer
// designation (KVE_CONDITION 2) where their flags show them.
resbuf* MakeConnectPointRecList(NcDbObjectId elem, NcDbObjectId label);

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
