#pragma once
// The framework offers here: resources compiled into each module (dialog templates, string tables,
// bitmaps), found through the current resource handle (AfxGetResourceHandle).
// Our stand-in: each module registers its resources as data tables under a handle of its own; the
// CString string loader looks in the current resource module first, then in the instance's.

#include "platform/win/WinDef.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

class CString;

// One control of a dialog template. The class is a window class name ("Button", "Edit", "Static",
// "ComboBox", "ListBox", "SysListView32", "SysTreeView32", "SysTabControl32", "msctls_updown32",
// "msctls_trackbar32", "msctls_progress32"); WS_CHILD is implied and WS_VISIBLE is usually given.
// name is the symbolic id (IDC_...) a script may use in place of the number.
struct KvDialogItem
{
    KvDialogItem() = default;
    KvDialogItem(int id_, std::wstring className_, DWORD style_, std::wstring text_, RECT rect_,
                 std::wstring name_ = {}, DWORD exStyle_ = 0)
        : id(id_), className(std::move(className_)), style(style_), text(std::move(text_)), rect(rect_),
          name(std::move(name_)), exStyle(exStyle_)
    {
    }
    int id = 0;
    std::wstring className;
    DWORD style = 0;
    std::wstring text;
    RECT rect{0, 0, 0, 0};
    std::wstring name;
    DWORD exStyle = 0;
};

// A dialog template: numeric id, optional symbolic id, caption, style, size and controls in tab order.
struct KvDialogTemplate
{
    UINT id = 0;
    std::wstring name;
    std::wstring caption;
    DWORD style = 0;
    RECT rect{0, 0, 0, 0};
    std::vector<KvDialogItem> items;
};

// A bitmap resource: its size and 32-bit pixels (0x00RRGGBB), row by row from the top.
struct KvBitmapResource
{
    int width = 0;
    int height = 0;
    std::vector<DWORD> pixels;
};

// A new resource module with its own handle (a module that registers its resources).
HINSTANCE KvCreateResourceModule(const wchar_t* name);
void KvAddDialogTemplate(HINSTANCE module, KvDialogTemplate dialog);
void KvAddStrings(HINSTANCE module, std::initializer_list<std::pair<UINT, const wchar_t*>> strings);
void KvAddBitmap(HINSTANCE module, UINT id, KvBitmapResource bitmap);

// Lookups in one module (nullptr or false when absent).
const KvDialogTemplate* KvFindDialogTemplate(HINSTANCE module, UINT id);
const KvDialogTemplate* KvFindDialogTemplate(HINSTANCE module, const wchar_t* name);   // by symbolic id
bool KvFindString(HINSTANCE module, UINT id, std::wstring& out);
const KvBitmapResource* KvFindBitmap(HINSTANCE module, UINT id);

// The module whose resources are found (the instance's until set), and the instance itself (the
// first module created, unless set).
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE hInstResource);
HINSTANCE AfxGetInstanceHandle();
void KvSetInstanceHandle(HINSTANCE instance);

// Loads a string the way CString::LoadString does (current resource module, then the instance).
bool KvLoadString(UINT id, CString& out);

#define MAKEINTRESOURCE(i) (reinterpret_cast<LPCTSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(i))))
#define IS_INTRESOURCE(p) ((reinterpret_cast<ULONG_PTR>(p) >> 16) == 0)
