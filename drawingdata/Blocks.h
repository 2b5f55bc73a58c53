#pragma once
// Block references: insertion point, scale and block name, attributes by tag (tags compare exactly), and the
// move of a block's base point that keeps the references of the current space where they were on the sheet.

#include "platform/mfc/String.h"
#include "platform/nrx/NcDbDynBlock.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcGe.h"

// True and the insertion point for a block reference; for another entity false, with x and y the centre of
// its extents and z left alone; false and no output for an invalid id.
bool GetBlockRefPosition(NcDbObjectId id, double pos[3]);
bool GetBlockRefPosition(const ads_name ename, double pos[3]);
// (1, 1, 1) wherever no scale can be read.
void GetBlockRefScale(NcGeScale3d& scale, NcDbObjectId id);
void GetBlockRefScale(NcGeScale3d& scale, const ads_name ename);
// A scale whose x is 0 stands for (1, 1, 1). 0, or the host status of the open.
int SetBlockRefScale(NcDbObjectId id, const NcGeScale3d& scale);
// The name of the reference's block definition; "" when it cannot be opened.
void GetBlockRefName(CString& name, NcDbObjectId id);
void GetBlockRefName(CString& name, const ads_name ename);
bool IsBlockRef(NcDbObjectId id);
// Opened for read; the caller closes it.
bool OpenBlockRef(NcDbObjectId id, NcDbBlockReference*& ref);

// Dynamic-block properties by exact name and value type (1 text, 40 real); 1 found (and set), -1 when the
// reference is no dynamic block or no property matches.
// False and no view for an object that is no block reference; else a new view (the caller deletes it) and
// whether the block is dynamic.
bool GetDynBlockRef(NcDbObjectId id, NcDbDynBlockReference*& dyn);
// Sets the text property to the allowed value equal to value.
int SetDynBlockPropText(NcDbObjectId id, const wchar_t* name, const wchar_t* value);
int GetDynBlockPropReal(NcDbObjectId id, const wchar_t* name, double& value);
int GetDynBlockPropReal(const ads_name ename, const wchar_t* name, double& value);
int GetDynBlockPropString(NcDbObjectId id, const wchar_t* name, CString& value);
int GetDynBlockPropString(const ads_name ename, const wchar_t* name, CString& value);

// The first attribute of the reference with the tag; null when none (or no block reference).
void GetBlockRefAttIds(NcDbObjectId& attId, NcDbObjectId refId, const wchar_t* tag);
bool GetAttText(NcDbObjectId refId, const wchar_t* tag, CString& text);
bool GetAttText(const ads_name ref, const wchar_t* tag, CString& text);
void SetAttText(NcDbObjectId refId, const wchar_t* tag, const wchar_t* text);
void SetAttText(const ads_name ref, const wchar_t* tag, const wchar_t* text);

// Asks for the new base point of the reference's block, moves the block's origin by the distance from the
// reference's insertion point to that point, and moves every reference of the block in the current space by
// the same distance so that nothing moves on the sheet. Nothing changes when no point is given.
void ChangeBlockBasePoint(NcDbObjectId refId);
