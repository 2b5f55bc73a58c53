// The connection's own label texts: laying conditions, laying height, permissible current.
#include <gtest/gtest.h>

#include "connections/data/LineLabelTexts.h"
#include "connections/object/tests/ConnectFixture.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/RecordValues.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/user/GTestUser.h"

namespace {

// Each test gets entities in the model space of the drawing `db`, addressed by object id, because
// the text functions under test take ids rather than open objects.
class LineLabelTexts : public ConnectFixture {
 protected:
  // Appends the entity to model space and closes it, so the database owns it and later calls can
  // open it by the returned id. The pointer must not be used afterwards.
  NcDbObjectId add(NcDbEntity* ent) {
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForWrite);
    NcDbObjectId id;
    EXPECT_EQ(ms->appendNcDbEntity(id, ent), Nc::eOk);
    ent->close();
    return id;
  }
  // A line entity standing for a connection, with its laying conditions and records.
  NcDbObjectId addLine(const wchar_t* c4, const wchar_t* c6, const wchar_t* c7) {
    NcDbObjectId id = add(new NcDbLine({0, 0, 0}, {1, 0, 0}));
    // These records have to exist before the strings are set below; the three texts land in fields
    // 4, 6 and 7 of the first one.
    for (const wchar_t* rec : {L"KVE_CONDITION", L"KVE_ELECTRICAL_CHAR", L"KVE_CONSTRUCTION2"})
      EXPECT_TRUE(CreateDefaultElemRec(id, rec));
    SetElemString(id, L"KVE_CONDITION", 4, c4);
    SetElemString(id, L"KVE_CONDITION", 6, c6);
    SetElemString(id, L"KVE_CONDITION", 7, c7);
    return id;
  }
  GTestUser user;
  // Holds a reference to `user`, so it must stay declared after it: members are destroyed in
  // reverse order, and the scope ends first.
  KvScopedUser scope{user};
};

TEST_F(LineLabelTexts, ConditionTextsOfAnElementByKind) {
  const struct {
    const wchar_t *c4, *c6, *c7;
    int kind;
    const wchar_t* want;
  } cases[] = {
      {L"труба", L"лоток", L"по стене", 467, L"труба лоток по стене"},
      {L"", L"лоток", L"по стене", 467, L"лоток по стене"},
      {L"", L"", L"по стене", 467, L" по стене"},  // only one leading blank goes
      {L"труба", L"лоток", L"по стене", 6, L"лоток"},
      {L"труба", L"лоток", L"по стене", 7, L"по стене"},
      {L"труба", L"лоток", L"по стене", 5, L""},
  };
  // Kind 467 joins the three fields with blanks. With only the third one filled, the two
  // separators lead the text and one is dropped, which leaves " по стене".
  for (const auto& c : cases) {
    std::vector<CString> texts;
    GetLepLayingText(addLine(c.c4, c.c6, c.c7), texts, true, c.kind);
    // A kind without a text, such as 5 here, still gives one empty string, not an empty list.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], c.want) << c.kind;
  }
  // The old entry shows that the call replaces the list's contents instead of appending to them.
  std::vector<CString> texts{L"старое"};
  // The joined list of a primitive gives one text per method.
  GetLepLayingText(addLine(L"труба; гофра;короб", L"", L""), texts, true, 4);
  // The blank after the first semicolon is trimmed from "гофра".
  EXPECT_EQ(texts, (std::vector<CString>{L"труба", L"гофра", L"короб"}));
  GetLepLayingText(NcDbObjectId(), texts, true, 467);
  EXPECT_TRUE(texts.empty());
}

TEST_F(LineLabelTexts, FragmentTextsJoinWithASemicolon) {
  NcDbObjectId conn = add(MakeConnect());
  std::vector<CString> texts;
  GetLepLayingText(conn, texts, true, 4);
  EXPECT_EQ(JoinLepTexts(texts, L";"), L"труба;гофра;стояк");
  // Only the 17 characters of the heading are compared here; the texts that follow it are not
  // checked.
  EXPECT_EQ(MakeLepLayingPropText(conn, 11).Left(17), L"Способ прокладки:");
  EXPECT_EQ(MakeLepLayingPropText(conn, 12), L"");  // no fragment indicated
  EXPECT_EQ(MakeLepLayingPropText(addLine(L"труба", L"лоток", L"по стене"), 11),
            L"Способ прокладки:труба лоток по стене");
  EXPECT_EQ(MakeLepLayingPropText(addLine(L"", L"", L"по стене"), 1), L" по стене");
  // Kinds 31 and 1 list the connection's own heights and ignore the height passed in, while kind 2
  // prints just that argument.
  EXPECT_EQ(MakeLepHeightPropText(conn, 31, 7777777778.0), L"H=0.5;2;7м");
  EXPECT_EQ(MakeLepHeightPropText(conn, 2, 3.25), L"3.25");
  EXPECT_EQ(MakeLepHeightPropText(conn, 1, 3.25), L"0.5;2;7");
}

TEST_F(LineLabelTexts, PermissibleCurrentAndUnsetShownAsUnknown) {
  NcDbObjectId line = addLine(L"", L"", L"");
  SetElemReal(line, L"KVE_ELECTRICAL_CHAR", 140, 42.0);
  SetElemReal(line, L"KVE_ELECTRICAL_CHAR", 141, 0.9);
  // The shown current is field 140 times field 141: 42 x 0.9 = 37.8.
  EXPECT_EQ(MakeLepIDopPropText(line, 31), L"Iдоп=37.8А");
  EXPECT_EQ(MakeLepIDopPropText(line, 32), L"Iдоп.xКп=(42x0.9)=37.8А");
  EXPECT_EQ(MakeLepIDopPropText(line, 1), L"37.8");
  EXPECT_EQ(MakeLepIDopPropText(line, 0), L"");
  // Both -1 and 7777777778 count as unset. The factor 0.9 is still stored, but no product is
  // formed, and kind 32 also drops its bracketed factors.
  SetElemReal(line, L"KVE_ELECTRICAL_CHAR", 140, -1.0);
  EXPECT_EQ(MakeLepIDopPropText(line, 31), L"Iдоп=??А");
  SetElemReal(line, L"KVE_ELECTRICAL_CHAR", 140, 7777777778.0);
  EXPECT_EQ(MakeLepIDopPropText(line, 32), L"Iдоп.xКп=??А");
  SetElemString(line, L"KVE_CONSTRUCTION2", 301, L"многопроволочная");
  EXPECT_EQ(MakeLepConstructionPropText(line, 1), L"многопроволочная");
}

TEST_F(LineLabelTexts, CompositionIsRebuiltTheMarkIsStored) {
  NcDbObjectId line = addLine(L"", L"", L"");
  // `addLine` does not create these two records, so they are added before their fields are set.
  for (const wchar_t* rec : {L"KVE_WHAT", L"KVE_CONSTRUCTION"}) EXPECT_TRUE(CreateDefaultElemRec(line, rec));
  SetElemString(line, L"KVE_WHAT", 303, L"АВВГ 4х95");
  SetElemReal(line, L"KVE_CONSTRUCTION", 55, 95.0);
  SetElemInt(line, L"KVE_CONSTRUCTION", 67, 4);
  // Built from the core count 4 and the section 95, so the "АВВГ" of the stored mark does not
  // appear.
  EXPECT_EQ(MakeLepCompositionPropText(line, 1), L"4х95");
  EXPECT_EQ(MakeLepMarkPropText(line, 11), L"АВВГ 4х95");
  EXPECT_EQ(MakeLepMarkPropText(line, 0), L"");
}

}  // namespace
