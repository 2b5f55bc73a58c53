// The designation of cables by type and conductor composition, from numbers and from a connection's records.
#include "connections/data/LepCompositionText.h"

#include "drawingdata/ElemRecordSet.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/PolusRecords.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/tests/RecordFixture.h"

namespace {

constexpr double kUnset = 7777777778.0;

TEST(LepComposition, EveryNotationOfMultiAndSingleCoreCables) {
  struct Case {
    int kind;
    const wchar_t* type;
    double s1, s2, s3;
    int poles, parallel, c1, c2, c3;
    const wchar_t* text;
  } cases[] = {
      {0, L"ВВГ", 2.5, 1.5, 0, 4, 1, 3, 1, 0, L"ВВГ 3x2.5+1x1.5"},
      {0, L"ВВГ", 2.5, 1.5, 0, 4, 2, 3, 1, 0, L"2x(ВВГ 3x2.5+1x1.5)"},
      {1, L"ВВГ", 2.5, 1.5, 0, 4, 2, 3, 1, 0, L"ВВГ 2x(3x2.5+1x1.5)"},
      {0, L"ВВГ", 95, 50, 25, 5, 0, 3, 1, 1, L"ВВГ 3x95+1x50+1x25"},     // no parallel count: one cable
      {0, L"ВВГ", 16, 10, 6, 4, 1, 4, 0, 2, L"ВВГ 4x16+2x6"},            // the third group without a second
      {0, L"АВБбШв", 240, 0, 0, 4, 2, 1, 0, 0, L"2x(АВБбШв 4x(1x240))"},
      {1, L"АВБбШв", 240, 0, 0, 4, 2, 1, 0, 0, L"АВБбШв 2x(4x(1x240))"},
      {0, L"ПуВ", 35, 0, 0, 1, 3, 1, 0, 0, L"3x(ПуВ 1x35)"},
      {1, L"ПуВ", 35, 0, 0, 1, 3, 1, 0, 0, L"ПуВ 3x(1x35)"},
      {0, L"ПуВ", 35, 0, 0, 3, 1, 1, 0, 0, L"ПуВ 3x(1x35)"},
      {1, L"ПуВ", 35, 0, 0, 1, 1, 1, 0, 0, L"ПуВ 1x35"},
      {0, L"ПуВ", 35, 0, 0, 0, 4, 1, 0, 0, L"ПуВ 1x35"},                  // no poles
      {0, L"ПуВ", 35, 0, 0, 2, 0, 1, 0, 0, L""},                          // single cores, no cable count
      {2, L"ТПП", 0.5, 0, 0, 0, 1, 10, 0, 0, L"ТПП 5x2x0.5"},
      {2, L"ТПП", 0.5, 0, 0, 0, 1, 7, 0, 0, L"ТПП 3x2x0.5"},              // whole pairs only
      {3, L"ВВГ", 2.5, 0, 0, 3, 1, 3, 0, 0, L""},                          // no such notation
      {0, L"ВВГ", kUnset, kUnset, 0, 4, 1, 3, 1, 0, L"ВВГ 3x??+1x??"},    // unset sections
      {0, L"ВВГ", 1.25, 0.75, 0, 4, 1, 3, 1, 0, L"ВВГ 3x1.25+1x0.75"},
      {0, L"", 2.5, 0, 0, 3, 1, 3, 0, 0, L" 3x2.5"},                       // no type: a leading blank
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatLepComposition(c.kind, c.type, c.s1, c.s2, c.s3, c.poles, c.parallel, c.c1, c.c2, c.c3), c.text)
        << c.kind << " " << c.poles << " " << c.parallel << " " << c.c1;
}

class LepCompositionOfAConnection : public RecordFixture {};

TEST_F(LepCompositionOfAConnection, ReadsTheRecordsAndCountsThePoles) {
  NcDbObjectId id = addEntity();
  for (const wchar_t* rec : {L"KVE_WHAT", L"KVE_DRAW", L"KVE_CONSTRUCTION"}) ASSERT_TRUE(CreateDefaultElemRec(id, rec));
  ads_name lep;
  nameOf(id, lep);
  // Poles of both ends count once each: A, B, C, N and PE.
  for (wchar_t p : {L'A', L'B', L'C', L'N', L'P'}) {
    CreatePolusRec(lep, 0, 1, p);
    CreatePolusRec(lep, 1, 1, p);
  }
  SetElemString(id, L"KVE_WHAT", 302, L"АВБбШв");
  SetElemInt(id, L"KVE_DRAW", 69, 1);
  SetElemInt(id, L"KVE_CONSTRUCTION", 66, 2);
  SetElemInt(id, L"KVE_CONSTRUCTION", 67, 1);
  SetElemReal(id, L"KVE_CONSTRUCTION", 55, 240);
  CString text;
  GetLepCompositionText(lep, true, text);
  EXPECT_EQ(text, L"АВБбШв 2x(5x(1x240))");
  GetLepCompositionText(lep, false, text);
  EXPECT_EQ(text, L" 2x(5x(1x240))");
  SetElemInt(id, L"KVE_DRAW", 69, 0);
  SetElemInt(id, L"KVE_CONSTRUCTION", 67, 3);
  SetElemInt(id, L"KVE_CONSTRUCTION", 68, 1);
  SetElemReal(id, L"KVE_CONSTRUCTION", 56, 120);
  SetElemInt(id, L"KVE_CONSTRUCTION", 66, 1);
  GetLepCompositionText(lep, true, text);
  EXPECT_EQ(text, L"АВБбШв 3x240+1x120");
}


// The texts made once per composition: each connection gets its own text, whichever value alone sets it
// apart from the one before, and connections alike share one.
TEST_F(LepCompositionOfAConnection, TextsMadeOncePerCompositionAreEachConnectionsOwn) {
  struct Values {
    int kind, parallel, cores1, cores2;
    double section1, section2;
    const wchar_t* type;
    int poles;  // pole records of one end, from A on
  } cases[] = {
      {0, 1, 3, 1, 2.5, 1.5, L"ВВГ", 4},
      {0, 1, 3, 1, 2.5, 1.5, L"ВВГ", 4},  // alike: the text made before
      {1, 2, 3, 1, 2.5, 1.5, L"ВВГ", 4},  // the notation and the parallel count
      {0, 2, 3, 1, 2.5, 1.5, L"ВВГ", 4},  // the notation alone
      {0, 2, 3, 1, 4.0, 1.5, L"ВВГ", 4},  // the first section
      {0, 2, 3, 1, 4.0, 2.5, L"ВВГ", 4},  // the second section
      {0, 2, 4, 1, 4.0, 2.5, L"ВВГ", 4},  // the first cores
      {0, 2, 4, 2, 4.0, 2.5, L"ВВГ", 4},  // the second cores
      {0, 2, 4, 2, 4.0, 2.5, L"ВВГнг", 4},  // the type
      {0, 1, 1, 0, 4.0, 0, L"ВВГнг", 3},  // single cores: the poles count
      {0, 1, 1, 0, 4.0, 0, L"ВВГнг", 2},
      {0, 2, 4, 1, 2.5, 1.5, L"ВВГ", 4},  // one made before, after others
  };
  const wchar_t poleLetters[] = {L'A', L'B', L'C', L'N', L'P'};
  CLepCompositionTexts made;
  for (const Values& v : cases) {
    const NcDbObjectId id = addEntity();
    for (const wchar_t* rec : {L"KVE_WHAT", L"KVE_DRAW", L"KVE_CONSTRUCTION"}) ASSERT_TRUE(CreateDefaultElemRec(id, rec));
    ads_name lep;
    nameOf(id, lep);
    for (int p = 0; p < v.poles; ++p) CreatePolusRec(lep, 0, 1, poleLetters[p]);
    SetElemString(id, L"KVE_WHAT", 302, v.type);
    SetElemInt(id, L"KVE_DRAW", 69, v.kind);
    SetElemInt(id, L"KVE_CONSTRUCTION", 66, v.parallel);
    SetElemInt(id, L"KVE_CONSTRUCTION", 67, v.cores1);
    SetElemInt(id, L"KVE_CONSTRUCTION", 68, v.cores2);
    SetElemReal(id, L"KVE_CONSTRUCTION", 55, v.section1);
    SetElemReal(id, L"KVE_CONSTRUCTION", 56, v.section2);
    CString own, untyped;
    GetLepCompositionText(lep, true, own);
    GetLepCompositionText(lep, false, untyped);
    CElemRecordSet recs(id);
    EXPECT_EQ(made.Text(recs, true), own) << v.type << " " << v.kind << " " << v.parallel << " " << v.cores1;
    EXPECT_EQ(made.Text(recs, false), untyped) << "without the type";
  }
}

}  // namespace
