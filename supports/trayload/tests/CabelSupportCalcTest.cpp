// The tray load and fill through the dialog form: the connection list, the sums of the selected rows,
// the tray chosen through the insert dialog and its permissible load by span, and the command's messages.
#include <gtest/gtest.h>

#include <initializer_list>
#include <variant>
#include <vector>

#include "catalogue/BaseLepSet.h"
#include "catalogue/DatabaseEx.h"
#include "catalogue/ElemSelectDialog.h"
#include "catalogue/ElemSet.h"
#include "supports/cablesupports/tests/CabelSupportFixture.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/PolusRecords.h"
#include "platform/nrx/NcDbEntities.h"
#include "supports/cablesupports/CabelSupportChangeDialog.h"
#include "supports/trayload/CabelSupportCalcDialog.h"
#include "supports/trayload/TrayLoadResources.h"

namespace {

struct Code {
  int code;
  std::variant<const wchar_t*, double, int> value;
};

// One connection's records: poles, single-core flag, count, specific weight, diameter.
struct Lep {
  const wchar_t* name;
  const wchar_t* poles;
  int singleCore;
  int count;
  double weight;
  double diameter;
};

class CabelSupportCalcTest : public CabelSupportFixture {
 protected:
  void SetUp() override {
    CabelSupportFixture::SetUp();
    AddTrayLoadResources(m_module);
  }
  void TearDown() override {
    FreeRb(m_chain);
    CabelSupportFixture::TearDown();
  }
  static void Rec(NcDbObjectId id, const std::wstring& name, std::initializer_list<Code> codes) {
    resbuf head{};
    resbuf* tail = &head;
    for (const Code& c : codes) {
      if (auto* t = std::get_if<const wchar_t*>(&c.value))
        tail->rbnext = ncutBuildList(c.code, *t, 0);
      else if (auto* r = std::get_if<double>(&c.value))
        tail->rbnext = ncutBuildList(c.code, *r, 0);
      else
        tail->rbnext = ncutBuildList(c.code, std::get<int>(c.value), 0);
      tail = tail->rbnext;
    }
    EXPECT_TRUE(AddExtDicRec(id, name.c_str(), head.rbnext));
    ncutRelRb(head.rbnext);
  }
  // A connection line with its records, appended to the chain the command would hand over.
  void Add(const Lep& lep, int designed = 1) {
    NcDbObjectId id;
    NcDbObjectPointer<NcDbBlockTableRecord> ms(m_session->db()->modelSpaceId(), NcDb::kForWrite);
    auto* line = new NcDbLine({0, 0, 0}, {1, 0, 0});
    ASSERT_EQ(ms->appendNcDbEntity(id, line), Nc::eOk);
    line->close();
    ms.close();
    Rec(id, L"KVE_DRAW", {{2, lep.name}});
    Rec(id, L"KVE_WHAT", {{2, L"Соединение"}, {6, L"Кабель силовой"}});
    Rec(id, L"KVE_CONDITION", {{52, 0.0}, {53, 0.0}, {68, designed}, {70, 0}});
    // The diameter is 41 and the weight KVE_CONSTRUCTION2 39; 43 and 44 hold other sizes.
    Rec(id, L"KVE_CONSTRUCTION", {{41, lep.diameter},
                                  {43, lep.diameter + 3},
                                  {44, lep.weight + 7},
                                  {50, 12.5},
                                  {60, lep.singleCore},
                                  {66, lep.count}});
    Rec(id, L"KVE_CONSTRUCTION2", {{39, lep.weight}});
    for (const wchar_t* p = lep.poles; *p; ++p) Rec(id, PolusRecName(*p, 0, 1).GetString(), {{50, 0.0}});
    ads_name name;
    ncdbGetAdsName(name, id);
    resbuf* node = ncutNewRb(RTENAME);
    ads_name_set(name, node->resval.rlname);
    resbuf** tail = &m_chain;
    while (*tail) tail = &(*tail)->rbnext;
    *tail = node;
  }
  void Run(CCabelSupportCalcDialog& dlg, const std::wstring& acts) {
    dlg.m_pLepList = m_chain;
    m_user.Expect(L":dialog 261\n" + acts + L"click 1\n:end");
    dlg.DoModal();
    EXPECT_TRUE(m_user.Verify());
  }
  // The insert dialog as the tray picker, answered with the tray of a row of a series of "Лоток кабельный".
  static std::wstring PickTray(int row, const wchar_t* seria = L"10") {
    return L"click 1653\n:dialog 367\nchoose 37529 \"Лотки\"\nchoose 37531 \"Лоток кабельный\"\nchoose 37533 \"" +
           std::wstring(seria) + L"\"\nclick 2061\n:dialog 196\nrows 2021 " +
           std::to_wstring(row) + L"\nclick 1\n:end\nclick 1\n:end\n";
  }

  resbuf* m_chain = nullptr;
};

constexpr const wchar_t* kNoData = L"нет данных";

std::wstring ExpectReport(const wchar_t* qmax, const wchar_t* area, const wchar_t* load, const wchar_t* circles,
                          const wchar_t* squares) {
  return std::wstring(L"expect 1240 \"") + qmax + L"\"\nexpect 1864 \"" + area + L"\"\nexpect 2018 \"" + load +
         L"\"\nexpect 2019 \"" + circles + L"\"\nexpect 2020 \"" + squares + L"\"\n";
}

// Right after opening nothing is reported; the list holds the chain's connections in order, with the
// first span chosen; the weight and diameter columns show the connection's own.
TEST_F(CabelSupportCalcTest, OpensWithTheChainAndNoReport) {
  Add({L"W2", L"ABCNP", 0, 1, 1.25, 20.5});
  Add({L"W1", L"AN", 1, 2, 0.35, 10}, 0);
  CCabelSupportCalcDialog dlg;
  Run(dlg, ExpectReport(kNoData, kNoData, kNoData, kNoData, kNoData) +
               L"expect 431 \"0,5м\"\nexpect 1261 0 0 \"W2\"\nexpect 1261 0 1 \"Кабель силовой\"\n"
               L"expect 1261 0 3 \"Проектируемая\"\nexpect 1261 0 4 \"1.25\"\nexpect 1261 0 5 \"20.5\"\n"
               L"expect 1261 0 6 \"12\"\nexpect 1261 1 0 \"W1\"\nexpect 1261 1 3 \"Существующая\"\n");
  EXPECT_EQ(dlg.m_sSpan, L"0,5м");
}

// The worked example: a 200 × 50 tray (curve ЛП-2, 30 kg/m at 0.5 m) and one multi-core connection of
// d = 20 mm, w = 1.2 kg/m; the sums change only the "ЛЭП" group until the span changes.
TEST_F(CabelSupportCalcTest, WorkedExample) {
  Add({L"W1", L"ABCN", 0, 1, 1.2, 20});
  CCabelSupportCalcDialog dlg;
  Run(dlg, PickTray(1) + ExpectReport(L"30", L"10000", L"0", L"0", L"0") +
               L"rows 1261 0\nclick 925\nexpect 927 \"1.2\"\nexpect 928 \"314.16\"\nexpect 930 \"400\"\n" +
               ExpectReport(L"30", L"10000", L"0", L"0", L"0") + L"choose 431 \"1,0м\"\nchoose 431 \"0,5м\"\n" +
               ExpectReport(L"30", L"10000", L"4", L"3", L"4"));
  EXPECT_EQ(dlg.m_sLoadCurveName, L"ЛП-2");
  EXPECT_DOUBLE_EQ(dlg.m_dTrayWidth, 200);
  EXPECT_DOUBLE_EQ(dlg.m_dTrayHeight, 50);
}

// Single cores count once per pole, every connection times its count; the report is taken from the
// shown texts: hand sums of the selected rows only (the third row stays out).
//   W1 single-core ABCNP (k 5), n 2, d 10, w 0.35: 3.5 kg/m, 785.398 mm², 1000 mm²
//   W2 multi-core ABCN, n 3, d 25, w 1.6: 4.8 kg/m, 1472.622 mm², 1875 mm²
// Sums 8.3, 2258.02, 2875; tray 300 × 80 (ЛП-3): 24000 mm², 60 kg/m at 1.0 m.
TEST_F(CabelSupportCalcTest, MixOfSingleAndMultiCoreConnections) {
  Add({L"W1", L"ABCNP", 1, 2, 0.35, 10});
  Add({L"W2", L"ABCN", 0, 3, 1.6, 25});
  Add({L"W3", L"ABC", 0, 1, 9.0, 40});
  CCabelSupportCalcDialog dlg;
  Run(dlg, L"rows 1261 0 1\nclick 925\nexpect 927 \"8.3\"\nexpect 928 \"2258.02\"\nexpect 930 \"2875\"\n" +
               PickTray(2) + L"choose 431 \"1,0м\"\n" + ExpectReport(L"60", L"24000", L"14", L"9", L"12"));
}

// Sample cables as the cable choice puts them into a connection: the catalogue's outer diameter and mass.
// Hand sums of the three (multi-core) rows, the last one twice:
//   ВВГ 3х2,5-0,66  d  7.9 mm, 0.109 kg/m: circle  49.017 mm², square   62.41 mm²
//   ВВГ 5х10-0,66   d 16.6 mm, 0.611 kg/m: circle 216.424 mm², square  275.56 mm²
//   ВВГ 3х50-0,66   d 25.1 mm, 1.527 kg/m: circle 494.809 mm², square  630.01 mm², times 2
// weight 0.109 + 0.611 + 3.054 = 3.774, shown 3.77; circles 1255.06; squares 1597.99.
// Tray 200 × 50 (ЛП-2, 10000 mm², 30 kg/m at 0.5 m): load 3.77 / 30 = 12.6 %, fills 12.6 % and 16.0 %.
TEST_F(CabelSupportCalcTest, SampleCablesFillTheTrayByTheirDiameters) {
  CDatabaseEx lines;
  ASSERT_TRUE(OpenCatalogDatabase(L"Lines.mdb", &lines));
  CBaseLepSet rs(&lines, kLepKindCable);
  const struct {
    const wchar_t* mark;
    int count;
  } cables[] = {{L"ВВГ 3х2,5-0,66", 1}, {L"ВВГ 5х10-0,66", 1}, {L"ВВГ 3х50-0,66", 2}};
  for (const auto& c : cables) {
    CString sql;
    sql.Format(L"SELECT * FROM \"Кабели силовые\" WHERE Mark='%s'", c.mark);
    ASSERT_EQ(rs.OpenSQL(sql), 1) << KvToUtf8(c.mark);
    Add({c.mark, L"ABCN", 0, c.count, rs.WeightValue, rs.SizeB1});
  }
  rs.Close();
  lines.Close();
  CCabelSupportCalcDialog dlg;
  Run(dlg, L"expect 1261 0 4 \"0.109\"\nexpect 1261 0 5 \"7.9\"\nexpect 1261 2 4 \"1.527\"\n"
           L"rows 1261 0 1 2\nclick 925\nexpect 927 \"3.77\"\nexpect 928 \"1255.06\"\nexpect 930 \"1597.99\"\n" +
               PickTray(1) + ExpectReport(L"30", L"10000", L"13", L"13", L"16"));
}

// A weight typed into 927 replaces the sum at the next recalculation; the span without a value in the
// table (2.5 m of ЛП-2) leaves Qдоп and the load without data but shows both fills.
TEST_F(CabelSupportCalcTest, TypedWeightAndSpanWithoutLoad) {
  Add({L"W1", L"ABCN", 0, 1, 1.2, 20});
  CCabelSupportCalcDialog dlg;
  Run(dlg, L"rows 1261 0\nclick 925\nset 927 \"15\"\n" + PickTray(1) + ExpectReport(L"30", L"10000", L"50", L"3", L"4") +
               L"set 927 \" 6 \"\nchoose 431 \"1,5м\"\n" + ExpectReport(L"18", L"10000", L"33", L"3", L"4") +
               L"choose 431 \"2,5м\"\n" + ExpectReport(kNoData, L"10000", kNoData, L"3", L"4"));
}

// A typed text that is no weight of 0 or more is refused with the range named, the text stays as typed
// and the report stays without data; an emptied field counts as no weight.
TEST_F(CabelSupportCalcTest, TypedWeightThatIsNoQuantityIsRefused) {
  Add({L"W1", L"ABCN", 0, 1, 1.2, 20});
  CCabelSupportCalcDialog dlg;
  std::wstring acts = L"rows 1261 0\nclick 925\n" + PickTray(1);
  const std::wstring noNumber = L"Введите число.", range = L"Введите число от 0 до 1000000000.";
  const struct {
    const wchar_t* typed;
    const std::wstring& said;
  } cases[] = {{L"много", noNumber}, {L"3,5", noNumber}, {L"-20", range}, {L"1e400", noNumber}, {L"nan", noNumber}};
  for (const auto& c : cases)
    acts += L"set 927 \"" + std::wstring(c.typed) + L"\"\nchoose 431 \"1,5м\"\n:answer ok \"" + c.said +
            L"\"\nexpect 927 \"" + c.typed + L"\"\n" + ExpectReport(L"18", L"10000", kNoData, kNoData, kNoData) +
            L"choose 431 \"0,5м\"\n:answer ok \"" + c.said + L"\"\n";
  Run(dlg, acts + L"set 927 \"\"\nchoose 431 \"1,5м\"\n" + ExpectReport(L"18", L"10000", L"0", L"3", L"4"));
}

// A tray whose curve the table does not hold, or without a height, gives no load and divides by nothing.
TEST_F(CabelSupportCalcTest, TrayWithoutCurveOrHeight) {
  Add({L"W1", L"ABCN", 0, 1, 1.2, 20});
  CCabelSupportCalcDialog dlg;
  Run(dlg, L"rows 1261 0\nclick 925\n" + PickTray(0, L"20") + ExpectReport(kNoData, kNoData, kNoData, kNoData, kNoData));
  EXPECT_DOUBLE_EQ(dlg.m_dTrayHeight, 0);
}

// The sums without a selected row say so and change nothing; a cancelled picker keeps the report.
TEST_F(CabelSupportCalcTest, SumsWithoutSelectionAndCancelledPicker) {
  Add({L"W1", L"ABCN", 0, 1, 1.2, 20});
  CCabelSupportCalcDialog dlg;
  Run(dlg, L"click 925\n:answer ok \"Не выбраны линии для получения информации\"\nexpect 927 \"\"\n"
           L"click 1653\n:dialog 367\nclick 2\n:end\n" +
               ExpectReport(kNoData, kNoData, kNoData, kNoData, kNoData));
  EXPECT_TRUE(dlg.m_sLoadCurveName.IsEmpty());
}

// A catalogue without the table of permissible loads says so with the driver's text; nothing is reported.
TEST_F(CabelSupportCalcTest, UnreadableLoadTable) {
  Add({L"W1", L"ABCN", 0, 1, 1.2, 20});
  CCabelSupportCalcDialog dlg;
  dlg.m_sTrayDatabase = L"Metalware.mdb";
  dlg.m_sLoadCurveName = L"ЛП-1";
  dlg.m_pLepList = m_chain;
  m_user.Expect(L":answer ok \"Невозможно открыть таблицу \"\"Допустимые нагрузки\"\" :\"\n:dialog 261\n" + ExpectReport(kNoData, kNoData, kNoData, kNoData, kNoData) +
                L"click 1\n:end");
  dlg.DoModal();
  EXPECT_TRUE(m_user.Verify());
}

// The command: no selection, or a selection without connections, ends with its message.
TEST_F(CabelSupportCalcTest, CommandMessages) {
  m_user.Expect(L":esc\n:answer ok \"Не указаны графические примитивы\"");
  CabelSupportCalc();
  EXPECT_TRUE(m_user.Verify());
  NcDbObjectId id;
  {
    NcDbObjectPointer<NcDbBlockTableRecord> ms(m_session->db()->modelSpaceId(), NcDb::kForWrite);
    auto* line = new NcDbLine({0, 0, 0}, {1, 0, 0});
    ASSERT_EQ(ms->appendNcDbEntity(id, line), Nc::eOk);
    line->close();
  }
  m_user.Expect(L":select all\n:answer ok \"Не выбраны соединения или их ярлыки\"");
  CabelSupportCalc();
  EXPECT_TRUE(m_user.Verify());
  EXPECT_NE(m_session->printed.find(L"УКАЖИТЕ НАБОР СОЕДИНЕНИЙ"), std::wstring::npos);
}

}  // namespace
