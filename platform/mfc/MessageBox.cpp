#include "platform/mfc/MessageBox.h"

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT)
{
    return MessageBoxW(nullptr, lpszText, L"", nType);
}
