#pragma once
// Summed report rows: equal elements of a schedule or a specification listed once, with the summed quantity
// and the designations they cover. A collector reads each element into a data holder (an insert dialog used
// without a window) and adds it to the first row whose holder the equality tests find equal, or opens a new
// row. Only the row's specification-marking flags decide which properties are compared.

#include "platform/mfc/String.h"

class CElemInsertDialog;
class CSchemeElemInsertDialog;
class CConnectionDopCatalogData;

// The indexes of the equipment-list marking switches the equality tests look at (CElemSpecMarkingData and
// CSchemeElemSpecMarkingData flags).
enum SpecMarkingSwitch : int {
  kSpecInstallPlace = 21,   // "место установки"
  kSpecInstallDevice = 22,  // "элемент установки": how the element is installed
  kSpecOuterSizes = 26,     // "наружные габариты"
  kSpecInnerSizes = 27,     // "внутренние габариты"
  kSpecFactory = 28,        // "прозводитель"
  kSpecStandard = 30,       // "нормы"
  kSpecCatalog = 31,        // "каталог"
  kSpecCatalogNumber = 32,  // "каталожный номер"
  kSpecPurpose = 33,        // "назначение"
};
enum SchemeSpecMarkingSwitch : int {
  kSpecThermalCurrent = 6,  // "ток термической стойкости"
  kSpecDynamicCurrent = 7,  // "ток динамической стойкости"
};

// One summed row. The row owns its representative holder and deletes it with itself.
struct SumRecHead {
  SumRecHead() = default;
  SumRecHead(const SumRecHead&) = delete;
  SumRecHead& operator=(const SumRecHead&) = delete;
  virtual ~SumRecHead();

  CElemInsertDialog* m_pElem = nullptr;
  CString m_strDesignations;  // the designations summed into the row, joined by single spaces
  double m_dQuantity = 0.0;   // a length, a count or an amount, as the collector decides
  int m_nCount = 0;           // the summed count of elements in groups
};

struct SumRec : SumRecHead {};

// A row whose holder is a scheme element (m_pSchemeElem) and, for connections, also a line
// (m_pConnection, the line data of the same holder); both views of the one holder m_pElem.
struct SumRecNode : SumRec {
  CSchemeElemInsertDialog* m_pSchemeElem = nullptr;
  CConnectionDopCatalogData* m_pConnection = nullptr;
};

// Whether the other element belongs in the row: kind, class, series, protection, the shown dimensions,
// place, installation, purpose, mark, the shown standard, catalogue, catalogue number and maker, and the
// accounting choice. Strings compare exactly, reals for equality (two unset values are equal).
bool IsSameElemData(const SumRecHead& row, const CElemInsertDialog& other);
// The element's tests, then the scheme switches, construction, conductor material, voltages, current,
// electrical protection and the shown withstand currents.
bool IsSameSchemeElemData(const SumRecNode& row, const CSchemeElemInsertDialog& other);
// The scheme element's tests, then the sections and counts of the three conductor groups.
bool IsSameConnectionData(const SumRecNode& row, const CSchemeElemInsertDialog& other,
                          const CConnectionDopCatalogData& otherLine);
