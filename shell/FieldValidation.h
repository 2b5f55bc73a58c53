#pragma once
// Field validation, list choice by text and symbol-drawing lookup shared by the insert, change and
// selection dialogs. Free functions without state; the messages are message boxes (OK button).

#include "platform/mfc/Afx.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/ImageList.h"
#include "platform/mfc/NumberDomain.h"
#include "platform/nrx/NcDbObjectId.h"

#include <vector>

// Reads a number typed into an edit field. A comma anywhere, an empty field, or a value below the
// minimum is reported with the field's caption and gives false; a comma or an empty field leave the
// value as it was, a low value sets it to 0.0. Otherwise the value is the text's leading number.
bool CheckEditNumber(CWnd* pEdit, const CString& strCaption, double dMin, double& dValue);
// The same check held to the domain of the field's quantity: a comma, an empty field or a value below the
// domain is reported with the caption as above, a text that is no finite number or a value above the domain
// with the caption and the range; the value changes only when the text is taken.
bool CheckEditNumber(CWnd* pEdit, const CString& strCaption, const KvNumberDomain& domain, double& dValue);
// The same check where an empty field is allowed and gives the unset value.
bool CheckOptionalEditNumber(CWnd* pEdit, const CString& strCaption, const KvNumberDomain& domain, double unset,
                             double& dValue);
// The same check of a text read from a field (a unit after the number already taken off).
bool CheckNumberText(CString text, const CString& strCaption, const KvNumberDomain& domain, double& dValue);

// Puts a combo or list box on the entry whose whole text equals the value (case ignored); without
// one, on entry 0, whose text (or number) the value then takes. An empty list changes nothing, except
// that the ByText forms empty the text.
void SelectComboItemByText(CComboBox* pCombo, CString& strText);
void SelectListBoxItemByText(CListBox* pList, CString& strText);
void SelectComboItemByInt(CComboBox* pCombo, int& nValue);
// The first entry whose number x satisfies value / 100000 > |value - x| (a relative, strict tolerance).
void SelectListBoxItemByReal(CListBox* pList, double& dValue);

// Searches the folder tree depth first (entries in the file system's order, sub-folders at once)
// for a file of exactly that name; on success the folder names the folder that holds it.
bool FindFileInFolderTree(const CString& strFileName, CString& strFolder);
// name (+ "." + extension when given) below the folder; the path is set only when found.
bool FindUgoFile(const CString& strName, const CString& strExt, const CString& strFolder, CString& strPath);
// The symbol drawing "<symbol>.dwg" below the folder; when missing, the message is printed on the
// command line (and shown in a box when asked).
bool FindUgoFileInBase(const CString& strUgoName, const CString& strFolder, CString& strPath, bool bShowMessage);
// The default symbol of a catalogue class: the first name of the class's comma-separated block list,
// looked up below the Elements folder (passed by the caller: the module's Elements path).
bool FillUgoChoice(const CString& strClassName, const CStringArray& classNames, const CStringArray& classBlocks,
                   CString& strUgoName, CString& strPath, const CString& strElementsFolder);

// The symbol an element's block reference shows (its block's name; empty when it cannot be read).
// The drawing data layer installs the reader that knows dynamic blocks; the default reads the
// reference's block record.
using ElemBlockNameReader = CString (*)(NcDbObjectId elemId);
ElemBlockNameReader SetElemBlockNameReader(ElemBlockNameReader reader);   // returns the previous one

// The check of the symbol chosen in an element dialog. For an existing element a different symbol
// is confirmed ("Выполнить замену УГО?") or, when its drawing is missing, refused; the name then
// returns to the element's own. For a new element the symbol must be given and its drawing found
// below the Elements folder (passed by the caller: the module's Elements path).
bool CheckElemUgo(bool bElemExist, NcDbObjectId elemId, CString& strUgoName, CString& strPath,
                  const CString& strElementsFolder);

// A packed device-independent bitmap (40-byte header, colour table of 2^bits entries for 8 bits or
// fewer, pixel rows bottom-up, each padded to 4 bytes; 1, 4, 8, 24 and 32 bits) as a bitmap the
// caller owns; nullptr for empty or malformed data.
HBITMAP DibToBitmap(const std::vector<BYTE>& dib, CWnd* pControl);

// The user messages of these functions.
namespace FieldText {
inline constexpr const wchar_t* Comma = L"В окне <%s> использована запятая в качестве разделительного знака";
inline constexpr const wchar_t* Empty = L"В окне <%s> пустое значение";
inline constexpr const wchar_t* TooLow = L"В окне <%s> значение равно 0 или менее допустимого";
// The caption, then the domain's own message.
inline constexpr const wchar_t* OutOfRange = L"В окне <%s> недопустимое значение. %s";
inline constexpr const wchar_t* UgoMissing = L"Указанный в таблицах базы данных файл УГО \"%s\" отсутствует в каталогах";
inline constexpr const wchar_t* UgoFileMissing = L"Указанный в таблицах базы данных файл УГО отсутствует в каталогах";
inline constexpr const wchar_t* UgoReplace = L"Выполнить замену УГО?";
inline constexpr const wchar_t* UgoNotSet = L"Не установлено УГО элемента";
}
