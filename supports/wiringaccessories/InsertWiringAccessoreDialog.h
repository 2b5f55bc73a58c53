#pragma once
// The insert and edit dialog of wiring accessories (template 195): the catalogue choice of junction and
// mounting boxes, board enclosures and other mounting elements, the group edit of placed accessories with
// the save request, and the placement modes and defaults kept in "KV_WIRINGACCESSORE_INFORMATION". Choosing
// the class "Коробка распределительная" hands over to the insertion of a distribution device.

#include <memory>

#include "catalogue/ElemSet.h"
#include "supports/cablesupports/SupportInsertDialog.h"
#include "supports/wiringaccessories/WiringAccessoresChangeDialog.h"

inline constexpr UINT IDD_INSERT_WIRINGACCESSORE = 195;
enum : int { IDC_WIRINGACCESSORE_COMPOSITION = 384 };

inline constexpr const wchar_t* kWiringAccessoreInformation = L"KV_WIRINGACCESSORE_INFORMATION";
inline constexpr const wchar_t* kWiringAccessorePurpose = L"Обеспечивающий элемент";
inline constexpr const wchar_t* kWiringAccessoreGroup = L"Монтажное изделие";
// The class whose boxes are distribution devices.
inline constexpr const wchar_t* kDistribBoxClass = L"Коробка распределительная";

class CInsertWiringAccessoreDialog : public CSupportInsertDialog {
 public:
  explicit CInsertWiringAccessoreDialog(CWnd* pParent = nullptr);
  ~CInsertWiringAccessoreDialog() override;

  // The modal run; after the class "Коробка распределительная" the distribution-device insertion follows.
  INT_PTR DoModal() override;

  // The series list from the rows of the class; a kind outside the four leaves it empty.
  void FillCatalogLists();
  // A match copies the row's common properties in state П. "Без доступа к базе" always matches.
  bool FindCatalogRecord(NcDbObjectId elem, NcDbObjectId picked, bool read) override;
  // The base comparison and the four free parameters (each equal, or its state П).
  bool IsCatalogEqualWithParams(const CElemCatalogData& row, const CElemsChangeData* states);
  // The comparison of the kind: with the parameters for mounting elements.
  bool IsKindCatalogEqual(const CElemCatalogData& row, const CElemsChangeData* states);
  // The recordset of the dialog's kind on its catalogue database; null for a kind outside the four.
  std::unique_ptr<CElemSet> MakeKindSet();

  CWiringAccessoresChangeDialog m_WiringAccessoresChange;
  // Set when the class chosen hands over to the distribution-device insertion.
  bool m_bDistribDevNext = false;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  bool HasGroupChanges() const override;
  void OnSpecMarking() override;

  void OnKind();
  void OnBase();
  void OnClass();
  void OnBaseAccess();
  void OnSeria();
  void OnGroupEdit();
  void OnCatalogBase();
  void OnComposition();
  DECLARE_MESSAGE_MAP()
};
