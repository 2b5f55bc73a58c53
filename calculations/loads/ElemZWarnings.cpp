#include "calculations/loads/ElemZWarnings.h"

#include "platform/mfc/MessageBox.h"

unsigned char ElemZWarningFlags[kZWarnCount] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

void SetElemZWarningsOn() {
  for (unsigned char& flag : ElemZWarningFlags) flag = 1;
}

namespace {
unsigned g_shown = 0;
}  // namespace

unsigned ElemZWarningsShown() { return g_shown; }

void ShowElemZWarning(ElemZWarning which, const wchar_t* format, const CString& name) {
  if (which < 0 || which >= kZWarnCount || !ElemZWarningFlags[which]) return;
  ++g_shown;
  CString text;
  text.Format(format, name.GetString(), L"Не выдавать больше это сообщение при выполнении этой операции?");
  if (AfxMessageBox(text, MB_YESNO) == IDYES) ElemZWarningFlags[which] = 0;
}
