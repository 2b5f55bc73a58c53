#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "drawingdata/ElemRecords.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/WholeRecords.h"
#include "drawingdata/tests/RecordFixture.h"
#include "platform/nrx/NrxInternal.h"
#include "platform/user/GTestUser.h"

namespace {

// The codes of a chain as ranges: "1-4,6-9,300-309" (adjacent runs such as 39-59 and 60-73 read as one
// range, 39-73); a code repeated n times is "60*20".
std::string CodeLayout(const resbuf* rb) {
  std::vector<int> codes;
  for (; rb; rb = rb->rbnext) codes.push_back(rb->restype);
  std::ostringstream s;
  for (std::size_t i = 0; i < codes.size();) {
    std::size_t j = i;
    if (i > 0) s << ',';
    if (j + 1 < codes.size() && codes[j + 1] == codes[i]) {
      while (j + 1 < codes.size() && codes[j + 1] == codes[i]) ++j;
      s << codes[i] << '*' << (j - i + 1);
    } else {
      while (j + 1 < codes.size() && codes[j + 1] == codes[j] + 1) ++j;
      s << codes[i];
      if (j > i) s << '-' << codes[j];
    }
    i = j + 1;
  }
  return s.str();
}

// The first value of a code as text; references read "self" when they point at owner.
std::string ValueOf(const resbuf* rb, int code, const ads_name owner) {
  for (; rb && rb->restype != code; rb = rb->rbnext) {}
  if (!rb) return "<missing>";
  std::ostringstream s;
  switch (nrx::rbKind(rb->restype)) {
    case nrx::RbKind::String: s << nrx::toUtf8(rb->resval.rstring ? rb->resval.rstring : L"(null)"); break;
    case nrx::RbKind::Point: s << rb->resval.rpoint[0] << ',' << rb->resval.rpoint[1] << ',' << rb->resval.rpoint[2]; break;
    case nrx::RbKind::Real: s << rb->resval.rreal; break;
    case nrx::RbKind::Int16: s << rb->resval.rint; break;
    case nrx::RbKind::EName: s << (ads_name_equal(rb->resval.rlname, owner) ? "self" : "other"); break;
    default: s << "?";
  }
  return s.str();
}

struct DefaultCase {
  const wchar_t* name;
  int count;
  const char* layout;
  const char* values;  // "code=value ..."; an empty value is an empty text
};

const DefaultCase kDefaults[] = {
    {L"KVE_WHAT", 37, "1-4,6-9,300-309,39-42,60-62,330-335,340-345", "1= 309= 42=0 60=0 330=self 340=self 345=self"},
    {L"KVE_DRAW", 80, "1-4,6-9,300-309,10-14,39-55,60-69,170-179,270-279,330-339",
     "10=0,0,0 39=0 55=0 60=1 61=0 179=0 279=0 330=self 339=self"},
    {L"KVE_DRAW1", 85, "1-4,6-9,300-309,39-55,60-69,170-179,270-289,330-339", "2= 60=0 289=0 330=self 339=self"},
    {L"KVE_DRAW2", 90, "1-4,6-9,300-309,10-14,39-55,60-69,170-179,270-289,330-339", "14=0,0,0 60=0 289=0 339=self"},
    {L"KVE_CONSTRUCTION", 53, "1-4,6-9,300-309,39-73", "59=0 60=0 61=1 62=1 63=0 65=0 66=1 67=0 73=0"},
    {L"KVE_CONSTRUCTION2", 53, "1-4,6-9,300-309,39-73", "61=0 62=0 66=0 73=0"},
    {L"KVE_COMMUT_CONSTRUCTION", 40, "1-4,6-9,300-309,39-50,60-69", "50=0 60=0 61=1 62=1 63=0 66=1 69=0"},
    {L"KVE_CONDITION", 86, "1-4,6-9,300-309,39-79,140-149,170-179,330-336",
     "64=0 65=1 66=1 67=0 147=0 148=-1 149=-1 176=0 177=10 178=0 330=self 336=self"},
    {L"KVE_ELECTRICAL_CHAR", 49, "1-4,6-9,300-306,39-59,140-149,60-62",
     "1=KVE_ELECTRICAL_CHAR 2= 47=0 48=1e-10 54=1e-10 55=0 149=0 62=0"},
    {L"KVE_CALC_ELECTRICAL_CHAR", 49, "1-4,6-9,300-306,39-59,140-149,60-62", "1= 48=0 306="},
    {L"KVE_CALC_SHORT_CHAR1", 42, "1-4,6-9,39-59,140-149,60-62", "39=0 59=0 149=0 62=0"},
    {L"KVE_CALC_SHORT_CHAR2", 42, "1-4,6-9,39-59,140-149,60-62", "42=0 140=0"},
    {L"KVE_LEP_ELECTRICAL_CHAR", 42, "1-4,6-9,39-59,140-149,60-62", "39=1e-10 58=1e-10 59=0 140=1e-10 149=1e-10 60=0"},
    {L"KVE_LEP_ELECTRICAL_CHAR2", 42, "1-4,6-9,39-59,140-149,60-62", "39=1 52=1 53=0 59=0 140=0"},
    {L"KVE_GENER_ELECTRICAL_CHAR", 42, "1-4,6-9,39-59,140-149,60-62", "39=0 62=0"},
    {L"KVE_MECHANICAL_CHAR", 34, "1-4,6-9,40-65", "39=<missing> 40=0 65=0"},
    {L"KVE_DOCUMENT", 28, "1-4,6-9,60-79", "1= 60=0 79=0"},
    {L"KVE_BELONG", 55, "1-4,6-9,300-307,309,40-73,330-333", "308=<missing> 61=1 62=1 66=1 73=0 333=self"},
    {L"KVE_PLOT_PROPERTY", 41, "1-4,6-9,300-307,309,40-49,60-73", "308=<missing> 60=1 61=0 62=1 63=0 66=1 67=0"},
    {L"KVE_COMMUTREC", 47, "1-4,6-9,39-59,140-149,60-67", "59=0 149=0 67=0"},
    {L"KVE_COMMUTREC_LTD", 47, "1-4,6-9,39-59,140-149,60-67", "67=0"},
    {L"KVE_COMMUTREC_STD", 47, "1-4,6-9,39-59,140-149,60-67", "67=0"},
    {L"KVE_COMMUTREC_INST", 47, "1-4,6-9,39-59,140-149,60-67", "67=0"},
    {L"KVE_COMMUTREC_DIF", 47, "1-4,6-9,39-59,140-149,60-67", "67=0"},
    {L"KVE_COMMUTCONDITIONREC", 53, "1-4,6-9,39-73,140-149", "73=0 140=0"},
    {L"KVE_MARKING_ORDER", 70, "1-4,6-9,39-50,60-79,170-179,270-289", "50=0 60=0 79=19 170=20 179=29 270=30 289=49"},
    {L"KVE_BLOCK_POSITION_NUMS", 20, "60*20", "60=0"},
    {L"KVE_CONNECTION_LAYING_CONDITION", 9, "1,4,6-7,39-40,304,306-307", "1=1 4= 7= 40=0 304=- 306=- 307=-"},
    {L"KVE_LIGHT_CHAR", 59, "1-4,6-9,300-309,39-59,140-149,60-69", "39=90 40=0 41=1.25 42=0 149=0 60=1 61=0 69=0"},
    {L"KVE_LTU_LAMPDATA", 40, "1-4,6-9,300-309,39-57,60-62", "57=0 62=0"},
    {L"KVE_LTU_CURVEDATA_P0_AL0_90", 38, "1-4,6-8,39-59,140-149", "8= 149=0"},
    {L"KVE_LTU_CURVEDATA_P0_AL95_180", 38, "1-4,6-8,39-59,140-149", "9=<missing>"},
    {L"KVE_LTU_CURVEDATA_P90_AL0_90", 38, "1-4,6-8,39-59,140-149", "39=0"},
    {L"KVE_LTU_CURVEDATA_P90_AL95_180", 38, "1-4,6-8,39-59,140-149", "39=0"},
    {L"KVE_LTU_CURVEDATA_P180_AL0_90", 38, "1-4,6-8,39-59,140-149", "39=0"},
    {L"KVE_LTU_CURVEDATA_P180_AL95_180", 38, "1-4,6-8,39-59,140-149", "39=0"},
    {L"KVE_SOUND_CALC_CONDITION", 69, "1-4,6-9,300-309,39-79,170-179", "309= 59=0 79=0 179=0"},
    {L"KVE_MEASURE_WIRE3", 23, "1-4,6-9,39-50,60-62", "50=0 62=0"},
    {L"KVE_PROTECT_WIRE1", 23, "1-4,6-9,39-50,60-62", "39=0 60=0"},
};

class ElemRecords : public RecordFixture {
 protected:
  GTestUser user;
  KvScopedUser scope{user};
};

TEST_F(ElemRecords, EachRecordStartsWithItsDefaults) {
  for (const DefaultCase& c : kDefaults) {
    SCOPED_TRACE(nrx::toUtf8(c.name));
    NcDbObjectId elem = addEntity();
    ads_name self;
    nameOf(elem, self);
    ASSERT_TRUE(CreateDefaultElemRec(elem, c.name));
    resbuf* chain = GetExtDicRecChain(elem, c.name);
    int count = 0;
    for (const resbuf* rb = chain; rb; rb = rb->rbnext) ++count;
    EXPECT_EQ(count, c.count);
    EXPECT_EQ(CodeLayout(chain), c.layout);
    std::istringstream values(c.values);
    for (std::string item; values >> item;) {
      std::size_t eq = item.find('=');
      EXPECT_EQ(ValueOf(chain, std::stoi(item.substr(0, eq)), self), item.substr(eq + 1)) << "code " << item;
    }
    FreeRb(chain);
  }
}

TEST_F(ElemRecords, BlockPositionNumbersCountUpUnderOneCode) {
  NcDbObjectId elem = addEntity();
  ASSERT_TRUE(CreateDefaultElemRec(elem, L"KVE_BLOCK_POSITION_NUMS"));
  resbuf* chain = GetExtDicRecChain(elem, L"KVE_BLOCK_POSITION_NUMS");
  int expected = 0;
  for (const resbuf* rb = chain; rb; rb = rb->rbnext) EXPECT_EQ(rb->resval.rint, expected++);
  EXPECT_EQ(expected, 20);
  FreeRb(chain);
}

TEST_F(ElemRecords, ASecondCreateFailsAndKeepsTheValuesSetBetween) {
  ads_name elem;
  nameOf(addEntity(), elem);
  ASSERT_TRUE(CreateDefaultElemRec(elem, L"KVE_WHAT"));
  SetElemString(elem, L"KVE_WHAT", 1, L"Схемный элемент");
  EXPECT_FALSE(CreateDefaultElemRec(elem, L"KVE_WHAT"));
  CString purpose;
  EXPECT_TRUE(GetElemString(elem, L"KVE_WHAT", 1, purpose));
  EXPECT_EQ(purpose, CString(L"Схемный элемент"));
}

TEST_F(ElemRecords, NamesOutsideTheSetAreRefusedWithAMessage) {
  for (const wchar_t* name : {L"kve_what", L"KV_UPDATE", L"KVE_POLUSA11", L"KVE_NET11"}) {
    SCOPED_TRACE(nrx::toUtf8(name));
    NcDbObjectId elem = addEntity();
    user.Expect(L":answer ok \"Не существует записи " + std::wstring(name) + L"\"");
    EXPECT_FALSE(CreateDefaultElemRec(elem, name));
    EXPECT_TRUE(user.Verify());
    NcDbObjectId xdict;
    EXPECT_FALSE(GetExtDicId(elem, xdict) && HasDicEntry(xdict, name));
  }
}

TEST_F(ElemRecords, AnIdWithoutAnEntityNameCreatesNothing) {
  EXPECT_FALSE(CreateDefaultElemRec(NcDbObjectId(), L"KVE_WHAT"));
  ads_name none = {0, 0};
  EXPECT_FALSE(CreateDefaultElemRec(none, L"KVE_WHAT"));
}

TEST_F(ElemRecords, CodesAbsentFromTheDefaultsCannotBeSet) {
  NcDbObjectId elem = addEntity();
  ASSERT_TRUE(CreateDefaultElemRec(elem, L"KVE_PLOT_PROPERTY"));
  ASSERT_TRUE(CreateDefaultElemRec(elem, L"KVE_MECHANICAL_CHAR"));
  resbuf* plotBefore = GetExtDicRecChain(elem, L"KVE_PLOT_PROPERTY");
  SetElemString(elem, L"KVE_PLOT_PROPERTY", 308, L"x");
  SetElemReal(elem, L"KVE_MECHANICAL_CHAR", 39, 5.0);
  resbuf* plotAfter = GetExtDicRecChain(elem, L"KVE_PLOT_PROPERTY");
  EXPECT_TRUE(nrx::chainsEqual(plotBefore, plotAfter));
  double real = -1;
  EXPECT_FALSE(GetElemReal(elem, L"KVE_MECHANICAL_CHAR", 39, real));
  EXPECT_NE(printed.find(L"код 308 отсутствует"), std::wstring::npos);
  EXPECT_NE(printed.find(L"код 39 отсутствует"), std::wstring::npos);
  FreeRb(plotBefore);
  FreeRb(plotAfter);
}

TEST_F(ElemRecords, APropertyTextIsMarkedAndLinkedToItsElement) {
  ads_name elem, text;
  nameOf(addEntity(), elem);
  nameOf(addEntity(new NcDbText({0, 0, 0}, L"Iкз3н(дм)=", NcDbObjectId::kNull, 2.5)), text);
  ASSERT_TRUE(CreateDefaultElemRec(elem, L"KVE_DRAW"));
  LinkPropertyText(elem, L"KVE_DRAW", 334, text);

  ads_name ref, owner;
  ASSERT_TRUE(GetElemEName(elem, L"KVE_DRAW", 334, ref));
  EXPECT_TRUE(ads_name_equal(ref, text));
  ASSERT_TRUE(GetElemEName(text, L"KVE_WHAT", 330, owner));
  EXPECT_TRUE(ads_name_equal(owner, elem));
  CString purpose, group, kind;
  GetElemString(text, L"KVE_WHAT", 1, purpose);
  GetElemString(text, L"KVE_WHAT", 2, group);
  GetElemString(text, L"KVE_WHAT", 4, kind);
  EXPECT_EQ(purpose, CString(L"Персональный элемент отображения свойств"));
  EXPECT_EQ(group, CString(L"Текст свойств"));
  EXPECT_EQ(kind, CString(L"Текст свойств"));

  // A name that denotes no entity changes nothing.
  ads_name none = {0, 0};
  LinkPropertyText(elem, L"KVE_DRAW", 335, none);
  ASSERT_TRUE(GetElemEName(elem, L"KVE_DRAW", 335, ref));
  EXPECT_TRUE(ads_name_equal(ref, elem));
}

}  // namespace
