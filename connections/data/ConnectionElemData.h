#pragma once
// The data of one connection while it is edited or calculated: its catalogue values, its own fields, the
// end dressing and fragment display of its drawn object and three marking items, with the readers and
// writers of its element records, and the values derived from them (core counts, loaded cores, the
// construction text). Calculations build one without a window, read an element, compute and write back.

#include <vector>

#include "catalogue/ConnectionDopCatalogData.h"
#include "catalogue/ElemCatalogData.h"
#include "catalogue/ElemSupply.h"
#include "catalogue/SchemeElemCatalogData.h"
#include "connections/data/ConnectionLayingCondition.h"
#include "connections/data/LepConstructionText.h"
#include "connections/data/LineCurrents.h"
#include "connections/data/LineResistances.h"
#include "platform/nrx/NcDbObjectId.h"

class CDatabase;
class CWnd;

// The settings entry whose records hold the saved defaults of connections (codes 60 and 61: the
// insert-mode flags).
inline constexpr const wchar_t* kConnectionInformation = L"KV_CONNECTION_INFORMATION";

// One label property a connection adds: display code (variant + 10 caption + 20 unit), text block 0-19,
// property number.
struct ConnectionMarkingItem {
  int DisplayCode = 0;
  int Block = 0;
  int Property = 0;
};

// The three further marking items of a connection: properties 35 "Момент нагрузки", 36 "Состав жил" and
// 37 "Конструкция жил", stored in KVE_DRAW2 175-177 of the data source as block * 100 + display code.
class CConnectDopMarkingData {
 public:
  CConnectDopMarkingData();
  virtual ~CConnectDopMarkingData() = default;
  void ReadFromElem(NcDbObjectId source);
  void WriteToElem(NcDbObjectId source) const;

  ConnectionMarkingItem Items[3];
};

// The dressing of the two ends of a connection object (KVE_DRAW of the data source).
struct ConnectionEndDressing {
  int DressingIn = 0, DressingOut = 0;    // 62, 65
  double DressingSize = 0;                // 40
  int TerminalsIn = 0, TerminalsOut = 0;  // 66, 67
  double TerminalSize = 0;                // 41
  int SplitIn = 0, SplitOut = 0;          // 63, 64
  double LeadStraight1 = 0;               // 42: from the dressing to the bend points
  double LeadStraight2 = 0;               // 43: from the bend points to the end points
  double LeadSide1 = 0, LeadSide2 = 0;    // 44, 45: sideways to the first and second neutral lead
  bool Apply = false;                     // rebuild the leads from the dimensions; never stored
};

// What a connection object shows for its fragments: height, laying methods 1-3, designation (KVE_DRAW
// 171-175) and the text height (KVE_DRAW 52).
struct ConnectionFragmentDisplay {
  int Flags[5] = {};
  double TextHeight = 0;
};

// Texts as read from the drawing and as edited, with the current index.
struct LayingTextList {
  std::vector<CString> Read, Edited;
  int Current = 0;
};

class CElemRecordRead;

// What the choice of a section reads beside the connection's own values: the catalogue file (KVE_WHAT 308), the
// choice by calculation (KVE_CONDITION 62) and the reference element (KVE_CONDITION 333) as stored.
struct ConnectionChoiceRefs {
  CString Database;
  bool ByCalculation = false;
  bool HasReference = false;
  ads_name Reference = {0, 0};
};

class CConnectionElemData : public CElemCatalogData,
                            public CSchemeElemCatalogData,
                            public CConnectionDopCatalogData,
                            public CConnectDopMarkingData {
 public:
  // Reads the scale of KV_SCHEME_PREF, the height-sign settings of KV_CONNECT_PREF and the insert-mode
  // flags of KV_CONNECTION_INFORMATION of the working drawing.
  CConnectionElemData();
  // Writes the two insert-mode flags back into KV_CONNECTION_INFORMATION when the drawing has it.
  ~CConnectionElemData() override;
  CConnectionElemData(const CConnectionElemData&) = delete;
  CConnectionElemData& operator=(const CConnectionElemData&) = delete;

  // The element carries the connection's records, the data source (the element or a drawn object that
  // stands for it) the drawing records; either may be the KV_CONNECTION_INFORMATION entry.
  void ReadElemData(NcDbObjectId elem, NcDbObjectId source, bool keepPlacement);
  void ReadElemData(const ads_name elem, const ads_name source, bool keepPlacement);
  // Creates the line records an older element lacks, then writes every field.
  void WriteElemData(NcDbObjectId& elem, NcDbObjectId& source, bool flag1, bool flag2);

  // Only the values the choice of a section by its current goes by: the catalogue keys and sections, the
  // values of the permissible current and of the resistances, and the ports; each record opened once.
  void ReadChoiceValues(NcDbObjectId elem, ConnectionChoiceRefs& refs);
  // Only the values a catalogue row taken by that choice changes: the row's values, the resistances, the
  // line's current, the conductors per pole, and the element confirmed.
  void WriteChosenRow(NcDbObjectId elem);

  void WriteEndDressing(NcDbObjectId source);
  void ResetLineCharacteristics();

  // Core counts from the poles of the current input and the conductor placements; true when the mean
  // distance applies (a single-core line of two or more poles).
  bool RecountCores();
  void CalcLoadedCores();

  // The permissible continuous current of one conductor, stored in IDop; the line's current is this times
  // the cables per pole (times IDopCorrection in the cable selection).
  double CalcIDop();
  double CalcIShortDop(double* pTmax) const;
  // Refreshes the permissible current (edit 681) and the loaded cores (static 683) of the dialog: for a
  // scheme element the catalogue record's current, else the table's; null dialog: the fields only.
  void ShowIDop(CWnd* dialog);
  // Core, loop, sheath and sequence values, with the separate N and PE conductors each from its own
  // element; lookups: the calculation's kept catalogue answers, or null.
  bool CalcResistances(CLepLookupMemo* lookups = nullptr);
  // The fields the current and resistance calculations read.
  LineCurrentData CurrentData() const;
  LineResistanceData ResistanceData() const;

  const ElemSupply& CurInputSupply() const { return Inputs[CurInput]; }
  const ElemSupply& CurOutputSupply() const { return Outputs[CurOutput]; }

  // ---- Fields of the scheme-element level that this data uses ----
  CString Kind;         // KVE_WHAT 8
  CString Purpose;      // KVE_WHAT 1
  CString SchemeRole;   // KVE_WHAT 3
  CString Designation;  // KVE_DRAW 2
  CString CatalogTable; // KVE_WHAT 307: the table of the connection's catalogue class
  CDatabase* CatalogDb = nullptr;  // the database of the kind's catalogue tables; null: the main one
  int PrimitiveType = 8;
  double RelativeAllowance = 15.0;  // KVE_CONDITION 53, %
  CString ConductorForm;            // KVE_CONSTRUCTION 1
  CString DocIDop, DocIShort;       // KVE_CONDITION 1 and 8
  CString Media;                    // KVE_CONDITION 2
  BOOL SingleCore = FALSE;          // KVE_CONSTRUCTION 60
  int CablesPerPole = 1;            // KVE_CONSTRUCTION 66
  BOOL CoresByPoles = TRUE;
  std::vector<ElemSupply> Inputs, Outputs;
  int CurInput = 0, CurOutput = 0;
  int TemplateFlag = 0, SkipDialogFlag = 0;  // KV_CONNECTION_INFORMATION 60, 61
  int HeightSign = 0;                        // KVE_DRAW 170
  double SignCircle = 0, SignBaseLength = 0, SignBaseWidth = 0, SignArrowLength = 0, SignArrowWidth = 0;
  int MarkingOrder[50] = {};  // 1-based positions by property number, 0 when not shown

  // ---- Own fields ----
  CString RouteStart, RouteEnd;  // KVE_DRAW 309, 308 of the element
  double WorkTemperature = 20.0;
  CString Allocation;
  double MeanDistance = 0.1;  // m
  int PenPlacement = 0, PePlacement = 0, NPlacement = 0;
  ads_name SeparatePe = {0, 0};
  double PeDistance = 0;
  ads_name PeOf = {0, 0};
  ads_name SeparateN = {0, 0};
  double NDistance = 0;
  double NResistSum = kResistEmpty, PeResistSum = kResistEmpty;
  // Loops of the line: R phase-main, R phase-first additional, three kept values, R phase-sheath... in the
  // order of KVE_LEP_ELECTRICAL_CHAR 141-147, 57, 58, 149, 59, 148.
  double CalculatedImpedances[12];
  double IDopCorrection = 1.0;
  double LineCoefficients[5] = {1.0, 1.0, 1.0, 1.0, 1.0};
  int LoadedCores = 0;
  bool OverloadProtection = true;
  int GroupCalculated = 0;
  CString CatalogFilter;
  LayingTextList IndividualLaying, HeightsLaying, GroupLaying, PlacementLaying;
  // One per fragment; a new line has one default entry for fragment "1".
  CConnectionLayingConditionArray LayingConditions;
  int LabelFormat = 0;
  ConnectionEndDressing EndDressing;
  ConnectionFragmentDisplay FragmentDisplay;
  double ScaleFactor = 1.0;
  // Clear: WriteElemData keeps the element's catalogue values (no catalogue row was found for it).
  bool WriteCatalogue = true;

 private:
  void ReadOwnRecords(NcDbObjectId elem);
  // The permissible current, its correction and the line's resistances and loops.
  void ReadCurrentAndResistances(NcDbObjectId elem);
  void WriteOwnRecords(NcDbObjectId elem);
  void ReadDrawRecords(NcDbObjectId source);
  void WriteDrawRecords(NcDbObjectId source);
  void ReadDressingCodes(const CElemRecordRead& draw);
  // The object's own dressing, or the codes of its drawing record when it is no connection.
  void ReadEndDressing(NcDbObjectId source, const CElemRecordRead& draw);

  ads_name m_self = {0, 0};  // the element last read, which is never its own separate conductor
};
