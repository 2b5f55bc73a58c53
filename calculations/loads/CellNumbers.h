#pragma once
// Numbers typed into list cells, read strictly: the whole text (spaces around it aside) must be one decimal
// number with a point; a comma, trailing characters or an empty text are refused.

#include "platform/mfc/String.h"

bool ParseCellReal(const CString& text, double& value);
bool ParseCellInt(const CString& text, int& value);
