// The .xlsx reader and writer: what a workbook holds survives a round trip, copies and clears act on cells as a
// page model needs, and a damaged file fails with a message instead of a half-read workbook.

#include "platform/excel/Xlsx.h"
#include "platform/excel/ZipWrite.h"
#include "platform/shared/tests/FixtureFolder.h"
#include "platform/excel/tests/XlsxFixture.h"

#include <random>
#include "platform/shared/tests/TestPaths.h"

namespace kv::excel::test {
namespace {

using kv::xlsx::CellKind;
using kv::xlsx::Rect;
using kv::xlsx::Sheet;
using kv::xlsx::Workbook;
using kv::xlsx::XlsxError;

TEST(CellAddress, ParsesWhatTheCallersWrite)
{
    struct Case {
        const char* text;
        int row, col; // 0: rejected
    } cases[] = {
        {"A1", 1, 1}, {"B12", 12, 2}, {"$B$12", 12, 2}, {"b12", 12, 2}, {"Z9", 9, 26}, {"AA1", 1, 27}, {"BJ799", 799, 62},
        {"XFD1048576", 1048576, 16384}, {"XFE1", 0, 0}, {"A0", 0, 0}, {"A01", 0, 0}, {"1A", 0, 0}, {"A", 0, 0},
        {"", 0, 0}, {"A1048577", 0, 0}, {"A1.5", 0, 0}, {"АБ1", 0, 0},
    };
    for (const auto& c : cases) {
        auto ref = kv::xlsx::ParseCellRef(c.text);
        if (c.row == 0) {
            EXPECT_FALSE(ref) << c.text;
            continue;
        }
        ASSERT_TRUE(ref) << c.text;
        EXPECT_EQ(ref->row, c.row) << c.text;
        EXPECT_EQ(ref->col, c.col) << c.text;
    }
    for (int col : {1, 26, 27, 52, 62, 104, 702, 703, 16384})
        EXPECT_EQ(kv::xlsx::ColumnNumber(kv::xlsx::ColumnName(col)), col);
    EXPECT_EQ(kv::xlsx::ParseRangeRef("D20:A5"), (Rect{5, 1, 20, 4}));
}

class XlsxFile : public ExcelTest {};

TEST_F(XlsxFile, ReadsCellsStringsFormulasMergesHeightsWidthsAndPrintArea)
{
    auto wb = Workbook::Load(WriteFixture(dir / "t.xltx"));
    ASSERT_EQ(wb->sheets.size(), 2u);
    const Sheet& s = *wb->sheets[0];
    EXPECT_EQ(s.name, "Данные");
    EXPECT_EQ(wb->sheets[1]->name, "Второй");
    EXPECT_EQ(s.Find(1, 1)->text, "Заголовок");
    EXPECT_EQ(s.Find(1, 1)->style, 1);
    EXPECT_EQ(s.Find(1, 2)->kind, CellKind::Empty);
    EXPECT_EQ(s.Find(2, 1)->text, "Жирный и обычный");
    EXPECT_FALSE(s.Find(2, 1)->richText.empty());
    EXPECT_EQ(s.Find(2, 2)->number, 2.5);
    EXPECT_EQ(s.Find(2, 3)->kind, CellKind::Boolean);
    EXPECT_EQ(s.Find(3, 1)->formula, "B2*2");
    EXPECT_EQ(s.Find(3, 1)->number, 5);
    EXPECT_EQ(s.Find(3, 3)->text, "#N/A");
    EXPECT_EQ(s.Find(4, 1)->text, "строка");
    EXPECT_EQ(s.merges, (std::vector<Rect>{{1, 1, 1, 2}}));
    EXPECT_EQ(s.RowHeight(1), 30);
    EXPECT_EQ(s.RowHeight(2), 15);
    EXPECT_EQ(s.ColumnWidth(2), 20);
    EXPECT_EQ(s.ColumnWidth(3), 9);
    EXPECT_EQ(wb->PrintArea(0), "'Данные'!$A$1:$C$6");
}

TEST_F(XlsxFile, RoundTripKeepsUnmodelledPartsAndModelledContent)
{
    auto wb = Workbook::Load(WriteFixture(dir / "t.xltx"));
    wb->MakeOrdinary();
    wb->sheets[0]->SetText(7, 1, "новая строка");
    wb->Save(dir / "out.xlsx");

    EXPECT_EQ(ReadZipPart(dir / "out.xlsx", "xl/styles.xml"), kFixtureStyles);
    EXPECT_EQ(ReadZipPart(dir / "out.xlsx", "customXml/item1.xml"), kFixtureCustomPart);
    EXPECT_EQ(ReadZipPart(dir / "out.xlsx", "xl/calcChain.xml"), "<no part>");
    std::string types = ReadZipPart(dir / "out.xlsx", "[Content_Types].xml");
    EXPECT_EQ(types.find("calcChain"), std::string::npos);
    EXPECT_EQ(types.find("template.main"), std::string::npos);
    EXPECT_NE(types.find("sheet.main+xml"), std::string::npos);
    EXPECT_EQ(ReadZipPart(dir / "out.xlsx", "xl/_rels/workbook.xml.rels").find("calcChain"), std::string::npos);
    std::string sheetXml = ReadZipPart(dir / "out.xlsx", "xl/worksheets/sheet1.xml");
    EXPECT_NE(sheetXml.find("<pageSetup paperSize=\"9\" orientation=\"landscape\"/>"), std::string::npos);
    EXPECT_LT(sheetXml.find("<mergeCells"), sheetXml.find("<pageMargins")) << "mergeCells must precede pageMargins";
    EXPECT_NE(sheetXml.find("<dimension ref=\"A1:C7\"/>"), std::string::npos);

    auto back = Workbook::Load(dir / "out.xlsx");
    const Sheet& s = *back->sheets[0];
    EXPECT_EQ(s.Find(7, 1)->text, "новая строка");
    EXPECT_EQ(s.Find(1, 1)->text, "Заголовок");
    EXPECT_EQ(s.Find(2, 1)->richText, wb->sheets[0]->Find(2, 1)->richText);
    EXPECT_EQ(s.Find(3, 2)->formula, "$B$2+B2");
    EXPECT_EQ(s.Find(5, 1)->formulaAttrs, "t=\"shared\" ref=\"A5:A6\" si=\"0\"");
    EXPECT_EQ(s.Find(6, 1)->formulaAttrs, "t=\"shared\" si=\"0\"");
    EXPECT_EQ(s.Find(4, 1)->text, "строка");
    EXPECT_EQ(s.merges, wb->sheets[0]->merges);
    EXPECT_EQ(s.RowHeight(1), 30);
    EXPECT_EQ(back->PrintArea(0), "'Данные'!$A$1:$C$6");
}

TEST_F(XlsxFile, BlankWorkbookHoldsTextsNumbersAndOddCharacters)
{
    auto wb = Workbook::Blank();
    Sheet& s = *wb->sheets[0];
    s.SetText(1, 1, "  пробелы по краям  ");
    s.SetText(1, 2, "строка\nвторая <&> \"кавычки\"");
    s.SetText(1, 3, std::string("управляющий\x01символ"));
    s.SetText(1, 4, "_x0041_ как написано, _x005F_ тоже");
    s.SetNumber(2, 1, 0.1 + 0.2);
    s.SetNumber(2, 2, -1e300);
    s.SetBoolean(2, 3, true);
    wb->Save(dir / "b.xlsx");
    auto back = Workbook::Load(dir / "b.xlsx");
    const Sheet& r = *back->sheets[0];
    EXPECT_EQ(r.name, "Лист1");
    EXPECT_EQ(r.Find(1, 1)->text, "  пробелы по краям  ");
    EXPECT_EQ(r.Find(1, 2)->text, "строка\nвторая <&> \"кавычки\"");
    EXPECT_EQ(r.Find(1, 3)->text, "управляющий\x01символ");
    EXPECT_EQ(r.Find(1, 4)->text, "_x0041_ как написано, _x005F_ тоже");
    EXPECT_EQ(r.Find(2, 1)->number, 0.1 + 0.2);
    EXPECT_EQ(r.Find(2, 2)->number, -1e300);
    EXPECT_EQ(r.Find(2, 3)->kind, CellKind::Boolean);
}

// Cells filled in no particular order (rows above the last, columns left of the row's last) come back each at
// its place; a sheet large enough to be compressed in several pieces reads back whole, each repeated text listed
// once among the shared strings.
TEST_F(XlsxFile, LargeSheetFilledInAnyOrderComesBackWhole)
{
    constexpr int kRows = 4000, kColumns = 12;
    std::vector<std::pair<int, int>> order;
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= kColumns; ++c)
            order.emplace_back(r, c);
    std::shuffle(order.begin(), order.end(), std::mt19937(75));
    auto text = [](int r, int c) { return c == 3 ? std::string("повтор") : "Кабель " + std::to_string(r) + "-" + std::to_string(c); };

    auto wb = Workbook::Blank();
    Sheet& s = *wb->sheets[0];
    for (auto [r, c] : order) {
        if (c == 2)
            s.SetNumber(r, c, r * 0.5);
        else
            s.SetText(r, c, text(r, c));
    }
    s.SetText(kRows, 1, "заменён"); // a cell written twice keeps the last value
    wb->Save(dir / "large.xlsx");
    ASSERT_GT(ReadZipPart(dir / "large.xlsx", "xl/worksheets/sheet1.xml").size(), size_t(1) << 20);

    auto back = Workbook::Load(dir / "large.xlsx");
    const Sheet& r = *back->sheets[0];
    EXPECT_EQ(r.UsedRange(), (Rect{1, 1, kRows, kColumns}));
    for (int row = 1; row <= kRows; ++row)
        for (int col = 1; col <= kColumns; ++col) {
            const kv::xlsx::Cell* cell = r.Find(row, col);
            ASSERT_NE(cell, nullptr) << row << "," << col;
            if (col == 2) {
                ASSERT_EQ(cell->number, row * 0.5) << row;
            } else {
                ASSERT_EQ(cell->text, row == kRows && col == 1 ? "заменён" : text(row, col)) << row << "," << col;
            }
        }
    std::string strings = ReadZipPart(dir / "large.xlsx", "xl/sharedStrings.xml");
    EXPECT_NE(strings.find("uniqueCount=\"" + std::to_string(kRows * (kColumns - 2) + 1) + "\""), std::string::npos)
        << strings.substr(0, 300);
}

// Texts given to a sheet's cells lie in the sheet's own store: a cell written again, longer or shorter, holds the
// last text; a cell copied out of the sheet, or a cell's value copied, keeps its text after the sheet is gone.
TEST_F(XlsxFile, TextsGivenToCellsOutliveRewritesAndTheirSheetInCopies)
{
    auto target = Workbook::Blank();
    kv::xlsx::Cell kept;
    {
        auto wb = Workbook::Blank();
        Sheet& s = *wb->sheets[0];
        const std::string longText(70000, 'z'), shortText = "коротко";
        s.SetText(1, 1, "первый текст");
        s.SetText(1, 1, shortText);          // shorter: in the room the first took
        s.SetText(1, 1, "уже длиннее первого"); // longer: new room
        s.SetText(1, 2, longText);           // a block of its own in the store
        s.SetText(1, 3, "ещё");
        s.SetText(1, 3, "");                  // emptied
        s.SetText(2, 1, s.Find(1, 1)->text);  // a text of the sheet given again
        s.SetText(1, 1, s.Find(1, 1)->text.view().substr(7)); // a part of its own text
        EXPECT_EQ(s.Find(1, 1)->text, "длиннее первого");
        EXPECT_EQ(s.Find(2, 1)->text, "уже длиннее первого");
        EXPECT_TRUE(s.Find(1, 2)->text == longText);
        EXPECT_TRUE(s.Find(1, 3)->text.empty());
        s.CopyTo({1, 1, 2, 2}, *target->sheets[0], {5, 5});
        kept = *s.Find(2, 1);
        wb->Save(dir / "store.xlsx");
    }
    const Sheet& t = *target->sheets[0];
    EXPECT_EQ(t.Find(5, 5)->text, "длиннее первого");
    EXPECT_EQ(t.Find(6, 5)->text, "уже длиннее первого");
    EXPECT_TRUE(t.Find(5, 6)->text == std::string(70000, 'z'));
    EXPECT_EQ(kept.text, "уже длиннее первого");
    auto back = Workbook::Load(dir / "store.xlsx");
    EXPECT_EQ(back->sheets[0]->Find(2, 1)->text, "уже длиннее первого");
}

// Entries deflated on a thread of their own come back as they were given, each in its place among the others: many
// pieces of every size, more of them at once than there are buffers, and one entry begun and ended empty.
TEST_F(XlsxFile, EntriesDeflatedOnAThreadOfTheirOwnComeBackWhole)
{
    std::mt19937 random(75);
    auto bytes = [&](size_t n) {
        std::string s(n, '\0');
        for (char& ch : s)
            ch = static_cast<char>('a' + random() % (random() % 2 ? 3 : 26));
        return s;
    };
    kv::xlsx::ZipWriter zip;
    const size_t kept = zip.AddEntry("kept.txt"), many = zip.AddEntry("many.txt"), empty = zip.AddEntry("empty.txt"),
                 large = zip.AddEntry("large.txt");
    const std::string keptBytes = bytes(1000);
    std::string manyBytes, largeBytes;
    {
        kv::xlsx::ZipWriter::Deflater here(zip);
        kv::xlsx::ZipWriter::ThreadDeflater apart(zip);
        here.Put(kept, keptBytes);
        apart.Begin(many);
        for (int k = 0; k < 200; ++k) {
            const std::string piece = bytes(random() % 3 == 0 ? 0 : random() % 70000);
            apart.Append(piece);
            manyBytes += piece;
        }
        apart.End();
        apart.Begin(empty);
        apart.End();
        apart.Begin(large);
        largeBytes = bytes(size_t(3) << 20);
        apart.Append(largeBytes);
        apart.End();
        apart.Finish();
    }
    zip.Write(dir / "apart.zip");
    EXPECT_TRUE(ReadZipPart(dir / "apart.zip", "kept.txt") == keptBytes);
    EXPECT_TRUE(ReadZipPart(dir / "apart.zip", "many.txt") == manyBytes);
    EXPECT_EQ(ReadZipPart(dir / "apart.zip", "empty.txt"), "");
    EXPECT_TRUE(ReadZipPart(dir / "apart.zip", "large.txt") == largeBytes);
}

// Parts kept as read come back byte for byte whatever they hold: one that does not compress (larger than the
// pieces parts are deflated in) and an empty one.
TEST_F(XlsxFile, KeptPartsThatDoNotCompressOrAreEmptyComeBackAsTheyWere)
{
    std::string noise(3 << 20, '\0');
    std::mt19937 random(75);
    for (char& ch : noise)
        ch = static_cast<char>(random());
    auto parts = FixtureParts();
    parts.emplace_back("xl/media/image1.bin", noise);
    parts.emplace_back("xl/empty.bin", "");
    WriteZip(dir / "in.xlsx", parts);
    Workbook::Load(dir / "in.xlsx")->Save(dir / "out.xlsx");
    EXPECT_TRUE(ReadZipPart(dir / "out.xlsx", "xl/media/image1.bin") == noise);
    EXPECT_EQ(ReadZipPart(dir / "out.xlsx", "xl/empty.bin"), "");
    EXPECT_EQ(ReadZipPart(dir / "out.xlsx", "xl/styles.xml"), kFixtureStyles);
}

// A text cell of a shared formula stays a formula when the formula's master holds it, even a master further
// down the sheet, and becomes a plain text (among the shared strings) when no master does.
TEST_F(XlsxFile, TextCellsOfSharedFormulasStayFormulasWhileTheirMasterIs)
{
    auto parts = FixtureParts();
    for (auto& [name, bytes] : parts)
        if (name == "xl/worksheets/sheet1.xml")
            bytes = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                    "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
                    "<row r=\"1\"><c r=\"A1\" t=\"str\"><f t=\"shared\" ref=\"A1:A2\" si=\"0\">B1&amp;\"x\"</f><v>ax</v></c></row>"
                    "<row r=\"2\"><c r=\"A2\" t=\"str\"><f t=\"shared\" si=\"0\"/><v>bx</v></c></row>"
                    "<row r=\"3\"><c r=\"A3\" t=\"str\"><f t=\"shared\" si=\"1\"/><v>над</v></c></row>"
                    "<row r=\"4\"><c r=\"A4\" t=\"str\"><f t=\"shared\" ref=\"A3:A4\" si=\"1\">B4</f><v>под</v></c></row>"
                    "<row r=\"5\"><c r=\"A5\" t=\"str\"><f t=\"shared\" si=\"7\"/><v>сирота</v></c>"
                    "<c r=\"B5\" t=\"s\"><v>0</v></c></row>"
                    "</sheetData></worksheet>";
    WriteZip(dir / "in.xlsx", parts);
    Workbook::Load(dir / "in.xlsx")->Save(dir / "out.xlsx");
    auto back = Workbook::Load(dir / "out.xlsx");
    const Sheet& s = *back->sheets[0];
    struct Case {
        int row;
        const char* text;
        const char* formulaAttrs; // nullptr: no formula left
    } cases[] = {
        {2, "bx", "t=\"shared\" si=\"0\""},
        {3, "над", "t=\"shared\" si=\"1\""},
        {4, "под", "t=\"shared\" ref=\"A3:A4\" si=\"1\""},
        {5, "сирота", nullptr},
    };
    for (const auto& c : cases) {
        const kv::xlsx::Cell* cell = s.Find(c.row, 1);
        ASSERT_NE(cell, nullptr) << c.row;
        EXPECT_EQ(cell->text, c.text) << c.row;
        EXPECT_EQ(cell->formulaAttrs, c.formulaAttrs ? c.formulaAttrs : "") << c.row;
    }
    EXPECT_EQ(s.Find(5, 2)->text, "Заголовок") << "the shared string after them keeps its own index";
}

TEST_F(XlsxFile, CopyCarriesCellsStylesMergesHeightsAndMovesRelativeReferences)
{
    auto wb = Workbook::Load(WriteFixture(dir / "t.xltx"));
    Sheet& s = *wb->sheets[0];
    s.SetText(12, 3, "будет стёрто");
    s.merges.push_back({12, 2, 13, 3}); // overlaps the destination: the copy replaces it
    s.CopyTo({1, 1, 6, 3}, s, {11, 1});

    EXPECT_EQ(s.Find(11, 1)->text, "Заголовок");
    EXPECT_EQ(s.Find(11, 1)->style, 1);
    EXPECT_EQ(s.Find(11, 2)->style, 1);
    EXPECT_EQ(s.Find(12, 3)->kind, CellKind::Boolean);
    EXPECT_EQ(s.Find(12, 2)->style, 3);
    EXPECT_EQ(s.RowHeight(11), 30);
    EXPECT_EQ(s.Find(13, 1)->formula, "B12*2");
    EXPECT_EQ(s.Find(13, 2)->formula, "$B$2+B12");
    EXPECT_TRUE(s.Find(15, 1)->formula.empty()) << "a shared formula is copied as its value";
    EXPECT_EQ(s.Find(15, 1)->number, 3.5);
    EXPECT_EQ(s.merges, (std::vector<Rect>{{1, 1, 1, 2}, {11, 1, 11, 2}}));
    // The source is intact.
    EXPECT_EQ(s.Find(3, 1)->formula, "B2*2");
    EXPECT_EQ(s.RowHeight(1), 30);
}

TEST_F(XlsxFile, CopyOntoAnOverlappingBlockUsesTheSourceAsItWas)
{
    auto wb = Workbook::Blank();
    Sheet& s = *wb->sheets[0];
    for (int r = 1; r <= 3; ++r)
        s.SetNumber(r, 1, r);
    s.CopyTo({1, 1, 3, 1}, s, {2, 1});
    EXPECT_EQ(s.Find(1, 1)->number, 1);
    EXPECT_EQ(s.Find(2, 1)->number, 1);
    EXPECT_EQ(s.Find(3, 1)->number, 2);
    EXPECT_EQ(s.Find(4, 1)->number, 3);
    EXPECT_THROW(s.CopyTo({1, 1, 3, 1}, s, {kv::xlsx::kMaxRow - 1, 1}), XlsxError);
}

TEST_F(XlsxFile, FormulaReferencesMoveUnlessAnchored)
{
    struct Case {
        const char* formula;
        int dr, dc;
        const char* moved;
    } cases[] = {
        {"SUM(A1:A3)", 10, 0, "SUM(A11:A13)"},
        {"\"A1\"&A1", 0, 1, "\"A1\"&B1"},
        {"LOG10(A1)+$A1+A$1", 1, 1, "LOG10(B2)+$A2+B$1"},
        {"'Лист 2'!C3*2", 2, 0, "'Лист 2'!C5*2"},
        {"A1", -1, 0, "#REF!"},
    };
    for (const auto& c : cases) {
        auto wb = Workbook::Blank();
        Sheet& s = *wb->sheets[0];
        int row = c.dr < 0 ? 5 : 1;
        s.At(row, 1).formula = c.formula;
        s.CopyTo({row, 1, row, 1}, s, {row + c.dr, 1 + c.dc});
        EXPECT_EQ(s.Find(row + c.dr, 1 + c.dc)->formula, c.moved) << c.formula;
    }
}

TEST_F(XlsxFile, ClearContentsKeepsFormatsAndNewCellsTakeRowOrColumnStyle)
{
    auto wb = Workbook::Load(WriteFixture(dir / "t.xltx"));
    Sheet& s = *wb->sheets[0];
    s.ClearContents({1, 1, 3, 3});
    EXPECT_EQ(s.Find(1, 1)->kind, CellKind::Empty);
    EXPECT_EQ(s.Find(1, 1)->style, 1);
    EXPECT_EQ(s.Find(2, 2)->style, 3);
    EXPECT_EQ(s.Find(2, 1), nullptr) << "a cell without a format goes entirely";
    EXPECT_EQ(s.Find(4, 1)->text, "строка") << "outside the area";
    EXPECT_EQ(s.merges.size(), 1u);

    s.SetText(4, 2, "в строке со стилем");
    EXPECT_EQ(s.Find(4, 2)->style, 3);
    s.SetText(9, 3, "в столбце со стилем");
    EXPECT_EQ(s.Find(9, 3)->style, 2);
    s.SetText(9, 1, "без стиля");
    EXPECT_EQ(s.Find(9, 1)->style, -1);
}

TEST_F(XlsxFile, DamagedWorkbooksFailWithTheirReason)
{
    auto parts = FixtureParts();
    auto without = [&](const std::string& name) {
        auto p = parts;
        std::erase_if(p, [&](const auto& e) { return e.first == name; });
        return p;
    };
    auto replaced = [&](const std::string& name, const std::string& bytes) {
        auto p = parts;
        for (auto& e : p)
            if (e.first == name)
                e.second = bytes;
        return p;
    };
    std::string sheet = kFixtureSheet1;
    std::string badIndex = sheet;
    badIndex.replace(badIndex.find("<v>0</v>"), 8, "<v>7</v>");
    std::string badNumber = sheet;
    badNumber.replace(badNumber.find("<v>2.5</v>"), 10, "<v>2,5</v>");
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> parts; // empty: not an archive at all
        const char* reason;
    } cases[] = {
        {"not a zip", {}, "это не zip-архив"},
        {"no workbook", without("xl/workbook.xml"), "нет книги"},
        {"no content types", without("[Content_Types].xml"), "[Content_Types].xml"},
        {"missing sheet part", without("xl/worksheets/sheet2.xml"), "нет листа \"Второй\""},
        {"bad XML", replaced("xl/worksheets/sheet1.xml", sheet.substr(0, sheet.size() / 2)), "ошибка XML в части xl/worksheets/sheet1.xml"},
        {"bad shared strings", replaced("xl/sharedStrings.xml", "<sst><si><t>x</si></sst>"), "ошибка XML в части xl/sharedStrings.xml"},
        {"string index", replaced("xl/worksheets/sheet1.xml", badIndex), "ячейка A1"},
        {"bad number", replaced("xl/worksheets/sheet1.xml", badNumber), "неверное число \"2,5\""},
        {"no sheets", replaced("xl/workbook.xml", "<workbook xmlns=\"urn:x\"><sheets/></workbook>"), "в книге нет листов"},
        {"not a sheet", replaced("xl/worksheets/sheet1.xml", "<chartsheet/>"), "не является листом"},
    };
    for (const auto& c : cases) {
        std::filesystem::path file = dir / "bad.xlsx";
        if (c.parts.empty())
            WriteFile(file, "PK\x03\x04 но это просто текст");
        else
            WriteZip(file, c.parts);
        try {
            Workbook::Load(file);
            ADD_FAILURE() << c.what << ": read without error";
        } catch (const XlsxError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << c.what << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << c.what << ": " << e.what();
        }
    }
    EXPECT_THROW(Workbook::Load(dir / "нет такого.xlsx"), XlsxError);
}

// A 4.8 KB archive whose directory declares a part of gigabytes is refused as damaged without allocating what it
// declares.
TEST_F(XlsxFile, APartLargerThanItsArchiveIsRefusedNotAllocated)
{
    const std::filesystem::path file = std::filesystem::path(kvtest::SourceDir()) / "platform/excel/tests/fixtures/huge-declared-size.xlsx";
    try {
        Workbook::Load(file);
        ADD_FAILURE() << "the damaged workbook was read";
    } catch (const XlsxError& e) {
        EXPECT_NE(std::string(e.what()).find("повреждена"), std::string::npos) << e.what();
    }
}

// A cell keeps its text by its length, not up to a zero byte: one inside a text stays through a copy of the
// cell and a save, and an empty text takes no room and reads as empty.
TEST_F(XlsxFile, CellTextsKeepTheirWholeLength)
{
    auto wb = Workbook::Blank();
    Sheet& s = *wb->sheets[0];
    const std::string withZero("до\0после", sizeof "до\0после" - 1);
    s.SetText(1, 1, withZero);
    s.CopyTo({1, 1, 1, 1}, s, {2, 1});
    s.At(3, 1).text = std::string_view();
    EXPECT_TRUE(s.Find(3, 1)->text.empty());
    EXPECT_EQ(s.Find(3, 1)->text, "");
    wb->Save(dir / "zero.xlsx");
    auto back = Workbook::Load(dir / "zero.xlsx");
    for (int row : {1, 2}) {
        ASSERT_NE(back->sheets[0]->Find(row, 1), nullptr) << row;
        EXPECT_EQ(back->sheets[0]->Find(row, 1)->text, withZero) << row;
    }
}

// Workbooks another program wrote: a text with a control character and an escape of the format reads as the
// characters they stand for and comes back the same after a save; a formula whose cached value is empty reads
// as a formula without a value, not as a damaged workbook.
TEST_F(XlsxFile, EscapedTextsAndEmptyCachedValuesRead)
{
    const std::filesystem::path fixtures = std::filesystem::path(kvtest::SourceDir()) / "platform/excel/tests/fixtures";
    auto text = Workbook::Load(fixtures / "xlsx_control_char_text.xlsx");
    ASSERT_NE(text->sheets[0]->Find(1, 1), nullptr);
    EXPECT_EQ(text->sheets[0]->Find(1, 1)->text, "Щит\x06" "1 A");
    text->Save(dir / "text.xlsx");
    EXPECT_EQ(Workbook::Load(dir / "text.xlsx")->sheets[0]->Find(1, 1)->text, "Щит\x06" "1 A");

    auto formula = Workbook::Load(fixtures / "xlsx_formula_empty_cached_value.xlsx");
    const auto* d1 = formula->sheets[0]->Find(1, 4);
    ASSERT_NE(d1, nullptr);
    EXPECT_EQ(d1->formula, "B1*2");
    EXPECT_EQ(d1->kind, CellKind::Empty);
    EXPECT_EQ(formula->sheets[0]->Find(1, 2)->number, 12.5);
}

TEST_F(XlsxFile, FailedSaveLeavesNothingBehind)
{
    auto wb = Workbook::Blank();
    EXPECT_THROW(wb->Save(dir / "нет папки" / "x.xlsx"), XlsxError);
    std::filesystem::create_directories(dir / "dir.xlsx");
    EXPECT_THROW(wb->Save(dir / "dir.xlsx"), XlsxError) << "a folder stands where the file should go";
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"dir.xlsx"});
}

} // namespace
} // namespace kv::excel::test

namespace kv::excel::test {
namespace {

// Damaged copies of a good workbook (bytes changed in its parts, or in the archive itself) are either read
// or refused with XlsxError; a copy that is read can be written and read again.
TEST_F(XlsxFile, MutatedWorkbooksAreReadOrRefusedNeverHalfRead)
{
    std::mt19937 random(20261215);
    const char noise[] = "<>&\"'=/ \x01\xd0\xff" "0123456789ABCDEFrcvsti";
    auto mutate = [&](std::string s) {
        int edits = 1 + static_cast<int>(random() % 4);
        for (int e = 0; e < edits && !s.empty(); ++e) {
            size_t at = random() % s.size();
            switch (random() % 3) {
            case 0: s[at] = noise[random() % (sizeof noise - 1)]; break;
            case 1: s.erase(at, 1 + random() % 16); break;
            default: s.insert(at, 1, noise[random() % (sizeof noise - 1)]); break;
            }
        }
        return s;
    };
    std::filesystem::path file = dir / "m.xlsx";
    std::string good = ReadFile(WriteFixture(dir / "good.xlsx"));
    int read = 0, refused = 0;
    for (int i = 0; i < 400; ++i) {
        if (i % 4 == 0) {
            WriteFile(file, mutate(good));
        } else {
            auto parts = FixtureParts();
            auto& part = parts[random() % parts.size()];
            part.second = mutate(part.second);
            WriteZip(file, parts);
        }
        try {
            auto wb = Workbook::Load(file);
            wb->Save(dir / "again.xlsx");
            Workbook::Load(dir / "again.xlsx");
            ++read;
        } catch (const XlsxError&) {
            ++refused;
        }
    }
    EXPECT_GT(read, 0);
    EXPECT_GT(refused, 0);
}


// Workbooks found by fuzzing the reader: small files whose directory or parts declare sizes and counts they
// cannot hold, and a malformed part. Each is refused as damaged, or loads, saves and loads again; none makes the
// reader allocate what the file declares or stop the process.
TEST_F(XlsxFile, FuzzedWorkbooksAreRefusedOrComeBack)
{
    const auto inputs = kvtest::FixtureFiles("platform/excel/tests/fixtures/fuzzed");
    ASSERT_FALSE(inputs.empty());
    for (const auto& input : inputs) {
        SCOPED_TRACE(input.filename().string());
        try {
            auto book = Workbook::Load(input);
            book->Save(dir / "again.xlsx");
            Workbook::Load(dir / "again.xlsx");
        } catch (const XlsxError& e) {
            EXPECT_NE(std::string(e.what()).find(input.filename().string()), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace kv::excel::test
