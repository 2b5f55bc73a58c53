#pragma once
// The framework offers here: dialog data exchange (DDX_) between controls and members, and its
// validation (DDV_), with the framework's own messages when a value does not pass.
// Our stand-in: the same functions over the window records; the messages are in Russian, shown
// through AfxMessageBox, and a failure leaves the focus on the control and the dialog open.

#include "platform/mfc/Wnd.h"

#include <exception>

// What Fail throws; UpdateData catches it and returns FALSE.
class CUserException : public std::exception
{
public:
    const char* what() const noexcept override { return "data exchange failed"; }
};

class CDataExchange
{
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

    BOOL m_bSaveAndValidate;    // TRUE: controls to members (and validate); FALSE: members to controls
    CWnd* m_pDlgWnd;
    UINT m_idLastControl = 0;   // the control of the last DDX_, which DDV_ checks and Fail focuses
    BOOL m_bEditLastControl = FALSE;

    // The control of an exchange; throws std::logic_error when the dialog has no such control.
    HWND PrepareCtrl(int nIDC);
    HWND PrepareEditCtrl(int nIDC);
    [[noreturn]] void Fail();
};

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);   // DWORD too: it is UINT here
void DDX_Text(CDataExchange* pDX, int nIDC, long& value);
void DDX_Text(CDataExchange* pDX, int nIDC, short& value);
void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value);
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
void DDX_Text(CDataExchange* pDX, int nIDC, float& value);
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);   // nIDC: the first button of the group
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value);
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value);
void DDX_LBStringExact(CDataExchange* pDX, int nIDC, CString& value);

// A number field read by the rules of DDX_Text outside DoDataExchange (a check made at OK): false, with the
// framework's message shown and the focus on the field, when the text is not wholly a number; the value then
// stays as it was.
bool KvReadDlgNumber(CWnd* pDlgWnd, int nIDC, double& value);
bool KvReadDlgNumber(CWnd* pDlgWnd, int nIDC, int& value);

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal);
#define DDV_MinMaxDWord DDV_MinMaxUInt   // DWORD is UINT here
void DDV_MinMaxShort(CDataExchange* pDX, short value, short minVal, short maxVal);
void DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal);
void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal);
void DDV_MinMaxFloat(CDataExchange* pDX, const float& value, float minVal, float maxVal);

// The framework's messages of a failed exchange (%1, %2 are replaced by the limits).
namespace KvDdxText {
inline constexpr const wchar_t* ParseInt = L"Введите целое число.";
inline constexpr const wchar_t* ParseUInt = L"Введите положительное целое число.";
inline constexpr const wchar_t* ParseReal = L"Введите число.";
inline constexpr const wchar_t* IntRange = L"Введите целое число от %1 до %2.";
inline constexpr const wchar_t* RealRange = L"Введите число от %1 до %2.";
inline constexpr const wchar_t* MaxChars = L"Введите не более %1 символов.";
}

// Replaces %1 and %2 in a text, as the framework's AfxFormatString2 does.
CString AfxFormatString2(LPCTSTR format, LPCTSTR s1, LPCTSTR s2);
void AfxFormatString1(CString& rString, LPCTSTR format, LPCTSTR s1);
