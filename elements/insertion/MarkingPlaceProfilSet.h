#pragma once
// A placement profile of "Маркировка Формат": how the reference records of an element are placed and
// formatted, under a name, for an element group and a list of its kinds. The 21 columns are bound by
// name in the table's order; the placement columns are a whole CElemPlacementMarkingData but for the
// fix-coordinates flag and the twenty block positions as numbers, which are no columns.

#include "catalogue/KVRecordset.h"
#include "elements/insertion/ElemPlacementMarkingData.h"

inline constexpr const wchar_t* kMarkingPlaceTable = L"Маркировка Формат";

class CElemtMarkingPlaceProfilSet : public CKVRecordset, public CElemPlacementMarkingData {
 public:
  static constexpr int kColumnCount = 21;

  explicit CElemtMarkingPlaceProfilSet(CDatabase* pDatabase);
  CString GetDefaultSQL() override;
  void DoFieldExchange(CFieldExchange* pFX) override;

  // The current record into placement data and back, field by field. A separator of one space is stored
  // as an empty text and read back as one space; the fix-coordinates flag and the block positions of the
  // data stay as they were.
  void GetPlacement(CElemPlacementMarkingData& data) const;
  void SetPlacement(const CElemPlacementMarkingData& data);

  CString ElemGroup, ElemKind, ProfilName, Description;
  BOOL m_bUnderline = FALSE;  // the bool column; UnderlineLines of the data
};
