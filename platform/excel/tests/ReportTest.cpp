// A report's whole path through the workbook program: template in, kept workbook out, read back by openpyxl.

#include "platform/excel/ExcelObjects.h"
#include "platform/excel/tests/ExcelTestSupport.h"

namespace kv::excel::test {
namespace {

COleVariant Address(const std::wstring& column, int row) { return COleVariant((column + std::to_wstring(row)).c_str()); }

void SetCell(CWorksheet& ws, const std::wstring& column, int row, const std::wstring& text)
{
    CRange range(ws.get_Range(Address(column, row), Address(column, row)));
    range.put_Value2(COleVariant(text.c_str()));
}

class ReportWorkbook : public ExcelTest {};

TEST_F(ReportWorkbook, TemplatePagesCopiedClearedAndKeptReadBackByOpenpyxl)
{
    if (!PythonHasOpenpyxl())
        GTEST_SKIP() << kPython << " has no openpyxl";
    std::filesystem::path templ = dir / "Ведомость.xlsx";
    std::string out;
    ASSERT_EQ(RunPython("make_template.py", {templ}, &out), 0) << out;
    std::string templateBytes = ReadFile(templ);

    {
        CApplication app;
        ASSERT_TRUE(app.CreateDispatch(L"Excel.Application"));
        app.put_Visible(TRUE);
        app.put_UserControl(TRUE);
        CWorkbooks books(app.get_Workbooks());
        CWorkbook book(books.Add(COleVariant(FromUtf8(templ.string()).c_str())));
        CWorksheets sheets(book.get_Worksheets());
        CWorksheet ws(sheets.get_Item(COleVariant(short(1))));

        SetCell(ws, L"A", 3, L"Кабель ВВГнг-LS 3х2,5");
        SetCell(ws, L"B", 3, L"Щит ЩР-1 — освещение");
        SetCell(ws, L"C", 3, L"12,5");
        SetCell(ws, L"D", 3, L"ёЁ №5");
        for (int row = 23; row <= 35; ++row)
            SetCell(ws, L"B", row, L"строка " + std::to_wstring(row));
        SetCell(ws, L"A", 23, L"Последняя строка второй страницы");

        // Page 3: page 2 goes down by its height, its data area is cleared, its sheet number written.
        CRange page(ws.get_Range(COleVariant(L"A21"), COleVariant(L"D40")));
        CRange to(ws.get_Range(COleVariant(L"A41"), COleVariant(L"A41")));
        VARIANT destination;
        VariantInit(&destination);
        destination.vt = VT_DISPATCH;
        destination.pdispVal = to.m_lpDispatch;
        page.Copy(destination);
        CRange data(ws.get_Range(COleVariant(L"A43"), COleVariant(L"D55")));
        data.ClearContents();
        SetCell(ws, L"D", 58, L"3");
        // Every holder goes out of scope here; the visible application keeps the workbook for the user.
    }

    EXPECT_EQ(ReadFile(templ), templateBytes) << "the template itself must not change";
    auto reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].filename().string().starts_with("Ведомость_")) << reports[0];
    EXPECT_EQ(reports[0].extension(), ".xlsx");
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_NE(printed[0].find(FromUtf8(reports[0].string())), std::wstring::npos);

    EXPECT_EQ(RunPython("check_report.py", {templ, reports[0]}, &out), 0) << out;
}

} // namespace
} // namespace kv::excel::test
