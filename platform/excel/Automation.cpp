#include "platform/excel/Excel.h"
#include "platform/excel/ExcelObjects.h"
#include "platform/excel/ExcelSession.h"
#include "platform/excel/PdfExport.h"
#include "platform/user/UserText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <typeinfo>

namespace kv::excel {

namespace {

// The generic error the program raises for a call it rejects.
constexpr SCODE kExcelError = static_cast<SCODE>(0x800A03EC);
constexpr SCODE kDisconnected = static_cast<SCODE>(0x80010108);

template <class T>
T& Target(LPDISPATCH d)
{
    // Only an object of exactly this kind will do, none derived from it.
    if (!d || typeid(*d) != typeid(T))
        ThrowDispatch(E_INVALIDARG, d ? L"Объект не поддерживает это свойство или метод" : L"Нет объекта автоматизации");
    T* o = static_cast<T*>(d);
    if constexpr (std::is_same_v<T, ApplicationObject>)
        o->CheckRunning();
    else
        o->app->CheckRunning();
    return *o;
}

bool IsMissing(const VARIANT& v)
{
    return v.vt == VT_EMPTY || (v.vt == VT_ERROR && v.scode == DISP_E_PARAMNOTFOUND);
}

bool AsNumber(const VARIANT& v, double& out)
{
    switch (v.vt) {
    case VT_I2: out = v.iVal; return true;
    case VT_I4: out = v.lVal; return true;
    case VT_R4: out = v.fltVal; return true;
    case VT_R8: case VT_DATE: out = v.dblVal; return true;
    case VT_BOOL: out = v.boolVal ? 1 : 0; return true;
    default: return false;
    }
}

bool AsBool(const VARIANT& v)
{
    double d = 0;
    if (AsNumber(v, d))
        return d != 0;
    if (v.vt == VT_BSTR) {
        std::wstring s = v.bstrVal ? v.bstrVal : L"";
        std::transform(s.begin(), s.end(), s.begin(), ::towlower);
        return s == L"true" || s == L"1";
    }
    return false;
}

std::wstring AsText(const VARIANT& v) { return v.vt == VT_BSTR && v.bstrVal ? v.bstrVal : L""; }
std::wstring_view TextOf(const VARIANT& v) { return v.vt == VT_BSTR && v.bstrVal ? std::wstring_view(v.bstrVal) : std::wstring_view(); }

VARIANT MakeEmpty()
{
    VARIANT v;
    VariantInit(&v);
    return v;
}

VARIANT MakeDouble(double d)
{
    VARIANT v = MakeEmpty();
    v.vt = VT_R8;
    v.dblVal = d;
    return v;
}

VARIANT MakeBool(bool b)
{
    VARIANT v = MakeEmpty();
    v.vt = VT_BOOL;
    v.boolVal = b ? VARIANT_TRUE : VARIANT_FALSE;
    return v;
}

VARIANT MakeNull()
{
    VARIANT v = MakeEmpty();
    v.vt = VT_NULL;
    return v;
}

// A text that reads as a plain decimal number: sign, digits, one "." or "," fraction, exponent.
bool TextAsNumber(std::wstring_view s, double& out)
{
    auto digit = [](wchar_t ch) { return ch >= L'0' && ch <= L'9'; };
    size_t i = 0, n = s.size();
    if (i < n && (s[i] == L'+' || s[i] == L'-'))
        ++i;
    size_t digits = 0;
    while (i < n && digit(s[i]))
        ++i, ++digits;
    if (i < n && (s[i] == L'.' || s[i] == L',')) {
        ++i;
        while (i < n && digit(s[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return false;
    if (i < n && (s[i] == L'e' || s[i] == L'E')) {
        size_t e = ++i;
        if (i < n && (s[i] == L'+' || s[i] == L'-'))
            ++i;
        size_t expDigits = i;
        while (i < n && digit(s[i]))
            ++i;
        if (i == expDigits || e == n)
            return false;
    }
    if (i != n)
        return false;
    // Only ASCII has come this far: the text as bytes, "," read as ".".
    std::string c(n, '\0');
    std::transform(s.begin(), s.end(), c.begin(), [](wchar_t ch) { return ch == L',' ? '.' : static_cast<char>(ch); });
    const char* b = c.data() + (c[0] == '+' ? 1 : 0);
    auto r = std::from_chars(b, c.data() + c.size(), out);
    return r.ec == std::errc() && std::isfinite(out);
}

// The text into the cell as UTF-8, made in room on the stack when it is short (most cells' are), so that the
// cell's own block is the one allocation.
void SetWideText(xlsx::Sheet& sheet, int row, int col, std::wstring_view text)
{
    char room[512];
    const size_t size = UserUtf8Size(text);
    if (size > sizeof room) {
        sheet.SetText(row, col, ToUtf8(text));
        return;
    }
    UserPutUtf8(text, room);
    sheet.SetText(row, col, std::string_view(room, size));
}

void SetCell(xlsx::Sheet& sheet, int row, int col, const VARIANT& v)
{
    double d = 0;
    if (v.vt == VT_BOOL) {
        sheet.SetBoolean(row, col, v.boolVal != VARIANT_FALSE);
    } else if (AsNumber(v, d)) {
        sheet.SetNumber(row, col, d);
    } else if (v.vt == VT_BSTR) {
        const std::wstring_view text = TextOf(v);
        if (text.empty())
            sheet.ClearContents({row, col, row, col}); // as typing nothing into the cell
        else if (TextAsNumber(text, d))
            sheet.SetNumber(row, col, d);
        else
            SetWideText(sheet, row, col, text);
    } else if (v.vt == VT_EMPTY || v.vt == VT_NULL) {
        sheet.ClearContents({row, col, row, col});
    } else {
        ThrowDispatch(DISP_E_TYPEMISMATCH, L"Несоответствие типа значения ячейки");
    }
}

// An array of values into the range, element by element: a two-dimensional one of the range's rows and
// columns, or a one-dimensional one into a range of one row.
void PutArray(xlsx::Sheet& sheet, const xlsx::Rect& rect, SAFEARRAY* values)
{
    const UINT dims = SafeArrayGetDim(values);
    LONG low[2] = {0, 0}, high[2] = {0, 0};
    for (UINT d = 0; d < dims; ++d)
        if (FAILED(SafeArrayGetLBound(values, d + 1, &low[d])) || FAILED(SafeArrayGetUBound(values, d + 1, &high[d])))
            ThrowDispatch(DISP_E_TYPEMISMATCH, L"Неверный массив значений");
    const long rows = dims == 2 ? static_cast<long>(high[0]) - low[0] + 1 : 1;
    const long columns = dims == 2 ? static_cast<long>(high[1]) - low[1] + 1 : static_cast<long>(high[0]) - low[0] + 1;
    if (dims < 1 || rows != rect.Rows() || columns != rect.Columns())
        ThrowDispatch(kExcelError, L"Размер массива значений не совпадает с размером диапазона");
    // The first index varies fastest: element (row, column) is at row + column * rows.
    const auto* data = static_cast<const VARIANT*>(values->pvData);
    for (long i = 0; i < rows; ++i)
        for (long j = 0; j < columns; ++j)
            SetCell(sheet, rect.top + static_cast<int>(i), rect.left + static_cast<int>(j), data[i + j * rows]);
}

VARIANT CellValue(const xlsx::Cell* cell)
{
    if (!cell)
        return MakeEmpty();
    switch (cell->kind) {
    case xlsx::CellKind::Empty:
        return MakeEmpty();
    case xlsx::CellKind::Number:
        return MakeDouble(cell->number);
    case xlsx::CellKind::Boolean:
        return MakeBool(cell->number != 0);
    case xlsx::CellKind::Text: {
        VARIANT v = MakeEmpty();
        v.vt = VT_BSTR;
        v.bstrVal = SysAllocString(FromUtf8(cell->text).c_str());
        return v;
    }
    case xlsx::CellKind::Error: {
        VARIANT v = MakeEmpty();
        v.vt = VT_ERROR;
        v.scode = static_cast<SCODE>(0x800A07FA); // the program's #N/A-style error value
        return v;
    }
    }
    return MakeEmpty();
}

xlsx::Rect RangeOf(const WorksheetObject& ws, const VARIANT& cell)
{
    if (cell.vt == VT_DISPATCH) {
        RangeObject& r = Target<RangeObject>(cell.pdispVal);
        if (r.sheet != ws.sheet)
            ThrowDispatch(kExcelError, L"Диапазон другого листа");
        return r.rect;
    }
    if (cell.vt != VT_BSTR)
        ThrowDispatch(DISP_E_TYPEMISMATCH, L"Адрес диапазона должен быть текстом или диапазоном");
    // An address is a few ASCII characters ("$XFD$1048576:..." at most): read as they stand, longer or other
    // texts are none.
    std::wstring_view wide = TextOf(cell);
    char narrow[32];
    std::optional<xlsx::Rect> rect;
    if (wide.size() < sizeof narrow && std::all_of(wide.begin(), wide.end(), [](wchar_t ch) { return ch > 0 && ch < 0x80; })) {
        std::copy(wide.begin(), wide.end(), narrow);
        rect = xlsx::ParseRangeRef(std::string_view(narrow, wide.size()));
    }
    if (!rect)
        ThrowDispatch(kExcelError, L"Неверный адрес диапазона \"" + AsText(cell) + L"\"");
    return *rect;
}

// A range of the sheet asked of ws: its spare range when no caller holds that, else a new one.
LPDISPATCH NewRange(WorksheetObject& ws, const xlsx::Rect& rect)
{
    if (ws.spare && ws.spare->Refs() == 1) {
        ws.spare->rect = rect;
        ws.spare->AddRef();
        return ws.spare;
    }
    auto* range = new RangeObject(ws, rect);
    if (!ws.spare) {
        range->AddRef();
        ws.spare = range;
    }
    return range;
}

std::shared_ptr<Book> ReadBook(const std::filesystem::path& file)
{
    auto book = std::make_shared<Book>();
    try {
        book->data = xlsx::Workbook::Load(file);
    } catch (const xlsx::XlsxError& e) {
        ThrowDispatch(e.what());
    }
    book->reportName = file.stem().string();
    return book;
}

void SaveBook(Book& book, const std::filesystem::path& file)
{
    try {
        book.data->Save(file);
    } catch (const xlsx::XlsxError& e) {
        ThrowDispatch(e.what());
    }
    book.path = file;
    book.name = FromUtf8(file.filename().string());
    book.saved = true;
}

std::filesystem::path KeepInReportFolder(Book& book)
{
    std::filesystem::path folder;
    std::wstring why;
    if (!MakeReportFolder(folder, why))
        ThrowDispatch(static_cast<SCODE>(0x800A03EC), why);
    std::filesystem::path file = ReportFileName(folder, book.reportName);
    SaveBook(book, file);
    return file;
}

// The value all of first..last share, or Null when they differ.
template <class F>
VARIANT SameOrNull(int first, int last, F value)
{
    double v = value(first);
    for (int i = first + 1; i <= last; ++i)
        if (value(i) != v)
            return MakeNull();
    return MakeDouble(v);
}

long Count(size_t n) { return static_cast<long>(n); }

} // namespace

// ---- objects --------------------------------------------------------------------------------

void ApplicationObject::CheckRunning() const
{
    if (quit)
        ThrowDispatch(kDisconnected, L"Приложение Excel завершено");
}

void ApplicationObject::CloseAll()
{
    for (auto& b : books)
        b->open = false;
    books.clear();
}

ApplicationObject::~ApplicationObject()
{
    if (!visible || quit)
        return;
    for (auto& b : books) {
        if (b->saved && !b->path.empty())
            continue;
        try {
            std::filesystem::path file = KeepInReportFolder(*b);
            Print(L"\nКнига Excel записана: " + FromUtf8(file.string()) + L"\n");
            if (PdfExportEnabled()) {
                const PdfResult pdf = WritePdfBeside(file);
                Print(pdf.pdf ? L"PDF записан: " + FromUtf8(pdf.pdf->string()) + L"\n" : L"PDF не записан: " + pdf.why + L"\n");
            }
        } catch (COleDispatchException* e) {
            Print(L"\nКнига Excel не записана: " + std::wstring(static_cast<LPCTSTR>(e->m_strDescription)) + L"\n");
            e->Delete();
        } catch (const std::exception& e) {
            Print(L"\nКнига Excel не записана: " + FromUtf8(e.what()) + L"\n");
        }
    }
}

Book& WorkbookObject::Open() const
{
    if (!book->open)
        ThrowDispatch(kDisconnected, L"Книга закрыта");
    return *book;
}

WorksheetObject::~WorksheetObject()
{
    if (spare)
        spare->Release();
}

xlsx::Sheet& WorksheetObject::Sheet() const
{
    Open();
    return *sheet;
}

LPDISPATCH CreateApplication() { return new ApplicationObject; }

} // namespace kv::excel

using namespace kv::excel;

// ---- CApplication ---------------------------------------------------------------------------

LPDISPATCH CApplication::get_Workbooks()
{
    return new WorkbooksObject(&Target<ApplicationObject>(m_lpDispatch));
}

void CApplication::put_Visible(BOOL newValue) { Target<ApplicationObject>(m_lpDispatch).visible = newValue != FALSE; }
BOOL CApplication::get_Visible() { return Target<ApplicationObject>(m_lpDispatch).visible; }
void CApplication::put_UserControl(BOOL newValue) { Target<ApplicationObject>(m_lpDispatch).userControl = newValue != FALSE; }
BOOL CApplication::get_UserControl() { return Target<ApplicationObject>(m_lpDispatch).userControl; }

void CApplication::Quit()
{
    ApplicationObject& app = Target<ApplicationObject>(m_lpDispatch);
    app.CloseAll();
    app.quit = true;
}

// ---- CWorkbooks -----------------------------------------------------------------------------

LPDISPATCH CWorkbooks::Add(const VARIANT& Template)
{
    WorkbooksObject& books = Target<WorkbooksObject>(m_lpDispatch);
    std::shared_ptr<Book> book;
    if (Template.vt == VT_BSTR) {
        std::filesystem::path file = PathFromWide(AsText(Template));
        book = ReadBook(file);
        book->data->MakeOrdinary();
        book->name = FromUtf8(book->reportName) + std::to_wstring(++books.app->newBooks);
    } else if (IsMissing(Template) || Template.vt == VT_I2 || Template.vt == VT_I4) {
        book = std::make_shared<Book>();
        book->data = kv::xlsx::Workbook::Blank();
        book->reportName = "Книга";
        book->name = L"Книга" + std::to_wstring(++books.app->newBooks);
    } else {
        ThrowDispatch(DISP_E_TYPEMISMATCH, L"Шаблон должен быть путём к файлу");
    }
    books.app->books.push_back(book);
    return new WorkbookObject(&*books.app, book);
}

LPDISPATCH CWorkbooks::Open(LPCTSTR Filename)
{
    WorkbooksObject& books = Target<WorkbooksObject>(m_lpDispatch);
    std::filesystem::path file = PathFromWide(Filename ? Filename : L"");
    std::shared_ptr<Book> book = ReadBook(file);
    book->path = file;
    book->name = FromUtf8(file.filename().string());
    book->saved = true;
    books.app->books.push_back(book);
    return new WorkbookObject(&*books.app, book);
}

LPDISPATCH CWorkbooks::get_Item(const VARIANT& Index)
{
    WorkbooksObject& books = Target<WorkbooksObject>(m_lpDispatch);
    auto& list = books.app->books;
    double d = 0;
    std::shared_ptr<Book> found;
    if (AsNumber(Index, d) && d >= 1 && d <= static_cast<double>(list.size()))
        found = list[static_cast<size_t>(d) - 1];
    else if (Index.vt == VT_BSTR)
        for (auto& b : list)
            if (b->name == AsText(Index))
                found = b;
    if (!found)
        ThrowDispatch(DISP_E_BADINDEX, L"Нет такой книги");
    return new WorkbookObject(&*books.app, found);
}

long CWorkbooks::get_Count() { return Count(Target<WorkbooksObject>(m_lpDispatch).app->books.size()); }

void CWorkbooks::Close() { Target<WorkbooksObject>(m_lpDispatch).app->CloseAll(); }

// ---- CWorkbook ------------------------------------------------------------------------------

LPDISPATCH CWorkbook::get_Worksheets()
{
    WorkbookObject& wb = Target<WorkbookObject>(m_lpDispatch);
    wb.Open();
    return new WorksheetsObject(&*wb.app, wb.book);
}

void CWorkbook::Close(const VARIANT& SaveChanges, const VARIANT& Filename, const VARIANT& RouteWorkbook)
{
    (void)RouteWorkbook; // no routing slips here
    WorkbookObject& wb = Target<WorkbookObject>(m_lpDispatch);
    Book& book = wb.Open();
    if (!IsMissing(SaveChanges) && AsBool(SaveChanges)) {
        if (Filename.vt == VT_BSTR && !AsText(Filename).empty())
            SaveBook(book, PathFromWide(AsText(Filename)));
        else if (!book.path.empty())
            SaveBook(book, book.path);
        else
            KeepInReportFolder(book);
    }
    book.open = false;
    std::erase(wb.app->books, wb.book);
}

void CWorkbook::Save()
{
    WorkbookObject& wb = Target<WorkbookObject>(m_lpDispatch);
    Book& book = wb.Open();
    if (book.path.empty())
        KeepInReportFolder(book);
    else
        SaveBook(book, book.path);
}

void CWorkbook::SaveAs(const VARIANT& Filename)
{
    WorkbookObject& wb = Target<WorkbookObject>(m_lpDispatch);
    Book& book = wb.Open();
    if (Filename.vt != VT_BSTR || AsText(Filename).empty())
        ThrowDispatch(DISP_E_TYPEMISMATCH, L"Нужно имя файла");
    SaveBook(book, PathFromWide(AsText(Filename)));
}

void CWorkbook::SaveAs(const VARIANT& Filename, const VARIANT&, const VARIANT&, const VARIANT&, const VARIANT&, const VARIANT&, long,
                       const VARIANT&, const VARIANT&, const VARIANT&, const VARIANT&, const VARIANT&)
{
    // Every file is written as an .xlsx workbook; formats, passwords and the rest do not apply.
    SaveAs(Filename);
}

BOOL CWorkbook::get_Saved() { return Target<WorkbookObject>(m_lpDispatch).Open().saved; }
void CWorkbook::put_Saved(BOOL newValue) { Target<WorkbookObject>(m_lpDispatch).Open().saved = newValue != FALSE; }

CString CWorkbook::get_FullName()
{
    Book& book = Target<WorkbookObject>(m_lpDispatch).Open();
    return CString(book.path.empty() ? book.name.c_str() : FromUtf8(book.path.string()).c_str());
}

// ---- CWorksheets ----------------------------------------------------------------------------

LPDISPATCH CWorksheets::get_Item(const VARIANT& Index)
{
    WorksheetsObject& ws = Target<WorksheetsObject>(m_lpDispatch);
    auto& sheets = ws.Open().data->sheets;
    double d = 0;
    kv::xlsx::Sheet* found = nullptr;
    if (AsNumber(Index, d) && d >= 1 && d <= static_cast<double>(sheets.size())) {
        found = sheets[static_cast<size_t>(d) - 1].get();
    } else if (Index.vt == VT_BSTR) {
        std::string name = ToUtf8(AsText(Index));
        for (auto& s : sheets)
            if (s->name == name)
                found = s.get();
    }
    if (!found)
        ThrowDispatch(DISP_E_BADINDEX, L"Нет такого листа");
    return new WorksheetObject(&*ws.app, ws.book, found);
}

long CWorksheets::get_Count() { return Count(Target<WorksheetsObject>(m_lpDispatch).Open().data->sheets.size()); }

// ---- CWorksheet -----------------------------------------------------------------------------

LPDISPATCH CWorksheet::get_Range(const VARIANT& Cell1, const VARIANT& Cell2)
{
    WorksheetObject& ws = Target<WorksheetObject>(m_lpDispatch);
    ws.Sheet();
    kv::xlsx::Rect r = RangeOf(ws, Cell1);
    if (&Cell2 != &Cell1 && !IsMissing(Cell2)) { // the same address twice is the one cell
        kv::xlsx::Rect b = RangeOf(ws, Cell2);
        r = {std::min(r.top, b.top), std::min(r.left, b.left), std::max(r.bottom, b.bottom), std::max(r.right, b.right)};
    }
    return NewRange(ws, r);
}

LPDISPATCH CWorksheet::get_Cells()
{
    WorksheetObject& ws = Target<WorksheetObject>(m_lpDispatch);
    ws.Sheet();
    return NewRange(ws, {1, 1, kv::xlsx::kMaxRow, kv::xlsx::kMaxColumn});
}

CString CWorksheet::get_Name() { return CString(FromUtf8(Target<WorksheetObject>(m_lpDispatch).Sheet().name).c_str()); }

// ---- CRange ---------------------------------------------------------------------------------

VARIANT CRange::get_Value(const VARIANT&) { return get_Value2(); }

void CRange::put_Value(const VARIANT&, const VARIANT& newValue) { put_Value2(newValue); }

VARIANT CRange::get_Value2()
{
    RangeObject& r = Target<RangeObject>(m_lpDispatch);
    if (r.rect.Rows() != 1 || r.rect.Columns() != 1)
        ThrowDispatch(kExcelError, L"Значение диапазона из нескольких ячеек не читается");
    return CellValue(r.Sheet().Find(r.rect.top, r.rect.left));
}

void CRange::put_Value2(const VARIANT& newValue)
{
    RangeObject& r = Target<RangeObject>(m_lpDispatch);
    kv::xlsx::Sheet& sheet = r.Sheet();
    if (static_cast<double>(r.rect.Rows()) * r.rect.Columns() > 1e7)
        ThrowDispatch(kExcelError, L"Слишком большой диапазон");
    if (newValue.vt == (VT_ARRAY | VT_VARIANT)) {
        PutArray(sheet, r.rect, newValue.parray);
        r.book->saved = false;
        return;
    }
    for (int row = r.rect.top; row <= r.rect.bottom; ++row)
        for (int col = r.rect.left; col <= r.rect.right; ++col)
            SetCell(sheet, row, col, newValue);
    r.book->saved = false;
}

VARIANT CRange::Copy(const VARIANT& Destination)
{
    RangeObject& r = Target<RangeObject>(m_lpDispatch);
    kv::xlsx::Sheet& sheet = r.Sheet();
    if (Destination.vt != VT_DISPATCH)
        ThrowDispatch(kExcelError, L"Копирование без диапазона назначения не поддерживается");
    RangeObject& to = Target<RangeObject>(Destination.pdispVal);
    if (to.book != r.book)
        ThrowDispatch(kExcelError, L"Копирование в другую книгу не поддерживается"); // its styles would not match
    try {
        sheet.CopyTo(r.rect, to.Sheet(), {to.rect.top, to.rect.left});
    } catch (const kv::xlsx::XlsxError& e) {
        ThrowDispatch(e.what());
    }
    to.book->saved = false;
    return MakeBool(true);
}

VARIANT CRange::ClearContents()
{
    RangeObject& r = Target<RangeObject>(m_lpDispatch);
    r.Sheet().ClearContents(r.rect);
    r.book->saved = false;
    return MakeBool(true);
}

LPDISPATCH CRange::get_Item(const VARIANT& RowIndex, const VARIANT& ColumnIndex)
{
    RangeObject& r = Target<RangeObject>(m_lpDispatch);
    r.Sheet();
    double row = 0, col = 1;
    if (!AsNumber(RowIndex, row))
        ThrowDispatch(DISP_E_TYPEMISMATCH, L"Номер строки должен быть числом");
    if (ColumnIndex.vt == VT_BSTR)
        col = kv::xlsx::ColumnNumber(ToUtf8(AsText(ColumnIndex)));
    else if (!IsMissing(ColumnIndex) && !AsNumber(ColumnIndex, col))
        ThrowDispatch(DISP_E_TYPEMISMATCH, L"Номер столбца должен быть числом или буквами");
    double absRow = r.rect.top + std::floor(row) - 1, absCol = r.rect.left + std::floor(col) - 1;
    if (absRow < 1 || absRow > kv::xlsx::kMaxRow || absCol < 1 || absCol > kv::xlsx::kMaxColumn)
        ThrowDispatch(kExcelError, L"Ячейка за пределами листа");
    int ar = static_cast<int>(absRow), ac = static_cast<int>(absCol);
    return NewRange(r, {ar, ac, ar, ac});
}

long CRange::get_Row() { return Target<RangeObject>(m_lpDispatch).rect.top; }
long CRange::get_Column() { return Target<RangeObject>(m_lpDispatch).rect.left; }

long CRange::get_Count()
{
    const kv::xlsx::Rect& r = Target<RangeObject>(m_lpDispatch).rect;
    return static_cast<long>(r.Rows()) * r.Columns();
}

VARIANT CRange::get_RowHeight()
{
    RangeObject& r = Target<RangeObject>(m_lpDispatch);
    const kv::xlsx::Sheet& sheet = r.Sheet();
    return SameOrNull(r.rect.top, r.rect.bottom, [&](int row) { return sheet.RowHeight(row); });
}

VARIANT CRange::get_ColumnWidth()
{
    RangeObject& r = Target<RangeObject>(m_lpDispatch);
    const kv::xlsx::Sheet& sheet = r.Sheet();
    return SameOrNull(r.rect.left, r.rect.right, [&](int col) { return sheet.ColumnWidth(col); });
}

VARIANT CRange::get_MergeCells()
{
    RangeObject& r = Target<RangeObject>(m_lpDispatch);
    const kv::xlsx::Sheet& sheet = r.Sheet();
    if (const kv::xlsx::Rect* m = sheet.MergeAt(r.rect.top, r.rect.left); m && m->Contains(r.rect))
        return MakeBool(true);
    for (const kv::xlsx::Rect& m : sheet.merges)
        if (m.Intersects(r.rect))
            return MakeNull();
    return MakeBool(false);
}
