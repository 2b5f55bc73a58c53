// The element marking: the label refresh in every hook that asks for it, the label builders of the kinds
// below it, the label eraser, the placement dialog of the insert dialogs, the marking order, the automatic marking and the marking point commands,
// and the source-loss walks the scheme-wide label refresh keeps.

#include "calculations/loads/LepLength.h"
#include "calculations/network/FullScheme.h"
#include "connections/data/ConnectionDialogServices.h"
#include "connections/data/ConnectionRecList.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/UnsetValue.h"
#include "elements/commut/CommutRecList.h"
#include "elements/commut/InsertCommutDialog.h"
#include "elements/insertion/ElemInsertDialog.h"
#include "elements/insertion/InsertionServices.h"
#include "elements/supply/SupplyMarking.h"
#include "elements/supply/SupplyRecLists.h"
#include "elements/supply/VarSchemeMarking.h"
#include "marking/AutoMarking.h"
#include "marking/CalcTexts.h"
#include "marking/ElemMarkingPlaceDialog.h"
#include "marking/ElemRecList.h"
#include "marking/LabelEntities.h"
#include "marking/MarkPoint.h"
#include "marking/RenameDialog.h"
#include "scheme/ElemEditServices.h"
#include "scheme/SchemeEditServices.h"
#include "shell/ModuleServices.h"
#include "shell/ShellResources.h"

namespace {

constexpr double kUnset = kUnsetValue;

bool GetOrder(const ads_name elem, std::vector<int>& order) {
  const NcDbObjectId id = IdFromEName(elem);
  if (!HasExtDicRec(id, L"KVE_MARKING_ORDER")) return false;
  int values[50];
  for (int i = 0; i < 50; ++i) values[i] = i;
  GetMarkingOrder(id, values);
  order.assign(values, values + 50);
  return true;
}

bool SetOrder(const ads_name elem, const std::vector<int>& order) {
  const NcDbObjectId id = IdFromEName(elem);
  if (order.size() != 50 || !HasExtDicRec(id, L"KVE_MARKING_ORDER")) return false;
  SetMarkingOrder(id, order.data());
  return true;
}

}  // namespace

void WireMarking() {
  AddRenameResources(ShellResourceModule());
  AddMarkingPlaceResources(ShellResourceModule());
  SetCommandHandler(L"ElemMarking", ElemMarking);
  SetCommandHandler(L"InsertMarkPoint", InsertMarkPoint);
  g_RecListServices.lepLength = [](NcDbObjectId elem) {
    ads_name name;
    return ncdbGetAdsName(name, elem) == Nc::eOk ? GetLepLength(name, false, 0, L"") : 0.0;
  };
  g_RecListBuilders.connection = [](NcDbObjectId data, NcDbObjectId format) {
    return MakeConnectionRecList(data, format, {}, 467, CString(), kUnset);
  };
  // A leader hands the points its capture met the connection at, for a laying text shown at the point.
  g_RecListBuilders.connectionAt = [](NcDbObjectId data, NcDbObjectId format, const std::vector<NcGePoint3d>& points) {
    return MakeConnectionRecList(data, format, points, 467, CString(), kUnset);
  };
  g_RecListBuilders.commut = MakeCommutRecList;
  g_RecListBuilders.distribDev = MakeDistribDevRecList;
  g_RecListBuilders.connectPoint = MakeConnectPointRecList;
  g_RecListBuilders.measureTransf = MakeMeasureTransfRecList;
  g_RecListBuilders.transforme = MakeTransformeRecList;

  g_SchemeEditServices.updateElemMarking = RefreshElemMarking;
  g_SchemeEditServices.getMarkingOrder = GetOrder;
  g_SchemeEditServices.setMarkingOrder = SetOrder;
  g_ElemEditServices.eraseElemMarkingEntities = EraseElemMarkingEntities;
  InsertionServices insertion;
  insertion.EraseElemMarkingEntities = EraseElemMarkingEntities;
  insertion.EditMarkingPlacement = EditMarkingPlacement;
  SetInsertionServices(insertion);
  ConnectionDialogServices connection;
  connection.UpdateElemMarking = [](NcDbObjectId elem, const wchar_t* group) { UpdateElemMarking(elem, group); };
  SetConnectionDialogServices(connection);
  CommutDialogServices commut;
  commut.UpdateMarking = [](NcDbObjectId elem, NcDbObjectId source, const CString& group) {
    UpdateElemMarking(source.isNull() ? elem : source, group);
  };
  SetCommutDialogServices(commut);
  // The scheme-wide label refresh after a calculation keeps the source-loss texts' walks for its run.
  FullSchemeServices fullScheme;
  fullScheme.KeepLabelWalks = KeepSourceLossWalks;
  SetFullSchemeServices(fullScheme);
}
