/*
 * Both overloads end in one MessageBoxW call without an owner window; the id form loads its text
 * first.
 */
#include "platform/mfc/MessageBox.h"

#include "platform/mfc/String.h"

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT)
{
    return MessageBoxW(nullptr, lpszText, L"", nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT)
{
    CString text;
    text.LoadString(nIDPrompt);
    return MessageBoxW(nullptr, text, L"", nType);
}
