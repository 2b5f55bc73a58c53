#include "platform/mfc/Resources.h"
#include "platform/mfc/ResourceList.h"

#include "platform/mfc/String.h"

#include <map>
#include <memory>

namespace {

struct Module
{
    std::wstring name;
    std::map<UINT, KvDialogTemplate> dialogs;
    std::map<UINT, std::wstring> strings;
    std::map<UINT, KvBitmapResource> bitmaps;
};

struct Registry
{
    std::vector<std::unique_ptr<Module>> modules;
    HINSTANCE resource = nullptr;
    HINSTANCE instance = nullptr;
};

Registry& Modules()
{
    static Registry registry;
    return registry;
}

Module* Find(HINSTANCE handle)
{
    for (auto& m : Modules().modules)
        if (reinterpret_cast<HINSTANCE>(m.get()) == handle)
            return m.get();
    return nullptr;
}

} // namespace

HINSTANCE KvCreateResourceModule(const wchar_t* name)
{
    auto& r = Modules();
    r.modules.push_back(std::make_unique<Module>());
    r.modules.back()->name = name ? name : L"";
    auto handle = reinterpret_cast<HINSTANCE>(r.modules.back().get());
    if (!r.instance)
        r.instance = handle;
    KvSetStringLoader(&KvLoadString);
    return handle;
}

void KvAddDialogTemplate(HINSTANCE module, KvDialogTemplate dialog)
{
    if (Module* m = Find(module))
        m->dialogs[dialog.id] = std::move(dialog);
}

void KvAddStrings(HINSTANCE module, std::initializer_list<std::pair<UINT, const wchar_t*>> strings)
{
    if (Module* m = Find(module))
        for (const auto& [id, text] : strings)
            m->strings[id] = text;
}

void KvAddBitmap(HINSTANCE module, UINT id, KvBitmapResource bitmap)
{
    if (Module* m = Find(module))
        m->bitmaps[id] = std::move(bitmap);
}

const KvDialogTemplate* KvFindDialogTemplate(HINSTANCE module, UINT id)
{
    Module* m = Find(module);
    if (!m)
        return nullptr;
    auto it = m->dialogs.find(id);
    return it == m->dialogs.end() ? nullptr : &it->second;
}

const KvDialogTemplate* KvFindDialogTemplate(HINSTANCE module, const wchar_t* name)
{
    Module* m = Find(module);
    if (!m || !name)
        return nullptr;
    for (const auto& [id, dialog] : m->dialogs)
        if (dialog.name == name)
            return &dialog;
    return nullptr;
}

bool KvFindString(HINSTANCE module, UINT id, std::wstring& out)
{
    Module* m = Find(module);
    if (!m)
        return false;
    auto it = m->strings.find(id);
    if (it == m->strings.end())
        return false;
    out = it->second;
    return true;
}

const KvBitmapResource* KvFindBitmap(HINSTANCE module, UINT id)
{
    Module* m = Find(module);
    if (!m)
        return nullptr;
    auto it = m->bitmaps.find(id);
    return it == m->bitmaps.end() ? nullptr : &it->second;
}

std::vector<const KvDialogTemplate*> KvDialogTemplates(HINSTANCE module)
{
    std::vector<const KvDialogTemplate*> out;
    if (Module* m = Find(module))
        for (const auto& [id, dialog] : m->dialogs)
            out.push_back(&dialog);
    return out;
}

std::vector<HINSTANCE> KvResourceModules()
{
    std::vector<HINSTANCE> out;
    for (const auto& m : Modules().modules)
        out.push_back(reinterpret_cast<HINSTANCE>(m.get()));
    return out;
}

HINSTANCE AfxGetResourceHandle()
{
    auto& r = Modules();
    return r.resource ? r.resource : r.instance;
}

void AfxSetResourceHandle(HINSTANCE hInstResource)
{
    Modules().resource = hInstResource;
}

HINSTANCE AfxGetInstanceHandle()
{
    return Modules().instance;
}

void KvSetInstanceHandle(HINSTANCE instance)
{
    Modules().instance = instance;
}

bool KvLoadString(UINT id, CString& out)
{
    std::wstring text;
    if (!KvFindString(AfxGetResourceHandle(), id, text) && !KvFindString(AfxGetInstanceHandle(), id, text))
        return false;
    out = CString(std::move(text));
    return true;
}
