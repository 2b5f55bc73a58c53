/*
 * Checks how typed numbers are accepted or refused, how list entries are chosen by text or number,
 * how symbol files are found in a folder tree, and how a packed bitmap is unpacked. Real controls
 * on a popup window serve the field functions, and temporary folders serve the file searches.
 * Where a message is expected, its answer is queued before the call, and many tests then require
 * that nothing is left pending. Many of the functions take their value by reference, so the tests
 * check both the result and what became of the argument.
 */
#include "shell/FieldValidation.h"

#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/user/GTestUser.h"
#include "platform/user/UserText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// A parent window with an edit, a combo and a list box, for the functions that take controls.
class Fields : public testing::Test
{
protected:
    // The child windows need an existing parent, so it is created first. It is also declared
    // first, which makes the controls go before it on destruction.
    Fields()
    {
        EXPECT_TRUE(parent.Create(L"Test", L"", WS_POPUP, CRect(0, 0, 300, 300), nullptr, 0));
        EXPECT_TRUE(edit.Create(WS_VISIBLE, CRect(0, 0, 100, 20), &parent, 1));
        EXPECT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 30, 100, 50), &parent, 2));
        EXPECT_TRUE(list.Create(WS_VISIBLE, CRect(0, 60, 100, 160), &parent, 3));
    }
    CWnd parent;
    CEdit edit;
    CComboBox combo;
    CListBox list;
    GTestUser user;
    KvScopedUser scope{user};
};

// A folder tree under the system's temporary folder, removed afterwards.
class Tree
{
public:
    Tree()
    {
        // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
        // string.
        std::string pattern = (std::filesystem::temp_directory_path() / "kvshell-XXXXXX").string();
        root_ = ::mkdtemp(pattern.data());
    }
    ~Tree()
    {
        // The overload with an error code is used because an exception must not leave a
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    // A copy would remove the same folder a second time, while the other object still uses it.
    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;
    // Creates the missing folders first, since ofstream does not. The content is the same for any
    // extension; the searches are tested by name alone.
    void File(const std::string& relative)
    {
        auto path = root_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << "0\nEOF\n";
    }
    CString Root() const { return CString(root_.string().c_str()); }

private:
    std::filesystem::path root_;
};

} // namespace

TEST_F(Fields, NumericFieldRefusesACommaAndReportsEmptyAndLowValues)
{
    struct Case
    {
        const wchar_t* text;
        double minimum;
        bool accepted;
        double valueAfter;
        const wchar_t* message;
    };
    // In the first row 1,5 is also far below the minimum of 1000, yet the comma is what gets
    // reported, so that check comes first. The third row is refused but still writes 0 into the
    // value, unlike the comma and empty rows. Trailing text is tolerated: "12abc" gives 12.
    const Case cases[] = {
        {L"1,5", 1000.0, false, 42.0, L"В окне <Длина> использована запятая в качестве разделительного знака"},
        {L"", 0.0, false, 42.0, L"В окне <Длина> пустое значение"},
        {L"0", 0.001, false, 0.0, L"В окне <Длина> значение равно 0 или менее допустимого"},
        {L"0", 0.0, true, 0.0, nullptr},
        {L"12abc", 0.0, true, 12.0, nullptr},
        {L"  2.5e1", 0.0, true, 25.0, nullptr},
    };
    for (const auto& c : cases) {
        edit.SetWindowText(c.text);
        // 42 matches none of the inputs, so finding it afterwards means the value was not written.
        double value = 42.0;
        if (c.message)
            user.Expect(std::wstring(L":answer ok \"") + c.message + L"\"");
        EXPECT_EQ(CheckEditNumber(&edit, L"Длина", c.minimum, value), c.accepted) << UserToUtf8(c.text);
        EXPECT_EQ(value, c.valueAfter) << UserToUtf8(c.text);
        // Zero pending shows that the queued answer was used up by a message.
        EXPECT_EQ(user.Pending(), 0u);
    }
}

// Held to a domain, the field refuses what the lenient reading took (trailing text, a value above the range,
// no finite number) and keeps the value as it was on every refusal.
TEST_F(Fields, NumericFieldHeldToADomainRefusesWhatLiesOutsideIt)
{
    const KvNumberDomain share{0.1, 1.0};
    // The bounds appear in the message in their short form, 1 and not 1.0.
    const wchar_t* const range = L"В окне <Доля> недопустимое значение. Введите число от 0.1 до 1.";
    struct Case
    {
        const wchar_t* text;
        bool accepted;
        double valueAfter;
        const wchar_t* message;
    };
    // Zero lies below 0.1 but has a message of its own, while 2 gets the range text. A lone space
    // counts as empty, 1e400 overflows a double, and 1 is accepted because the upper bound belongs
    // to the range.
    const Case cases[] = {
        {L"0,5", false, 42.0, L"В окне <Доля> использована запятая в качестве разделительного знака"},
        {L" ", false, 42.0, L"В окне <Доля> пустое значение"},
        {L"0", false, 42.0, L"В окне <Доля> значение равно 0 или менее допустимого"},
        {L"0.5abc", false, 42.0, range},
        {L"2", false, 42.0, range},
        {L"nan", false, 42.0, range},
        {L"1e400", false, 42.0, range},
        {L" 0.5 ", true, 0.5, nullptr},
        {L"1", true, 1.0, nullptr},
    };
    for (const auto& c : cases) {
        edit.SetWindowText(c.text);
        double value = 42.0;
        if (c.message)
            user.Expect(std::wstring(L":answer ok \"") + c.message + L"\"");
        EXPECT_EQ(CheckEditNumber(&edit, L"Доля", share, value), c.accepted) << UserToUtf8(c.text);
        EXPECT_EQ(value, c.valueAfter) << UserToUtf8(c.text);
        EXPECT_EQ(user.Pending(), 0u);
    }
}

TEST_F(Fields, ListChoiceByTextIgnoresCaseAndFallsBackToTheFirstEntry)
{
    CString text = L"кабель";
    SelectComboItemByText(&combo, text);
    EXPECT_EQ(text, L"");   // no entries: the text empties

    for (const wchar_t* e : {L"Труба", L"Кабель", L"Лоток"}) {
        combo.AddString(e);
        list.AddString(e);
    }
    text = L"кабель";
    SelectComboItemByText(&combo, text);
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_EQ(text, L"кабель");   // the caller's text stays as given
    // Matches no entry, so row 0 is selected and the caller's text is overwritten with that row's
    // text.
    text = L"Короб";
    SelectListBoxItemByText(&list, text);
    EXPECT_EQ(list.GetCurSel(), 0);
    EXPECT_EQ(text, L"Труба");
}

TEST_F(Fields, ListChoiceByNumber)
{
    int n = 7;
    SelectComboItemByInt(&combo, n);
    EXPECT_EQ(n, 7);   // empty: nothing changes
    for (const wchar_t* e : {L"10", L"20", L"30"})
        combo.AddString(e);
    n = 20;
    SelectComboItemByInt(&combo, n);
    EXPECT_EQ(combo.GetCurSel(), 1);
    // There is no search for the nearest number: 25 lies between 20 and 30, yet the first entry is
    // selected and n becomes 10.
    n = 25;
    SelectComboItemByInt(&combo, n);
    EXPECT_EQ(combo.GetCurSel(), 0);
    EXPECT_EQ(n, 10);

    // The near match stands before the exact one on purpose. 2.5000001 differs from 2.5 by about
    // 4e-8 of its value, so the search stops at row 0 and never gets to the exact entry.
    for (const wchar_t* e : {L"2.5000001", L"2.5", L"4"})
        list.AddString(e);
    double v = 2.5;
    SelectListBoxItemByReal(&list, v);
    EXPECT_EQ(list.GetCurSel(), 0);   // within the relative tolerance
    v = 0;
    SelectListBoxItemByReal(&list, v);
    EXPECT_EQ(list.GetCurSel(), 0);   // 0 never matches: the first entry and its number
    EXPECT_EQ(v, 2.5000001);
    v = 4;
    SelectListBoxItemByReal(&list, v);
    EXPECT_EQ(list.GetCurSel(), 2);
}

// The copy under X/Y is expected although the one under Z lies one level higher: a branch is
// followed to its end before the next one is tried.
TEST(SymbolFiles, FolderTreeSearchIsDepthFirstAndCaseSignificant)
{
    Tree tree;
    tree.File("X/Y/a.dwg");
    tree.File("Z/a.dwg");
    tree.File("Z/A.dwg");
    tree.File("Z/plain");
    // Goes in as the folder to start from and comes out as the folder of the file, so it has to be
    // set again before the next search.
    CString folder = tree.Root();
    ASSERT_TRUE(FindFileInFolderTree(L"a.dwg", folder));
    EXPECT_EQ(folder, tree.Root() + L"\\X\\Y");
    folder = tree.Root();
    EXPECT_FALSE(FindFileInFolderTree(L"b.dwg", folder));
    EXPECT_EQ(folder, tree.Root());   // unchanged when not found

    CString path = L"old";
    // With an empty extension the name is looked up as it stands, here a file without a dot.
    EXPECT_TRUE(FindUgoFile(L"plain", L"", tree.Root(), path));
    EXPECT_EQ(path, tree.Root() + L"\\Z\\plain");
    EXPECT_FALSE(FindUgoFile(L"", L"dwg", tree.Root(), path));
    // A.dwg does exist, but the extension is compared with its case as well, so DWG does not
    // match.
    EXPECT_FALSE(FindUgoFile(L"A", L"DWG", tree.Root(), path));
    // Still the result of the earlier success: the failed searches left the path alone.
    EXPECT_EQ(path, tree.Root() + L"\\Z\\plain");
}

TEST(SymbolFiles, ADwgSymbolIsFoundAsItsDxfAndTheDwgWinsWhenBothExist)
{
    Tree tree;
    tree.File("Q/S3.dxf");
    tree.File("R/S4.dxf");
    tree.File("R/S4.dwg");
    CString path;
    EXPECT_TRUE(FindUgoFile(L"S3", L"dwg", tree.Root(), path));
    EXPECT_EQ(path, tree.Root() + L"\\Q\\S3.dxf");
    EXPECT_TRUE(FindUgoFile(L"S4", L"dwg", tree.Root(), path));
    EXPECT_EQ(path, tree.Root() + L"\\R\\S4.dwg");
    // The search goes down from the given folder only. S3.dxf lies in the sibling Q, so starting
    // from R it is not found.
    EXPECT_FALSE(FindUgoFile(L"S3.dxf", L"", tree.Root() + L"\\R", path));
}

TEST(SymbolFiles, MissingSymbolIsPrintedAndShownWhenAsked)
{
    GTestUser user;
    KvScopedUser scope(user);
    Tree tree;
    tree.File("S1.dwg");
    CString path;
    EXPECT_TRUE(FindUgoFileInBase(L"S1", tree.Root(), path, true));
    // A doubled quote inside the script's quoted text stands for one quote in the message.
    user.Expect(L":answer ok \"Указанный в таблицах базы данных файл УГО \"\"S9\"\" отсутствует в каталогах\"");
    EXPECT_FALSE(FindUgoFileInBase(L"S9", tree.Root(), path, true));
    // With the last argument false no answer is queued, and the text is looked for in the printed
    // output instead.
    EXPECT_FALSE(FindUgoFileInBase(L"S8", tree.Root(), path, false));
    EXPECT_TRUE(user.CheckPrinted(L"Указанный в таблицах базы данных файл УГО \"S8\" отсутствует в каталогах"));
}

TEST(SymbolFiles, DefaultSymbolOfAClassIsTheFirstOfItsList)
{
    GTestUser user;
    KvScopedUser scope(user);
    Tree tree;
    tree.File("S2.dwg");
    // Parallel arrays: the class at an index owns the comma-separated symbol list at the same
    // index of blocks.
    CStringArray classes;
    CStringArray blocks;
    classes.Add(L"Щиты");
    blocks.Add(L"S1,S2,S3");
    classes.Add(L"Шкафы");
    blocks.Add(L"S2");
    CString symbol = L"прежний";
    CString path;
    // S2 exists in the tree and is in the list, but the missing S1 in first place already decides
    // the result, and the symbol stays as it was.
    EXPECT_FALSE(FillUgoChoice(L"Щиты", classes, blocks, symbol, path, tree.Root()));   // S1 only is looked up
    EXPECT_EQ(symbol, L"прежний");
    EXPECT_TRUE(FillUgoChoice(L"Шкафы", classes, blocks, symbol, path, tree.Root()));
    EXPECT_EQ(symbol, L"S2");
    EXPECT_EQ(path, tree.Root() + L"\\S2.dwg");
    EXPECT_FALSE(FillUgoChoice(L"щиты", classes, blocks, symbol, path, tree.Root()));   // case counts
}

TEST(SymbolFiles, PackedBitmapBecomesABitmap)
{
    // 2 x 2 pixels, 8 bits with a 256-entry table, bottom-up: the lower row is red, blue; the upper green, white.
    std::vector<BYTE> dib(40 + 256 * 4 + 2 * 4, 0);
    // Writes a 32-bit number with its lowest byte first, as the bitmap header stores it; 40
    // becomes the bytes 40, 0, 0, 0.
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            dib[at + static_cast<std::size_t>(i)] = static_cast<BYTE>(v >> (8 * i));
    };
    // Header fields by offset: its own size at 0, width at 4, height at 8, planes at 12, bits per
    // pixel at 14. The colour count stays 0, which at 8 bits means the full table of 256 entries.
    put32(0, 40);
    put32(4, 2);
    put32(8, 2);
    dib[12] = 1;
    dib[14] = 8;
    // A table entry takes four bytes in the order blue, green, red, unused. Entry 1 starts at 40 +
    // 4 = 44.
    auto colour = [&](int index, BYTE r, BYTE g, BYTE b) {
        std::size_t at = 40 + static_cast<std::size_t>(index) * 4;
        dib[at] = b;
        dib[at + 1] = g;
        dib[at + 2] = r;
    };
    colour(1, 255, 0, 0);
    colour(2, 0, 0, 255);
    colour(3, 0, 255, 0);
    colour(4, 255, 255, 255);
    // The pixels follow the header and the whole table, at 40 + 1024 = 1064.
    std::size_t pixels = 40 + 256 * 4;
    dib[pixels] = 1;
    dib[pixels + 1] = 2;
    // Rows are padded to a multiple of four bytes, so the second row starts at +4 although it is
    // only two pixels wide.
    dib[pixels + 4] = 3;
    dib[pixels + 5] = 4;
    HBITMAP h = DibToBitmap(dib, nullptr);
    ASSERT_NE(h, nullptr);
    CBitmap bitmap;
    // From here the CBitmap owns the handle and deletes it.
    bitmap.Attach(h);
    ASSERT_NE(bitmap.KvPixels(), nullptr);
    // Read from the top row down, the reverse of the order in the buffer, with red in the high
    // byte.
    EXPECT_EQ(bitmap.KvPixels()->pixels, (std::vector<DWORD>{0x00FF00, 0xFFFFFF, 0xFF0000, 0x0000FF}));
    EXPECT_EQ(DibToBitmap({}, nullptr), nullptr);
    // 60 bytes hold the header and only five table entries, while the header still announces a 2 x
    // 2 image.
    dib.resize(60);   // the pixels are cut off
    EXPECT_EQ(DibToBitmap(dib, nullptr), nullptr);
}

namespace {

// A drawing with a block "S1" and a reference to it in model space, and a line (no symbol).
struct ElementDrawing
{
    ElementDrawing()
    {
        NcDbObjectId blockId;
        {
            // The inner scope closes the block table before model space is opened; only the new
            // block's id is needed afterwards.
            NcDbObjectPointer<NcDbBlockTable> bt(db.blockTableId(), NcDb::kForWrite);
            auto* block = new NcDbBlockTableRecord();
            block->setName(L"S1");
            bt->add(blockId, block);
            // Once added, the record belongs to the database, so it is closed here and not
            // deleted. The same holds for the two entities below.
            block->close();
        }
        NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForWrite);
        auto* ref = new NcDbBlockReference({0, 0, 0}, blockId);
        ms->appendNcDbEntity(element, ref);
        ref->close();
        auto* line = new NcDbLine({0, 0, 0}, {1, 1, 0});
        ms->appendNcDbEntity(plain, line);
        line->close();
    }
    NcDbDatabase db;
    NcDbObjectId element;
    NcDbObjectId plain;
};

} // namespace

TEST(SymbolFiles, ChosenSymbolOfAnElementIsConfirmedOrRefused)
{
    GTestUser user;
    KvScopedUser scope(user);
    Tree tree;
    tree.File("S2.dwg");
    // Shared by all the cases. The second one still gets S1 back after the first was answered with
    // yes, so the check itself does not alter the block reference.
    ElementDrawing drawing;
    struct Case
    {
        const char* what;
        bool exists;
        bool onElement;
        const wchar_t* chosen;
        const wchar_t* path;
        const wchar_t* answers;
        bool result;
        const wchar_t* symbolAfter;
    };
    // For an element that has a symbol the result is true even when the replacement is declined or
    // its file is missing; the chosen name then goes back to S1. A new element has nothing to go
    // back to, so a missing file gives false and the name stays S3. For an element without a
    // symbol a non-empty path is enough: x.dwg is not in the tree, yet it passes without a
    // message.
    const Case cases[] = {
        {"another symbol, replaced", true, true, L"S2", L"", L":answer yes \"Выполнить замену УГО?\"", true, L"S2"},
        {"another symbol, kept", true, true, L"S2", L"", L":answer no \"Выполнить замену УГО?\"", true, L"S1"},
        {"a missing symbol", true, true, L"S3", L"",
         L":answer ok \"Указанный в таблицах базы данных файл УГО отсутствует в каталогах\"", true, L"S1"},
        {"the same symbol", true, true, L"S1", L"", nullptr, true, L"S1"},
        {"no symbol on the element and no path", true, false, L"S2", L"", L":answer ok \"Не установлено УГО элемента\"",
         false, L"S2"},
        {"no symbol on the element, a path", true, false, L"S2", L"x.dwg", nullptr, true, L"S2"},
        {"a new element without a symbol", false, false, L"", L"", L":answer ok \"Не установлено УГО элемента\"", false, L""},
        {"a new element, a missing symbol", false, false, L"S3", L"",
         L":answer ok \"Указанный в таблицах базы данных файл УГО отсутствует в каталогах\"", false, L"S3"},
        {"a new element, a found symbol", false, false, L"S2", L"", nullptr, true, L"S2"},
    };
    for (const auto& c : cases) {
        if (c.answers)
            user.Expect(c.answers);
        CString symbol = c.chosen;
        CString path = c.path;
        EXPECT_EQ(CheckElemUgo(c.exists, c.onElement ? drawing.element : drawing.plain, symbol, path, tree.Root()), c.result)
            << c.what;
        EXPECT_EQ(symbol, c.symbolAfter) << c.what;
        EXPECT_EQ(user.Pending(), 0u) << c.what;
    }
}
