#include "drawingdata/ShowCode.h"

void SplitShowCode(int& code, bool& bCaption, bool& bUnit) {
  bCaption = bUnit = false;
  if (code >= 30) {
    bCaption = bUnit = true;
    code -= 30;
  } else if (code >= 20) {
    bUnit = true;
    code -= 20;
  } else if (code >= 10) {
    bCaption = true;
    code -= 10;
  }
}
