// The values of a connection that the choice of its section goes by, read from its element records, and the
// values a chosen catalogue row changes, written back: each record opened once, the rest left untouched.
#include "connections/data/ConnectionElemData.h"

#include "catalogue/BaseLepSet.h"
#include "connections/data/ConnectionElemRecords.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecordWrite.h"
#include "drawingdata/ElemRecords.h"
#include "elements/insertion/ElemSupplies.h"

namespace {

constexpr const wchar_t* kConstruction2 = L"KVE_CONSTRUCTION2";

// The ports of one end (0 inputs, 1 outputs) as the connection dialog keeps them; none read leaves the one
// empty port the data starts with.
void ReadChoicePorts(NcDbObjectId elem, int end, std::vector<ElemSupply>& ports) {
  CArray<ElemSupply> list;
  ReadElemSupplies(elem, end, list);
  if (list.GetSize() == 0) return;
  ports.clear();
  for (int i = 0; i < list.GetSize(); ++i) {
    ports.push_back(list[i]);
    ports.back().Set(ElemSupply::kPhasesPresent, ports.back().PhaseCount() > 0);
  }
}

}  // namespace

void CConnectionElemData::ReadChoiceValues(NcDbObjectId elem, ConnectionChoiceRefs& refs) {
  ncdbGetAdsName(m_self, elem);
  {
    const CElemRecordRead what(elem, kWhat);
    what.ReadString(8, Kind);
    what.ReadString(6, ClassName);
    what.ReadString(302, Seria);
    what.ReadString(303, Mark);
    what.ReadString(307, CatalogTable);
    what.ReadString(308, refs.Database);
  }
  CElemRecordRead(elem, kDraw).ReadString(2, Designation);
  {
    const CElemRecordRead construction(elem, kConstruction);
    int flag = SingleCore;
    if (construction.GetInt(60, flag)) SingleCore = flag >= 1;
    construction.GetInt(66, CablesPerPole);
    construction.GetInt(67, Count);
    construction.GetInt(68, Count1);
    construction.GetInt(69, Count2);
    construction.ReadString(1, ConductorForm);
    construction.ReadString(2, ConductNat);
    construction.ReadString(3, IzolNat);
    construction.ReadString(6, CoveringNat);
    construction.GetReal(40, SizeH1);
    construction.GetReal(41, SizeB1);
    ForEachConstructionReal(*this, [&construction](int code, double& v) { construction.GetReal(code, v); });
  }
  ReadCurrentAndResistances(elem);
  {
    const CElemRecordRead condition(elem, kCondition);
    condition.ReadString(2, Media);
    condition.ReadString(1, DocIDop);
    condition.ReadString(8, DocIShort);
    condition.ReadString(3, Allocation);
    condition.GetReal(48, MeanDistance);
    condition.GetInt(174, PenPlacement);
    condition.GetInt(171, PePlacement);
    condition.GetInt(172, NPlacement);
    ads_name pe;
    if (condition.GetEName(334, pe)) ads_name_set(pe, SeparatePe);
    condition.GetReal(51, PeDistance);
    condition.GetBool(62, refs.ByCalculation);
    refs.HasReference = condition.GetEName(333, refs.Reference);
  }
  ReadChoicePorts(elem, 0, Inputs);
  ReadChoicePorts(elem, 1, Outputs);
  CurInput = CurOutput = 0;
}

void CConnectionElemData::WriteChosenRow(NcDbObjectId elem) {
  const bool busbar = Kind == kLepKindBusbar;
  // Setters change only codes a record holds: a record an older element lacks is made first.
  for (const wchar_t* rec : {kWhat, kConstruction, kConstruction2, kElectrical, kLep, kCondition})
    if (!HasExtDicRec(elem, rec)) CreateDefaultElemRec(elem, rec);
  if (!busbar) CElemRecordWrite(elem, kWhat).SetString(303, Mark.GetString());
  {
    CElemRecordWrite construction(elem, kConstruction);
    if (busbar) {
      construction.SetString(1, ConductorForm.GetString());
      construction.SetReal(40, SizeH1);
      construction.SetReal(41, SizeB1);
      construction.SetReal(55, Q);
    } else {
      ForEachConstructionReal(*this, [&construction](int code, double& v) { construction.SetReal(code, v); });
    }
    construction.SetInt(66, CablesPerPole);
  }
  if (!busbar) CElemRecordWrite(elem, kConstruction2).SetReal(39, WeightValue);
  {
    CElemRecordWrite electrical(elem, kElectrical);
    if (!busbar) {
      electrical.SetReal(40, VarUnom);
      electrical.SetReal(41, ConstUnom);
    }
    electrical.SetReal(48, CConnectionDopCatalogData::X50);
    electrical.SetReal(140, IDop);
  }
  {
    CElemRecordWrite lep(elem, kLep);
    ForEachLepValue(*this, [&lep](int code, double& v) { lep.SetReal(code, v); });
  }
  CElemRecordWrite(elem, kCondition).SetInt(173, 1);
}
