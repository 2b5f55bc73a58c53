/*
 * Runs the shell's folder browser in place of the file dialog it derives from; a cancelled run
 * leaves the previously chosen path unchanged.
 */
#include "setup/PathDialog.h"

#include "platform/win/MessageBox.h"

CPathDialog::CPathDialog(CWnd* pParent)
    : CFileDialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR, nullptr, pParent, 0,
                  TRUE),
      m_pParent(pParent)
{
}

INT_PTR CPathDialog::DoModal()
{
    CString chosen;
    if (!KvBrowseForFolder(m_pParent, L"", L"", chosen))
        return IDCANCEL;
    m_strFolderPath = chosen;
    return IDOK;
}
