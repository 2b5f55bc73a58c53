#pragma once
// Windows offers here: the component object model's basic types (HRESULT, GUID, IUnknown), its
// thread set-up (CoInitialize) and object creation (CoCreateInstance) from registered classes.
// Our stand-in: no class registry; CoCreateInstance makes the few in-process objects the stand-ins
// implement (ShellLink.h), each reference-counted as COM's are. CoInitialize only counts its calls.

#include "platform/win/WinDef.h"

typedef LONG HRESULT;
typedef LONG SCODE;
typedef WCHAR OLECHAR;
typedef OLECHAR* LPOLESTR;
typedef const OLECHAR* LPCOLESTR;

#define S_OK (static_cast<HRESULT>(0))
#define S_FALSE (static_cast<HRESULT>(1))
#define E_NOTIMPL (static_cast<HRESULT>(0x80004001))
#define E_NOINTERFACE (static_cast<HRESULT>(0x80004002))
#define E_POINTER (static_cast<HRESULT>(0x80004003))
#define E_FAIL (static_cast<HRESULT>(0x80004005))
#define E_ACCESSDENIED (static_cast<HRESULT>(0x80070005))
#define E_INVALIDARG (static_cast<HRESULT>(0x80070057))
#define E_OUTOFMEMORY (static_cast<HRESULT>(0x8007000E))
#define CO_E_NOTINITIALIZED (static_cast<HRESULT>(0x800401F0))
#define REGDB_E_CLASSNOTREG (static_cast<HRESULT>(0x80040154))
#define SUCCEEDED(hr) (static_cast<HRESULT>(hr) >= 0)
#define FAILED(hr) (static_cast<HRESULT>(hr) < 0)
#define HRESULT_FROM_WIN32(x) \
    (static_cast<HRESULT>(x) <= 0 ? static_cast<HRESULT>(x) : static_cast<HRESULT>(((x) & 0x0000FFFF) | 0x80070000))

#define CLSCTX_INPROC_SERVER 0x1
#define CLSCTX_LOCAL_SERVER 0x4
#define CLSCTX_ALL 0x17

struct GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
};
typedef GUID IID;
typedef GUID CLSID;
typedef const IID& REFIID;
typedef const CLSID& REFCLSID;

inline bool operator==(const GUID& a, const GUID& b)
{
    if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3)
        return false;
    for (int i = 0; i < 8; ++i)
        if (a.Data4[i] != b.Data4[i])
            return false;
    return true;
}
inline bool operator!=(const GUID& a, const GUID& b) { return !(a == b); }

extern const IID IID_IUnknown;

struct IUnknown {
    virtual HRESULT QueryInterface(REFIID riid, void** ppvObject) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    virtual ~IUnknown() = default;
};
typedef IUnknown* LPUNKNOWN;

#define COINIT_APARTMENTTHREADED 0x2

HRESULT CoInitialize(LPVOID pvReserved);
HRESULT CoInitializeEx(LPVOID pvReserved, DWORD dwCoInit);
void CoUninitialize();
// S_OK with *ppv set; REGDB_E_CLASSNOTREG for a class the stand-ins do not make, CO_E_NOTINITIALIZED
// before CoInitialize on this thread.
HRESULT CoCreateInstance(REFCLSID rclsid, LPUNKNOWN pUnkOuter, DWORD dwClsContext, REFIID riid, LPVOID* ppv);

// The stand-in's own: how a class of the stand-ins is made; ShellLink.cpp registers its class.
using KvComFactory = HRESULT (*)(REFIID riid, LPVOID* ppv);
void KvRegisterComClass(const CLSID& clsid, KvComFactory factory);
