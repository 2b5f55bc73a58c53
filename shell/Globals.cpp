#include "shell/Globals.h"

CString g_strInstallPath;
CString g_strBasePath;
CString g_strSystemPath;
CString g_strElementsPath;
CString g_strComplexElementsPath;
CString g_strDocTemplPath;

const CString g_ElemDrawRecNames[3] = {L"KVE_DRAW", L"KVE_DRAW1", L"KVE_DRAW2"};
const CString g_LabelRecNames[20] = {
    L"KVE_DRAW",  L"KVE_DRAW",  L"KVE_DRAW",  L"KVE_DRAW",  L"KVE_DRAW",  L"KVE_DRAW",  L"KVE_DRAW",
    L"KVE_DRAW",  L"KVE_DRAW",  L"KVE_DRAW",  L"KVE_DRAW1", L"KVE_DRAW1", L"KVE_DRAW1", L"KVE_DRAW1",
    L"KVE_DRAW1", L"KVE_DRAW1", L"KVE_DRAW1", L"KVE_DRAW1", L"KVE_DRAW1", L"KVE_DRAW1"};
const CString g_MeasureWireRecNames[5] = {L"KVE_MEASURE_WIRE1", L"KVE_MEASURE_WIRE2", L"KVE_MEASURE_WIRE3",
                                          L"KVE_MEASURE_WIRE4", L"KVE_MEASURE_WIRE5"};
const CString g_ProtectWireRecNames[3] = {L"KVE_PROTECT_WIRE1", L"KVE_PROTECT_WIRE2", L"KVE_PROTECT_WIRE3"};
const NcGePoint3d g_ptUnsetNeg3d(-7777777777.0, -7777777777.0, -7777777777.0);
NcGePoint3d g_SelGraphPoints[5];
CString g_CurveParamTexts[5] = {L"холодное", L"нижняя", L"Нет", L"", L""};
CString g_MarkingTexts[3] = {L"", L"", L"."};
NcDbObjectIdArray g_CopiedSourceIds;
NcDbObjectIdArray g_CopiedCopyIds;
CString g_strPlotText;
const CString g_strVirtualPolusHelp =
    L"В отличие от функциональных полюсов виртуальные полюса физически не присутствуют в элементе.\n"
    L"Они вводятся для упрощения построения расчетной модели";
const CString g_strSpravRecLayer = L"KVОбщее0СправЗаписи";
CString g_strNomogramBlank1 = L" ";
CString g_strNomogramBlank2 = L" ";
CString g_strNomogramDataFile;
