#pragma once
// The platform offers here: OLE automation values (VARIANT, BSTR, IDispatch) and the framework's COleVariant.
// Our stand-in: only the value types automation callers use; BSTR is a heap copy of a wchar_t text, IDispatch
// is a bare reference-counted base with no Invoke (the dispatch drivers call their objects directly).

#include "platform/win/ObjBase.h"
#include "platform/win/WinDef.h"

#include <cwchar>

typedef OLECHAR* BSTR;
typedef short VARIANT_BOOL;
typedef unsigned short VARTYPE;
typedef double DATE;

#define VARIANT_TRUE (static_cast<VARIANT_BOOL>(-1))
#define VARIANT_FALSE (static_cast<VARIANT_BOOL>(0))

#define DISP_E_PARAMNOTFOUND (static_cast<HRESULT>(0x80020004))
#define DISP_E_TYPEMISMATCH (static_cast<HRESULT>(0x80020005))
#define DISP_E_BADINDEX (static_cast<HRESULT>(0x8002000B))
#define DISP_E_EXCEPTION (static_cast<HRESULT>(0x80020009))

enum VARENUM : VARTYPE {
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R4 = 4,
    VT_R8 = 5,
    VT_DATE = 7,
    VT_BSTR = 8,
    VT_DISPATCH = 9,
    VT_ERROR = 10,
    VT_BOOL = 11,
};

// The automation object base: reference counted, released by whoever obtained it.
struct IDispatch {
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    virtual ~IDispatch() = default;
};
typedef IDispatch* LPDISPATCH;

inline BSTR SysAllocStringLen(const OLECHAR* s, UINT len)
{
    BSTR b = new OLECHAR[len + 1];
    if (s)
        std::wmemcpy(b, s, len);
    else
        std::wmemset(b, L'\0', len);
    b[len] = L'\0';
    return b;
}
inline BSTR SysAllocString(const OLECHAR* s) { return s ? SysAllocStringLen(s, static_cast<UINT>(std::wcslen(s))) : nullptr; }
inline void SysFreeString(BSTR b) { delete[] b; }

struct tagVARIANT {
    VARTYPE vt;
    WORD wReserved1, wReserved2, wReserved3;
    union {
        SHORT iVal;
        LONG lVal;
        FLOAT fltVal;
        DOUBLE dblVal;
        DATE date;
        BSTR bstrVal;
        IDispatch* pdispVal;
        SCODE scode;
        VARIANT_BOOL boolVal;
    };
};
typedef tagVARIANT VARIANT;
typedef VARIANT* LPVARIANT;
typedef const VARIANT* LPCVARIANT;

inline void VariantInit(VARIANT* v)
{
    v->vt = VT_EMPTY;
    v->wReserved1 = v->wReserved2 = v->wReserved3 = 0;
    v->dblVal = 0;
}

inline HRESULT VariantClear(VARIANT* v)
{
    if (v->vt == VT_BSTR)
        SysFreeString(v->bstrVal);
    else if (v->vt == VT_DISPATCH && v->pdispVal)
        v->pdispVal->Release();
    VariantInit(v);
    return S_OK;
}

inline HRESULT VariantCopy(VARIANT* dst, const VARIANT* src)
{
    if (dst == src)
        return S_OK;
    VariantClear(dst);
    *dst = *src;
    if (src->vt == VT_BSTR)
        dst->bstrVal = SysAllocString(src->bstrVal);
    else if (src->vt == VT_DISPATCH && src->pdispVal)
        src->pdispVal->AddRef();
    return S_OK;
}

// The framework's owning VARIANT: copies deep, clears on destruction.
class COleVariant : public tagVARIANT {
public:
    COleVariant() { VariantInit(this); }
    COleVariant(const VARIANT& src) { VariantInit(this); VariantCopy(this, &src); }
    COleVariant(const COleVariant& src) : tagVARIANT() { VariantInit(this); VariantCopy(this, &src); }
    COleVariant(LPCTSTR text) { VariantInit(this); vt = VT_BSTR; bstrVal = SysAllocString(text ? text : L""); }
    COleVariant(short n, VARTYPE type = VT_I2) { VariantInit(this); SetInteger(n, type); }
    COleVariant(int n, VARTYPE type = VT_I4) { VariantInit(this); SetInteger(n, type); }
    COleVariant(long n, VARTYPE type = VT_I4) { VariantInit(this); SetInteger(static_cast<LONG>(n), type); }
    COleVariant(double d, VARTYPE type = VT_R8) { VariantInit(this); vt = type == VT_DATE ? VT_DATE : VT_R8; dblVal = d; }
    COleVariant(bool b) { VariantInit(this); vt = VT_BOOL; boolVal = b ? VARIANT_TRUE : VARIANT_FALSE; }
    ~COleVariant() { VariantClear(this); }

    COleVariant& operator=(const VARIANT& src) { VariantCopy(this, &src); return *this; }
    COleVariant& operator=(const COleVariant& src) { VariantCopy(this, &src); return *this; }

    void Clear() { VariantClear(this); }
    // Takes over src's contents; src is left empty.
    void Attach(VARIANT& src) { VariantClear(this); *static_cast<VARIANT*>(this) = src; VariantInit(&src); }
    VARIANT Detach() { VARIANT v = *this; VariantInit(this); return v; }
    operator LPVARIANT() { return this; }
    operator LPCVARIANT() const { return this; }

private:
    void SetInteger(LONG n, VARTYPE type)
    {
        vt = type;
        if (type == VT_I2) iVal = static_cast<SHORT>(n);
        else if (type == VT_BOOL) boolVal = n ? VARIANT_TRUE : VARIANT_FALSE;
        else if (type == VT_ERROR) scode = n;
        else { vt = VT_I4; lVal = n; }
    }
};
