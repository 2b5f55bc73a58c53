#pragma once
// The framework offers here: COleDispatchDriver, the holder of an automation object that generated wrapper
// classes derive from, and COleDispatchException, which it throws when the server reports an error.
// Our stand-in: the only server is our own workbook program (ProgID "Excel.Application"), called in-process.

#include "platform/mfc/String.h"
#include "platform/mfc/Variant.h"

// Thrown (as a pointer, as the framework does) when an automation call fails; the catcher calls Delete().
class COleDispatchException {
public:
    COleDispatchException(SCODE scode, LPCTSTR description) : m_scError(scode), m_strDescription(description) {}
    virtual ~COleDispatchException() = default;

    void Delete() { delete this; }
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const;

    SCODE m_scError = 0;
    WORD m_wCode = 0;
    DWORD m_dwHelpContext = 0;
    CString m_strDescription;
    CString m_strSource = L"Excel.Application";
};

// Holds one reference to an automation object; a copy holds another reference to the same object.
class COleDispatchDriver {
public:
    COleDispatchDriver() = default;
    // Takes over the caller's reference to dispatch.
    COleDispatchDriver(LPDISPATCH dispatch, BOOL bAutoRelease = TRUE) : m_lpDispatch(dispatch), m_bAutoRelease(bAutoRelease) {}
    COleDispatchDriver(const COleDispatchDriver& src);
    ~COleDispatchDriver() { ReleaseDispatch(); }

    const COleDispatchDriver& operator=(const COleDispatchDriver& src);
    const COleDispatchDriver& operator=(LPDISPATCH dispatch);
    operator LPDISPATCH() const { return m_lpDispatch; }

    // Starts the server of progId; FALSE when it is not installed or cannot start.
    BOOL CreateDispatch(LPCTSTR lpszProgID);
    void AttachDispatch(LPDISPATCH dispatch, BOOL bAutoRelease = TRUE);
    LPDISPATCH DetachDispatch();
    void ReleaseDispatch();

    LPDISPATCH m_lpDispatch = nullptr;
    BOOL m_bAutoRelease = TRUE;
};
