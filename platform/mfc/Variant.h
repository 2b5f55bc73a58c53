#pragma once
// The platform offers here: OLE automation values (VARIANT, BSTR, IDispatch) and the framework's COleVariant.
// Our stand-in: only the value types automation callers use; BSTR is a heap copy of a wchar_t text, IDispatch
// is a bare reference-counted base with no Invoke (the dispatch drivers call their objects directly).

#include "platform/win/ObjBase.h"
#include "platform/win/WinDef.h"

#include <array>
#include <cwchar>
#include <new>
#include <stdexcept>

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
    VT_VARIANT = 12,
    VT_ARRAY = 0x2000,
};

// The automation object base: reference counted, released by whoever obtained it.
struct IDispatch {
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    virtual ~IDispatch() = default;
};
typedef IDispatch* LPDISPATCH;

struct tagSAFEARRAYBOUND {
    ULONG cElements;
    LONG lLbound;
};
typedef tagSAFEARRAYBOUND SAFEARRAYBOUND;

// An array of values, of one or two dimensions; our stand-in holds VARIANT elements only. The first index
// varies fastest in pvData, and the bounds are kept the last dimension first, as there.
struct tagSAFEARRAY {
    USHORT cDims;
    ULONG cbElements;
    LPVOID pvData;
    SAFEARRAYBOUND rgsabound[2];
};
typedef tagSAFEARRAY SAFEARRAY;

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
        SAFEARRAY* parray;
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

HRESULT SafeArrayDestroy(SAFEARRAY* psa);
HRESULT SafeArrayCopy(SAFEARRAY* psa, SAFEARRAY** ppsaOut);

inline HRESULT VariantClear(VARIANT* v)
{
    if (v->vt == VT_BSTR)
        SysFreeString(v->bstrVal);
    else if (v->vt == (VT_ARRAY | VT_VARIANT))
        SafeArrayDestroy(v->parray);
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
    else if (src->vt == (VT_ARRAY | VT_VARIANT) && FAILED(SafeArrayCopy(src->parray, &dst->parray))) {
        VariantInit(dst);
        return E_OUTOFMEMORY;
    } else if (src->vt == VT_DISPATCH && src->pdispVal)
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

// ---- arrays of values ---------------------------------------------------------------------------

// Only VT_VARIANT elements, in one or two dimensions; every element starts empty. Nothing when the request
// is none of those, or too large.
inline SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT cDims, SAFEARRAYBOUND* rgsabound)
{
    if (vt != VT_VARIANT || cDims < 1 || cDims > 2 || !rgsabound)
        return nullptr;
    ULONGLONG count = 1;
    for (UINT d = 0; d < cDims; ++d)
        count *= rgsabound[d].cElements;
    if (count > (ULONGLONG(1) << 28))
        return nullptr;
    auto* psa = new (std::nothrow) SAFEARRAY{};
    VARIANT* data = psa ? new (std::nothrow) VARIANT[static_cast<std::size_t>(count)] : nullptr;
    if (!data) {
        delete psa;
        return nullptr;
    }
    for (ULONGLONG i = 0; i < count; ++i)
        VariantInit(&data[i]);
    psa->cDims = static_cast<USHORT>(cDims);
    psa->cbElements = sizeof(VARIANT);
    psa->pvData = data;
    for (UINT d = 0; d < cDims; ++d)
        psa->rgsabound[cDims - 1 - d] = rgsabound[d];
    return psa;
}

// The number of elements.
inline ULONGLONG SafeArrayCount(const SAFEARRAY* psa)
{
    ULONGLONG count = 1;
    for (USHORT d = 0; d < psa->cDims; ++d)
        count *= psa->rgsabound[d].cElements;
    return count;
}

inline HRESULT SafeArrayDestroy(SAFEARRAY* psa)
{
    if (!psa)
        return S_OK;
    auto* data = static_cast<VARIANT*>(psa->pvData);
    for (ULONGLONG i = 0, n = SafeArrayCount(psa); i < n; ++i)
        VariantClear(&data[i]);
    delete[] data;
    delete psa;
    return S_OK;
}

inline UINT SafeArrayGetDim(SAFEARRAY* psa) { return psa ? psa->cDims : 0; }

// nDim counts from 1, the leftmost index.
inline HRESULT SafeArrayGetLBound(SAFEARRAY* psa, UINT nDim, LONG* plLbound)
{
    if (!psa || nDim < 1 || nDim > psa->cDims || !plLbound)
        return DISP_E_BADINDEX;
    *plLbound = psa->rgsabound[psa->cDims - nDim].lLbound;
    return S_OK;
}

inline HRESULT SafeArrayGetUBound(SAFEARRAY* psa, UINT nDim, LONG* plUbound)
{
    if (!psa || nDim < 1 || nDim > psa->cDims || !plUbound)
        return DISP_E_BADINDEX;
    const SAFEARRAYBOUND& b = psa->rgsabound[psa->cDims - nDim];
    *plUbound = static_cast<LONG>(b.lLbound + static_cast<LONGLONG>(b.cElements) - 1);
    return S_OK;
}

// The element at rgIndices (one index for each dimension, the leftmost first); nothing when one is out of bounds.
inline VARIANT* SafeArrayElement(SAFEARRAY* psa, const LONG* rgIndices)
{
    if (!psa || !rgIndices)
        return nullptr;
    ULONGLONG offset = 0, stride = 1;
    for (USHORT d = 0; d < psa->cDims; ++d) {
        const SAFEARRAYBOUND& b = psa->rgsabound[psa->cDims - 1 - d];
        LONGLONG i = static_cast<LONGLONG>(rgIndices[d]) - b.lLbound;
        if (i < 0 || i >= static_cast<LONGLONG>(b.cElements))
            return nullptr;
        offset += static_cast<ULONGLONG>(i) * stride;
        stride *= b.cElements;
    }
    return static_cast<VARIANT*>(psa->pvData) + offset;
}

// Copies the VARIANT pv points to into the element.
inline HRESULT SafeArrayPutElement(SAFEARRAY* psa, LONG* rgIndices, void* pv)
{
    VARIANT* e = SafeArrayElement(psa, rgIndices);
    if (!e || !pv)
        return DISP_E_BADINDEX;
    return VariantCopy(e, static_cast<const VARIANT*>(pv));
}

// Copies the element into the VARIANT pv points to, which must be initialised.
inline HRESULT SafeArrayGetElement(SAFEARRAY* psa, LONG* rgIndices, void* pv)
{
    VARIANT* e = SafeArrayElement(psa, rgIndices);
    if (!e || !pv)
        return DISP_E_BADINDEX;
    return VariantCopy(static_cast<VARIANT*>(pv), e);
}

inline HRESULT SafeArrayAccessData(SAFEARRAY* psa, void** ppvData)
{
    if (!psa || !ppvData)
        return E_INVALIDARG;
    *ppvData = psa->pvData;
    return S_OK;
}

inline HRESULT SafeArrayUnaccessData(SAFEARRAY* psa) { return psa ? S_OK : E_INVALIDARG; }

inline HRESULT SafeArrayCopy(SAFEARRAY* psa, SAFEARRAY** ppsaOut)
{
    if (!psa || !ppsaOut)
        return E_INVALIDARG;
    SAFEARRAYBOUND bounds[2];
    for (USHORT d = 0; d < psa->cDims; ++d)
        bounds[d] = psa->rgsabound[psa->cDims - 1 - d];
    SAFEARRAY* copy = SafeArrayCreate(VT_VARIANT, psa->cDims, bounds);
    if (!copy)
        return E_OUTOFMEMORY;
    auto* from = static_cast<VARIANT*>(psa->pvData);
    auto* to = static_cast<VARIANT*>(copy->pvData);
    for (ULONGLONG i = 0, n = SafeArrayCount(psa); i < n; ++i)
        VariantCopy(&to[i], &from[i]);
    *ppsaOut = copy;
    return S_OK;
}

// The framework's owning array VARIANT (VT_ARRAY | VT_VARIANT): cleared on destruction.
class COleSafeArray : public tagVARIANT {
public:
    COleSafeArray() { VariantInit(this); }
    COleSafeArray(const COleSafeArray&) = delete;
    COleSafeArray& operator=(const COleSafeArray&) = delete;
    ~COleSafeArray() { VariantClear(this); }

    // dwDims dimensions of rgElements elements each, every lower bound 0; throws std::bad_alloc when the
    // array cannot be had.
    void Create(VARTYPE vtSrc, DWORD dwDims, DWORD* rgElements)
    {
        SAFEARRAYBOUND bounds[2] = {};
        for (DWORD d = 0; d < dwDims && d < 2; ++d)
            bounds[d] = {rgElements[d], 0};
        Create(vtSrc, dwDims, bounds);
    }
    void Create(VARTYPE vtSrc, DWORD dwDims, SAFEARRAYBOUND* rgsabounds)
    {
        SAFEARRAY* psa = SafeArrayCreate(vtSrc, dwDims, rgsabounds);
        if (!psa)
            throw std::bad_alloc();
        VariantClear(this);
        vt = static_cast<VARTYPE>(VT_ARRAY | VT_VARIANT);
        parray = psa;
    }

    DWORD GetDim() { return SafeArrayGetDim(parray); }
    void PutElement(long* rgIndices, void* pvData) { Check(SafeArrayPutElement(parray, Indices(rgIndices).data(), pvData)); }
    void GetElement(long* rgIndices, void* pvData) { Check(SafeArrayGetElement(parray, Indices(rgIndices).data(), pvData)); }
    void AccessData(void** ppvData) { Check(SafeArrayAccessData(parray, ppvData)); }
    void UnaccessData() { Check(SafeArrayUnaccessData(parray)); }
    operator LPVARIANT() { return this; }
    operator LPCVARIANT() const { return this; }

private:
    std::array<LONG, 2> Indices(const long* rgIndices) const
    {
        std::array<LONG, 2> out{};
        for (USHORT d = 0; d < parray->cDims; ++d)
            out[d] = static_cast<LONG>(rgIndices[d]);
        return out;
    }
    static void Check(HRESULT hr)
    {
        if (FAILED(hr))
            throw std::out_of_range("COleSafeArray: index outside the array");
    }
};
