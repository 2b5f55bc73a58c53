#pragma once
// The platform offers here: the objects behind the spreadsheet program's automation interfaces.
// Our stand-in: plain reference-counted C++ objects over kv::xlsx workbooks; private to platform/excel.

#include "platform/excel/DispatchDriver.h"
#include "platform/excel/Xlsx.h"
#include "platform/win/WideText.h"

#include <memory>
#include <string>
#include <vector>

namespace kv::excel {

// Thrown by the objects; the wrappers let it pass to the caller as it is.
[[noreturn]] void ThrowDispatch(SCODE scode, const std::wstring& description);
[[noreturn]] void ThrowDispatch(const std::string& descriptionUtf8);

using kv::win::FromUtf8;
using kv::win::ToUtf8;
// A path as the callers write it ("\\" or "/" between folders).
std::filesystem::path PathFromWide(std::wstring_view text);
void Print(const std::wstring& line);
bool ExcelAvailable();

class Object : public IDispatch {
public:
    ULONG AddRef() override { return ++refs_; }
    ULONG Refs() const { return refs_; }
    ULONG Release() override
    {
        ULONG n = --refs_;
        if (n == 0)
            delete this;
        return n;
    }

protected:
    ~Object() override = default;

private:
    ULONG refs_ = 1;
};

// A strong reference between objects: every object keeps its application alive.
template <class T>
class Ref {
public:
    explicit Ref(T* p) : p_(p) { p_->AddRef(); }
    Ref(const Ref& o) : p_(o.p_) { p_->AddRef(); }
    Ref& operator=(const Ref&) = delete;
    ~Ref() { p_->Release(); }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }

private:
    T* p_;
};

struct Book {
    std::unique_ptr<xlsx::Workbook> data;
    std::wstring name;          // the workbook's window name: "Отчет1", "Книга1", or the file name
    std::string reportName;     // UTF-8 base of a kept file's name: the template's or file's stem
    std::filesystem::path path; // where it was read from or saved; empty for a new workbook
    bool open = true;
    bool saved = false;         // nothing changed since it was read or saved
};

class ApplicationObject : public Object {
public:
    bool visible = false;
    bool userControl = false;
    bool quit = false;
    std::vector<std::shared_ptr<Book>> books;
    int newBooks = 0;

    void CheckRunning() const;
    void CloseAll();

protected:
    // The last reference is gone: a visible application's open workbooks stay for the user.
    ~ApplicationObject() override;
};

class WorkbooksObject : public Object {
public:
    explicit WorkbooksObject(ApplicationObject* app) : app(app) {}
    Ref<ApplicationObject> app;
};

class WorkbookObject : public Object {
public:
    WorkbookObject(ApplicationObject* app, std::shared_ptr<Book> book) : app(app), book(std::move(book)) {}
    Book& Open() const;
    Ref<ApplicationObject> app;
    std::shared_ptr<Book> book;
};

class WorksheetsObject : public WorkbookObject {
public:
    using WorkbookObject::WorkbookObject;
};

class RangeObject;

class WorksheetObject : public WorkbookObject {
public:
    WorksheetObject(ApplicationObject* app, std::shared_ptr<Book> book, xlsx::Sheet* sheet)
        : WorkbookObject(app, std::move(book)), sheet(sheet) {}
    WorksheetObject(const WorksheetObject&) = delete;
    WorksheetObject& operator=(const WorksheetObject&) = delete;
    xlsx::Sheet& Sheet() const;
    xlsx::Sheet* sheet;
    // The range this object handed out first, with a reference of its own: handed out again for the next range
    // asked of it once no caller holds it, so that writing cell after cell makes no object for each.
    RangeObject* spare = nullptr;

protected:
    ~WorksheetObject() override;
};

class RangeObject : public WorksheetObject {
public:
    RangeObject(const WorksheetObject& ws, const xlsx::Rect& rect) : WorksheetObject(&*ws.app, ws.book, ws.sheet), rect(rect) {}
    xlsx::Rect rect;
};

LPDISPATCH CreateApplication();

} // namespace kv::excel
