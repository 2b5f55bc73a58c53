#pragma once
// The host offers here: the application messages of a runtime extension and the SDK's application framework
// (NrxDbApp, NrxApp) whose dispatcher routes them to 17 virtual handlers. Our stand-in: the framework's entry
// tables of classes, commands and host-language functions are empty, so its own parts register nothing.

namespace NcRx {
// Fixed underlying type: a host may send a message this list does not name, which the module ignores.
enum AppMsgCode : int {
  kNullMsg = 0,
  kInitAppMsg = 1,
  kUnloadAppMsg = 2,
  kLoadDwgMsg = 3,
  kUnloadDwgMsg = 4,
  kInvkSubrMsg = 5,
  kCfgMsg = 6,
  kEndMsg = 7,
  kQuitMsg = 8,
  kSaveMsg = 9,
  kDependencyMsg = 10,
  kNoDependencyMsg = 11,
  kOleUnloadAppMsg = 12,
  kPreQuitMsg = 13,
  kInitDialogMsg = 14,
  kEndDialogMsg = 15,
};
enum AppRetCode { kRetOK = 0, kRetError = 3 };
}  // namespace NcRx

// The module's one export, looked up by the host after loading the library.
extern "C" typedef NcRx::AppRetCode (*NcRxEntryPointFunc)(NcRx::AppMsgCode msg, void* pkt);
#define NCRX_ENTRY_POINT_NAME "ncrxEntryPoint"

class NrxDbApp {
 public:
  virtual ~NrxDbApp() = default;
  // Slots 0 to 16, in this order.
  virtual NcRx::AppRetCode On_kInitAppMsg(void* pkt) {
    RegisterServerComponents();
    (void)pkt;
    return NcRx::kRetOK;
  }
  virtual NcRx::AppRetCode On_kUnloadAppMsg(void* pkt) { return (void)pkt, NcRx::kRetOK; }
  virtual NcRx::AppRetCode On_kLoadDwgMsg(void* pkt) { return (void)pkt, NcRx::kRetOK; }
  virtual NcRx::AppRetCode On_kUnloadDwgMsg(void* pkt) { return (void)pkt, NcRx::kRetOK; }
  virtual NcRx::AppRetCode On_kInvkSubrMsg(void* pkt) { return (void)pkt, NcRx::kRetOK; }
  virtual NcRx::AppRetCode On_kCfgMsg(void* pkt) { return (void)pkt, NcRx::kRetOK; }
  virtual NcRx::AppRetCode On_kEndMsg(void* pkt) { return (void)pkt, NcRx::kRetOK; }
  virtual NcRx::AppRetCode On_kQuitMsg(void* pkt) { return (void)pkt, NcRx::kRetOK; }
  virtual NcRx::AppRetCode On_kSaveMsg(void* pkt) { return (void)pkt, NcRx::kRetOK; }
  virtual NcRx::AppRetCode On_kDependencyMsg(void* pkt) { return (void)pkt, NcRx::kRetOK; }
  virtual NcRx::AppRetCode On_kNoDependencyMsg(void* pkt) { return (void)pkt, NcRx::kRetOK; }
  virtual NcRx::AppRetCode On_kOleUnloadAppMsg(void* pkt) { return (void)pkt, NcRx::kRetOK; }
  virtual NcRx::AppRetCode On_kPreQuitMsg(void* pkt) { return (void)pkt, NcRx::kRetOK; }
  virtual NcRx::AppRetCode On_kInitDialogMsg(void* pkt) { return (void)pkt, NcRx::kRetOK; }
  virtual NcRx::AppRetCode On_kEndDialogMsg(void* pkt) { return (void)pkt, NcRx::kRetOK; }
  virtual NcRx::AppRetCode On_kNullMsg(void* pkt) { return (void)pkt, NcRx::kRetOK; }
  virtual void RegisterServerComponents() = 0;

  // Message m from 1 to 15 reaches slot m - 1, message 0 slot 15; any other code (the test is unsigned,
  // so negative codes too) reaches nothing and is answered 0.
  NcRx::AppRetCode ncrxEntryPoint(NcRx::AppMsgCode msg, void* pkt) {
    using Handler = NcRx::AppRetCode (NrxDbApp::*)(void*);
    static constexpr Handler slots[16] = {
        &NrxDbApp::On_kInitAppMsg,    &NrxDbApp::On_kUnloadAppMsg,   &NrxDbApp::On_kLoadDwgMsg,
        &NrxDbApp::On_kUnloadDwgMsg,  &NrxDbApp::On_kInvkSubrMsg,    &NrxDbApp::On_kCfgMsg,
        &NrxDbApp::On_kEndMsg,        &NrxDbApp::On_kQuitMsg,        &NrxDbApp::On_kSaveMsg,
        &NrxDbApp::On_kDependencyMsg, &NrxDbApp::On_kNoDependencyMsg, &NrxDbApp::On_kOleUnloadAppMsg,
        &NrxDbApp::On_kPreQuitMsg,    &NrxDbApp::On_kInitDialogMsg,  &NrxDbApp::On_kEndDialogMsg,
        &NrxDbApp::On_kNullMsg,
    };
    unsigned m = static_cast<unsigned>(msg);
    if (m == 0) return (this->*slots[15])(pkt);
    if (m <= 15) return (this->*slots[m - 1])(pkt);
    return NcRx::kRetOK;
  }
};

// The framework level that adds the (empty) command and function tables.
class NrxApp : public NrxDbApp {
 public:
  NcRx::AppRetCode On_kInitAppMsg(void* pkt) override { return NrxDbApp::On_kInitAppMsg(pkt); }
  NcRx::AppRetCode On_kUnloadAppMsg(void* pkt) override { return NrxDbApp::On_kUnloadAppMsg(pkt); }
  NcRx::AppRetCode On_kLoadDwgMsg(void* pkt) override { return NrxDbApp::On_kLoadDwgMsg(pkt); }
  NcRx::AppRetCode On_kUnloadDwgMsg(void* pkt) override { return NrxDbApp::On_kUnloadDwgMsg(pkt); }
  NcRx::AppRetCode On_kInvkSubrMsg(void* pkt) override { return NrxDbApp::On_kInvkSubrMsg(pkt); }
};
