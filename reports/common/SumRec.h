#pragma once
// Summed report rows: equal elements of a schedule or an equipment list listed once, with the summed quantity
// and the designations they cover. A collector reads each element into a data holder (an insert dialog used
// without a window) and adds it to the first row whose holder the equality tests find equal, or opens a new
// row. Only the row's equipment-list flags decide which properties are compared.

#include "platform/mfc/String.h"

class CElemInsertDialog;
class CSchemeElemInsertDialog;
class CConnectionDopCatalogData;

// The indexes of the equipment-list marking switches (CElemSpecMarkingData and CSchemeElemSpecMarkingData
// flags), by the text of each switch's check box.
enum SpecMarkingSwitch : int {
  kSpecDesignation = 0,        // "обозначение"
  kSpecDesignationList = 1,    // "список обозначений"
  kSpecPosition = 2,           // "позиция"
  kSpecKind = 3,               // "вид"
  kSpecClass = 4,              // "класс"
  kSpecSeries = 5,             // "серия"
  kSpecMark = 6,               // "марка"
  kSpecDescription = 7,        // "описание"
  kSpecConstructNat = 8,       // "материал конструкции"
  kSpecClimate = 9,            // "климатическое исполнение"
  kSpecProtRate = 10,          // "степень защиты оболочки"
  kSpecCovering = 11,          // "материал покрытия"
  kSpecBreakProtMark = 12,     // "маркировка взрывозащиты"
  kSpecFireClass = 13,         // "класс пожарной безопасности"
  kSpecFireRate = 14,          // "степень пожарной безопасности"
  kSpecFireTime = 15,          // "время сопротивления пламени"
  kSpecSmoke = 16,             // "степень выделения дыма"
  kSpecHalogen = 17,           // "степень выделения коррозионных в-в"
  kSpecToxicity = 18,          // "степень выделения токсичных в-в"
  kSpecWorkTemperature = 19,   // "диапазон рабочих температур"
  kSpecInstallPlace = 21,      // "место установки"
  kSpecInstallDevice = 22,     // "элемент установки": how the element is installed
  kSpecEnvironmentChars = 23,  // "х-ки среды установки"
  kSpecEnvironment = 24,       // "среда установки"
  kSpecBlocks = 25,            // "блочный состав"
  kSpecOuterSizes = 26,        // "наружные габариты"
  kSpecInnerSizes = 27,        // "внутренние габариты"
  kSpecFactory = 28,           // "прозводитель"
  kSpecCountry = 29,           // "страна"
  kSpecStandard = 30,          // "нормы"
  kSpecCatalog = 31,           // "каталог"
  kSpecCatalogNumber = 32,     // "каталожный номер"
  kSpecPurpose = 33,           // "назначение"
  kSpecColor = 34,             // "цвет"
  kSpecExtConstruct = 35,      // "наружная конструкция"
  kSpecInsConstruct = 36,      // "внутренняя конструкция"
  kSpecSolidityMethod = 37,    // "силовое воздействие"
  kSpecSolidityRate = 38,      // "степень прочности"
  kSpecSolidity = 39,          // "значение прочности"
  kSpecBreakSolidityRate = 40, // "степень ударной прочности"
  kSpecBreakSolidity = 41,     // "значение ударной прочности"
};
enum SchemeSpecMarkingSwitch : int {
  kSpecVoltage = 0,         // "номинальное напряжение"
  kSpecRatedCurrent = 1,    // "номинальный ток"
  kSpecPoles = 3,           // "кол-во полюсов"
  kSpecConductor = 4,       // "материал проводника"
  kSpecInsulation = 5,      // "материал изоляции"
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
  // A connection's designation with its conductor composition, as the journals and labels write the line
  // (empty where the collector did not make it).
  CString m_strComposition;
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
