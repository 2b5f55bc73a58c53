#pragma once
// The scheme elements of various purpose ("Установка и редактирование схемных элементов различного
// применения"): terminals, meters, current transformers, sockets and elements whose class has no interface code,
// told apart by the interface code of the chosen class. The current transformer alone carries data of its own:
// its measuring and protection windings, the norm documents of its checks, where its label shows the winding
// classes and what the equipment specification shows of it.

#include "drawingdata/MeasureTransformerDopMarkingData.h"
#include "elements/supply/SupplyInsertDialog.h"
#include "elements/supply/VarSchemeChangeDialogs.h"
#include "elements/supply/VarSchemeSets.h"

enum : int {
  IDD_INSERT_VARSCHEME = 258,
};

inline constexpr const wchar_t* kVarSchemeInformation = L"KV_VARSCHEME_INFORMATION";
inline constexpr int kMeasureWindingMax = 5;
inline constexpr int kProtectWindingMax = 3;

// One secondary winding; the first and the last real are carried through unchanged.
struct MeasureWindingData {
  double First = kCatalogUnset;
  double Inom = kCatalogUnset;  // secondary rated current
  CString Pres;                 // accuracy class
  double Snom = kCatalogUnset;  // rated power
  double Last = kCatalogUnset;
};

// The norm documents of a current transformer, in the order of their group-change states.
enum MeasureNorm { kNormWork, kNormOverload, kNormThermal, kNormDynamic, kNormCount };

class CMeasureTransfDopBaseData : public CObject {
 public:
  int m_nMeasureCnt = 0;
  MeasureWindingData m_Measure[kMeasureWindingMax];
  MeasureWindingData m_Protect[kProtectWindingMax];
  int m_nProtectCnt = 0;
  CString m_sNorm[kNormCount];
};

// What the equipment-specification shows of a current transformer: the classes and the rated currents of the measuring
// and of the protection windings, each with a show and a caption flag, kept as the first four characters of a
// code string (2 × show + caption) whose other characters stay as read.
class CMeasureTransfMarkingSpecData : public CObject {
 public:
  int m_bSpecShow[4] = {1, 0, 0, 0};
  int m_bSpecCaption[4] = {0, 0, 0, 0};
  CString m_sSpecCode = L"0000000000000";

  void ReadFromElem(NcDbObjectId elem);
  void WriteToElem(NcDbObjectId elem);
};

class CInsertVarSchemeElemDialog : public CSupplyInsertDialog,
                                   public CMeasureTransfDopBaseData,
                                   public CMeasureTransformerDopMarkingData,
                                   public CMeasureTransfMarkingSpecData {
 public:
  explicit CInsertVarSchemeElemDialog(CWnd* pParent = nullptr);

  VarSchemeKind Kind() const { return VarSchemeKindOf(m_sInterfaceCode); }
  bool IsMeasureTransf() const { return Kind() == VarSchemeKind::MeasureTransf; }
  // The protective-pole flag of the current input, else of the current output (PE or PEN present).
  int GetProtPolus();
  // The query of the series and mark lists for the kind, class and supply data.
  KVQuery BuildListQuery();
  void FillCatalogList();

  void ReadElemData(NcDbObjectId elem, NcDbObjectId label, bool keepDrawData);
  void WriteElemData(NcDbObjectId elem, NcDbObjectId label, bool isElem);
  void ReadSupplyData(NcDbObjectId elem, NcDbObjectId source, bool keepDrawData) override {
    ReadElemData(elem, source, keepDrawData);
  }
  void WriteSupplyData(NcDbObjectId elem, NcDbObjectId source, bool isElem) override {
    WriteElemData(elem, source, isElem);
  }
  bool FindCatalogEntry(NcDbObjectId elem, bool several) override { return FindCatalogRecord(elem, several); }
  bool FindCatalogRecord(NcDbObjectId elem, bool several);
  bool HasGroupChanges() const override { return m_VarChange.HasChanges() || m_TransfChange.HasChanges(); }

  // The row against the dialog under the states of the kind's group change dialog (state 2: not compared).
  bool IsKindCatalogEqual(const CSchemeElemSet& row, const CSchemeElemsChangeDialog& change);
  bool IsKindCatalogEqual(const CVarSchemeElemSet& row, const CSchemeElemsChangeDialog& change);
  bool IsKindCatalogEqual(const CMeasureTransfSet& row, const CChangeMeasureTransfDialog& change);
  // The group change dialog of the kind.
  const CSchemeElemsChangeDialog& KindChange() const;

  CVarSchemeElemsChangeDialog m_VarChange;
  CChangeMeasureTransfDialog m_TransfChange;
  int m_nProtPolus = 0;
  CSchemeElemSelectOwner m_SelectOwner;

 protected:
  BOOL OnInitDialog() override;
  void OnKind();
  void OnBase();
  void OnClassChange();
  void OnTableChange();
  void OnPolus();
  void OnSingle();
  void OnPoleBox(UINT nID);
  void OnNet();
  void OnGroupEdit();
  void OnComposition();
  void OnCatalogSelect();
  void OnSpecMarking() override;
  DECLARE_MESSAGE_MAP()
};
