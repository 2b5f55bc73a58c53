#include "connections/data/ConnectionRecList.h"

#include "connections/data/ConnectionElemData.h"
#include "connections/data/LineLabelTexts.h"
#include "drawingdata/ElemSideData.h"

namespace {

bool HasPhasePole(NcDbObjectId elem) {
  return IsPolusDataExist(elem, L'A') || IsPolusDataExist(elem, L'B') || IsPolusDataExist(elem, L'C');
}

int VariantOf(int displayCode) { return displayCode % 10; }

}  // namespace

RecTextNode* MakeConnectionRecList(NcDbObjectId data, NcDbObjectId format, const std::vector<NcGePoint3d>& points, int,
                                   const CString&, double height) {
  CSchemeElemMakeRecList list;
  list.MakeSchemeElemRecs(data, format);
  CConnectDopMarkingData dop;
  dop.ReadFromElem(format);
  const bool phases = HasPhasePole(data);

  CString own[3];
  const ConnectionMarkingItem& moment = dop.Items[0];
  if (VariantOf(moment.DisplayCode) > 0 && phases) {
    const double length = g_RecListServices.lepLength ? g_RecListServices.lepLength(data) : 0.0;
    own[0] = MakeLepLoadMomentText(data, moment.DisplayCode, length);
  }
  own[1] = MakeLepCompositionPropText(data, dop.Items[1].DisplayCode);
  own[2] = MakeLepConstructionPropText(data, dop.Items[2].DisplayCode);

  if (VariantOf(list.m_MarkItem.m_nVariant) > 0) list.m_aPropText[5] = MakeLepMarkPropText(data, list.m_MarkItem.m_nVariant);
  if (VariantOf(list.m_PlacementItem.m_nVariant) > 0)
    list.m_aPropText[15] = MakeLepLayingPropText(data, list.m_PlacementItem.m_nVariant, points);
  if (VariantOf(list.m_HeightItem.m_nVariant) > 0)
    list.m_aPropText[18] = MakeLepHeightPropText(data, list.m_HeightItem.m_nVariant, height);
  if (VariantOf(list.m_RatedCurrentItem.m_nVariant) > 0 && phases)
    *list.SchemeText(23) = MakeLepIDopPropText(data, list.m_RatedCurrentItem.m_nVariant);

  for (int number : {4, 5, 18, 15, 23}) list.SetPropRecText(number);
  for (int i = 0; i < 3; ++i) list.PutText(dop.Items[i].Block, dop.Items[i].Property, own[i]);
  return list.BuildRecTextList(format);
}
