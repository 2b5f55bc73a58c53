/*
 * Creates COM objects from a process-wide list of class ids and factories, and counts COM
 * initialisation per thread. A class must be registered, and the calling thread initialised,
 * before CoCreateInstance can succeed.
 */
#include "platform/win/ObjBase.h"

#include <mutex>
#include <vector>

const IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

namespace {

thread_local int t_initCount = 0;

struct ComClass {
    CLSID clsid;
    KvComFactory factory;
};

std::mutex g_classesMutex;

// Built on first use, so a class registered while another file's globals are being set up finds a
// ready list.
std::vector<ComClass>& Classes()
{
    static std::vector<ComClass> classes;
    return classes;
}

}

HRESULT CoInitialize(LPVOID pvReserved)
{
    return CoInitializeEx(pvReserved, COINIT_APARTMENTTHREADED);
}

HRESULT CoInitializeEx(LPVOID, DWORD)
{
    // A second initialisation on the same thread answers S_FALSE and must be matched too.
    return t_initCount++ == 0 ? S_OK : S_FALSE;
}

void CoUninitialize()
{
    if (t_initCount > 0)
        --t_initCount;
}

HRESULT CoCreateInstance(REFCLSID rclsid, LPUNKNOWN pUnkOuter, DWORD, REFIID riid, LPVOID* ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    if (t_initCount == 0)
        return CO_E_NOTINITIALIZED;
    if (pUnkOuter)
        return E_NOINTERFACE;   // no aggregation here
    // Only the pointer is fetched under the lock. The factory runs after its release and may
    // itself register or create classes, which would deadlock on this non-recursive mutex
    // otherwise.
    KvComFactory factory = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_classesMutex);
        for (const ComClass& c : Classes())
            if (c.clsid == rclsid)
                factory = c.factory;
    }
    return factory ? factory(riid, ppv) : REGDB_E_CLASSNOTREG;
}

void KvRegisterComClass(const CLSID& clsid, KvComFactory factory)
{
    std::lock_guard<std::mutex> lock(g_classesMutex);
    for (ComClass& c : Classes())
        if (c.clsid == clsid) {
            // Registering again replaces the factory, so a class id is in the list at most once.
            c.factory = factory;
            return;
        }
    Classes().push_back({clsid, factory});
}
