#pragma once
// The catalogue tables of the scheme elements of various purpose: general elements (no interface code),
// sockets, electricity meters, terminals and current transformers. Each is a full selection bound by column
// position, so the binding order is the layout a table of the kind must have. The list-valued text columns
// of current transformers are comma-separated lists read with CatalogListItems.

#include <vector>

#include "catalogue/SchemeElemSet.h"

inline constexpr const wchar_t* kKlemCode = L"КИ.СОЕДИНИТЕЛЬНОЕ УСТРОЙСТВО";
inline constexpr const wchar_t* kMeterCode = L"КИ.СЧЕТЧИК ЭЛЕКТРОЭНЕРГИИ";
inline constexpr const wchar_t* kMeasureTransfCode = L"КИ.ИЗМЕРИТЕЛЬНЫЙ ТРАНСФОРМАТОР ТОКА";
inline constexpr const wchar_t* kRosetCode = L"КИ.РОЗЕТКА ЭЛЕКТРОПИТАНИЯ";

// The kinds of the various-purpose dialog, told by the interface code of the element's class.
enum class VarSchemeKind { Other, Klem, Meter, MeasureTransf, Roset };
VarSchemeKind VarSchemeKindOf(const CString& interfaceCode);

// The items of a catalogue list text: blanks before an item and blanks and line breaks after it dropped,
// empty items skipped; an empty text is an empty list.
std::vector<CString> CatalogListItems(const CString& list);
// A list item as a number ("." decimal point); an item that does not start with a number reads as 0.
double CatalogListNumber(const CString& item);
// A power list that marks the rated power as entered freely: it holds both "LT" and "LE".
bool IsFreePowerList(const CString& list);

// 41 columns.
class CVarSchemeElemSet : public CSchemeElemSet {
 public:
  explicit CVarSchemeElemSet(CDatabase* pDatabase = nullptr) : CSchemeElemSet(pDatabase) {}
  void DoFieldExchange(CFieldExchange* pFX) override;
};

// 36 columns.
class CRosetSet : public CSchemeElemSet {
 public:
  explicit CRosetSet(CDatabase* pDatabase = nullptr) : CSchemeElemSet(pDatabase) {}
  void DoFieldExchange(CFieldExchange* pFX) override;
  CRosetSet& operator=(const CRosetSet& other);

  CString AddSafety;
};

// 48 columns; the own data stay in the catalogue (no copy takes them).
class CAmpereHourMeterSet : public CSchemeElemSet {
 public:
  explicit CAmpereHourMeterSet(CDatabase* pDatabase = nullptr) : CSchemeElemSet(pDatabase) {}
  void DoFieldExchange(CFieldExchange* pFX) override;

  double Imax = kCatalogUnset;
  CString ConnectToCurrentCircuit, ConnectToVoltageCircuit;
  double VoltageCircuitActivePower = kCatalogUnset, VoltageCircuitFullPower = kCatalogUnset,
         CurrentCircuitFullPower = kCatalogUnset;
  CString EnergyMeasureType, ActiveAccuracyGrade, ReactiveAccuracyGrade;
  int TarifCnt = 1;
  CString Tarificator, CanInterface, Rs485Interface, IrDAModem, PlcModem, GsmModem, InterfaceSupplyType,
      DisplayMechanism;
};

// 37 columns.
class CKlemSet : public CSchemeElemSet {
 public:
  explicit CKlemSet(CDatabase* pDatabase = nullptr) : CSchemeElemSet(pDatabase) {}
  void DoFieldExchange(CFieldExchange* pFX) override;

  CString ContactPaste, ConnectScheme;
};

// The lists of one kind of secondary winding in a current-transformer row.
struct CMeasureWindingLists {
  int Count = 0;
  CString InomList, PresList, UnomList, SnomList;
};

// 43 columns.
class CMeasureTransfSet : public CSchemeElemSet {
 public:
  explicit CMeasureTransfSet(CDatabase* pDatabase = nullptr);
  void DoFieldExchange(CFieldExchange* pFX) override;
  CMeasureTransfSet& operator=(const CMeasureTransfSet& other);

  CString I1MaxWorkNormDocList, IOverloadNormDocList, MaxRMSIDopNormDocList, MaxPickIDopNormDocList;
  CString SafetyKList, MaxKList;
  CMeasureWindingLists Measure, Protect;
};
