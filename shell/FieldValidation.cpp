/*
 * Validates numbers typed in dialogs, brings list selections and their variables into agreement,
 * searches folder trees for symbol files and converts DIB bytes to a bitmap. The number checks
 * report a refusal in a message box and return false. The symbol checks build on each other:
 * CheckElemUgo and FillUgoChoice call FindUgoFileInBase, which uses FindUgoFile, which walks the
 * tree through FindFileInFolderTree. The one state kept between calls is the replaceable block
 * name reader that CheckElemUgo uses for an existing element.
 */
#include "shell/FieldValidation.h"

#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/user/User.h"
#include "platform/win/Crt.h"
#include "platform/win/Files.h"
#include "platform/win/Path.h"

#include <sys/stat.h>

#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <utility>

// Has a lower limit only, and a number equal to dMin passes. The comma is tested before
// conversion, so "1,5" gets its own message and never reaches _wtof. A number that is too low sets
// dValue to 0, while a comma or an empty field leaves it as it was.
bool CheckEditNumber(CWnd* pEdit, const CString& strCaption, double dMin, double& dValue)
{
    CString text;
    pEdit->GetWindowText(text);
    CString message;
    if (text.Find(L',') >= 0) {
        message.Format(FieldText::Comma, strCaption.GetString());
        AfxMessageBox(message, MB_OK);
        return false;
    }
    if (text.IsEmpty()) {
        message.Format(FieldText::Empty, strCaption.GetString());
        AfxMessageBox(message, MB_OK);
        return false;
    }
    dValue = _wtof(text);
    if (dMin > dValue) {
        message.Format(FieldText::TooLow, strCaption.GetString());
        AfxMessageBox(message, MB_OK);
        dValue = 0.0;
        return false;
    }
    return true;
}

bool CheckEditNumber(CWnd* pEdit, const CString& strCaption, const KvNumberDomain& domain, double& dValue)
{
    CString text;
    pEdit->GetWindowText(text);
    return CheckNumberText(text, strCaption, domain, dValue);
}

bool CheckOptionalEditNumber(CWnd* pEdit, const CString& strCaption, const KvNumberDomain& domain, double unset,
                             double& dValue)
{
    CString text;
    pEdit->GetWindowText(text);
    if (text.Trim().IsEmpty()) {
        dValue = unset;
        return true;
    }
    return CheckNumberText(text, strCaption, domain, dValue);
}

// The order of the tests picks the most specific message. With least 0 and above set, "0" and "-1"
// give TooLow, "abc" gives OutOfRange, and "1,5" gives Comma. dValue changes only on success. The
// text comes by value, so trimming it does not touch the caller's string.
bool CheckNumberText(CString text, const CString& strCaption, const KvNumberDomain& domain, double& dValue)
{
    const std::optional<double> number = KvParseNumberText(text);
    CString message;
    if (text.Find(L',') >= 0) {
        message.Format(FieldText::Comma, strCaption.GetString());
    } else if (text.Trim().IsEmpty()) {
        message.Format(FieldText::Empty, strCaption.GetString());
    } else if (number && (*number < domain.least || (domain.above && *number == domain.least))) {
        message.Format(FieldText::TooLow, strCaption.GetString());
    } else if (!number || !domain.Holds(*number)) {
        message.Format(FieldText::OutOfRange, strCaption.GetString(), domain.Message().GetString());
    } else {
        dValue = *number;
        return true;
    }
    AfxMessageBox(message, MB_OK);
    return false;
}

// Afterwards strText and the selection agree: a text not in the list falls back to the first item
// and takes its text, and an empty list empties strText.
void SelectComboItemByText(CComboBox* pCombo, CString& strText)
{
    if (pCombo->GetCount() == 0) {
        strText.Empty();
        return;
    }
    int i = pCombo->FindStringExact(-1, strText);
    if (i >= 0) {
        pCombo->SetCurSel(i);
        return;
    }
    pCombo->SetCurSel(0);
    pCombo->GetLBText(0, strText);
}

void SelectListBoxItemByText(CListBox* pList, CString& strText)
{
    if (pList->GetCount() == 0) {
        strText.Empty();
        return;
    }
    int i = pList->FindStringExact(-1, strText);
    if (i >= 0) {
        pList->SetCurSel(i);
        return;
    }
    pList->SetCurSel(0);
    pList->GetText(0, strText);
}

// Unlike the text versions, an empty list leaves nValue as it was. The match is on text, so 16
// finds "16" but not "16.0".
void SelectComboItemByInt(CComboBox* pCombo, int& nValue)
{
    if (pCombo->GetCount() == 0)
        return;
    CString text;
    text.Format(L"%d", nValue);   // an integer as the number formatting writes it
    int i = pCombo->FindStringExact(-1, text);
    if (i >= 0) {
        pCombo->SetCurSel(i);
        return;
    }
    pCombo->SetCurSel(0);
    CString first;
    pCombo->GetLBText(0, first);
    nValue = _wtoi(first);
}

void SelectListBoxItemByReal(CListBox* pList, double& dValue)
{
    int n = pList->GetCount();
    if (n == 0)
        return;
    for (int i = 0; i < n; ++i) {
        CString entry;
        pList->GetText(i, entry);
        double x = _wtof(entry);
        // The tolerance is relative, one part in 100000: for 2.5 an entry must lie closer than
        // 0.000025. The first such entry is selected, and dValue then keeps its own digits.
        if (dValue / 100000 > std::fabs(dValue - x)) {
            pList->SetCurSel(i);
            return;
        }
    }
    pList->SetCurSel(0);
    CString first;
    pList->GetText(0, first);
    dValue = _wtof(first);
}

namespace {

using FolderIdentity = std::pair<dev_t, ino_t>;

// A folder reached a second time (a symbolic link back up the tree) is not searched again.
bool FirstVisit(const CString& folder, std::set<FolderIdentity>& seen)
{
    // Device and inode identify the folder itself; stat follows links, so a link and its target
    // give the same pair. A folder whose path cannot be resolved is skipped as well.
    std::string native;
    DWORD error = 0;
    struct stat st {};
    if (!kv::win::NativePath(folder, native, error) || ::stat(native.c_str(), &st) != 0)
        return false;
    return seen.insert({st.st_dev, st.st_ino}).second;
}

// Depth-first search that uses strFolder as its running path: on success it is left at the folder
// holding the file, on failure it is back at its value on entry. A subfolder is searched as soon
// as the listing reaches it, so a match inside it wins over a file listed later in the parent.
// File names must match exactly, case included.
bool SearchFolderTree(const CString& strFileName, CString& strFolder, std::set<FolderIdentity>& seen)
{
    if (!FirstVisit(strFolder, seen))
        return false;
    WIN32_FIND_DATAW found;
    CString pattern = strFolder + L"\\*.*";
    HANDLE h = FindFirstFileW(pattern, &found);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    bool more = true;
    for (; more; more = FindNextFileW(h, &found) != FALSE) {
        CString name(found.cFileName);
        if (name == L"." || name == L"..")
            continue;
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
            if (name == strFileName) {
                FindClose(h);
                return true;
            }
            continue;
        }
        // With strFolder "C:\A" and subfolder "B", length is 4, the nested call gets "C:\A\B", and
        // Left(4) restores "C:\A" before the next entry.
        int length = strFolder.GetLength();
        strFolder += L"\\" + name;
        if (SearchFolderTree(strFileName, strFolder, seen)) {
            FindClose(h);
            return true;
        }
        strFolder = strFolder.Left(length);
    }
    FindClose(h);
    return false;
}

} // namespace

bool FindFileInFolderTree(const CString& strFileName, CString& strFolder)
{
    std::set<FolderIdentity> seen;
    return SearchFolderTree(strFileName, strFolder, seen);
}

// strPath is written only on success. For the name "K1" and the extension "dwg", the whole tree is
// searched for K1.dwg and only then for K1.dxf, so a DXF in the top folder loses to a DWG deep
// below.
bool FindUgoFile(const CString& strName, const CString& strExt, const CString& strFolder, CString& strPath)
{
    if (strName.IsEmpty() || strFolder.IsEmpty())
        return false;
    CString name = strName;
    if (!strExt.IsEmpty())
        name += L"." + strExt;
    CString folder = strFolder;
    if (!FindFileInFolderTree(name, folder)) {
        // Drawings are kept as DXF: a ".dwg" symbol is also found as the ".dxf" of its name.
        if (strExt != L"dwg")
            return false;
        name = strName + L".dxf";
        folder = strFolder;
        if (!FindFileInFolderTree(name, folder))
            return false;
    }
    strPath = folder + L"\\" + name;
    return true;
}

// bShowMessage controls only the message box; a missing file is printed for the current user
// either way. An empty name fails without a word.
bool FindUgoFileInBase(const CString& strUgoName, const CString& strFolder, CString& strPath, bool bShowMessage)
{
    if (FindUgoFile(strUgoName, L"dwg", strFolder, strPath))
        return true;
    if (!strUgoName.IsEmpty()) {
        CString message;
        message.Format(FieldText::UgoMissing, strUgoName.GetString());
        if (bShowMessage)
            AfxMessageBox(message, MB_OK);
        CString line;
        line.Format(L"\n%s\n", message.GetString());
        KvCurrentUser().Print(line.str());
    }
    return false;
}

bool FillUgoChoice(const CString& strClassName, const CStringArray& classNames, const CStringArray& classBlocks,
                   CString& strUgoName, CString& strPath, const CString& strElementsFolder)
{
    if (classNames.GetSize() == 0)
        return false;
    int at = -1;
    for (int i = 0; i < static_cast<int>(classNames.GetSize()); ++i)
        if (classNames[i] == strClassName) {
            at = i;
            break;
        }
    if (at < 0 || at >= static_cast<int>(classBlocks.GetSize()) || classBlocks[at].IsEmpty())
        return false;
    // The entry may list several names separated by commas; for "A,B" only A is tried.
    CString first = classBlocks[at].SpanExcluding(L",");
    if (!FindUgoFileInBase(first, strElementsFolder, strPath, false))
        return false;
    strUgoName = first;
    return true;
}

namespace {

CString ReadBlockName(NcDbObjectId elemId)
{
    NcDbObjectPointer<NcDbBlockReference> ref(elemId, NcDb::kForRead);
    if (ref.openStatus() != Nc::eOk)
        return CString();
    NcDbObjectPointer<NcDbBlockTableRecord> block(ref->blockTableRecord(), NcDb::kForRead);
    if (block.openStatus() != Nc::eOk)
        return CString();
    std::wstring name;
    block->getName(name);
    return CString(std::move(name));
}

ElemBlockNameReader g_blockNameReader = &ReadBlockName;

} // namespace

// Returns the replaced reader so that a caller can put it back. Null selects the built-in one, so
// the pointer CheckElemUgo calls is never null.
ElemBlockNameReader SetElemBlockNameReader(ElemBlockNameReader reader)
{
    ElemBlockNameReader previous = g_blockNameReader;
    g_blockNameReader = reader ? reader : &ReadBlockName;
    return previous;
}

// A new element needs a name whose file can be found. An existing one is refused only when its
// block name comes back empty and strPath is empty too. Otherwise the result is true, and when the
// file is missing or the user declines the replacement, strUgoName goes back to the current block
// name.
bool CheckElemUgo(bool bElemExist, NcDbObjectId elemId, CString& strUgoName, CString& strPath,
                  const CString& strElementsFolder)
{
    if (!bElemExist) {
        if (strUgoName.IsEmpty()) {
            AfxMessageBox(FieldText::UgoNotSet, MB_OK);
            return false;
        }
        if (!FindUgoFileInBase(strUgoName, strElementsFolder, strPath, false)) {
            AfxMessageBox(FieldText::UgoFileMissing, MB_OK);
            return false;
        }
        return true;
    }
    CString current = g_blockNameReader(elemId);
    if (current.IsEmpty()) {
        if (strPath.IsEmpty()) {
            AfxMessageBox(FieldText::UgoNotSet, MB_OK);
            return false;
        }
        return true;
    }
    if (current == strUgoName)
        return true;
    if (FindUgoFileInBase(strUgoName, strElementsFolder, strPath, false)) {
        if (AfxMessageBox(FieldText::UgoReplace, MB_YESNO) == IDNO)
            strUgoName = current;
    } else {
        AfxMessageBox(FieldText::UgoFileMissing, MB_OK);
        strUgoName = current;
    }
    return true;
}

HBITMAP DibToBitmap(const std::vector<BYTE>& dib, CWnd*)
{
    auto u16 = [&](std::size_t at) { return static_cast<unsigned>(dib[at] | (dib[at + 1] << 8)); };
    auto i32 = [&](std::size_t at) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(dib[at]) | (static_cast<std::uint32_t>(dib[at + 1]) << 8)
                                         | (static_cast<std::uint32_t>(dib[at + 2]) << 16)
                                         | (static_cast<std::uint32_t>(dib[at + 3]) << 24));
    };
    // The two readers above index without a bounds check, so the 40-byte header must be present
    // before any field is read.
    if (dib.size() < 40)
        return nullptr;
    int width = i32(4);
    int height = i32(8);
    unsigned bits = u16(14);
    if (width <= 0 || height == 0 || width > 65536 || std::abs(height) > 65536
        || (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32))
        return nullptr;
    std::size_t colours = bits <= 8 ? (std::size_t{1} << bits) : 0;
    std::size_t table = 40;
    // Pixels follow a full palette: 4 bits give 16 entries of 4 bytes, so they start at 40 + 64 =
    // 104. At 24 or 32 bits there is no palette and they start at 40.
    std::size_t pixels = table + colours * 4;
    // Rows are padded to 4 bytes: 10 pixels at 24 bits need 30 bytes, and (240 + 31) / 32 * 4
    // gives 32.
    std::size_t stride = ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
    std::size_t rows = static_cast<std::size_t>(std::abs(height));
    if (dib.size() < pixels + stride * rows)
        return nullptr;
    KvBitmapResource out;
    out.width = width;
    out.height = static_cast<int>(rows);
    out.pixels.resize(static_cast<std::size_t>(width) * rows);
    for (std::size_t y = 0; y < rows; ++y) {
        std::size_t source = height > 0 ? rows - 1 - y : y;   // positive height: bottom-up rows
        const BYTE* row = dib.data() + pixels + source * stride;
        for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x) {
            DWORD rgb = 0;
            if (bits <= 8) {
                std::size_t bit = x * bits;
                // The leftmost pixel sits in the highest bits. At 4 bits, x = 2 starts at bit 8,
                // so byte 1 is shifted by 4 for its high half; x = 3 gives shift 0 and the low
                // half.
                unsigned index = (row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
                const BYTE* c = dib.data() + table + index * 4;   // blue, green, red, reserved
                rgb = (static_cast<DWORD>(c[2]) << 16) | (static_cast<DWORD>(c[1]) << 8) | c[0];
            } else {
                const BYTE* c = row + x * (bits / 8);
                rgb = (static_cast<DWORD>(c[2]) << 16) | (static_cast<DWORD>(c[1]) << 8) | c[0];
            }
            out.pixels[y * static_cast<std::size_t>(width) + x] = rgb;
        }
    }
    return KvCreateBitmap(std::move(out));
}
