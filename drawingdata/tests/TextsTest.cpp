/*
 * Checks reading text styles, drawing TEXT and MTEXT, and changing their contents. Values passed
 * as zero are filled in on the way: from the named style, or from the current one when the name is
 * unknown, and from TEXTSIZE when the style's height is variable. Each drawing test draws, takes
 * the newest entity with last() and compares its properties. Messages for the command line collect
 * in printed, so an empty printed means that no error was reported.
 */
#include <gtest/gtest.h>

#include "drawingdata/TextStyles.h"
#include "drawingdata/Texts.h"
#include "drawingdata/tests/RecordFixture.h"
#include "platform/nrx/tests/NrxTestSupport.h"

namespace {

// Adds to the working drawing one style with a fixed height, width factor and oblique angle, each
// different from the defaults, so a value taken from it can be told apart.
class Texts : public RecordFixture {
 protected:
  void SetUp() override {
    // The base part comes first because it makes db the working drawing and installs the sinks.
    RecordFixture::SetUp();
    fixedStyle = addStyle(L"Чертёжный", 2.5, 0.8, 0.1);
  }
  // Without a typeface the style has only a font file; with one it is also made bold and not
  // italic, which the font test reads back. The record is closed after it is added, so that later
  // reads can open it.
  NcDbObjectId addStyle(const wchar_t* name, double height, double width, double oblique,
                        const wchar_t* typeface = nullptr, const wchar_t* file = L"txt") {
    NcDbObjectPointer<NcDbTextStyleTable> table(db.textStyleTableId(), NcDb::kForWrite);
    auto* rec = new NcDbTextStyleTableRecord();
    rec->setName(name);
    rec->setTextSize(height);
    rec->setXScale(width);
    rec->setObliquingAngle(oblique);
    rec->setFileName(file);
    if (typeface) rec->setFont(typeface, true, false, 204, 34);
    NcDbObjectId id;
    EXPECT_EQ(table->add(id, rec), Nc::eOk);
    rec->close();
    return id;
  }
  // The last entity of model space.
  NcDbObjectId last() {
    // Appending puts an entity at the end, so this is the most recently drawn one; an empty model
    // space gives a null id.
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForRead);
    return ms->entityIds().empty() ? NcDbObjectId() : ms->entityIds().back();
  }
  NcDbObjectId fixedStyle;
};

TEST_F(Texts, StyleReads) {
  NcDbObjectId id;
  GetTextStyleId(id, L"чертёжный");  // names compare without case
  EXPECT_EQ(id, fixedStyle);
  // An unknown name gives a null id, while the empty name below gives the drawing's current style.
  // Code that draws has to replace the null itself.
  GetTextStyleId(id, L"Нет");
  EXPECT_TRUE(id.isNull());
  GetTextStyleId(id, L"");
  EXPECT_EQ(id, db.textstyle());
  CString name;
  GetSymbolRecName(name, fixedStyle);
  EXPECT_STREQ(name.GetString(), L"Чертёжный");
  // A layer table is an object but not a symbol record, so the name is emptied and does not keep
  // the text of the read before.
  GetSymbolRecName(name, db.layerTableId());
  EXPECT_STREQ(name.GetString(), L"");

  EXPECT_EQ(GetTextStyleHeight(L"Чертёжный"), 2.5);
  EXPECT_EQ(GetTextStyleHeight(L"Нет"), 0.0);
  EXPECT_EQ(GetTextStyleHeight(L""), 0.0);  // Standard has a variable height

  CStringArray names;
  EXPECT_TRUE(GetTextStyleNameArray(names));
  // A new drawing already holds Standard, so the fixture's style is the second one.
  ASSERT_EQ(names.GetSize(), 2);
  EXPECT_STREQ(names[0].GetString(), L"Standard");
  EXPECT_STREQ(names[1].GetString(), L"Чертёжный");
  EXPECT_EQ(GetTextStyleNames(), (NcDbObjectIdArray{db.textstyle(), fixedStyle}));
  EXPECT_FALSE(IsTextStyleAnnotative(L"Чертёжный"));
}

TEST_F(Texts, CurrentStyleGivesHeightAndWidth) {
  db.setTextsize(3.5);
  EXPECT_EQ(GetTextHeight(), 3.5);  // the current style has a variable height
  EXPECT_EQ(GetCurTextStyleWidth(), 1.0);
  db.setTextstyle(fixedStyle);
  // A fixed height in the current style wins over TEXTSIZE, which is still 3.5 here.
  EXPECT_EQ(GetTextHeight(), 2.5);
  EXPECT_EQ(GetCurTextStyleWidth(), 0.8);
  EXPECT_EQ(printed, L"");
}

TEST_F(Texts, StyleFontsKeepTheTypefaceOrTakeTheFile) {
  TextStyleFont font;
  GetTextStyleFont(addStyle(L"TT", 0, 1, 0, L"Arial", L"arial.ttf"), font);
  EXPECT_STREQ(font.typeface.GetString(), L"Arial");
  EXPECT_STREQ(font.fileName.GetString(), L"arial.ttf");
  EXPECT_TRUE(font.bold);
  EXPECT_FALSE(font.italic);

  TextStyleFont shape;
  GetTextStyleFont(fixedStyle, shape);
  // The style has no typeface, so its font file name is given in its place.
  EXPECT_STREQ(shape.typeface.GetString(), L"txt");
  EXPECT_EQ(shape.height, 2.5);
  EXPECT_EQ(shape.widthFactor, 0.8);
  EXPECT_EQ(shape.oblique, 0.1);

  TextStyleFont untouched;
  untouched.typeface = L"keep";
  // An id that is not a text style leaves the whole result as it was, so a caller must set its own
  // defaults first.
  GetTextStyleFont(db.layerTableId(), untouched);
  EXPECT_STREQ(untouched.typeface.GetString(), L"keep");
}

TEST_F(Texts, DrawTextTakesWhatIsZeroFromTheStyle) {
  // Height and width factor are passed as 0 and come from the style as 2.5 and 0.8; the rotation
  // 0.5 is used as given. The integers are the colour, then the vertical mode (2 is middle), then
  // the horizontal mode (1 is centre).
  DrawText(L"QF1", NcGePoint3d(10, 20, 0), 0.0, 0.0, 0.5, 2, 2, 1, L"Чертёжный");
  NcDbObjectPointer<NcDbText> t(last(), NcDb::kForRead);
  ASSERT_TRUE(t);
  EXPECT_STREQ(t->textString(), L"QF1");
  EXPECT_EQ(t->textStyle(), fixedStyle);
  EXPECT_EQ(t->height(), 2.5);
  EXPECT_EQ(t->widthFactor(), 0.8);
  EXPECT_EQ(t->oblique(), 0.1);
  EXPECT_EQ(t->rotation(), 0.5);
  EXPECT_EQ(t->colorIndex(), 2);
  EXPECT_EQ(t->lineWeight(), NcDb::kLnWtByLayer);
  EXPECT_EQ(t->verticalMode(), NcDb::kTextVertMid);
  EXPECT_EQ(t->horizontalMode(), NcDb::kTextCenter);
  // With this justification both the position and the alignment point hold the point passed in.
  EXPECT_EQ(t->position(), NcGePoint3d(10, 20, 0));
  EXPECT_EQ(t->alignmentPoint(), NcGePoint3d(10, 20, 0));
  EXPECT_EQ(printed, L"");
}

TEST_F(Texts, GivenValuesWinAndAnUnknownStyleIsTheCurrentOne) {
  db.setTextsize(4.0);
  DrawText(CString(L"Щ1"), NcGePoint3d(0, 0, 0), 0.0, 1.2, 0.0, 256, 0, 0, L"Нет такого");
  NcDbObjectPointer<NcDbText> t(last(), NcDb::kForRead);
  ASSERT_TRUE(t);
  // Not a null style: the drawing would be invalid.
  EXPECT_EQ(t->textStyle(), db.textstyle());
  EXPECT_EQ(t->height(), 4.0);  // variable height: TEXTSIZE
  // The width factor was passed as 1.2, so the style is not asked for it.
  EXPECT_EQ(t->widthFactor(), 1.2);
}

TEST_F(Texts, DrawMTextWithUnderlineAndItsStyle) {
  DrawMText(CString(L"Щит освещения"), NcGePoint3d(5, 6, 0), 40.0, 0.0, 0.0, 0.0, true, 0.25, 3,
            NcDbMText::kMiddleCenter, L"Нет такого");
  NcDbObjectPointer<NcDbMText> m(last(), NcDb::kForRead);
  ASSERT_TRUE(m);
  // Underlining is a format code put before the text in the contents; text() returns the words
  // without it.
  EXPECT_EQ(std::wstring(m->contents()), std::wstring(NcDbMText::underlineOn) + L"Щит освещения");
  EXPECT_EQ(m->text(), L"Щит освещения");
  EXPECT_EQ(m->textStyle(), db.textstyle());
  // The height was passed as 0 and the current style's height is variable, so the drawing's
  // initial TEXTSIZE is used.
  EXPECT_EQ(m->textHeight(), 2.5);  // GetTextHeight: TEXTSIZE
  EXPECT_EQ(m->width(), 40.0);
  EXPECT_EQ(m->attachment(), NcDbMText::kMiddleCenter);
  EXPECT_EQ(m->location(), NcGePoint3d(5, 6, 0));
  EXPECT_NEAR(m->rotation(), 0.25, 1e-12);
  EXPECT_EQ(m->colorIndex(), 3);
  EXPECT_EQ(m->lineWeight(), NcDb::kLnWtByLayer);
  double width = 0, ratio = 0;
  GetMTextWidthRatio(m.object(), width, ratio);
  EXPECT_EQ(width, 40.0);
  // The ratio is the width over the text height: 40 / 2.5 = 16.
  EXPECT_EQ(ratio, 16.0);
  m.close();

  DrawMText(CString(L"Без подчёркивания"), NcGePoint3d(0, 0, 0), 10.0, 5.0, 1.0, 0.0, false, 0.0, 256, 1,
            L"Чертёжный");
  NcDbObjectPointer<NcDbMText> plain(last(), NcDb::kForRead);
  EXPECT_STREQ(plain->contents(), L"Без подчёркивания");
  EXPECT_EQ(plain->textStyle(), fixedStyle);
  // The style's fixed height is 2.5, but a height that is passed, 5.0, is used instead.
  EXPECT_EQ(plain->textHeight(), 5.0);
}

// A TEXT gets only new contents, whatever point is passed. An MTEXT also moves and takes the
// attachment passed, unless the point's z is kKeepTextPosition, which keeps both. The blocks below
// close each entity before the next ChangeTxt has to open it for write.
TEST_F(Texts, ChangeTxtChangesContentsAndAnMTextsPlace) {
  DrawText(L"старый", NcGePoint3d(1, 1, 0), 2.0, 1.0, 0.0, 256, 0, 0);
  NcDbObjectId text = last();
  DrawMText(CString(L"старый"), NcGePoint3d(1, 1, 0), 10.0, 2.0, 1.0, 0.0, false, 0.0, 256, 1);
  NcDbObjectId mtext = last();
  ads_name tn, mn;
  nameOf(text, tn);
  nameOf(mtext, mn);

  ChangeTxt(CString(L"новый"), tn, false, NcGePoint3d(50, 50, 0), 0, 0, 0, 0, false, 0, 5, CString(), false);
  {
    NcDbObjectPointer<NcDbText> t(text, NcDb::kForRead);
    EXPECT_STREQ(t->textString(), L"новый");
    EXPECT_EQ(t->position(), NcGePoint3d(1, 1, 0));
  }
  ChangeTxt(CString(L"новый"), mn, false, NcGePoint3d(50, 50, kKeepTextPosition), 0, 0, 0, 0, false, 0, 5,
            CString(), false);
  {
    NcDbObjectPointer<NcDbMText> m(mtext, NcDb::kForRead);
    EXPECT_STREQ(m->contents(), L"новый");
    // Neither 50, 50 nor attachment 5 is applied: the marker in z holds back the place and the
    // attachment together.
    EXPECT_EQ(m->location(), NcGePoint3d(1, 1, 0));
    EXPECT_EQ(m->attachment(), NcDbMText::kTopLeft);
  }
  ChangeTxt(CString(L"третий"), mn, false, NcGePoint3d(50, 60, 0), 0, 0, 0, 0, false, 0, 5, CString(), false);
  {
    NcDbObjectPointer<NcDbMText> m(mtext, NcDb::kForRead);
    EXPECT_STREQ(m->contents(), L"третий");
    EXPECT_EQ(m->location(), NcGePoint3d(50, 60, 0));
    // With an ordinary z the same argument 5 takes effect as middle centre.
    EXPECT_EQ(m->attachment(), NcDbMText::kMiddleCenter);
  }
  EXPECT_EQ(printed, L"");

  ads_name line;
  nameOf(addEntity(), line);
  // A line is neither kind of text, so the call changes nothing it could report by a result; the
  // message is the only sign of failure.
  ChangeTxt(CString(L"x"), line, false, NcGePoint3d(), 0, 0, 0, 0, false, 0, 1, CString(), false);
  EXPECT_EQ(printed, L"\nChangeTxt: Ошибки при открытии объекта TEXT или МTEXT");
  double width = 1, ratio = 1;
  GetMTextWidthRatio(line, width, ratio);
  // For an entity that is not an MTEXT both results are set to 0, replacing the 1s they started
  // with.
  EXPECT_EQ(width, 0.0);
  EXPECT_EQ(ratio, 0.0);
}

TEST_F(Texts, AnUnreadableStyleIsReported) {
  // The current style held open for write by someone else cannot be read.
  NcDbObjectPointer<NcDbTextStyleTableRecord> held(db.textstyle(), NcDb::kForWrite);
  db.setTextsize(3.0);
  DrawText(L"x", NcGePoint3d(), 0.0, 0.0, 0.0, 256, 0, 0);
  // One DrawText reports the failure three times, and the sink joins the messages without a
  // separator. The text is still drawn.
  EXPECT_EQ(printed, L"Ошибки при возврате указателя на стиль текста"
                     L"Ошибки при возврате указателя на стиль текста"
                     L"Ошибки при возврате указателя на стиль текста");
  printed.clear();
  EXPECT_EQ(GetCurTextStyleWidth(), 1.0);
  EXPECT_EQ(printed, L"\nНевозможно получить указатель на текущий стиль");
  held.close();
  NcDbObjectPointer<NcDbText> t(last(), NcDb::kForRead);
  ASSERT_TRUE(t);
  // The fallbacks when the style cannot be read: TEXTSIZE for the height and 1.0 for the width
  // factor.
  EXPECT_EQ(t->height(), 3.0);
  EXPECT_EQ(t->widthFactor(), 1.0);
}

// Covers the combinations a saved file has to keep: a known style, an unknown one, a null style
// name, underlining and a paragraph code. The file is first audited by ezdxf and then read back
// into a second database.
TEST_F(Texts, TextsSurviveADxfSaveAndAnAudit) {
  if (!nrxtest::haveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  DrawText(L"QF1 «Ввод»", NcGePoint3d(10, 20, 0), 0.0, 0.0, 0.3, 1, 2, 1, L"Чертёжный");
  DrawText(L"без стиля", NcGePoint3d(0, 0, 0), 0.0, 0.0, 0.0, 256, 0, 0, L"Нет такого");
  DrawMText(CString(L"Щит\\Pосвещения"), NcGePoint3d(5, 6, 0), 40.0, 0.0, 0.0, 0.0, true, 0.25, 3,
            NcDbMText::kBottomRight, nullptr);
  DrawMText(CString(L"второй"), NcGePoint3d(5, 16, 0), 20.0, 3.0, 0.0, 0.0, false, 0.0, 256, 1, L"Чертёжный");

  nrxtest::TempDir tmp;
  ASSERT_EQ(db.saveAs(tmp.file("texts.dxf").c_str()), Nc::eOk);
  std::string audit = nrxtest::ezdxfAudit(tmp.path() / "texts.dxf");
  EXPECT_NE(audit.find("ERRORS 0"), std::string::npos) << audit;
  EXPECT_EQ(audit.find("\nF "), std::string::npos) << audit;

  NcDbDatabase again(false, true);
  // The entities come back in the order they were drawn, so indices 0 to 2 below are the first
  // three calls above.
  ASSERT_EQ(again.readDxfFile(tmp.file("texts.dxf").c_str()), Nc::eOk);
  NcDbObjectPointer<NcDbBlockTableRecord> ms(again.modelSpaceId(), NcDb::kForRead);
  ASSERT_EQ(ms->entityIds().size(), 4u);
  NcDbObjectPointer<NcDbText> first(ms->entityIds()[0], NcDb::kForRead);
  ASSERT_TRUE(first);
  EXPECT_STREQ(first->textString(), L"QF1 «Ввод»");
  EXPECT_EQ(first->height(), 2.5);
  CString styleName;
  // The style is compared by name, because fixedStyle is an id in the first database and means
  // nothing in this one.
  NcDbObjectPointer<NcDbTextStyleTableRecord> style(first->textStyle(), NcDb::kForRead);
  ASSERT_TRUE(style);
  EXPECT_STREQ(style->name(), L"Чертёжный");
  NcDbObjectPointer<NcDbText> second(ms->entityIds()[1], NcDb::kForRead);
  // The unknown style name was replaced by the current style when drawing, so a valid reference
  // reached the file.
  EXPECT_FALSE(second->textStyle().isNull());
  NcDbObjectPointer<NcDbMText> third(ms->entityIds()[2], NcDb::kForRead);
  ASSERT_TRUE(third);
  // The underline code and the \P paragraph code both come back unchanged in the contents.
  EXPECT_EQ(std::wstring(third->contents()), std::wstring(NcDbMText::underlineOn) + L"Щит\\Pосвещения");
  EXPECT_EQ(third->attachment(), NcDbMText::kBottomRight);
}

}  // namespace
