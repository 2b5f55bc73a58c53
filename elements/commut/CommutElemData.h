#pragma once
// The data of one switching device as its element records keep it: catalogue row, trip-unit zones,
// selection conditions, label properties and specification flags, with the device's own settings. It
// reads and writes the device's seven records (KVE_COMMUTREC, its _LTD, _STD, _INST and _DIF zones,
// KVE_COMMUTCONDITIONREC, KVE_COMMUT_CONSTRUCTION) and its codes of the shared records. Calculations
// build one without a window: construct, ReadElemData, use, maybe WriteElemData, destroy. Construction
// reads and destruction writes back the two insert-mode flags of KV_COMMUT_INFORMATION.

#include <vector>

#include "catalogue/ElemCatalogData.h"
#include "catalogue/ElemSupply.h"
#include "catalogue/SchemeElemCatalogData.h"
#include "elements/commut/CommutDataParts.h"
#include "platform/nrx/NcDbObjectId.h"

class CCommutElemData : public CElemCatalogData,
                        public CSchemeElemCatalogData,
                        public CCommutFullDopBaseData,
                        public CommutCtrlProperty,
                        public CCommutDopMarkingData,
                        public CCommutMarkingSpecData {
 public:
  CCommutElemData();
  ~CCommutElemData() override;
  CCommutElemData(const CCommutElemData&) = delete;
  CCommutElemData& operator=(const CCommutElemData&) = delete;

  // The element gives every record except KVE_DRAW2 and KVE_DRAW1 55, which come from the marking
  // source (the same entity unless a template element supplies the marking). A missing record or code
  // leaves its field as it is.
  void ReadElemData(NcDbObjectId elem, NcDbObjectId markingSource, bool bFlag = false);
  void ReadElemData(const ads_name elem, const ads_name markingSource, bool bFlag = false);
  // Creates the device records the element lacks, then writes: the catalogue part only when
  // m_bWriteCatalog is set, the rest always; KVE_DRAW2 and KVE_DRAW1 55 into the marking target.
  void WriteElemData(NcDbObjectId elem, NcDbObjectId markingTarget, bool bFlag1 = false, bool bFlag2 = false);
  void WriteElemData(const ads_name elem, const ads_name markingTarget, bool bFlag1 = false, bool bFlag2 = false);

  // Before another catalogue row is taken: the element catalogue data, the additional catalogue data
  // and the trip-unit data to their reset values.
  void ClearCatalogData();
  // A changeover switch ("Переключатель") has exactly one position 2; every other class both 1.
  void UpdateChangeoverControls();

  // The nominal voltage of the current input's network (phase-to-phase for the modes 1, 11 and 21 and for
  // mode 0 with more than one phase, else the phase voltage) and its mode; 0 without inputs.
  double GetUnom() const;
  int GetNetMode() const;

  // ---- the element levels' fields the device sets and stores ----
  CString m_strKind;          // KVE_WHAT 8
  CString m_strCatalogTable;  // KVE_WHAT 307; "Без доступа к базе" when the device has no catalogue
  std::vector<ElemSupply> Inputs = std::vector<ElemSupply>(1), Outputs = std::vector<ElemSupply>(1);
  int CurInput = 0, CurOutput = 0;
  CString m_strElemPurpose = L"Схемный элемент";                // KVE_WHAT 1
  CString m_strElemGroup = L"Аппарат защиты и управления";      // KVE_WHAT 2
  CString m_strElemRole = L"Промежуточный элемент";             // KVE_WHAT 3
  BYTE m_bWriteCatalog = 1;  // the catalogue properties are written only when set
  double m_dMediaT = 20.0;   // KVE_CONDITION 58, ambient temperature
  int m_nMarkingOrder[50] = {};  // 1-based label positions by property number; 0 = not shown
  int m_bUseAsTemplate = 0;      // KV_COMMUT_INFORMATION 60
  int m_bNoInsertDialog = 0;     // KV_COMMUT_INFORMATION 61

  // ---- the device's own fields ----
  CString ContactHeatState = L"холодное";  // KVE_COMMUTCONDITIONREC 1: "холодное" or "нагретое"
  int DetuneFlags[3] = {1, 0, 0};         // no record
  int ContactsOpen = 0;                   // KVE_CONDITION 63
  int STDI2tOn = 0;                       // KVE_COMMUTREC_STD 62
  int INSTRezOn = 0;                      // KVE_COMMUTREC_INST 61
  int INSTMainOn = 1;                     // KVE_COMMUTREC_INST 60
  int LTDOn = 1;                          // KVE_COMMUTREC_LTD 61
  int STDOn = 0;                          // KVE_COMMUTREC_STD 61
  double LTDTimeK = 1.0;                  // KVE_COMMUTREC_LTD 50
  double STDTimeK = 1.0;                  // KVE_COMMUTREC_STD 50; a stored 0 reads as 1.0
  int SeriesPolusCount = 1;               // KVE_CONDITION 64
  int ReserveRole = 0;                    // KVE_CONDITION 171: 0 обычный, 1 секционный, 2 1-й, 3 2-ой вводной
  CString UseCategory = L"нет";           // KVE_COMMUTREC 2 (and KVE_COMMUTCONDITIONREC 2)
  double TransformRatio = 1.0;            // KVE_DRAW1 55
  CString ZoneText;                       // no record
  int Condition170 = 0;                   // KVE_CONDITION 170
  int ChangeoverPosition1 = 1;            // KVE_CONSTRUCTION 61
  int ChangeoverPosition2 = 1;            // KVE_CONSTRUCTION 62
  int ChangeoverInput = 1;                // KVE_CONDITION 65
  int ChangeoverOutput = 1;               // KVE_CONDITION 66
  CString TripMark;                       // KVE_COMMUTREC 3
};

// The device records in the order a writer creates the missing ones.
extern const wchar_t* const kCommutRecordNames[7];
