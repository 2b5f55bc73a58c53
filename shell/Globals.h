#pragma once
// Module-wide objects of the shell and the constant tables and small state that other subsystems keep for
// the module's lifetime. Constructed when the library is mapped; used on the host's command thread only.

#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/NcGe.h"

// Installation folders, filled by InitModule.
extern CString g_strInstallPath;
extern CString g_strBasePath;
extern CString g_strSystemPath;
extern CString g_strElementsPath;
extern CString g_strComplexElementsPath;
extern CString g_strDocTemplPath;

// Records whose codes 330 to 339 hold the handles of an element's label entities.
extern const CString g_ElemDrawRecNames[3];
// Label slot i of an element lives in the record of entry i.
extern const CString g_LabelRecNames[20];
extern const CString g_MeasureWireRecNames[5];
extern const CString g_ProtectWireRecNames[3];
// The unset point the contact-point routines compare with.
extern const NcGePoint3d g_ptUnsetNeg3d;
extern NcGePoint3d g_SelGraphPoints[5];
// The last values of five text fields of the curve-parameter dialog.
extern CString g_CurveParamTexts[5];
extern CString g_MarkingTexts[3];
// Ids of copied objects and of their copies, filled by the copy notification and read by ElemCopy.
extern NcDbObjectIdArray g_CopiedSourceIds;
extern NcDbObjectIdArray g_CopiedCopyIds;
extern CString g_strPlotText;
extern const CString g_strVirtualPolusHelp;
extern const CString g_strSpravRecLayer;
extern CString g_strNomogramBlank1;
extern CString g_strNomogramBlank2;
// The nomogram dialog's last input values: a text file below the system folder, set by InitModule.
extern CString g_strNomogramDataFile;
