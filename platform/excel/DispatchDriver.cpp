#include "platform/excel/DispatchDriver.h"
#include "platform/excel/ExcelObjects.h"

#include <cwchar>

BOOL COleDispatchException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    if (pnHelpContext)
        *pnHelpContext = m_dwHelpContext;
    if (!lpszError || nMaxError == 0)
        return FALSE;
    std::wcsncpy(lpszError, static_cast<LPCTSTR>(m_strDescription), nMaxError - 1);
    lpszError[nMaxError - 1] = L'\0';
    return TRUE;
}

COleDispatchDriver::COleDispatchDriver(const COleDispatchDriver& src) : m_lpDispatch(src.m_lpDispatch), m_bAutoRelease(TRUE)
{
    if (m_lpDispatch)
        m_lpDispatch->AddRef();
}

const COleDispatchDriver& COleDispatchDriver::operator=(const COleDispatchDriver& src)
{
    if (src.m_lpDispatch != m_lpDispatch) {
        if (src.m_lpDispatch)
            src.m_lpDispatch->AddRef();
        ReleaseDispatch();
        m_lpDispatch = src.m_lpDispatch;
        m_bAutoRelease = TRUE;
    }
    return *this;
}

const COleDispatchDriver& COleDispatchDriver::operator=(LPDISPATCH dispatch)
{
    AttachDispatch(dispatch, TRUE);
    return *this;
}

BOOL COleDispatchDriver::CreateDispatch(LPCTSTR lpszProgID)
{
    if (!lpszProgID || std::wcscmp(lpszProgID, L"Excel.Application") != 0 || !kv::excel::ExcelAvailable())
        return FALSE;
    AttachDispatch(kv::excel::CreateApplication(), TRUE);
    return TRUE;
}

void COleDispatchDriver::AttachDispatch(LPDISPATCH dispatch, BOOL bAutoRelease)
{
    ReleaseDispatch();
    m_lpDispatch = dispatch;
    m_bAutoRelease = bAutoRelease;
}

LPDISPATCH COleDispatchDriver::DetachDispatch()
{
    LPDISPATCH d = m_lpDispatch;
    m_lpDispatch = nullptr;
    return d;
}

void COleDispatchDriver::ReleaseDispatch()
{
    if (m_lpDispatch && m_bAutoRelease)
        m_lpDispatch->Release();
    m_lpDispatch = nullptr;
}
