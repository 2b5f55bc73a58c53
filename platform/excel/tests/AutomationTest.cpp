// The automation object model over workbooks: holders, the application's lifetime, values, addresses, errors.

#include "platform/excel/ExcelObjects.h"
#include "platform/excel/tests/XlsxFixture.h"

namespace kv::excel::test {
namespace {

class Automation : public ExcelTest {
protected:
    // The five holders a report keeps, filled as a report fills them.
    struct Report {
        CApplication app;
        CWorkbooks books;
        CWorkbook book;
        CWorksheets sheets;
        CWorksheet sheet;
    };
    void Open(Report& r, const VARIANT& templ, bool visible = true)
    {
        ASSERT_TRUE(r.app.CreateDispatch(L"Excel.Application"));
        if (visible) {
            r.app.put_Visible(TRUE);
            r.app.put_UserControl(TRUE);
        }
        r.books = r.app.get_Workbooks();
        r.book = r.books.Add(templ);
        r.sheets = r.book.get_Worksheets();
        r.sheet = r.sheets.get_Item(COleVariant(short(1)));
    }
    static CRange Cell(CWorksheet& ws, const wchar_t* address) { return CRange(ws.get_Range(COleVariant(address), COleVariant(address))); }
    static COleVariant Value(CRange r)
    {
        VARIANT v = r.get_Value2();
        COleVariant owned;
        owned.Attach(v);
        return owned;
    }
    COleVariant missing{static_cast<long>(DISP_E_PARAMNOTFOUND), VT_ERROR};
};

TEST_F(Automation, HolderCopiesShareOneObjectReleasedWithTheLast)
{
    CApplication app;
    ASSERT_TRUE(app.CreateDispatch(L"Excel.Application"));
    {
        CApplication copy(app);
        EXPECT_EQ(copy.m_lpDispatch, app.m_lpDispatch);
        copy.put_Visible(TRUE);
        CApplication assigned;
        assigned = copy;
        EXPECT_EQ(app.m_lpDispatch->AddRef(), 4u);
        app.m_lpDispatch->Release();
    }
    EXPECT_TRUE(app.get_Visible()) << "a copy reaches the same application";
    EXPECT_EQ(app.m_lpDispatch->AddRef(), 2u);
    app.m_lpDispatch->Release();
    app.ReleaseDispatch();
    EXPECT_EQ(app.m_lpDispatch, nullptr);
}

TEST_F(Automation, VariantsOwnTheirTextsAndReferences)
{
    CApplication app;
    ASSERT_TRUE(app.CreateDispatch(L"Excel.Application"));
    COleVariant text(L"Щит");
    COleVariant copy(text);
    EXPECT_NE(copy.bstrVal, text.bstrVal) << "a copy has its own text";
    text = COleVariant(2.5);
    EXPECT_EQ(std::wstring(copy.bstrVal), L"Щит");
    {
        VARIANT d;
        VariantInit(&d);
        d.vt = VT_DISPATCH;
        d.pdispVal = app.m_lpDispatch;
        COleVariant held(d); // copies take a reference
        EXPECT_EQ(app.m_lpDispatch->AddRef(), 3u);
        app.m_lpDispatch->Release();
        VARIANT taken = held.Detach();
        EXPECT_EQ(held.vt, VT_EMPTY);
        COleVariant owner;
        owner.Attach(taken); // takes over without another reference
        EXPECT_EQ(app.m_lpDispatch->AddRef(), 3u);
        app.m_lpDispatch->Release();
    }
    EXPECT_EQ(app.m_lpDispatch->AddRef(), 2u) << "the variants gave their references back";
    app.m_lpDispatch->Release();
}

TEST_F(Automation, VisibleApplicationKeepsItsWorkbookOnlyWhenTheLastReferenceGoes)
{
    std::filesystem::path templ = WriteFixture(dir / "Журнал.xltx");
    std::string before = ReadFile(templ);
    CRange survivor;
    {
        Report r;
        Open(r, COleVariant(FromUtf8(templ.string()).c_str()));
        Cell(r.sheet, L"A7").put_Value2(COleVariant(L"Кабельный журнал"));
        survivor = Cell(r.sheet, L"B7");
    }
    EXPECT_TRUE(Reports().empty()) << "a range still refers to the workbook";
    survivor.put_Value2(COleVariant(L"последняя запись"));
    survivor.ReleaseDispatch();

    auto reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].filename().string().starts_with("Журнал_")) << reports[0];
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0], L"\nКнига Excel записана: " + FromUtf8(reports[0].string()) + L"\n");
    auto kept = kv::xlsx::Workbook::Load(reports[0]);
    EXPECT_EQ(kept->sheets[0]->Find(7, 1)->text, "Кабельный журнал");
    EXPECT_EQ(kept->sheets[0]->Find(7, 2)->text, "последняя запись");
    EXPECT_EQ(ReadFile(templ), before) << "Add never changes the template";
    EXPECT_NE(ReadZipPart(reports[0], "[Content_Types].xml").find("sheet.main+xml"), std::string::npos);
}

TEST_F(Automation, OnlyAVisibleApplicationKeepsWorkbooks)
{
    struct Case {
        const char* what;
        bool visible;
        void (*end)(CApplication&, CWorkbooks&, CWorkbook&);
        size_t kept;
    } cases[] = {
        {"invisible, released", false, [](CApplication&, CWorkbooks&, CWorkbook&) {}, 0},
        {"invisible, quit", false, [](CApplication& a, CWorkbooks&, CWorkbook&) { a.Quit(); }, 0},
        {"visible, quit", true, [](CApplication& a, CWorkbooks&, CWorkbook&) { a.Quit(); }, 0},
        {"visible, workbooks closed", true, [](CApplication&, CWorkbooks& b, CWorkbook&) { b.Close(); }, 0},
        {"visible, closed unsaved", true,
         [](CApplication&, CWorkbooks&, CWorkbook& w) { w.Close(COleVariant(false), COleVariant(L""), COleVariant(false)); }, 0},
        {"visible, released", true, [](CApplication&, CWorkbooks&, CWorkbook&) {}, 1},
        {"visible, saved by the user", true, [](CApplication&, CWorkbooks&, CWorkbook& w) { w.put_Saved(TRUE); }, 1},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(dir / "reports");
        printed.clear();
        {
            Report r;
            Open(r, missing, c.visible);
            Cell(r.sheet, L"A1").put_Value2(COleVariant(L"текст"));
            c.end(r.app, r.books, r.book);
        }
        EXPECT_EQ(Reports().size(), c.kept) << c.what;
        EXPECT_EQ(printed.size(), c.kept) << c.what;
    }
}

TEST_F(Automation, SaveAsAndCloseWithSaveWriteWhereTheyAreTold)
{
    Report r;
    Open(r, missing, false);
    Cell(r.sheet, L"C3").put_Value2(COleVariant(2.25));
    r.book.SaveAs(COleVariant(FromUtf8((dir / "сохранена.xlsx").string()).c_str()));
    EXPECT_TRUE(r.book.get_Saved());
    EXPECT_EQ(std::wstring(r.book.get_FullName()), FromUtf8((dir / "сохранена.xlsx").string()));
    Cell(r.sheet, L"C4").put_Value2(COleVariant(L"после сохранения"));
    EXPECT_FALSE(r.book.get_Saved());
    r.book.Close(COleVariant(true), COleVariant(FromUtf8((dir / "закрыта.xlsx").string()).c_str()), COleVariant(false));
    EXPECT_EQ(r.books.get_Count(), 0);
    EXPECT_FALSE(DispatchError([&] { r.book.get_Worksheets(); }).empty()) << "a closed workbook answers no more";
    EXPECT_FALSE(DispatchError([&] { Cell(r.sheet, L"A1"); }).empty());

    EXPECT_EQ(kv::xlsx::Workbook::Load(dir / "сохранена.xlsx")->sheets[0]->Find(4, 3), nullptr);
    EXPECT_EQ(kv::xlsx::Workbook::Load(dir / "закрыта.xlsx")->sheets[0]->Find(4, 3)->text, "после сохранения");
    EXPECT_EQ(kv::xlsx::Workbook::Load(dir / "закрыта.xlsx")->sheets[0]->Find(3, 3)->number, 2.25);
}

TEST_F(Automation, ValuesGoInAsTypedAndComeBackAsVariants)
{
    Report r;
    Open(r, missing, false);
    struct Case {
        COleVariant in;
        VARTYPE vt;
        double number;
        const wchar_t* text;
    } cases[] = {
        {COleVariant(L"Щит ЩР-1"), VT_BSTR, 0, L"Щит ЩР-1"},
        {COleVariant(CString(L"Кабель")), VT_BSTR, 0, L"Кабель"},
        {COleVariant(L"12"), VT_R8, 12, nullptr},
        {COleVariant(L"-3,5"), VT_R8, -3.5, nullptr},
        {COleVariant(L"1.5e3"), VT_R8, 1500, nullptr},
        {COleVariant(L"007"), VT_R8, 7, nullptr},
        {COleVariant(L"1.2.3"), VT_BSTR, 0, L"1.2.3"},
        {COleVariant(L"=A1+1"), VT_BSTR, 0, L"=A1+1"},
        {COleVariant(L"3х2,5"), VT_BSTR, 0, L"3х2,5"},
        {COleVariant(L"1e"), VT_BSTR, 0, L"1e"},
        {COleVariant(L""), VT_EMPTY, 0, nullptr},
        {COleVariant(short(5)), VT_R8, 5, nullptr},
        {COleVariant(2.5), VT_R8, 2.5, nullptr},
        {COleVariant(true), VT_BOOL, 0, nullptr},
        {COleVariant(), VT_EMPTY, 0, nullptr},
    };
    for (const auto& c : cases) {
        CRange cell = Cell(r.sheet, L"B2");
        cell.put_Value2(COleVariant(L"прежнее"));
        cell.put_Value2(c.in);
        COleVariant v = Value(cell);
        ASSERT_EQ(v.vt, c.vt) << (c.in.vt == VT_BSTR ? ToUtf8(c.in.bstrVal) : std::to_string(c.in.vt));
        if (v.vt == VT_R8) {
            EXPECT_EQ(v.dblVal, c.number);
        } else if (v.vt == VT_BSTR) {
            EXPECT_EQ(std::wstring(v.bstrVal), c.text);
        }
    }
    CRange block(r.sheet.get_Range(COleVariant(L"A1"), COleVariant(L"C2")));
    block.put_Value2(COleVariant(L"все"));
    EXPECT_EQ(std::wstring(Value(Cell(r.sheet, L"C1")).bstrVal), L"все");
    EXPECT_FALSE(DispatchError([&] { Value(block); }).empty());
    EXPECT_EQ(Value(Cell(r.sheet, L"Z100")).vt, VT_EMPTY);
}

TEST_F(Automation, AnArrayOfValuesFillsItsRangeElementByElement)
{
    Report r;
    Open(r, missing, false);
    // Two rows of three, bounds from 1 as a script's arrays have them: element (row, column).
    COleSafeArray values;
    SAFEARRAYBOUND bounds[2] = {{2, 1}, {3, 1}};
    values.Create(VT_VARIANT, 2, bounds);
    const COleVariant items[2][3] = {{COleVariant(L"Щит"), COleVariant(L"12"), COleVariant(true)},
                                     {COleVariant(2.5), COleVariant(), COleVariant(L"Кабель ВВГнг")}};
    for (long i = 0; i < 2; ++i)
        for (long j = 0; j < 3; ++j) {
            long at[2] = {i + 1, j + 1};
            values.PutElement(at, const_cast<COleVariant*>(&items[i][j]));
        }
    Cell(r.sheet, L"C3").put_Value2(COleVariant(L"прежнее"));
    CRange(r.sheet.get_Range(COleVariant(L"B2"), COleVariant(L"D3"))).put_Value2(values);
    EXPECT_EQ(std::wstring(Value(Cell(r.sheet, L"B2")).bstrVal), L"Щит");
    EXPECT_EQ(Value(Cell(r.sheet, L"C2")).dblVal, 12) << "a text that reads as a number is one, as in a single cell";
    EXPECT_EQ(Value(Cell(r.sheet, L"D2")).vt, VT_BOOL);
    EXPECT_EQ(Value(Cell(r.sheet, L"B3")).dblVal, 2.5);
    EXPECT_EQ(Value(Cell(r.sheet, L"C3")).vt, VT_EMPTY) << "an empty element empties its cell";
    EXPECT_EQ(std::wstring(Value(Cell(r.sheet, L"D3")).bstrVal), L"Кабель ВВГнг");

    // A one-dimensional array is a row; a copy of the array is the caller's own.
    COleSafeArray row;
    DWORD three = 3;
    row.Create(VT_VARIANT, 1, &three);
    VARIANT* data = nullptr;
    row.AccessData(reinterpret_cast<void**>(&data));
    for (int j = 0; j < 3; ++j) {
        data[j].vt = VT_BSTR;
        data[j].bstrVal = SysAllocString((L"строка " + std::to_wstring(j)).c_str());
    }
    row.UnaccessData();
    COleVariant copy(static_cast<const VARIANT&>(row));
    ASSERT_EQ(copy.vt, VT_ARRAY | VT_VARIANT);
    EXPECT_NE(copy.parray, row.parray);
    CRange(r.sheet.get_Range(COleVariant(L"A5"), COleVariant(L"C5"))).put_Value2(copy);
    EXPECT_EQ(std::wstring(Value(Cell(r.sheet, L"C5")).bstrVal), L"строка 2");

    // Another size is refused, and the range keeps what it had.
    for (const wchar_t* other : {L"D5", L"C6"})
        EXPECT_FALSE(DispatchError([&] { CRange(r.sheet.get_Range(COleVariant(L"A5"), COleVariant(other))).put_Value2(row); }).empty()) << ToUtf8(other);
    EXPECT_EQ(std::wstring(Value(Cell(r.sheet, L"A5")).bstrVal), L"строка 0");
    long outside[1] = {3};
    COleVariant element;
    EXPECT_THROW(row.GetElement(outside, &element), std::out_of_range);
}

TEST_F(Automation, ReadsAnOpenedWorkbookAndLeavesNoTrace)
{
    std::filesystem::path file = WriteFixture(dir / "линии.xlsx");
    std::string before = ReadFile(file);
    CApplication app;
    ASSERT_TRUE(app.CreateDispatch(L"Excel.Application"));
    CWorkbooks books(app.get_Workbooks());
    CWorkbook book(books.Add(COleVariant(FromUtf8(file.string()).c_str())));
    EXPECT_EQ(books.get_Count(), 1);
    CWorksheets sheets(book.get_Worksheets());
    EXPECT_EQ(sheets.get_Count(), 2);
    CWorksheet ws(sheets.get_Item(COleVariant(short(1))));
    EXPECT_EQ(std::wstring(Value(Cell(ws, L"A1")).bstrVal), L"Заголовок");
    EXPECT_EQ(Value(Cell(ws, L"B2")).dblVal, 2.5);
    EXPECT_EQ(Value(Cell(ws, L"A3")).dblVal, 5) << "a formula reads as its value";
    EXPECT_EQ(Value(Cell(ws, L"C3")).vt, VT_ERROR);
    EXPECT_EQ(Value(Cell(ws, L"BJ799")).vt, VT_EMPTY);
    CWorksheet second(sheets.get_Item(COleVariant(L"Второй")));
    EXPECT_EQ(std::wstring(second.get_Name()), L"Второй");
    book.Close(COleVariant(false), COleVariant(FromUtf8(file.string()).c_str()), COleVariant(false));
    books.Close();
    app.Quit();
    EXPECT_FALSE(DispatchError([&] { app.get_Workbooks(); }).empty()) << "a quit application answers no more";
    app.ReleaseDispatch();
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_TRUE(Reports().empty());
    EXPECT_TRUE(printed.empty());
}

TEST_F(Automation, AddressesItemsAndCellsFollowTheObjectModel)
{
    Report r;
    Open(r, missing, false);
    CRange cells(r.sheet.get_Cells());
    CRange b3(cells.get_Item(COleVariant(3L), COleVariant(2L)));
    EXPECT_EQ(b3.get_Row(), 3);
    EXPECT_EQ(b3.get_Column(), 2);
    CRange block(r.sheet.get_Range(COleVariant(L"$D$20"), COleVariant(L"b5")));
    EXPECT_EQ(block.get_Row(), 5);
    EXPECT_EQ(block.get_Column(), 2);
    EXPECT_EQ(block.get_Count(), 16 * 3);
    CRange inner(block.get_Item(COleVariant(2L), COleVariant(L"C")));
    EXPECT_EQ(inner.get_Row(), 6);
    EXPECT_EQ(inner.get_Column(), 4);
    VARIANT a, b;
    VariantInit(&a);
    VariantInit(&b);
    a.vt = b.vt = VT_DISPATCH;
    a.pdispVal = b3.m_lpDispatch;
    b.pdispVal = inner.m_lpDispatch;
    CRange spanned(r.sheet.get_Range(a, b));
    EXPECT_EQ(spanned.get_Count(), 4 * 3);

    for (const wchar_t* bad : {L"A0", L"1A", L"XFE1", L"", L"A1:", L"Лист1!A1"})
        EXPECT_FALSE(DispatchError([&] { Cell(r.sheet, bad); }).empty()) << ToUtf8(bad);
    EXPECT_FALSE(DispatchError([&] { r.sheets.get_Item(COleVariant(short(3))); }).empty());
    EXPECT_FALSE(DispatchError([&] { r.sheets.get_Item(COleVariant(L"Нет")); }).empty());
    EXPECT_FALSE(DispatchError([&] {
        r.sheet.m_lpDispatch->AddRef();
        CWorkbook(r.sheet.m_lpDispatch).get_Worksheets();
    }).empty())
        << "a driver of the wrong kind is refused";
    EXPECT_FALSE(DispatchError([&] { CRange().ClearContents(); }).empty());

    CWorkbook other(r.books.Add(missing));
    CWorksheets otherSheets(other.get_Worksheets());
    CWorksheet otherSheet(otherSheets.get_Item(COleVariant(short(1))));
    CRange elsewhere = Cell(otherSheet, L"A1");
    VARIANT to;
    VariantInit(&to);
    to.vt = VT_DISPATCH;
    to.pdispVal = elsewhere.m_lpDispatch;
    EXPECT_FALSE(DispatchError([&] { b3.Copy(to); }).empty()) << "styles of another workbook would not match";
}

TEST_F(Automation, RowHeightsColumnWidthsAndMergesAreVisibleThroughRanges)
{
    Report r;
    Open(r, COleVariant(FromUtf8(WriteFixture(dir / "t.xlsx").string()).c_str()), false);
    EXPECT_EQ(Cell(r.sheet, L"A1").get_RowHeight().dblVal, 30);
    EXPECT_EQ(CRange(r.sheet.get_Range(COleVariant(L"A1:A2"), missing)).get_RowHeight().vt, VT_NULL);
    EXPECT_EQ(Cell(r.sheet, L"B9").get_ColumnWidth().dblVal, 20);
    EXPECT_TRUE(Cell(r.sheet, L"B1").get_MergeCells().boolVal);
    EXPECT_FALSE(Cell(r.sheet, L"B2").get_MergeCells().boolVal);
    EXPECT_EQ(CRange(r.sheet.get_Range(COleVariant(L"A1:A2"), missing)).get_MergeCells().vt, VT_NULL);
}

TEST_F(Automation, StartFailsWithoutTheProgramAndDamagedFilesRaiseErrors)
{
    CApplication app;
    EXPECT_FALSE(app.CreateDispatch(L"Word.Application"));
    SetExcelAvailable(false);
    EXPECT_FALSE(app.CreateDispatch(L"Excel.Application"));
    SetExcelAvailable(std::nullopt);
    setenv("KV_NO_EXCEL", "1", 1);
    EXPECT_FALSE(app.CreateDispatch(L"Excel.Application"));
    unsetenv("KV_NO_EXCEL");
    ASSERT_TRUE(app.CreateDispatch(L"Excel.Application"));
    app.put_Visible(TRUE);
    CWorkbooks books(app.get_Workbooks());
    WriteFile(dir / "битый.xlsx", "не книга");
    std::wstring error = DispatchError([&] { books.Open(FromUtf8((dir / "битый.xlsx").string()).c_str()); });
    EXPECT_NE(error.find(L"битый.xlsx"), std::wstring::npos) << ToUtf8(error);
    EXPECT_NE(error.find(L"не zip-архив"), std::wstring::npos) << ToUtf8(error);
    EXPECT_FALSE(DispatchError([&] { books.Add(COleVariant(FromUtf8((dir / "нет.xltx").string()).c_str())); }).empty());
    EXPECT_EQ(books.get_Count(), 0);
    books.ReleaseDispatch();
    app.ReleaseDispatch();
    EXPECT_TRUE(Reports().empty()) << "no workbook was made, none is kept";
}

TEST_F(Automation, AWorkbookThatCannotBeKeptIsReportedNotLost)
{
    WriteFile(dir / "reports", "файл на месте папки");
    {
        Report r;
        Open(r, missing);
    }
    ASSERT_EQ(printed.size(), 1u);
    // The system's reason in Russian; the process is to end with a failure status.
    EXPECT_EQ(printed[0], L"\nКнига Excel не записана: не удаётся создать папку отчётов \""
                              + FromUtf8((dir / "reports").string()) + L"\": это не папка\n");
    EXPECT_TRUE(ReportFolderFailed());
}

} // namespace
} // namespace kv::excel::test
