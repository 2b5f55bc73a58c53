#pragma once
// The host offers here: ncdbRToS, a real number as text in the drawing's linear units with a precision.
// Our stand-in: decimal (2) and scientific (1) units, -1 meaning the drawing's units, which are decimal here;
// the point is the separator whatever the locale and trailing zeros are kept (DIMZIN 0). The text buffer
// must hold kNcdbRealTextMax characters; a value whose text does not fit gives RTERROR and an empty text.

constexpr int kNcdbRealTextMax = 64;

int ncdbRToS(double val, int unit, int prec, wchar_t* str);
