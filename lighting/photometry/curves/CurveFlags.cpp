#include "lighting/photometry/curves/CurveFlags.h"

#include "platform/mfc/MessageBox.h"

unsigned char ShowCurveErrors = 1;
unsigned char ShowIesVerticalZeroError = 1;
unsigned char ShowIesHorizontalZeroError = 1;
unsigned char ShowLdtZeroPlaneError = 1;

const wchar_t* const kCurveQuestion = L"Не выдавать больше это сообщение при выполнении этой операции?";

void ResetCurveReaderFlags() {
  ShowCurveErrors = 1;
  ShowIesVerticalZeroError = 1;
  ShowIesHorizontalZeroError = 1;
}

void ShowCurveFlagBox(unsigned char& flag, const CString& text) {
  if (!flag) return;
  if (AfxMessageBox(text, MB_YESNO) == IDYES) flag = 0;
}

int RefuseCurveFile(const CString& path, const wchar_t* reason) {
  CString text;
  text.Format(L"Ошибка в файле %s\n%s\n%s", path.GetString(), reason, kCurveQuestion);
  ShowCurveFlagBox(ShowCurveErrors, text);
  return 0;
}
