#pragma once
// The catalogue recordsets of wiring accessories: mounting boxes, board enclosures and other mounting
// elements (junction boxes read the split-box table of the distribution devices). Each binds its table's
// columns by position in its own order; a NULL text reads empty, a NULL number unset (kCatalogUnset), a NULL
// [CabelEnterCount] 3. Columns named otherwise than the catalogue field they fill are noted beside the class.

#include <memory>

#include "catalogue/ElemSet.h"

// The kind words of the wiring accessories (KVE_WHAT 8); the junction box's is kSplitBoxCode.
extern const wchar_t* const kWiringKindSplitBox;     // "КИ.КОРОБКА РАСПРЕДЕЛИТЕЛЬНАЯ"
extern const wchar_t* const kWiringKindAssemblyBox;  // "КИ.КОРОБКА МОНТАЖНАЯ"
extern const wchar_t* const kWiringKindCover;        // "КИ.КОРПУС ЩИТА"
extern const wchar_t* const kWiringKindAccessore;    // "КИ.МОНТАЖНЫЙ ЭЛЕМЕНТ"

// 46 columns. [ProtectRate] fills ProtRate, [InstallationPlace] InstPlace, [InstallationDevice] InstDevice,
// the text [SizeC1] SizeC1Text.
class CAssemblyBoxSet : public CElemSet {
 public:
  explicit CAssemblyBoxSet(CDatabase* pDatabase = nullptr);
  ~CAssemblyBoxSet() override = default;
  CAssemblyBoxSet& operator=(const CAssemblyBoxSet& other);
  void DoFieldExchange(CFieldExchange* pFX) override;

  CString BoxText;  // no column fills it
  int CabelEnterCount = 3;
  CString CabelEnterWay;
  CString CabelEnterSize;
  double Unom = kCatalogUnset;
};

// 19 columns. [InstPlace], [InstDevice], [ProtectRate] fill InstPlace, InstDevice, ProtRate; [SizeL],
// [SizeB], [SizeH] SizeL1, SizeB1, SizeH1; [ImageList] ViewFile.
class CEquipmentCoverSet : public CElemSet {
 public:
  explicit CEquipmentCoverSet(CDatabase* pDatabase = nullptr);
  ~CEquipmentCoverSet() override = default;
  CEquipmentCoverSet& operator=(const CEquipmentCoverSet& other);
  void DoFieldExchange(CFieldExchange* pFX) override;
};

// 39 columns. [FireProtectRate] fills FireProtRate, [InstallationPlace] InstPlace, [InstallationEnvironment]
// InstDevice (the mating the selection list shows as "Сопряжение").
class CWiringAccessoreSet : public CElemSet {
 public:
  explicit CWiringAccessoreSet(CDatabase* pDatabase = nullptr);
  ~CWiringAccessoreSet() override = default;
  CWiringAccessoreSet& operator=(const CWiringAccessoreSet& other);
  void DoFieldExchange(CFieldExchange* pFX) override;
};

// The recordset of a wiring-accessory kind word on the connection; null for any other word.
std::unique_ptr<CElemSet> MakeWiringAccessoreSet(const CString& strKind, CDatabase* pDatabase);
