#pragma once
// Numbers as reports write them.

#include "platform/mfc/String.h"

// A length or quantity with 3, 2, 1 or 0 decimals as it is below 0.1, 1, 10 or not, trailing zeros dropped.
CString FineNumberText(double value);
