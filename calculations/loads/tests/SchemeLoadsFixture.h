#pragma once
// A working drawing over a temporary copy of the catalogue, with scheme elements that carry the default
// record set of placed elements, phase poles and 400/230 V net records on input and output 1, linked pole by
// pole; the scheme settings record the load calculation reads.

#include <cmath>

#include "catalogue/tests/CatalogueFixture.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/ElemSideData.h"
#include "drawingdata/Layers.h"
#include "drawingdata/PolusRecords.h"
#include "drawingdata/RecordValues.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "scheme/PolusBind.h"

inline const wchar_t* const kSourceRole = L"Источник питания";
inline const wchar_t* const kMiddleRole = L"Промежуточный элемент";
inline const wchar_t* const kReceiverRole = L"Электроприемник";

struct SchemeElem {
  NcDbObjectId id;
  ads_name name = {0, 0};
};

class SchemeLoadsFixture : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    ncdbHostApplicationServices()->setWorkingDatabase(&db);
    CreateLayer(kInactiveLayer, 8, false, false, false);
    CreateLayer(kHighlightedLayer, 1, false, false, false);
    resbuf* prefs = ncutBuildList(46, 0.5, 65, 0, 66, 0, 67, 0, 68, 0, 178, 0, 307, L"", 308, L"", 0);
    EXPECT_TRUE(AddDicRec(db.namedObjectsDictionaryId(), L"KV_SCHEME_PREF", prefs));
    ncutRelRb(prefs);
  }
  void TearDown() override {
    ncdbHostApplicationServices()->setWorkingDatabase(nullptr);
    CatalogueTest::TearDown();
  }

  // An element of the role on a line from a to b, with the phase poles given.
  SchemeElem elem(const wchar_t* designation, const wchar_t* role = kMiddleRole, const wchar_t* poles = L"ABC",
                  NcGePoint3d a = {0, 0, 0}, NcGePoint3d b = {1, 1, 0}) {
    SchemeElem e;
    auto* line = new NcDbLine(a, b);
    {
      NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForWrite);
      EXPECT_EQ(ms->appendNcDbEntity(e.id, line), Nc::eOk);
    }
    line->close();
    ncdbGetAdsName(e.name, e.id);
    for (const wchar_t* rec : {L"KVE_WHAT", L"KVE_DRAW", L"KVE_CONDITION", L"KVE_ELECTRICAL_CHAR",
                               L"KVE_CALC_ELECTRICAL_CHAR", L"KVE_CONSTRUCTION"})
      EXPECT_TRUE(CreateDefaultElemRec(e.id, rec));
    ModStringInExtDic(e.id, L"KVE_WHAT", 1, L"Схемный элемент");
    ModStringInExtDic(e.id, L"KVE_WHAT", 3, role);
    ModStringInExtDic(e.id, L"KVE_DRAW", 2, designation);
    for (int side = 0; side < 2; ++side) {
      for (const wchar_t* p = poles; *p; ++p) CreatePolusRec(e.name, side, 1, *p);
      const CString net = NetRecName(side, 1);
      CreateNetRecs(e.name, net.GetString());
      ModRealInExtDic(e.id, net.GetString(), 41, 400.0);
      ModRealInExtDic(e.id, net.GetString(), 42, 230.0);
      ModIntInExtDic(e.id, net.GetString(), 60, 0);
    }
    return e;
  }
  // A receiver of S kVA at the power factor, its load "Активный и индуктивный".
  SchemeElem receiver(const wchar_t* designation, double s, double cosPhi, const wchar_t* poles = L"ABC") {
    SchemeElem r = elem(designation, kReceiverRole, poles);
    ModStringInExtDic(r.id, L"KVE_ELECTRICAL_CHAR", 4, L"Активный и индуктивный");
    ModRealInExtDic(r.id, L"KVE_ELECTRICAL_CHAR", 39, s);
    ModRealInExtDic(r.id, L"KVE_ELECTRICAL_CHAR", 42, cosPhi);
    ModRealInExtDic(r.id, L"KVE_ELECTRICAL_CHAR", 43, 100.0);
    return r;
  }
  // Output 1 of a to input 1 of b on each phase pole of both.
  static void link(const SchemeElem& a, const SchemeElem& b, const wchar_t* poles = L"ABC") {
    for (const wchar_t* p = poles; *p; ++p) WritePolusBind(a.name, 2, 1, b.name, 1, 1, L"KVE_NDER", *p);
  }
  static double calc(const SchemeElem& e, int code) {
    double v = -1;
    GetElemReal(e.id, L"KVE_CALC_ELECTRICAL_CHAR", code, v);
    return v;
  }
  static double pole(const SchemeElem& e, wchar_t letter, int code) {
    double v = -1;
    GetRealFromPolusRec(e.name, letter, 0, 1, code, v);
    return v;
  }

  NcDbDatabase db;
};
