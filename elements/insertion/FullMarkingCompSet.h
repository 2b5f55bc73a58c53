#pragma once
// A composition profile of "Маркировка Состав": 157 columns taken by position from "SELECT *". After the
// group, kind list, name and description and the three label flags, one (variant or flag string, block,
// position) triple per property: the catalogue and scheme properties in the table's own order, the reserve
// text of property 19 and the reserve codes of 32 to 49. In the record an item's m_nNumber holds the
// position the profile gives the property, not its number.

#include "catalogue/KVRecordset.h"
#include "drawingdata/ElemMarkingData.h"

inline constexpr const wchar_t* kMarkingCompTable = L"Маркировка Состав";

class CFullMarkingCompSet : public CKVRecordset, public CElemMarkingData, public CSchemeElemMarkingData {
 public:
  static constexpr int kColumnCount = 157;
  static constexpr int kFirstReserve = 32;
  static constexpr int kReserveCount = kMarkingPropertyCount - kFirstReserve;

  explicit CFullMarkingCompSet(CDatabase* pDatabase);
  CString GetDefaultSQL() override;
  void DoFieldExchange(CFieldExchange* pFX) override;

  // The record's fields of a property number: a variant or a flag string (the other null), the block and
  // the position; all null for a number without columns.
  struct Field {
    int* variant = nullptr;
    CString* flags = nullptr;
    int* block = nullptr;
    int* position = nullptr;
  };
  Field FieldOf(int number);

  CString ElemGroup, ElemKind, ProfilName, Description;
  CString m_strReserveText;  // property 19
  int m_nReserveBlock = 0, m_nReservePosition = 19;
  int ReserveVariant[kReserveCount] = {}, ReserveBlock[kReserveCount] = {}, ReservePosition[kReserveCount] = {};
};
