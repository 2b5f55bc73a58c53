/*
 * Gathers the user's choices and carries out the installation. OnInitDialog fills the product
 * list, ReadProductKey brings back the values of an earlier run, and the list handlers follow the
 * user's clicks in m_strProduct and m_strProfile. OnOK reads the controls afresh and checks them
 * before it creates the product folder, configures nanoCAD, writes the registry values and copies
 * files. WriteProductKey stores under value names that ReadProductKey looks for, so the two must
 * change together. g_bEditionFolder carries one finding from ReadProductKey to OnOK.
 */
#include "setup/InstallKVDlg.h"

#include "platform/mfc/DataExchange.h"
#include "platform/mfc/MessageBox.h"
#include "platform/win/Files.h"
#include "platform/win/Registry.h"
#include "platform/win/System.h"
#include "platform/win/WinUser.h"
#include "setup/PathDialog.h"
#include "setup/RegistryText.h"
#include "setup/SetupResources.h"
#include "setup/WorkingFolders.h"

bool g_bEditionFolder = false;

namespace {

constexpr wchar_t kProductKey[] = L"Software\\Kolvard\\Kolvard7";

bool SetText(HKEY key, LPCWSTR name, const CString& value)
{
    // The size is in bytes and counts the terminating zero: "KolvardBase.mdb" has 15 characters,
    // so (15 + 1) * 2 = 32 bytes are written.
    return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.GetString()),
                          static_cast<DWORD>((value.GetLength() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

// Taken while the dialog is constructed, because CopyFolderFiles later moves the process's current
// folder and the medium could no longer be found from it.
CString CurrentFolder()
{
    wchar_t folder[4096];
    DWORD n = GetCurrentDirectoryW(4096, folder);
    // On success the call returns the length without the terminating zero; 0 means failure, and a
    // buffer that is too small yields the size needed, which is at least 4096 here.
    return n > 0 && n < 4096 ? CString(folder) : CString();
}

}  // namespace

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {}

BEGIN_MESSAGE_MAP(CInstallKVDlg, CDialog)
    ON_WM_SYSCOMMAND()
    ON_WM_QUERYDRAGICON()
    ON_BN_CLICKED(IDC_BROWSE_FOLDER, &CInstallKVDlg::OnBrowseInstallFolder)
    ON_LBN_SELCHANGE(IDC_PRODUCT_LIST, &CInstallKVDlg::OnProductListSelChange)
    ON_LBN_SELCHANGE(IDC_PROFILE_LIST, &CInstallKVDlg::OnProfileListSelChange)
END_MESSAGE_MAP()

CInstallKVDlg::CInstallKVDlg(CWnd* pParent) : CDialog(IDD_INSTALLKV_DIALOG, pParent), m_strMedium(CurrentFolder()) {}

// CDialog::OnInitDialog runs this exchange, so the five control members are attached to their
// windows only after that call.
void CInstallKVDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PROFILE_LIST, m_ProfileList);
    DDX_Control(pDX, IDC_OTHER_PROFILE, m_OtherProfileEdit);
    DDX_Control(pDX, IDC_PRODUCT_LIST, m_ProductList);
    DDX_Control(pDX, IDC_OS32, m_Os32Button);
    DDX_Control(pDX, IDC_OS64, m_Os64Button);
}

void CInstallKVDlg::OnSysCommand(UINT nID, LPARAM lParam)
{
    // Windows uses the low four bits of a system command itself, so they are masked off before
    // comparing: 0x0013 becomes 0x0010, which is IDM_ABOUTBOX.
    if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg about;
        about.DoModal();
        return;
    }
    CDialog::OnSysCommand(nID, lParam);
}

HICON CInstallKVDlg::OnQueryDragIcon()
{
    return m_hIcon;
}

BOOL CInstallKVDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(L"Установка \"Kolvard\"");

    SYSTEM_INFO info{};
    GetSystemInfo(&info);
    // Another architecture than the three tested leaves both buttons unchecked and m_nOsBits at 0.
    if (info.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_INTEL) {
        m_Os32Button.SetCheck(BST_CHECKED);
        m_Os64Button.SetCheck(BST_UNCHECKED);
        m_nOsBits = 32;
    } else if (info.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_AMD64 ||
               info.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_IA64) {
        m_Os64Button.SetCheck(BST_CHECKED);
        m_Os32Button.SetCheck(BST_UNCHECKED);
        m_nOsBits = 64;
    }

    // The product list must be filled before ReadProductKey, which selects the remembered product
    // in it; FillProfileList comes last because it needs the product and profile names found
    // there. Without a version list the remaining setup is skipped, and with no product selected
    // OnOK stops at its first check.
    m_pCadVersions = FindCadProducts(m_ProductList);
    if (!m_pCadVersions)
        return FALSE;
    CheckRadioButton(IDC_NEW_INSTALL, IDC_CHANGE_SETTINGS, IDC_NEW_INSTALL);
    ReadProductKey();
    FillProfileList(m_pCadVersions.get(), m_strProduct, m_strProfile, m_ProfileList);
    return TRUE;
}

void CInstallKVDlg::ReadProductKey()
{
    HKEY key = nullptr;
    // The user's own key wins and the machine's key is only a fallback. Key names are compared
    // without regard to case, so this is the key WriteProductKey creates as kProductKey. If
    // neither opens, the dialog keeps its defaults.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, L"SOFTWARE\\Kolvard\\Kolvard7", 0, KEY_READ, &key) != ERROR_SUCCESS &&
        RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Kolvard\\Kolvard7", 0, KEY_READ, &key) != ERROR_SUCCESS)
        return;
    CString value;
    if (QueryRegText(key, L"Путь к Kolvard", 261, value)) {
        if (value.Find(L"Kolvard7") >= 0)
            g_bEditionFolder = true;
        // The field shows the folder above the product folder, since OnOK appends "\Kolvard"
        // itself. "C:\Kolvard\Kolvard7" is found at 3 and shown as "C:\"; OnOK trims that to "C:"
        // and arrives at "C:\Kolvard" again.
        int at = value.Find(L"Kolvard");
        if (at >= 0)
            SetDlgItemText(IDC_INSTALL_FOLDER, value.Left(at));
    }
    if (QueryRegText(key, L"Имя продукта", 261, value) && m_ProductList.GetCount() > 0) {
        // FindString matches a beginning without regard to case, so m_strProduct takes the full
        // text of the list entry, not the stored value. Later lookups by exact name depend on
        // that.
        int found = m_ProductList.FindString(0, value);
        if (found != LB_ERR) {
            m_ProductList.SetCurSel(found);
            m_ProductList.GetText(found, m_strProduct);
        }
    }
    if (QueryRegText(key, L"Имя профиля ACAD", 261, value))
        m_strProfile = value;
    RegCloseKey(key);
}

// A new product gets a new profile list. Selecting a list entry from code sends no LBN_SELCHANGE,
// so m_strProfile keeps the remembered or last clicked profile and is looked for again under each
// product chosen.
void CInstallKVDlg::OnProductListSelChange()
{
    int i = m_ProductList.GetCurSel();
    if (i != LB_ERR)
        m_ProductList.GetText(i, m_strProduct);
    FillProfileList(m_pCadVersions.get(), m_strProduct, m_strProfile, m_ProfileList);
}

void CInstallKVDlg::OnProfileListSelChange()
{
    int i = m_ProfileList.GetCurSel();
    if (m_ProfileList.GetCount() > 0 && i != LB_ERR)
        m_ProfileList.GetText(i, m_strProfile);
}

// The install folder's edit field is disabled for typing, so its text comes from here or from
// ReadProductKey. The folder picked is the parent of the product folder; cancelling leaves the
// field as it was.
void CInstallKVDlg::OnBrowseInstallFolder()
{
    CPathDialog picker(nullptr);
    if (picker.DoModal() == IDOK)
        SetDlgItemText(IDC_INSTALL_FOLDER, picker.GetFolderPath());
}

// Writes to the current user's key even when the old values came from the machine's key; the next
// run reads the user's key first. The first value that fails ends the loop with its own message,
// and the values written before it remain. The profiles' support paths are looked through only
// after all six values are stored.
bool CInstallKVDlg::WriteProductKey(const CString& installPath, const CString& versionKey, const CString& product,
                                    const CString& profile, const CString& location)
{
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kProductKey, 0, const_cast<LPWSTR>(L""), REG_OPTION_NON_VOLATILE, KEY_WRITE,
                        nullptr, &key, nullptr) != ERROR_SUCCESS) {
        AfxMessageBox(L"Ошибки при возврате указателя на раздел \"Kolvard\" реестра", MB_OK);
        return false;
    }
    struct Row {
        const wchar_t* name;
        CString value;
        const wchar_t* failure;
    };
    const Row rows[] = {
        {L"Путь к Kolvard", installPath, L"Ошибка при создании записи \"Путь к модулю Kolvard\" реестра"},
        {L"Base", L"KolvardBase.mdb", L"Ошибка при создании записи \"Имя базы данных\" реестра"},
        {L"Версия ACAD", versionKey, L"Ошибка при создании записи \"Версия ACAD\" реестра"},
        {L"Имя продукта", product, L"Ошибка при создании записи \"Имя продукта\" реестра"},
        {L"Имя профиля ACAD", profile, L"Ошибка при создании записи \"Имя профиля ACAD\" реестра"},
        {L"Путь к исполнительному файлу", location,
         L"Ошибка при создании записи \"Путь к исполнительному файлу\" реестра"},
    };
    for (const Row& row : rows)
        if (!SetText(key, row.name, row.value)) {
            AfxMessageBox(row.failure, MB_OK);
            RegCloseKey(key);
            return false;
        }
    CleanProfileSupportPaths(m_pCadVersions.get(), installPath);
    RegCloseKey(key);
    return true;
}

// CDialog::OnOK is not called, so each plain return leaves the dialog open for another try; only
// EndDialog closes it. The checks run from the product to the profile to the folder, and none of
// them changes the machine.
void CInstallKVDlg::OnOK()
{
    int selected = m_ProductList.GetCurSel();
    if (selected == LB_ERR) {
        AfxMessageBox(L"Не выбран КАД-продукт", MB_OK);
        return;
    }
    CString productName;
    m_ProductList.GetText(selected, productName);

    CString profile;
    m_OtherProfileEdit.GetWindowText(profile);
    // A name typed as another profile takes precedence over the selection in the list, which is
    // consulted only when the edit field is empty.
    if (profile.IsEmpty()) {
        int i = m_ProfileList.GetCurSel();
        if (i == LB_ERR) {
            AfxMessageBox(L"Не выбран профиль КАДа", MB_OK);
            return;
        }
        m_ProfileList.GetText(i, profile);
    }

    const CadVersion* version = nullptr;
    const CadProduct* product = FindListedProduct(m_pCadVersions.get(), productName, &version);
    if (!product) {
        AfxMessageBox(L"Не выбран КАД-продукт", MB_OK);
        return;
    }

    CString folder;
    GetDlgItemText(IDC_INSTALL_FOLDER, folder);
    if (folder.IsEmpty()) {
        AfxMessageBox(L"Не задан путь к Kolvard", MB_OK);
        return;
    }
    const bool change = IsDlgButtonChecked(IDC_CHANGE_SETTINGS) == BST_CHECKED;

    // Avoids a doubled separator: "D:\Work\" becomes "D:\Work", and the product folder
    // "D:\Work\Kolvard" has 15 characters. The fixed sub-folder path adds 39, so 54 is compared
    // with kMaxSetupPath.
    if (folder.Right(1) == L"\\" || folder.Right(1) == L"/")
        folder = folder.Left(folder.GetLength() - 1);
    CString installPath = folder + L"\\Kolvard";
    // The deepest path a new installation makes lies below the product folder; a longer one would be
    // cut by every reader of the installation, so it is refused here.
    const int deepest = installPath.GetLength() + static_cast<int>(wcslen(L"\\Base\\View\\Электроприемники\\Светильники"));
    if (deepest > kMaxSetupPath) {
        CString message;
        message.Format(L"Путь к Kolvard слишком длинный: %s (папки установки длиннее %d символов)",
                       installPath.GetString(), kMaxSetupPath);
        AfxMessageBox(message, MB_OK);
        return;
    }

    // A new installation is confirmed before anything is written, so that "no" leaves the machine as it was.
    if (!change && AfxMessageBox(L"Будет выполнено создание рабочих каталогов Kolvard и копирование в них рабочих "
                                 L"файлов. Продолжить? ",
                                 MB_YESNO) != IDYES)
        return;
    // A new installation's key must not name a folder that is not there: every file copied into it would fail
    // one by one.
    const bool folderThere = CreateDirectoryW(installPath, nullptr) || FolderExists(installPath);
    // CreateDirectoryW makes a single level, so the chosen parent folder must exist already. A
    // change of settings goes on even without the product folder, because it copies no working
    // files.
    if (!change && !folderThere) {
        CString message;
        message.Format(L"Невозможно создать папку %s", installPath.GetString());
        AfxMessageBox(message, MB_OK);
        return;
    }
    if (product->location.Find(L"Nanosoft") >= 0)
        ConfigureNanoCad(this, m_strMedium, version->versionKey);
    // Only a change of settings returns to the edition folder: with "Kolvard7" in the registered
    // path, "C:\Kolvard" is stored as "C:\Kolvard\Kolvard7". A new installation stays in the
    // product folder itself.
    if (g_bEditionFolder && change)
        installPath += L"\\Kolvard7";

    // A failed write ends here with the dialog still open and before any working file is copied.
    if (!WriteProductKey(installPath, version->versionKey, productName, profile, product->location))
        return;

    if (change) {
        AfxMessageBox(L"Изменение установок выполнено", MB_OK);
        EndDialog(IDOK);
        return;
    }
    // Gives back no result: problems are told by message boxes on the way, and the dialog closes
    // afterwards in either case.
    InstallWorkingFiles(this, m_strMedium, installPath);
    EndDialog(IDOK);
}
