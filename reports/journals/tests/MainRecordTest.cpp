// The drawn title block: the scale read from "1:N", and a drawing without stamp records still getting the
// grid and an empty text in every cell.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/UserDictionaries.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/Resbuf.h"
#include "platform/user/User.h"
#include "reports/journals/MainRecord.h"

namespace {

TEST(MainRecord, TheScaleIsTheWholeNumberAfterOneColon) {
  const struct {
    const wchar_t* text;
    double scale;
  } cases[] = {{L"1:50", 50}, {L"1:2.5", 2}, {L"1:100", 100}, {L"1:", 0}, {L"1:x", 0}, {L"", 0}, {L"1:0", 0}};
  for (const auto& c : cases) EXPECT_EQ(ReadMainRecScale(c.text), c.scale) << c.text;
}

TEST(MainRecord, WithoutStampsTheGridAndEmptyTextsAreDrawn) {
  NcDbDatabase db;
  ncdbHostApplicationServices()->setWorkingDatabase(&db);
  g_dMainRecScale = 1.0;
  for (int form : {3, 5}) EXPECT_EQ(DrawMainRecord({0, 0, 0}, form), 1);
  int lines = 0, texts = 0, mtexts = 0;
  {
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForRead);
    for (NcDbObjectId id : ms->entityIds()) {
      NcDbEntityPointer e(id, NcDb::kForRead);
      lines += NcDbLine::cast(e.object()) ? 1 : 0;
      if (auto* t = NcDbText::cast(e.object())) texts += std::wstring(t->textString()).empty() ? 1 : 0;
      mtexts += NcDbMText::cast(e.object()) ? 1 : 0;
    }
  }
  ncdbHostApplicationServices()->setWorkingDatabase(nullptr);
  EXPECT_EQ(lines, 24 + 22);
  EXPECT_EQ(texts, 54 + 38);
  EXPECT_EQ(mtexts, 11 + 9);
}

// A stamp text takes the height written after its "$", else 2.5, both times the title-block scale.
TEST(MainRecord, AStampTextTakesItsOwnHeightOrTheDefault) {
  NcDbDatabase db;
  ncdbHostApplicationServices()->setWorkingDatabase(&db);
  g_dMainRecScale = 2.0;
  ads_name dict;
  ncdbGetAdsName(dict, db.namedObjectsDictionaryId());
  const struct {
    const wchar_t* record;
    const wchar_t* value;
    const wchar_t* text;
    double height;
  } cases[] = {{L"ШТАМП11", L"Ф3", L"Ф3", 5.0}, {L"ШТАМП12", L"Лист$4", L"Лист", 8.0}};
  for (const auto& c : cases) {
    resbuf* chain = ncutBuildList(1, c.value, 0);
    ASSERT_TRUE(AddDicRec(db.namedObjectsDictionaryId(), c.record, chain));
    ncutRelRb(chain);
    EXPECT_EQ(DrawStampCell(dict, c.record, 1, false, 0, 10, 5, 0), 1);
  }
  std::vector<std::pair<std::wstring, double>> drawn;
  {
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForRead);
    for (NcDbObjectId id : ms->entityIds()) {
      NcDbEntityPointer e(id, NcDb::kForRead);
      if (auto* t = NcDbText::cast(e.object())) drawn.push_back({t->textString(), t->height()});
    }
  }
  ncdbHostApplicationServices()->setWorkingDatabase(nullptr);
  ASSERT_EQ(drawn.size(), std::size(cases));
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    EXPECT_EQ(drawn[i].first, cases[i].text);
    EXPECT_DOUBLE_EQ(drawn[i].second, cases[i].height) << i;
  }
}

// A stamp value may end in "$<height>"; a height that is no number greater than 0 is told on the command line
// and the cell is drawn with 2.5, never with 0 or a partly read number.
TEST(MainRecord, TheHeightAfterTheDollarIsANumberGreaterThanZero) {
  const struct {
    const wchar_t* value;
    double height;
    bool told;
  } cases[] = {{L"Иванов$3.5", 3.5, false}, {L"Иванов", 2.5, false},    {L"Иванов$2,5", 2.5, true},
               {L"Иванов$0", 2.5, true},     {L"Иванов$-1", 2.5, true}, {L"Иванов$3.5мм", 2.5, true},
               {L"Иванов$", 2.5, true},      {L"Иванов$1e400", 2.5, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
    NcDbDatabase db;
    ncdbHostApplicationServices()->setWorkingDatabase(&db);
    g_dMainRecScale = 2.0;
    ads_name dict;
    ASSERT_EQ(SetUserDicInRootDic(L"ШТАМП_Ф3", dict), 1);
    NcDbObjectId dictId;
    ncdbGetObjectId(dictId, dict);
    resbuf* chain = ncutBuildList(1, c.value, 0);
    ASSERT_TRUE(AddDicRec(dictId, L"ШТАМП11", chain));
    ncutRelRb(chain);
    const std::size_t before = KvCurrentUser().Printed().size();
    EXPECT_EQ(DrawStampCell(dict, L"ШТАМП11", 1, false, 0, 20, 10, 0), 1);
    const bool told = KvCurrentUser().Printed().find(L"не является числом больше 0", before) != std::wstring::npos;
    double height = 0;
    std::wstring text;
    {
      NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForRead);
      for (NcDbObjectId id : ms->entityIds()) {
        NcDbEntityPointer e(id, NcDb::kForRead);
        if (auto* t = NcDbText::cast(e.object())) height = t->height(), text = t->textString();
      }
    }
    ncdbHostApplicationServices()->setWorkingDatabase(nullptr);
    EXPECT_EQ(text, L"Иванов");
    EXPECT_DOUBLE_EQ(height, 2.0 * c.height);
    EXPECT_EQ(told, c.told);
  }
}

}  // namespace
