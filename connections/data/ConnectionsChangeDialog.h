#pragma once
// The group-edit marks of connections: for cables, wires and lines the core counts and sections and the
// connection's own check boxes (template 203 "Редактирование группы кабельных изделий"), for busbars,
// strips and rods the catalogue marks of the element level (template 435 "Редактирование группы шин").
// The connection dialog owns one of each for its whole life; the line selections build a hidden one for
// its default marks.

#include "elements/insertion/SchemeElemsChangeDialog.h"

enum { IDD_CONNECTIONS_CHANGE = 203, IDD_METALWARE_CHANGE = 435, IDC_CONNECTIONS_SYMBOL = 708 };
// The symbol parameters of connection objects a group edit may change: end symbol (10), height-difference
// icon (6), fragment texts (6).
constexpr int kConnectionSymbolFlagCount = 22;

// The marks of the connection data with their Ф, И, П buttons.
enum ConnectionChangeMark {
  kMarkQ, kMarkQ1, kMarkQ2, kMarkScreenQ, kMarkCount, kMarkCount1, kMarkCount2, kConnectionMarkCount
};
// The check boxes of the connection data, in exchange order.
enum ConnectionChangeCheck {
  kConnCheckTemperature, kConnCheckLaying, kConnCheckHeights, kConnCheckStartElem, kConnCheckPeType,
  kConnCheckDistances, kConnCheckAllocation, kConnCheckIDopCorrection, kConnCheckByCalculation,
  kConnCheckGroupCalculated, kConnCheckOverload, kConnCheckLabelFormat, kConnectionCheckCount
};
class CConnectionsChangeDialog : public CSchemeElemsChangeDialog {
 public:
  static const int kMarkIds[kConnectionMarkCount][3];
  static const int kCheckIds[kConnectionCheckCount];

  explicit CConnectionsChangeDialog(CWnd* pParent = nullptr);

  // After the dialog closed, whatever the answer: summary flags, the marks that follow "серия", the free
  // marks without controls, and the allocation and distances check boxes from "1 полюс".
  void NormaliseMarks();
  // Something of the connection is set to be changed.
  int HasConnectionChanges() const;

  int m_nMark[kConnectionMarkCount];
  CButton m_MarkRadio[kConnectionMarkCount][3];
  int m_bConnCheck[kConnectionCheckCount] = {};
  int m_nFurtherMarks = 2;  // the marks of the connection data that no control shows
  // Set by "УГО-объект" (the symbol parameters dialog): which symbol parameters the group edit changes.
  int m_bSymbolChange[kConnectionSymbolFlagCount] = {};

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnSetAllF() { SetAllConnection(0); }
  void OnSetAllI() { SetAllConnection(1); }
  void OnSetAllP() { SetAllConnection(2); }
  void OnSymbolParams();
  DECLARE_MESSAGE_MAP()

 private:
  void SetAllConnection(int nState);
};

class CMetalwareChangeDialog : public CSchemeElemsChangeDialog {
 public:
  explicit CMetalwareChangeDialog(CWnd* pParent = nullptr);
};

struct LineCatalogStates;
// The fields a catalogue comparison takes freely (mark П) under these marks.
LineCatalogStates CatalogStatesOf(const CConnectionsChangeDialog& marks);
