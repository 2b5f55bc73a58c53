#pragma once
// Text styles of the working drawing: names, ids, fixed heights, width factors and fonts. An empty or
// absent style name means the current text style (TEXTSTYLE).

#include "platform/mfc/Array.h"
#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"

struct TextStyleFont {
  CString typeface;
  CString fileName;
  bool italic = false;
  bool bold = false;
  double height = 0.0;  // 0 for a style of variable height
  double widthFactor = 1.0;
  double oblique = 0.0;  // radians
};

// The style's name; "" when the id is no text style.
void GetSymbolRecName(CString& name, NcDbObjectId styleId);
// The style of that name (the current one for ""); null when there is none.
void GetTextStyleId(NcDbObjectId& id, const wchar_t* name);
// The fixed height; 0.0 for a missing style or one of variable height.
double GetTextStyleHeight(const wchar_t* name);
// Appends the names of all styles in table order.
bool GetTextStyleNameArray(CStringArray& names);
NcDbObjectIdArray GetTextStyleNames();
// 1.0 after a message when the current style cannot be read.
double GetCurTextStyleWidth();
// The current style's fixed height, or TEXTSIZE for a style of variable height.
double GetTextHeight();
// Leaves font unchanged when the id is no text style.
void GetTextStyleFont(NcDbObjectId styleId, TextStyleFont& font);
// No style is treated as annotative.
bool IsTextStyleAnnotative(const wchar_t* name);
