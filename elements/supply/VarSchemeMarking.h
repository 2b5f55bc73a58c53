#pragma once
// The marking of the scheme elements of various purpose: the row captions of their composition dialogs, the
// current transformer's two winding-class properties (35 measuring, 36 protection) with their label texts,
// and the choice of what the equipment specification shows of a current transformer.

#include "elements/insertion/SchemeElemMarkingCompDialog.h"
#include "drawingdata/MeasureTransformerDopMarkingData.h"
#include "platform/nrx/NcDbObjectId.h"

enum : int {
  IDD_MEASURE_TRANSF_SPEC_MARKING = 20011,
};

inline constexpr const wchar_t* kMeasureClassesCaption = L"Точность обмоток измерения";
inline constexpr const wchar_t* kProtectClassesCaption = L"Точность обмоток защиты";

class CVarSchemeMarkingCompDialog : public CSchemeElemMarkingCompDialog {
 public:
  explicit CVarSchemeMarkingCompDialog(CWnd* pParent = nullptr) : CSchemeElemMarkingCompDialog(IDD_MARKING_COMP, pParent) {}
  // The captions of the listed properties for the interface code (sockets have their own column).
  static void SetCaptions(CString (&names)[kMarkingOrderSize], const CString& interfaceCode);

  CString m_sInterfaceCode;

 protected:
  BOOL OnInitDialog() override;
};

class CMeasureTransformerMarkingCompDialog : public CSchemeElemMarkingCompDialog,
                                             public CMeasureTransformerDopMarkingData {
 public:
  explicit CMeasureTransformerMarkingCompDialog(CWnd* pParent = nullptr);
  void SetTriples(const CMeasureTransformerDopMarkingData& from);
  void GetTriples(CMeasureTransformerDopMarkingData& to) const;

 protected:
  BOOL OnInitDialog() override;
  // The base's reset, then both winding rows hidden.
  void OnSwitchOffAll() override;
};

class CInsertVarSchemeElemDialog;

// What the equipment specification shows of a current transformer (four show and four caption boxes).
class CMeasureTransfSpecMarkingDialog : public CDialog {
 public:
  explicit CMeasureTransfSpecMarkingDialog(CWnd* pParent = nullptr) : CDialog(IDD_MEASURE_TRANSF_SPEC_MARKING, pParent) {}
  CInsertVarSchemeElemDialog* m_pOwner = nullptr;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};

// The label texts of a current transformer's winding classes: the classes of the windings in use joined by
// commas, after "Кл.т.ОИ=" or "Кл.т.ОЗ=" when the label object's show code asks for the caption; empty when the
// code hides the property. The block of each comes back too.
struct MeasureTransfRecTexts {
  CString measure, protect;
  int measureBlock = 0, protectBlock = 0;
};
MeasureTransfRecTexts MakeMeasureTransfRecTexts(NcDbObjectId elem, NcDbObjectId label);

struct RecTextNode;
// The label lines of a current transformer: the common scheme-element lines with its winding classes at the
// places of properties 35 (measuring) and 36 (protection).
RecTextNode* MakeMeasureTransfRecList(NcDbObjectId data, NcDbObjectId format);
