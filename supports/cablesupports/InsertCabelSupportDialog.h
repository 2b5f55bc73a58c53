#pragma once
// The insert and edit dialog of cable-carrying products (template 367): the catalogue choice of the nine
// kinds (trays, ducts, pipes, supports, profiles and flat strip), the length of a product counted by length,
// the group edit of placed products with the save request, and the placement modes and defaults kept in
// "KV_CABELSUPPORT_INFORMATION". The additional data parts of trays and pipes are filled from the catalogue
// only; they are never written to the element records.

#include <memory>

#include "catalogue/ElemSet.h"
#include "connections/data/ConnectionsChangeDialog.h"
#include "supports/cablesupports/CabelSupportChangeDialog.h"
#include "supports/cablesupports/CableSupportDopData.h"
#include "supports/cablesupports/SupportInsertDialog.h"

inline constexpr UINT IDD_INSERT_CABELSUPPORT = 367;
enum : int { IDC_CABELSUPPORT_COMPOSITION = 384, IDC_CABELSUPPORT_SPECIFICATION = 1751 };

inline constexpr const wchar_t* kCabelSupportInformation = L"KV_CABELSUPPORT_INFORMATION";
inline constexpr const wchar_t* kCabelSupportPurpose = L"Обеспечивающий элемент";
inline constexpr const wchar_t* kCabelSupportGroup = L"Кабеленесущее изделие";

class CInsertCabelSupportDialog : public CSupportInsertDialog, public CPipeDopBasedata, public CCableTrayDopCatalogData {
 public:
  explicit CInsertCabelSupportDialog(CWnd* pParent = nullptr);

  // The series list from the rows of the class (every row of the table for strip); other kinds leave it empty.
  void FillCatalogLists();
  // A match copies the row's values as the kind's rule says. "Без доступа к базе" always matches.
  bool FindCatalogRecord(NcDbObjectId elem, NcDbObjectId picked, bool read) override;
  // The recordset of the dialog's kind on its catalogue database; null for a kind outside the nine.
  std::unique_ptr<CElemSet> MakeKindSet();
  bool IsStripKind() const;
  // The states that serve the dialog's kind.
  CElemsChangeDialog& KindStates();

  CCabelSupportChangeDialog m_CabelSupportChange;
  CMetalwareChangeDialog m_MetalwareChange;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  bool HasGroupChanges() const override;

  void OnKind();
  void OnBase();
  void OnClass();
  void OnBaseAccess();
  void OnSeria();
  void OnGroupEdit();
  void OnCatalogBase();
  void OnComposition();
  DECLARE_MESSAGE_MAP()

 private:
  void CopyKindRecord(const CElemSet& row);
};
