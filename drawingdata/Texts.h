#pragma once
// Single-line (TEXT) and multi-line (MTEXT) texts in model space with defaults from their text style, and
// changes of an existing text. Colours are colour indexes (256 by layer); new texts take the line weight by
// layer. A style name that is not in the drawing gives the current text style.

#include "platform/mfc/String.h"
#include "platform/nrx/NcDbEntities.h"

// A position with a coordinate of this value leaves an MTEXT's position and attachment as they are.
constexpr double kKeepTextPosition = 123456789.0;

// Height 0: the style's fixed height (TEXTSIZE for a style of variable height); width factor 0: the style's.
void DrawText(const wchar_t* text, const NcGePoint3d& position, double height, double widthFactor, double rotation,
              int color, int vertMode, int horzMode, const wchar_t* styleName = nullptr);
void DrawText(const CString& text, const NcGePoint3d& position, double height, double widthFactor, double rotation,
              int color, int vertMode, int horzMode, const wchar_t* styleName = nullptr);
// Height 0: GetTextHeight. widthFactor and second are not used by an MTEXT.
void DrawMText(const CString& text, const NcGePoint3d& position, double width, double height, double widthFactor,
               double second, bool underline, double rotation, int color, int attachment,
               const wchar_t* styleName = nullptr);
// Changes the contents of a TEXT or MTEXT; of the rest only an MTEXT's position and attachment are applied.
void ChangeTxt(const CString& text, const ads_name ent, bool flag, const NcGePoint3d& position, double width,
               double height, double widthFactor, double further, bool underline, double rotation, int attachment,
               const CString& styleName, bool furtherFlag);
// The MTEXT's width and width / text height.
void GetMTextWidthRatio(const NcDbMText* mtext, double& width, double& ratio);
// Both 0.0 when the name is no readable MTEXT.
void GetMTextWidthRatio(const ads_name ent, double& width, double& ratio);
