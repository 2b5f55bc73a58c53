#pragma once
// The setup program's own folder picker: the shell's folder browser, from the desktop, file-system
// folders only, with an empty title.

#include "platform/mfc/FileDialog.h"

class CPathDialog : public CFileDialog
{
public:
    explicit CPathDialog(CWnd* pParent);

    // IDOK when the user confirmed a folder whose path could be had, IDCANCEL otherwise.
    INT_PTR DoModal() override;
    // The folder chosen by the last DoModal that answered IDOK.
    CString GetFolderPath() const { return m_strFolderPath; }

private:
    CWnd* m_pParent;
    CString m_strFolderPath;
};
