#pragma once
// Generator sets of the catalogue: the recordset of the generator table and the selection dialog
// that copies the chosen generator set into the source insertion dialog.

#include "catalogue/KVRecordset.h"
#include "catalogue/SchemeElemSelectDialog.h"
#include "catalogue/SchemeElemSet.h"

// The generator data beside the scheme catalogue data.
struct CGeneratorDopCatalogData {
  // The places of the reactances, resistances and machine data in Params.
  enum Param { kXd11, kXd1, kXd, kXstw2, kRst, kRsv, kXsv, kTrtw, kDfMax, kDshort, kIvmax, kUvv, kKsh, kKiuv,
               kDtreg, kTu, kParamCount };

  // The data of a generator nobody has chosen yet.
  void SetDefault() { *this = CGeneratorDopCatalogData(); }

  CString GenerMark;
  double Fnom = 1000.0;  // nominal speed
  CString WireScheme;    // the winding scheme of the row ([WireScheme])
  // [Xd11], [Xd1], [Xd], [Xstw2], [Rst], [Rsv], [Xsv], [Trtw], [DfMax], [Dshort], [Ivmax], [Uvv],
  // [Ksh], [Kiuv], [Dtreg], [Tu], in this order.
  double Params[16] = {1e-10, 1e-10, 1e-10, 1e-10, 1e-10, 1e-10, 1e-10, kCatalogUnset, kCatalogUnset,
                       kCatalogUnset, kCatalogUnset, kCatalogUnset, kCatalogUnset, kCatalogUnset, kCatalogUnset,
                       kCatalogUnset};
  double X2 = 1e-10;
  double Tm = kCatalogUnset;
};

class CGeneratorSet : public CSchemeElemSet, public CGeneratorDopCatalogData {
 public:
  explicit CGeneratorSet(CDatabase* pDatabase = nullptr);
  CString GetDefaultSQL() override;
  void DoFieldExchange(CFieldExchange* pFX) override;

  CString ImageList;
};

// What the generator selection reads of the source insertion dialog.
class CGenerSelectOwner : public CSchemeElemSelectOwner, public CGeneratorDopCatalogData {
 public:
  // The generators of the catalogue table with the source voltage and phase count of the first
  // output supply.
  virtual KVQuery GetCatalogSQL() const;
  virtual bool IsCatalogEqual(const CGeneratorSet& set) const;
};

class CGenerSelectDialog : public CSchemeElemSelectDialog {
 public:
  explicit CGenerSelectDialog(CWnd* pParent = nullptr);

  CGenerSelectOwner* m_pGenerOwner = nullptr;
  CGeneratorSet m_Set;

  void FillList();

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
};
