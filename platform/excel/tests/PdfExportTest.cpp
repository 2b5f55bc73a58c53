// A kept workbook printed to PDF beside it: the converter found, run with its own profile and a time limit,
// and every way it can fail told in words while the workbook stays.

#include "platform/excel/ExcelObjects.h"
#include "platform/excel/PdfExport.h"
#include "platform/excel/tests/ExcelTestSupport.h"

#include <sys/stat.h>

#include <cstdlib>
#include <optional>

namespace kv::excel::test {
namespace {

// $KV_SOFFICE for one test, restored after it.
class OfficeProgram {
public:
    explicit OfficeProgram(const std::filesystem::path& program)
    {
        if (const char* old = std::getenv("KV_SOFFICE"))
            saved_ = old;
        ::setenv("KV_SOFFICE", program.c_str(), 1);
    }
    ~OfficeProgram()
    {
        if (saved_)
            ::setenv("KV_SOFFICE", saved_->c_str(), 1);
        else
            ::unsetenv("KV_SOFFICE");
    }

private:
    std::optional<std::string> saved_;
};

class PdfExport : public ExcelTest {
protected:
    // A stand-in converter: a shell script run with the converter's argument vector.
    std::filesystem::path Script(const std::string& body)
    {
        const std::filesystem::path file = dir / "soffice";
        std::ofstream(file) << "#!/bin/sh\n" << body << "\n";
        ::chmod(file.c_str(), 0755);
        return file;
    }
    std::filesystem::path Workbook()
    {
        const std::filesystem::path book = dir / "Кабельный журнал_1.xlsx";
        std::ofstream(book) << "xlsx";
        return book;
    }
};

TEST_F(PdfExport, FailuresAreToldAndLeaveNoPdf)
{
    // The script writes what the real converter would write only where the case says so.
    const struct {
        const char* name;
        std::string body;
        int limitSeconds;
        const wchar_t* why;
    } cases[] = {
        {"missing program", "", 5, L"LibreOffice не установлен"},
        {"failing program", "exit 3", 5, L"LibreOffice завершился с ошибкой"},
        {"silent program", "exit 0", 5, L"LibreOffice не записал PDF"},
        {"hanging program", "sleep 30", 1, L"LibreOffice не ответил за 1 с"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path program = c.body.empty() ? dir / "нет такой программы" : Script(c.body);
        OfficeProgram office(program);
        const auto started = std::chrono::steady_clock::now();
        const PdfResult result = WritePdfBeside(Workbook(), std::chrono::seconds(c.limitSeconds));
        EXPECT_FALSE(result.pdf);
        EXPECT_NE(result.why.find(c.why), std::wstring::npos) << ToUtf8(result.why);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10)) << "the limit must hold";
        EXPECT_FALSE(std::filesystem::exists(dir / "Кабельный журнал_1.pdf"));
    }
}

TEST_F(PdfExport, ConverterGetsAnArgumentVectorAndAProfileOfItsOwn)
{
    // The stand-in writes its arguments into the PDF it is asked for, so the call can be read back.
    OfficeProgram office(Script("out=''; last=''; prev=''\n"
                                "for a in \"$@\"; do [ \"$prev\" = --outdir ] && out=$a; prev=$a; last=$a; done\n"
                                "name=$(basename \"$last\" .xlsx)\n"
                                "for a in \"$@\"; do echo \"$a\"; done > \"$out/$name.pdf\""));
    const std::filesystem::path book = Workbook();
    const PdfResult first = WritePdfBeside(book);
    ASSERT_TRUE(first.pdf) << ToUtf8(first.why);
    EXPECT_EQ(*first.pdf, dir / "Кабельный журнал_1.pdf");
    std::vector<std::string> args;
    {
        std::ifstream in(*first.pdf);
        for (std::string line; std::getline(in, line);)
            args.push_back(line);
    }
    ASSERT_EQ(args.size(), 8u);
    EXPECT_EQ(args[0].rfind("-env:UserInstallation=file:///", 0), 0u) << args[0];
    EXPECT_EQ(std::vector<std::string>(args.begin() + 1, args.end()),
              (std::vector<std::string>{"--headless", "--norestore", "--convert-to", "pdf", "--outdir", dir.string(),
                                        book.string()}));
    const std::filesystem::path profile = args[0].substr(std::string("-env:UserInstallation=file://").size());
    EXPECT_FALSE(std::filesystem::exists(profile)) << "the profile goes with the run";

    const PdfResult second = WritePdfBeside(book);
    ASSERT_TRUE(second.pdf);
    std::ifstream in(*second.pdf);
    std::string again;
    std::getline(in, again);
    EXPECT_NE(again, args[0]) << "each run has a profile of its own";
}

TEST_F(PdfExport, KeptWorkbookIsAlsoWrittenAsPdfWhenAsked)
{
    OfficeProgram office(Script("for a in \"$@\"; do last=$a; prev=$a; done\n"
                                "touch \"$(dirname \"$last\")/$(basename \"$last\" .xlsx).pdf\""));
    for (const bool enabled : {false, true}) {
        SCOPED_TRACE(enabled);
        printed.clear();
        SetPdfExport(enabled);
        {
            CApplication app;
            ASSERT_TRUE(app.CreateDispatch(L"Excel.Application"));
            app.put_Visible(TRUE);
            CWorkbooks books(app.get_Workbooks());
            CWorkbook book(books.Add(COleVariant()));
        }
        SetPdfExport(std::nullopt);
        size_t pdfs = 0;
        for (const auto& file : Reports())
            pdfs += file.extension() == ".pdf";
        EXPECT_EQ(pdfs, enabled ? 1u : 0u);
        bool told = false;
        for (const auto& line : printed)
            told = told || line.find(L"PDF записан: ") != std::wstring::npos;
        EXPECT_EQ(told, enabled);
        for (const auto& file : Reports())
            std::filesystem::remove(file);
    }
}

} // namespace
} // namespace kv::excel::test
