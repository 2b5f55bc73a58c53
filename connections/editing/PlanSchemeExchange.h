#pragma once
// The exchange of group-network data between a single-line scheme and its plans: the scheme lines paired
// with the receivers they feed, the mode dialog "Режимы обмена" (282), the exchange dialog "Обмен свойствами
// групповых сетей плана и схемы" (202) over the plan's line groups, and the command PlanSchemeGroupsExchange,
// which opens additional plan files as side databases and offers the changed ones for saving.

#include <vector>

#include "connections/editing/LepGroupDialogs.h"

#define IDD_EXCHANGE_REJIME 282
#define IDC_EXCHANGE_KIND 1263       // radios 1263..1265, the second hidden
#define IDC_EXCHANGE_SOURCE 549      // radios 549, 4442..4445, the first hidden
#define IDC_EXCHANGE_SOURCE_WORK 4442
#define IDC_EXCHANGE_SOURCE_FRAGMENT 4443
#define IDC_EXCHANGE_SOURCE_FILES 4444
#define IDC_EXCHANGE_SOURCE_ALL 4445

#define IDD_EXCHANGE_GROUPS 202
#define IDC_SCHEME_GROUPS 221
#define IDC_MARK_TO_PLAN 531
#define IDC_NAME_TO_PLAN 534
#define IDC_NAME_TO_SCHEME 533
#define IDC_RECEIVER_ALL 226
#define IDC_RECEIVER_BASICS 222
#define IDC_RECEIVER_COMPOSITION 928
#define IDC_RECEIVER_PURPOSE 223
#define IDC_RECEIVER_PLACEMENT 929
#define IDC_RECEIVER_ROOMS 930
#define IDC_LINE_MARK 532
#define IDC_LINE_LENGTH 224
#define IDC_LINE_LAYING 536
#define IDC_SERIES_TO_PLAN 1266
#define IDC_SECTION_TO_PLAN 1267
#define IDC_COMPOSITION_TO_PLAN 1398
#define IDC_CORES_PER_POLE_TO_PLAN 1268

// One row of the scheme side: a line and the receiver it feeds; a zero name where there is none.
struct SchemeGroupPair {
  SchemeGroupPair* next = nullptr;
  ads_name line = {0, 0};
  ads_name receiver = {0, 0};
};
void FreeSchemeGroupPairs(SchemeGroupPair*& head);

// The pairs of the scheme lines and receivers (entity-name chains): each line with the first receiver its
// phase links reach (or, without links, the first receiver at its contact points), then every receiver no
// line took. Null when both are empty.
SchemeGroupPair* PairSchemeLines(const resbuf* lines, const resbuf* receivers);

class CExchangeReceiverGroupsRejimeDialog : public CDialog {
  DECLARE_DYNAMIC(CExchangeReceiverGroupsRejimeDialog)

 public:
  explicit CExchangeReceiverGroupsRejimeDialog(CWnd* pParent = nullptr);
  std::vector<CString> m_ExternalFiles;  // filled by OK
  CListBox m_FileList;
  int m_nExchangeKind = 0;  // kept; the exchange dialog decides by its selections
  int m_nPlanSource = 1;    // 0 none, 1 the working file, 2 a fragment of it, 3 the additional files, 4 all files

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void AddExchangeFiles();
  void DeleteExchangeFiles();
  DECLARE_MESSAGE_MAP()
};

// The scheme-list columns.
enum SchemeGroupColumn {
  kSgGroup, kSgCount, kSgPower, kSgCos, kSgDesignation, kSgMark, kSgLength, kSgLayingKey, kSgLaying1, kSgLaying2,
  kSgLaying3, kSgBoard, kSgReceiverId, kSgReceiverId2, kSgRooms, kSgPlacement, kSgPurpose, kSgLineId, kSgLineId2,
  kSgN, kSgLast, kSgColumnCount
};

class CExchangeReceiverGroupsDialog : public CLepGroupInfoDialog {
  DECLARE_DYNAMIC(CExchangeReceiverGroupsDialog)

 public:
  explicit CExchangeReceiverGroupsDialog(CWnd* pParent = nullptr);
  const SchemeGroupPair* m_pPairs = nullptr;
  bool m_bSideFilesChanged = false;
  CListCtrl m_SchemeList;
  int m_nSchemeColumns[kSgColumnCount] = {};

  enum ReceiverPart { kAll, kBasics, kComposition, kPurpose, kPlacement, kRooms };
  enum LinePart { kLineMark, kLineLength, kLineLaying };
  enum MarkPart { kWholeMark, kSeriesPart, kSectionPart, kCompositionPart, kCoresPerPolePart };

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void FillSchemeGroupList();
  void TransferReceiverData(ReceiverPart part);
  void TransferLineDataToScheme(LinePart part);
  void TransferMarkToPlan(MarkPart part);
  // The part of the scheme row's cable to the plan lines of the plan row's mark.
  void ApplyMarkPart(MarkPart part, int schemeRow, int planRow, LepGroup* group);
  void CopyGroupNameToPlan();
  void CopyGroupNameToScheme();
  // Each writes the scheme row's texts and the receiver's records from the plan row.
  bool CopyReceiverBasics(int planRow, int schemeRow);
  void CopyReceiverText(int planColumn, int schemeColumn, const wchar_t* record, int code, int schemeRow, int planRow);
  void ApplyReceiverPart(ReceiverPart part, int planRow, int schemeRow);
  void ApplyLinePart(LinePart part, int planRow, int schemeRow, NcDbObjectId sample);
  NcDbObjectId PlanSampleLine(int planRow) const;
  LepGroup* PlanGroup(const CString& name) const;
  void NoteSideFiles(const LepGroup* group, const ads_name schemeLine);
  // The first scheme row of the group name; -1 when none.
  int SchemeRowNamed(const CString& name) const;
  bool OnlySelectedRowOfItsName(const std::vector<int>& plan, const CString& name, CString& remembered, bool& goOn);

  void OnAll() { TransferReceiverData(kAll); }
  void OnBasics() { TransferReceiverData(kBasics); }
  void OnComposition() { TransferReceiverData(kComposition); }
  void OnPurpose() { TransferReceiverData(kPurpose); }
  void OnPlacement() { TransferReceiverData(kPlacement); }
  void OnRooms() { TransferReceiverData(kRooms); }
  void OnLineMark() { TransferLineDataToScheme(kLineMark); }
  void OnLineLength() { TransferLineDataToScheme(kLineLength); }
  void OnLineLaying() { TransferLineDataToScheme(kLineLaying); }
  void OnMark() { TransferMarkToPlan(kWholeMark); }
  void OnSeries() { TransferMarkToPlan(kSeriesPart); }
  void OnSection() { TransferMarkToPlan(kSectionPart); }
  void OnConductorComposition() { TransferMarkToPlan(kCompositionPart); }
  void OnCoresPerPole() { TransferMarkToPlan(kCoresPerPolePart); }
  DECLARE_MESSAGE_MAP()
};

// The cable of a line, without its group name, length and laying conditions: the catalogue codes of the
// source line's records written into the target's (codes the target lacks stay absent), then the target's
// poles made the source's (A, B, C, P, N, G removed or created at both ends).
void WriteConnectionCatalogData(const ads_name source, const ads_name target);
void AlignLepPoles(const ads_name source, const ads_name target);

// The parts of a plan cable that can be changed one at a time.
enum class LepCablePart { kSeries, kSection, kComposition, kCoresPerPole };
// Gives the plan lines of the group's mark sub-groups of that mark the part of the scheme line's cable. Every
// line's new combination is looked up in its catalogue before any is written: when one is missing, the
// part's message is shown, nothing changes and the result is false. Otherwise each line is written with the
// catalogue's data, resistances and current, and labelled anew; the sub-groups and mark take the new mark
// text. A line whose catalogue cannot be opened is skipped; true when every line was changed.
bool ChangePlanCablePart(const ads_name schemeLine, LepGroup* group, CString& mark, LepCablePart part);

void PlanSchemeGroupsExchange();
void AddPlanSchemeExchangeResources(HINSTANCE module);
