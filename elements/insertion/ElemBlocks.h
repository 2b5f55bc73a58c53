#pragma once
// Symbol blocks of elements: a reference of a symbol from its drawing file, the replacement of an element's
// symbol, and the carrying of an element's records to a new primitive. The defaults of the insertion
// services (InsertionServices.h), which the scheme subsystem may replace with its fuller link handling.

#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/Resbuf.h"

// The block definition of the symbol: the drawing's own when it has one of that name, else made from the
// file. False with "Не найден файл УГО %s" or "Невозможно прочитать файл %s" shown.
bool GetSymbolBlockId(const CString& blockName, const CString& blockFile, NcDbObjectId& blockId);
bool InsertSymbolBlock(const CString& blockName, const CString& blockFile, bool pick, const ads_point point,
                       double scale, const wchar_t* prompt, ads_name result);
bool ReplaceSymbolBlock(const ads_name primitive, const CString& blockName, const CString& blockFile,
                        const CString& layer, ads_name result);
// Copies the element records onto target, points every reference to the old primitive in them and the
// labels' back-links at target, and erases the old primitive (source).
bool CarryElemToPrimitive(const ads_name source, const ads_name copy, const ads_name target);
