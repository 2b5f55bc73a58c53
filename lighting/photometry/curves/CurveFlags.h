#pragma once
// The message flags of the photometric readers: while a flag is set, the reader shows the boxes it governs;
// each box ends with the question whether to show it again, and Yes clears the flag.

#include "platform/mfc/String.h"

extern unsigned char ShowCurveErrors;
extern unsigned char ShowIesVerticalZeroError;
extern unsigned char ShowIesHorizontalZeroError;
extern unsigned char ShowLdtZeroPlaneError;  // set again only when the module loads

// The question that ends every silenceable box (its last "%s").
extern const wchar_t* const kCurveQuestion;

// The first three flags back on: the commands that read many luminaires call it at their start.
void ResetCurveReaderFlags();
// Shows text with Yes and No while flag is set; Yes clears the flag.
void ShowCurveFlagBox(unsigned char& flag, const CString& text);
// "Ошибка в файле %s\n<reason>" with the question, under ShowCurveErrors: a file a reader cannot take; 0.
int RefuseCurveFile(const CString& path, const wchar_t* reason);
