// Power transformers placed and edited through their dialog on the sample catalogue: the 10/0.4 kV default,
// a catalogue row with the winding impedances it gives, the high-voltage network referred to the low winding,
// the source mark, and the winding buttons with the queries they allow.
#include <gtest/gtest.h>

#include <cmath>

#include "drawingdata/DictionaryAccess.h"
#include "elements/supply/InsertTransformeDialog.h"
#include "elements/insertion/ElemMakeRecList.h"
#include "elements/supply/SupplyCommands.h"
#include "elements/supply/SupplyMarking.h"
#include "elements/supply/tests/SupplyFixture.h"
#include "scheme/SchemeNavigation.h"

namespace {

using InsertTransforme = SupplyTest;

// The transformer's rated-voltage label text by the display code: kilovolts by the input voltage alone.
void ExpectRatedVoltageTexts(NcDbObjectId t) {
  const struct {
    int code;
    const wchar_t* text;
  } cases[] = {{31, L"Uном=10/0.4кВ"}, {11, L"Uном=10/0.4"}, {21, L"10/0.4кВ"}, {1, L"10/0.4"}};
  for (const auto& c : cases) {
    CString text;
    EXPECT_TRUE(MakeTransformeRecTexts(t, c.code, text)) << c.code;
    EXPECT_EQ(text, c.text) << c.code;
  }
  CString untouched = L"прежний";
  EXPECT_FALSE(MakeTransformeRecTexts(t, 32, untouched));
  EXPECT_EQ(untouched, L"прежний");
  // Input 1 is the net record KVE_NET11, output 1 KVE_NET21.
  SetElemReal(t, L"KVE_NET11", 41, 380.0);
  SetElemReal(t, L"KVE_NET21", 40, 220.0);
  CString volts;
  ASSERT_TRUE(MakeTransformeRecTexts(t, 31, volts));
  EXPECT_EQ(volts, L"Uном=380/220В");
  // The label line carries the pair in place of the plain rated voltage.
  CSchemeElemMarkingData marking;
  marking.ReadFromElem(t);
  marking.m_RatedVoltageItem.m_nVariant = 1;
  marking.WriteToElem(t);
  RecTextNode* lines = MakeTransformeRecList(t, t);
  bool found = false;
  for (const RecTextNode* n = lines; n; n = n->next) found |= CString(n->text).Find(L"380/220") >= 0;
  FreeRecTextList(lines);
  EXPECT_TRUE(found);
  SetElemReal(t, L"KVE_NET11", 41, 10000.0);
  SetElemReal(t, L"KVE_NET21", 40, 400.0);
}

// A ТСЛ-630 chosen from the catalogue, the network of the high side estimated, and the active mode.
constexpr wchar_t kTransformer[] = LR"(:dialog 112
expect 37529 "Трансформаторы"
choose 37533 "ТСЛ"
click 2061
:dialog 196
rows 2021 0
click 1
:end
set 1022 "T1"
check 14331
click 1892
:dialog 190
set 1894 "10"
set 1259 "0.1"
click 1653
expect 1893 "0.088"
expect 1420 "0.875"
set 1814 "99"
click 1
:end
click 1
:end
10,20
)";

TEST_F(InsertTransforme, ACatalogueRowGivesTheWindingImpedancesAndTheDeltaStarZeroSequence) {
  m_user.Expect(kTransformer);
  NcDbObjectIdArray elems;
  ASSERT_EQ(DoInsertTransforme(elems), 1);
  ASSERT_TRUE(m_user.Verify());
  ASSERT_EQ(elems.size(), 1u);
  const NcDbObjectId t = elems.front();
  EXPECT_EQ(Text(t, L"KVE_WHAT", 2), L"Преобразователь");
  EXPECT_EQ(Text(t, L"KVE_WHAT", 3), L"Источник питания");
  EXPECT_EQ(Text(t, L"KVE_WHAT", 303), L"ТСЛ-630/10-УХЛ3");
  EXPECT_EQ(Text(t, L"KVE_CONSTRUCTION", 6), L"D/Yн-11");
  EXPECT_DOUBLE_EQ(Real(t, L"KVE_ELECTRICAL_CHAR", 40), 10000);
  // 630 kVA, 6900 W, 6 %, 400 V.
  const double r = 6900.0 * 160000.0 / (630000.0 * 630000.0) * 1000.0;
  const double z = 0.06 * 160000.0 / 630000.0 * 1000.0;
  EXPECT_NEAR(r, 2.7815, 1e-4);
  EXPECT_DOUBLE_EQ(Real(t, L"KVE_ELECTRICAL_CHAR", 49), r);
  EXPECT_DOUBLE_EQ(Real(t, L"KVE_ELECTRICAL_CHAR", 48), std::sqrt(z * z - r * r));
  EXPECT_DOUBLE_EQ(Real(t, L"KVE_ELECTRICAL_CHAR", 53), r);
  EXPECT_DOUBLE_EQ(Real(t, L"KVE_ELECTRICAL_CHAR", 52), std::sqrt(z * z - r * r));
  EXPECT_DOUBLE_EQ(Real(t, L"KVE_ELECTRICAL_CHAR", 142), 6.0);
  EXPECT_DOUBLE_EQ(Real(t, L"KVE_ELECTRICAL_CHAR", 143), 6900);
  EXPECT_DOUBLE_EQ(Real(t, L"KVE_ELECTRICAL_CHAR", 144), 1300);
  // The network values come back from dialog 190; the winding value typed there does not. 10 kA at the
  // 10.5 kV average voltage of the high stage, referred to 400 V: x = 400² / (√3 · 10 · 10500) = 0.880 mΩ
  // and R/X 0.1, not the 0.919 mΩ a reference at 10 kV gives.
  EXPECT_DOUBLE_EQ(Real(t, L"KVE_CONDITION", 51), 0.088);
  EXPECT_DOUBLE_EQ(Real(t, L"KVE_CONDITION", 50), 0.875);
  EXPECT_DOUBLE_EQ(Real(t, L"KVE_CONDITION", 57), 10);
  EXPECT_TRUE(IsActiveSource(t));
  ExpectRatedVoltageTexts(t);

  // Clearing "признак ИП" makes it an intermediate element of the scheme.
  m_user.Expect(L":dialog 112\nuncheck 1094\nclick 1\n:end");
  EXPECT_EQ(RedactTransforme({t}, t), 1);
  ASSERT_TRUE(m_user.Verify());
  EXPECT_EQ(Text(t, L"KVE_WHAT", 3), L"Промежуточный элемент");
  EXPECT_DOUBLE_EQ(Real(t, L"KVE_ELECTRICAL_CHAR", 49), r);
}

// A new transformer on a 400 V three-phase output starts as 10/0.4 kV; the winding buttons name the outputs,
// keep at most one low winding form, and three outputs allow no catalogue query.
TEST_F(InsertTransforme, TheWindingButtonsShapeTheOutputsAndTheQuery) {
  CInsertTransformeDialog dlg;
  m_user.Expect(L":dialog 112\nclick 1821\nclick 1820\nclick 1821\nclick 1820\nclick 1820\nclick 2\n:end");
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  ASSERT_TRUE(m_user.Verify());
  ASSERT_EQ(dlg.m_aInputs.size(), 1u);
  EXPECT_EQ(dlg.m_aInputs[0].NetMode, 1);
  EXPECT_DOUBLE_EQ(dlg.m_aInputs[0].UnomSource, 10500);
  EXPECT_DOUBLE_EQ(dlg.m_aInputs[0].UnomPhase, 10000);
  ASSERT_EQ(dlg.m_aOutputs.size(), 2u);
  EXPECT_EQ(dlg.m_aOutputs[0].Text, kWindingLow1);
  EXPECT_EQ(dlg.m_aOutputs[1].Text, kWindingLow2);

  ASSERT_TRUE(dlg.OpenElemDatabase());
  const KVQuery split = dlg.BuildCatalogSQL();
  EXPECT_EQ(split.strSQL,
            L"SELECT * FROM \"Трансформаторы силовые\" WHERE UnomH>=? AND UnomH<=? AND UnomL1=? AND PhaseCnt=?");
  EXPECT_EQ(split.params, (std::vector<CString>{L"10000.000000", L"10500.000000", L"400.000000", L"3.000000"}));
  dlg.m_aOutputs.push_back(dlg.m_aOutputs[0]);
  dlg.m_aOutputs.back().Text = kWindingMedium;
  EXPECT_TRUE(dlg.BuildCatalogSQL().strSQL.IsEmpty());
  dlg.CloseElemDatabase();
}

}  // namespace
