/*
 * Gives each test a registry, folders and a user of its own, so that the real dialog can run
 * without touching the machine. A test first writes the hives and, for a new installation, the
 * medium, then queues the answers and opens the dialog. Requests go through the probe, which keeps
 * the controls, to the queued user. Afterwards the test looks at the probe, the target folder and
 * the registry values. The current folder, the resource handle, XDG_DATA_HOME and g_bEditionFolder
 * belong to the whole process, so the destructor puts them back.
 */
#pragma once
// A temporary machine for the setup program: a registry of its own with CAD products, a medium
// folder laid out as an installation image, and a user whose every request the test queues.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/mfc/Resources.h"
#include "platform/user/GTestUser.h"
#include "platform/win/Files.h"
#include "platform/win/Registry.h"
#include "platform/win/WideText.h"
#include "platform/win/tests/TempFolder.h"
#include "setup/InstallKVDlg.h"
#include "setup/SetupResources.h"

namespace fs = std::filesystem;

// Passes every request on, and keeps each dialog's controls as they were when it opened.
class OpeningProbe : public User
{
public:
    // Keeps only a reference: the inner user must live longer than the probe.
    explicit OpeningProbe(User& inner) : inner_(inner) {}
    // One entry for each dialog, in the order of opening; message boxes leave none.
    std::vector<std::vector<UserControl>> opened;

    UserAnswer Ask(const UserRequest& r) override
    {
        // The controls are copied before the request is passed on, because answering it runs the
        // queued acts, which change them.
        if (r.kind == UserRequestKind::Dialog && r.form)
            opened.push_back(r.form->Controls());
        return inner_.Ask(r);
    }

    // The reference points into opened and is lost when that is cleared. A dialog that never
    // opened makes at() throw, and an unknown id throws below, so a wrong number fails the test
    // with a reason.
    const UserControl& Control(int id, std::size_t dialog = 0) const
    {
        for (const auto& c : opened.at(dialog))
            if (c.id == id)
                return c;
        throw std::runtime_error("no control " + std::to_string(id));
    }

private:
    User& inner_;
};

// "a\b" with its backslashes doubled, as a hive file writes a text.
inline std::string RegText(const std::string& text)
{
    std::string out;
    for (char c : text) {
        // Quotes are escaped as well as backslashes, and the result carries its own outer quotes:
        // C:\a becomes "C:\\a". Callers add none.
        if (c == '\\' || c == '"')
            out += '\\';
        out += c;
    }
    return "\"" + out + "\"";
}

class SetupFixture : public testing::Test
{
protected:
    SetupFixture()
    {
        AfxSetResourceHandle(SetupResourceModule());
        // A global that a dialog of an earlier test may have set; each test starts from false.
        g_bEditionFolder = false;
        ::setenv("XDG_DATA_HOME", (temp.Path() / "share").c_str(), 1);
        // Both folders must be there before the current folder is changed to the medium below.
        fs::create_directories(Medium());
        fs::create_directories(Target());
        wchar_t here[4096];
        GetCurrentDirectoryW(4096, here);
        m_startFolder = here;
        SetCurrentDirectoryW(Wide(Medium()).c_str());
    }
    ~SetupFixture() override
    {
        // The destructor's body runs before the members are destroyed, so the process has left the
        // medium by the time temp goes.
        SetCurrentDirectoryW(m_startFolder.c_str());
        ::unsetenv("XDG_DATA_HOME");
        AfxSetResourceHandle(nullptr);
        g_bEditionFolder = false;
    }

    static std::wstring Wide(const fs::path& p) { return p.wstring(); }
    fs::path Medium() const { return temp.Path() / "medium"; }
    fs::path Target() const { return temp.Path() / "target"; }
    // Only named in the registry, as nanoCAD's UserDataDir, and not created here; a test that
    // needs the configuration makes the folder itself.
    fs::path UserData() const { return temp.Path() / "nc-user"; }

    // The hives as text: each a list of "[key]" and "name"="value" lines.
    void Machine(const std::string& text) { TempFolder::Write(temp.HiveFile("HKEY_LOCAL_MACHINE"), text); Forget(); }
    // Replaces the whole hive. To add to it, a test reads the file first and passes the old text
    // with the new.
    void CurrentUser(const std::string& text) { TempFolder::Write(temp.HiveFile("HKEY_CURRENT_USER"), text); Forget(); }
    static void Forget() { kv::win::testing::ForgetRegistryState(); }

    // Two AutoCAD versions (one product without a location) and one nanoCAD version, with profiles.
    void TwoAcadsAndOneNanoCad()
    {
        // AutoCAD LT 2021 has no AcadLocation, and the dialog's list is expected without it. The
        // doubled backslashes in these literals reach the file as two, the hive's way of writing
        // one.
        Machine("[Software\\Autodesk\\AutoCAD\\R23.1\\ACAD-3001:409]\n\"ProductName\"=\"AutoCAD 2019\"\n"
                "\"AcadLocation\"=\"C:\\\\AutoCAD 2019\"\n"
                "[Software\\Autodesk\\AutoCAD\\R24.0\\ACAD-4101:409]\n\"ProductName\"=\"AutoCAD 2021\"\n"
                "\"AcadLocation\"=\"C:\\\\AutoCAD 2021\"\n"
                "[Software\\Autodesk\\AutoCAD\\R24.0\\ACAD-4102:409]\n\"ProductName\"=\"AutoCAD LT 2021\"\n"
                "[Software\\Nanosoft\\nanoCAD x64\\22.0]\n\"DwgProgID\"=\"nanoCAD x64 22.0\"\n\"InstallLocation\"=" +
                RegText((temp.Path() / "Nanosoft" / "nanoCAD x64 22.0").string()) + "\n");
        // The profiles of AutoCAD 2021 are written as Zeta, alpha, Mid, out of order on purpose:
        // the dialog is expected to list alpha, Mid, Zeta. Hidden belongs to the product that is
        // not listed.
        CurrentUser("[Software\\Autodesk\\AutoCAD\\R23.1\\ACAD-3001:409\\Profiles\\Default\\General]\n"
                    "\"ACAD\"=\"C:\\\\AutoCAD 2019\\\\Support;\"\n"
                    "[Software\\Autodesk\\AutoCAD\\R24.0\\ACAD-4101:409\\Profiles\\Zeta\\General]\n"
                    "[Software\\Autodesk\\AutoCAD\\R24.0\\ACAD-4101:409\\Profiles\\alpha\\General]\n"
                    "[Software\\Autodesk\\AutoCAD\\R24.0\\ACAD-4101:409\\Profiles\\Mid\\General]\n"
                    "[Software\\Autodesk\\AutoCAD\\R24.0\\ACAD-4102:409\\Profiles\\Hidden]\n"
                    "[SOFTWARE\\Nanosoft\\nanoCAD x64\\22.0\\Profiles\\Инженер]\n"
                    "[Software\\Nanosoft\\nanoCAD x64\\22.0]\n\"UserDataDir\"=" + RegText(UserData().string()) + "\n");
    }

    // A medium with a file in every folder the installation copies, and a few it must not.
    void FullMedium()
    {
        // The empty name is the medium's root. Each file says which folder it came from, so a copy
        // that lands in the wrong place shows.
        for (const char* folder : {"", "Elements", "Base", "DocTempl", "System", "System/BMP", "System/FONTS",
                                   "Base/View/Электроприемники/Светильники", "Base/LDT/Световые технологии",
                                   "Base/IES/Светотехника Лихославль", "Base/IES/Индустрия Гагарин"}) {
            fs::create_directories(Medium() / folder);
            TempFolder::Write(Medium() / folder / "file.txt", std::string("from ") + folder);
        }
        TempFolder::Write(Medium() / "System" / "Kolvard.cfg", "; cfg\n");
        TempFolder::Write(Medium() / "System" / "BMP" / "Kolvard.ico", "ico");
        TempFolder::Write(Medium() / "Base" / "Schemes" / "Receivers" / "Receivers.mdb", "db");
        TempFolder::Write(Medium() / "ComplexElements" / "Щиты" / "board.dxf", "board");
        TempFolder::Write(Medium() / "Elements" / "Sub" / "not-copied.txt", "no");
        TempFolder::Write(Medium() / "System" / "Other" / "not-copied.txt", "no");
        TempFolder::Write(Medium() / "Elements" / "readonly.dxf", "ro");
        // Must come after the write above, as the file can then no longer be opened for writing by
        // an ordinary user.
        fs::permissions(Medium() / "Elements" / "readonly.dxf", fs::perms::owner_read | fs::perms::group_read);
    }

    std::string Value(const char* hive, const std::string& keyPath, const std::wstring& name)
    {
        Forget();
        HKEY root = std::string(hive) == "HKCU" ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
        HKEY key = nullptr;
        if (RegOpenKeyExW(root, kv::win::FromUtf8(keyPath).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
            return "<no key>";
        wchar_t buffer[1024] = {};
        DWORD size = sizeof buffer, type = 0;
        LSTATUS rc = RegQueryValueExW(key, name.c_str(), nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &size);
        RegCloseKey(key);
        return rc == ERROR_SUCCESS ? kv::win::ToUtf8(buffer) : "<none>";
    }
    std::string ProductValue(const std::wstring& name) { return Value("HKCU", "Software\\Kolvard\\Kolvard7", name); }

    // The order of these four matters: the probe refers to user and the scope to the probe, so
    // each is made after what it needs and destroyed before it.
    TempFolder temp;
    GTestUser user;
    OpeningProbe probe{user};
    KvScopedUser scope{probe};

private:
    std::wstring m_startFolder;
};
