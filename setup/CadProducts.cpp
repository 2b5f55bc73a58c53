/*
 * Finds installed AutoCAD and nanoCAD products in the registry and prepares them for the module.
 * The search builds a linked list of versions, each owning its products, and the other functions
 * walk that list to look up a product by its displayed name, fill a profile list or go through
 * profile support paths. Install data is read from HKEY_LOCAL_MACHINE, profiles and user folders
 * from HKEY_CURRENT_USER. Failures are either passed over or shown in a message box, and the
 * installation goes on.
 */
#include "setup/CadProducts.h"

#include "platform/mfc/MessageBox.h"
#include "platform/win/Files.h"
#include "platform/win/Registry.h"
#include "setup/RegistryText.h"
#include "setup/WorkingFolders.h"

#include <cstdio>
#include <string>

namespace {

// Also the buffer size for sub-key names; Windows limits these to 255 characters, so a full name
// and its terminator fit.
constexpr DWORD kNameChars = 260;
constexpr DWORD kLocationChars = 261;
constexpr DWORD kSupportPathChars = 10000;

// The kind is copied into each version found and later decides how that version's registry keys
// are laid out.
struct CadRoot {
    const wchar_t* kind;
    const wchar_t* key;
};
const CadRoot kRoots[] = {{L"ACAD", L"Software\\Autodesk\\AutoCAD"}, {L"NCAD", L"Software\\Nanosoft\\nanoCAD x64"}};

// Owns one open registry key and closes it when the scope ends, whichever return is taken. Copying
// is disabled because two holders would close the same handle. Open each holder once only: a
// second Open would overwrite the handle without closing the first.
class CRegKeyHolder
{
public:
    CRegKeyHolder() = default;
    ~CRegKeyHolder()
    {
        if (m_key)
            RegCloseKey(m_key);
    }
    CRegKeyHolder(const CRegKeyHolder&) = delete;
    CRegKeyHolder& operator=(const CRegKeyHolder&) = delete;
    LSTATUS Open(HKEY root, const CString& path, REGSAM access)
    {
        return RegOpenKeyExW(root, path, 0, access, &m_key);
    }
    HKEY get() const { return m_key; }

private:
    HKEY m_key = nullptr;
};

// Calls each(name) for every sub-key read by index from 0 into a buffer of kNameChars characters.
// With stopAtFirstFailure the first failure ends the walk, else only the answer "no more" does and
// other failures skip their index.
template <typename Each>
void EnumSubKeys(HKEY key, bool stopAtFirstFailure, Each each)
{
    for (DWORD index = 0;; ++index) {
        wchar_t name[kNameChars];
        // Reset on each round, because the call replaces the buffer size with the length of the
        // name it read.
        DWORD cch = kNameChars;
        LSTATUS rc = RegEnumKeyExW(key, index, name, &cch, nullptr, nullptr, nullptr, nullptr);
        if (rc == ERROR_NO_MORE_ITEMS || (rc != ERROR_SUCCESS && stopAtFirstFailure))
            return;
        if (rc == ERROR_SUCCESS)
            each(CString(name));
    }
}

void ReadProduct(HKEY key, const wchar_t* nameValue, const wchar_t* locationValue, CadProduct& product)
{
    // The two flags tell a value that could not be read from one that is present but empty.
    product.hasName = QueryRegText(key, nameValue, kNameChars, product.name);
    product.hasLocation = QueryRegText(key, locationValue, kLocationChars, product.location);
}

// Appends to a singly linked list through its tail pointer.
template <typename T>
T& Append(std::unique_ptr<T>*& tail)
{
    *tail = std::make_unique<T>();
    // The tail must point at an empty link, since assigning to it destroys whatever it owned. The
    // node lives on the heap, so the returned reference stays valid as the list grows.
    T& added = **tail;
    tail = &added.next;
    return added;
}

// The edition-6 installation folder, read afresh; empty when there is none.
CString EditionSixFolder()
{
    CRegKeyHolder key;
    // A missing key simply means that edition 6 is not installed and stays silent; a key without
    // the path value is reported below.
    if (key.Open(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Kolvard\\Kolvard6", KEY_READ) != ERROR_SUCCESS)
        return CString();
    CString folder;
    if (!QueryRegText(key.get(), L"Путь к Kolvard", kLocationChars, folder)) {
        AfxMessageBox(L"Невозможно возвратить путь к модулю Kolvard\nУстановка продолжается", MB_OK);
        return CString();
    }
    return folder;
}

// Removes the first occurrence of entry from text; true when it was there.
bool RemoveEntry(CString& text, const CString& entry)
{
    // The search is case-sensitive, so an entry spelt in another case is not found. Removing "b;"
    // from "a;b;c;" leaves "a;c;".
    int at = text.Find(entry);
    if (at < 0)
        return false;
    text.Delete(at, entry.GetLength());
    return true;
}

// Takes the module's own folders out of the support path text without asking, but asks before
// removing those of edition 6. Each entry is matched with its closing semicolon, so "\System;"
// cannot match the beginning of "\System\BMP;".
void CleanOneProfile(HKEY general, const CString& installPath, const CString& sixFolder)
{
    CString path;
    QueryRegText(general, L"ACAD", kSupportPathChars, path);
    RemoveEntry(path, installPath + L"\\System;");
    // The empty check comes first: without an edition 6 folder the search text would be just
    // "\System;", which fits the end of many other paths. The question appears only if the entry
    // is really there.
    if (!sixFolder.IsEmpty() && path.Find(sixFolder + L"\\System;") >= 0 &&
        AfxMessageBox(L"Выбранный профиль в файлах поддержки содержит путь к каталогу \"System\" Kolvard 6 . Удалить ?",
                      MB_YESNO) == IDYES)
        RemoveEntry(path, sixFolder + L"\\System;");
    RemoveEntry(path, installPath + L"\\System\\BMP;");
    if (!sixFolder.IsEmpty() && path.Find(sixFolder + L"\\System\\BMP;") >= 0 &&
        AfxMessageBox(L"Выбранный профиль в файлах поддержки  содержит путь к каталогу \"BMP\" Kolvard 6. Удалить ?",
                      MB_YESNO) == IDYES)
        RemoveEntry(path, sixFolder + L"\\System\\BMP;");
    RemoveEntry(path, installPath + L"\\System\\FONTS;");
    // The cleaned text is not stored: neither the module nor the launcher reads these values.
}

// A directory of the same name does not count as the file.
bool FileExists(const CString& path)
{
    DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The include line, unless the configuration already holds it.
void AppendIncludeLine(const CString& cfg)
{
    static const char kInclude[] = "#include \"Kolvard.cfg\"";
    // The whole file is collected before the search, because the include text could lie across two
    // chunks. A file that cannot be opened here counts as not having the line.
    if (FILE* in = _wfopen(cfg, L"rb")) {
        std::string text;
        char chunk[4096];
        for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, in)) > 0;)
            text.append(chunk, n);
        std::fclose(in);
        if (text.find(kInclude) != std::string::npos)
            return;
    }
    // Append mode keeps the existing settings and creates the file if there is none.
    FILE* out = _wfopen(cfg, L"a");
    if (!out)
        return;
    // The break goes first, so the include does not run on from a last line that has no line end.
    std::fputs("\r\n", out);
    std::fputs(kInclude, out);
    std::fclose(out);
}

}  // namespace

// Builds the list in registry order, AutoCAD before nanoCAD, and adds the names of listed products
// to the list box. Products that are not listed stay in the chain, so later walks have to test
// IsListed again. The returned head owns all versions and, through them, their products.
std::unique_ptr<CadVersion> FindCadProducts(CListBox& productList)
{
    std::unique_ptr<CadVersion> head;
    std::unique_ptr<CadVersion>* tail = &head;
    for (const CadRoot& root : kRoots) {
        CRegKeyHolder rootKey;
        if (rootKey.Open(HKEY_LOCAL_MACHINE, root.key, KEY_READ) != ERROR_SUCCESS)
            continue;
        const bool acad = CString(root.kind) == L"ACAD";
        EnumSubKeys(rootKey.get(), false, [&](const CString& versionKey) {
            // Added before its key is opened, so a version that cannot be read still appears in
            // the list, with no products.
            CadVersion& version = Append(tail);
            version.kind = root.kind;
            version.versionKey = versionKey;
            CRegKeyHolder versionHolder;
            // This return leaves only the lambda; the walk goes on with the next version.
            if (versionHolder.Open(HKEY_LOCAL_MACHINE, CString(root.key) + L"\\" + versionKey, KEY_READ) != ERROR_SUCCESS)
                return;
            // Each version starts its own product chain. The address stays good because the
            // version node does not move.
            std::unique_ptr<CadProduct>* products = &version.products;
            if (!acad) {
                // nanoCAD keeps its data in the version key itself, so a version has one product
                // and its productKey is left unset. AutoCAD has a further level of product keys,
                // walked below.
                CadProduct& product = Append(products);
                ReadProduct(versionHolder.get(), L"DwgProgID", L"InstallLocation", product);
                if (product.IsListed())
                    productList.AddString(product.name);
                return;
            }
            EnumSubKeys(versionHolder.get(), false, [&](const CString& productKey) {
                CadProduct& product = Append(products);
                product.productKey = productKey;
                CRegKeyHolder productHolder;
                if (productHolder.Open(HKEY_LOCAL_MACHINE, CString(root.key) + L"\\" + versionKey + L"\\" + productKey,
                                       KEY_READ) != ERROR_SUCCESS)
                    return;
                ReadProduct(productHolder.get(), L"ProductName", L"AcadLocation", product);
                if (product.IsListed())
                    productList.AddString(product.name);
            });
        });
    }
    return head;
}

// Returns the first listed product with exactly this name, or null. The version is written only on
// a hit and may be null if the caller does not need it. Both pointers belong to the list and are
// valid only as long as it lives.
const CadProduct* FindListedProduct(const CadVersion* versions, const CString& name, const CadVersion** version)
{
    for (const CadVersion* v = versions; v; v = v->next.get())
        for (const CadProduct* p = v->products.get(); p; p = p->next.get())
            if (p->IsListed() && p->name == name) {
                if (version)
                    *version = v;
                return p;
            }
    return nullptr;
}

void FillProfileList(const CadVersion* versions, const CString& strProduct, const CString& strProfile,
                     CListBox& profileList)
{
    const CadVersion* version = nullptr;
    const CadProduct* product = FindListedProduct(versions, strProduct, &version);
    // An unknown product returns before the reset, so the list box keeps its former content.
    if (!product)
        return;
    CString key;
    if (version->kind == L"ACAD")
        key.Format(L"Software\\Autodesk\\AutoCAD\\%s\\%s\\Profiles", version->versionKey.GetString(),
                   product->productKey.GetString());
    else
        key.Format(L"SOFTWARE\\Nanosoft\\nanoCAD x64\\%s\\Profiles", version->versionKey.GetString());
    profileList.ResetContent();
    CRegKeyHolder profiles;
    // If the key cannot be opened the list stays empty, and the count check below ends the
    // function without a selection.
    if (profiles.Open(HKEY_CURRENT_USER, key, KEY_READ) == ERROR_SUCCESS)
        EnumSubKeys(profiles.get(), true, [&](const CString& name) { profileList.AddString(name); });
    if (profileList.GetCount() == 0)
        return;
    // An empty remembered name begins every profile; it means none is remembered.
    int found = strProfile.IsEmpty() ? LB_ERR : profileList.FindString(0, strProfile);
    // A remembered profile that no longer exists falls back to the first entry, so a list with
    // content has a selection.
    profileList.SetCurSel(found == LB_ERR ? 0 : found);
}

// Copies the module's configuration and icons into the nanoCAD user folder of the given version.
// The order matters: the include line is added only after the included file is in place. Without a
// readable UserDataDir nothing is done and nothing is shown.
void ConfigureNanoCad(CWnd* pDialog, const CString& medium, const CString& versionKey)
{
    CRegKeyHolder key;
    CString userData;
    if (key.Open(HKEY_CURRENT_USER, L"Software\\Nanosoft\\nanoCAD x64\\" + versionKey, KEY_READ) != ERROR_SUCCESS ||
        !QueryRegText(key.get(), L"UserDataDir", kNameChars, userData))
        return;
    const CString source = medium + L"\\System";
    const CString config = userData + L"\\Config";
    const CString ownCfg = config + L"\\Kolvard.cfg";
    // A configuration file already there is kept, so changes made to it survive a repeated
    // installation.
    if (!FileExists(ownCfg)) {
        if (!CopyFileW(source + L"\\Kolvard.cfg", ownCfg, FALSE))
            AfxMessageBox(L"Ошибка при копировании файла Kolvard.cfg", MB_OK);
    }
    // nanoCAD includes the module's file only while it is there: a failed copy adds no line, and a
    // line already in place is not added again.
    if (FileExists(ownCfg))
        AppendIncludeLine(config + L"\\nanoCAD.cfg");
    const CString icons = config + L"\\KolvardBMP";
    // The icons are copied only along with creating the folder; one that already exists is left as
    // it is.
    if (!FolderExists(icons)) {
        CreateDirectoryW(icons, nullptr);
        CopyFolderFiles(pDialog, source + L"\\BMP", icons, L"*.ico");
    }
}

// Goes through every profile of each listed AutoCAD product. A key that cannot be opened is
// reported with its status and skipped, and the walk goes on to the next product or profile.
void CleanProfileSupportPaths(const CadVersion* versions, const CString& installPath)
{
    for (const CadVersion* version = versions; version; version = version->next.get())
        for (const CadProduct* product = version->products.get(); product; product = product->next.get()) {
            if (!product->IsListed())
                continue;
            const CString sixFolder = EditionSixFolder();
            // nanoCAD products are passed over, as the key path built below exists only for
            // AutoCAD.
            if (version->kind != L"ACAD")
                continue;
            CString profilesPath;
            profilesPath.Format(L"Software\\Autodesk\\AutoCAD\\%s\\%s\\Profiles", version->versionKey.GetString(),
                                product->productKey.GetString());
            CRegKeyHolder profiles;
            if (LSTATUS rc = profiles.Open(HKEY_CURRENT_USER, profilesPath, KEY_READ); rc != ERROR_SUCCESS) {
                CString message;
                message.Format(L"Ошибка при открытии раздела \"Профили\" \"%s\" реестра\nСтатус=%d\nУстановка подолжается",
                               profilesPath.GetString(), static_cast<int>(rc));
                AfxMessageBox(message, MB_OK);
                continue;
            }
            // Passing true ends the walk at the first failed read of a profile name, while a
            // profile whose General key fails to open is only skipped by the return inside.
            EnumSubKeys(profiles.get(), true, [&](const CString& profile) {
                const CString generalPath = profilesPath + L"\\" + profile + L"\\General";
                CRegKeyHolder general;
                if (LSTATUS rc = general.Open(HKEY_CURRENT_USER, generalPath,
                                              KEY_READ | KEY_SET_VALUE | KEY_CREATE_SUB_KEY);
                    rc != ERROR_SUCCESS) {
                    CString message;
                    message.Format(L"Ошибка при открытии раздела реестра \"%s\".\nСтатус=%d.\nУстановка продолжается",
                                   generalPath.GetString(), static_cast<int>(rc));
                    AfxMessageBox(message, MB_OK);
                    return;
                }
                CleanOneProfile(general.get(), installPath, sixFolder);
            });
        }
}
