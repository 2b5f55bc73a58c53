#pragma once
// The commands that place power sources and power transformers on the scheme, and their editors, which the
// element editing runs for elements of the kinds "Источник питания" and "Преобразователь".

#include "platform/nrx/NcDbObjectId.h"

void InsertSource();
// 1 when sources were placed (or the given ids written), 0 when the dialog was cancelled.
int DoInsertSource(NcDbObjectIdArray& elems);
// 1 when the dialog ended with OK; all writing happens in it.
int RedactSource(const NcDbObjectIdArray& elems, NcDbObjectId source);

void InsertTransforme();
int DoInsertTransforme(NcDbObjectIdArray& elems);
int RedactTransforme(const NcDbObjectIdArray& elems, NcDbObjectId source);

void InsertDistribDev();
int DoInsertDistribDev(NcDbObjectIdArray& elems);
// The data shown come from the first source (an element or its label); each element is written from its own.
int RedactDistribDev(const NcDbObjectIdArray& elems, const NcDbObjectIdArray& sources);
