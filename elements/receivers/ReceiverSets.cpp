#include "elements/receivers/ReceiverSets.h"

#include <cstddef>
#include <iterator>

#include "catalogue/CatalogFieldExchange.h"
#include "catalogue/KVRecordset.h"
#include "drawingdata/UnsetValue.h"

void CArbitraryReceiverSet::DoFieldExchange(CFieldExchange* pFX) {
  pFX->SetFieldType(CFieldExchange::outputColumn);
  RFX_Text(pFX, L"[ClassName]", ClassName);
  RFX_Text(pFX, L"[Type]", Type);
  RFX_Texts(pFX, *this, {{L"[Seria]", &CElemCatalogData::Seria},
                         {L"[Mark]", &CElemCatalogData::Mark},
                         {L"[Description]", &CElemCatalogData::Description},
                         {L"[ProtRate]", &CElemCatalogData::ProtRate},
                         {L"[ClimaExecution]", &CElemCatalogData::ClimaExecution},
                         {L"[BreakProtMark]", &CElemCatalogData::BreakProtMark},
                         {L"[InstMethod]", &CElemCatalogData::InstMethod},
                         {L"[InstPlace]", &CElemCatalogData::InstPlace}});
  RFX_Text(pFX, L"[ElectricalProtect]", ElectrProtRate);
  RFX_IntOr(pFX, L"[PolusCnt]", PolusCount, 2);
  RFX_BoolOr(pFX, L"[ProtPolus]", ProtPolus, TRUE);
  RFX_DoubleOr(pFX, L"[Unom]", Unom, 230.0);
  RFX_DoubleOr(pFX, L"[Pnom]", Pnom, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[Cos]", CosFi, 0.92);
  RFX_DoubleOr(pFX, L"[Inom]", Inom, kCatalogUnset);
  RFX_Text(pFX, L"[BlockComposition]", BlockComposition);
  RFX_DoubleOr(pFX, L"[SizeL1]", SizeL1, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[SizeB1]", SizeB1, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[SizeH1]", SizeH1, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[WireSMin]", WireSMin, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[WireSMax]", WireSMax, kCatalogUnset);
  RFX_MakerColumns(pFX, *this);
  RFX_Text(pFX, L"[BaseCondImageFile]", BaseCondImageFile);
  if (pFX->m_nOperation != CFieldExchange::Fetch) return;
  VarUnom = ConstUnom = Unom;
  Snom = IsSet(Pnom) ? Pnom / CosFi : kCatalogUnset;
}

CLampDopBaseData::CLampDopBaseData()
    : LightStream(kCatalogUnset), ColorT(kCatalogUnset), ColorInd(kCatalogUnset), ServiceLive(kCatalogUnset) {}

void CLampsSet::DoFieldExchange(CFieldExchange* pFX) {
  pFX->SetFieldType(CFieldExchange::outputColumn);
  RFX_Texts(pFX, *this, {{L"[ClassName]", &CElemCatalogData::ClassName},
                         {L"[Seria]", &CElemCatalogData::Seria},
                         {L"[Mark]", &CElemCatalogData::Mark},
                         {L"[Description]", &CElemCatalogData::Description}});
  RFX_Text(pFX, L"[GroupName]", GroupName);
  RFX_Text(pFX, L"[Presure]", Presure);
  RFX_Text(pFX, L"[ClimaExecution]", ClimaExecution);
  RFX_IntOr(pFX, L"[PolusCnt]", PolusCount, 2);
  RFX_DoubleOr(pFX, L"[Pnom]", Pnom, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[Unom]", Unom, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[Inom]", Inom, kCatalogUnset);
  RFX_Text(pFX, L"[Istart]", Istart);
  RFX_DoubleOr(pFX, L"[LightStream]", LightStream, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[ColorT]", ColorT, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[ColorInd]", ColorInd, kCatalogUnset);
  RFX_Text(pFX, L"[SocleType]", SocleType);
  RFX_DoubleOr(pFX, L"[L]", SizeL1, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[D]", SizeB1, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[ServiceLive]", ServiceLive, kCatalogUnset);
  RFX_MakerColumns(pFX, *this);
}

CLampsSet& CLampsSet::operator=(const CLampsSet& other) {
  CSchemeElemSet::operator=(other);
  CLampDopBaseData::operator=(other);
  return *this;
}

int OpenLampOfMark(CLampsSet& set, const CString& mark) {
  CDatabase* db = set.m_pDatabase;
  if (!db || !db->IsOpen()) return 2;
  return set.OpenSQL(KVQuery{L"SELECT * FROM [БД Источники света] WHERE [Mark]=?", {mark}});
}

void CopyLampTextsOfMark(CDatabase* db, CLampsSet& lamp) {
  CString* texts[] = {&lamp.Description, &lamp.Seria,         &lamp.Factory, &lamp.Country,
                      &lamp.Catalog,     &lamp.CatalogNumber, &lamp.Standard};
  CLampsSet set(db);
  const bool found = !lamp.Mark.IsEmpty() && OpenLampOfMark(set, lamp.Mark) == 1;
  const CString* from[] = {&set.Description, &set.Seria,         &set.Factory, &set.Country,
                           &set.Catalog,     &set.CatalogNumber, &set.Standard};
  for (std::size_t i = 0; i < std::size(texts); ++i) *texts[i] = found ? *from[i] : CString();
  if (found) set.Close();
}

CString CCodeListSet::GetDefaultConnect() { return g_db.GetConnect(); }

CString CCodeListSet::GetDefaultSQL() { return g_strSQL; }

void CCodeListSet::DoFieldExchange(CFieldExchange* pFX) {
  pFX->SetFieldType(CFieldExchange::outputColumn);
  RFX_Text(pFX, L"[Cod]", Cod, 255);
  RFX_Text(pFX, L"[Description]", Description, 255);
}
