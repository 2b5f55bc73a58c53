#include "elements/commut/CommutElemData.h"

#include <cwchar>
#include <initializer_list>
#include <iterator>
#include <utility>
#include <variant>
#include <vector>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/RecordValues.h"
#include "platform/nrx/NcDbDatabase.h"

const wchar_t* const kCommutRecordNames[7] = {L"KVE_COMMUT_CONSTRUCTION", L"KVE_COMMUTREC",
                                              L"KVE_COMMUTREC_LTD",       L"KVE_COMMUTREC_STD",
                                              L"KVE_COMMUTREC_INST",      L"KVE_COMMUTREC_DIF",
                                              L"KVE_COMMUTCONDITIONREC"};

namespace {

using C = CCommutElemData;
using Member = std::variant<CString C::*, double C::*, int C::*>;

constexpr const wchar_t* kRec = L"KVE_COMMUTREC";
constexpr const wchar_t* kLtd = L"KVE_COMMUTREC_LTD";
constexpr const wchar_t* kStd = L"KVE_COMMUTREC_STD";
constexpr const wchar_t* kInst = L"KVE_COMMUTREC_INST";
constexpr const wchar_t* kDif = L"KVE_COMMUTREC_DIF";
constexpr const wchar_t* kCond = L"KVE_COMMUTCONDITIONREC";
constexpr const wchar_t* kCc = L"KVE_COMMUT_CONSTRUCTION";
constexpr const wchar_t* kCon = L"KVE_CONSTRUCTION";
constexpr const wchar_t* kCdn = L"KVE_CONDITION";
constexpr const wchar_t* kCommutInformation = L"KV_COMMUT_INFORMATION";

struct Field {
  const wchar_t* rec;
  int code;
  Member member;
};

// Every code of the element's records the device reads or writes, with its field.
const std::vector<Field>& Fields() {
  static const std::vector<Field> fields = {
      {kRec, 2, &C::UseCategory},
      {kRec, 3, &C::TripMark},
      {kRec, 4, &C::RangeAndCategory},
      {kRec, 39, &C::I0Val},
      {kRec, 40, &C::IbnVal},
      {kRec, 43, &C::IpksVal},
      {kRec, 44, &C::IcnVal},
      {kRec, 45, &C::IcuVal},
      {kRec, 46, &C::IcsVal},
      {kCon, 45, &C::WireSMin},
      {kCon, 46, &C::AuxReal6},
      {kCon, 47, &C::AuxReal7},
      {kCon, 61, &C::ChangeoverPosition1},
      {kCon, 62, &C::ChangeoverPosition2},
      {kCon, 63, &C::PolusCount},
      {kCon, 64, &C::PolusCount},
      {kCc, 1, &C::SwitchMechanismDrive},
      {kCc, 2, &C::SwitchMechanismPlace},
      {kCc, 3, &C::OperatingPlane},
      {kCc, 4, &C::SignalDevice},
      {kCc, 6, &C::ConnectConstruct},
      {kCc, 7, &C::ConnectSide},
      {kCc, 60, &C::SwitchMechanismDriveCnt},
      {kCc, 302, &C::ConnectScheme},
      {kCc, 303, &C::AddContacts},
      {kCc, 304, &C::CoilUnom},
      {kCc, 305, &C::EarthContacts},
      {kCc, 306, &C::InsProtectDev},
      {kLtd, 1, &C::LTDBreaker},
      {kLtd, 2, &C::LTDName},
      {kLtd, 3, &C::LTDText},
      {kLtd, 39, &C::I1BaseVal},
      {kLtd, 40, &C::I1Val},
      {kLtd, 41, &C::KbLTDLow},
      {kLtd, 42, &C::KbLTDUpp},
      {kLtd, 43, &C::Kv},
      {kLtd, 44, &C::I1rBaseVal},
      {kLtd, 45, &C::I1rVal},
      {kLtd, 46, &C::I1fVal},
      {kLtd, 47, &C::T1fVal},
      {kLtd, 48, &C::DT1LowVal},
      {kLtd, 49, &C::DT1UppVal},
      {kLtd, 50, &C::LTDTimeK},
      {kLtd, 60, &C::LTDInt},
      {kLtd, 61, &C::LTDOn},
      {kStd, 1, &C::STDBreaker},
      {kStd, 2, &C::STDName},
      {kStd, 3, &C::STDText},
      {kStd, 4, &C::STDGBreaker},
      {kStd, 6, &C::STDGName},
      {kStd, 7, &C::STDGText},
      {kStd, 39, &C::I2BaseVal},
      {kStd, 40, &C::I2Val},
      {kStd, 41, &C::DI2Low},
      {kStd, 42, &C::DI2Upp},
      {kStd, 43, &C::I2fVal},
      {kStd, 44, &C::T2fOnVal},
      {kStd, 45, &C::DT2OnLowVal},
      {kStd, 46, &C::DT2OnUppVal},
      {kStd, 47, &C::T2fOffVal},
      {kStd, 48, &C::DT2OffLowVal},
      {kStd, 49, &C::DT2OffUppVal},
      {kStd, 50, &C::STDTimeK},
      {kStd, 55, &C::I2GBaseVal},
      {kStd, 56, &C::I2GVal},
      {kStd, 57, &C::DI2GLow},
      {kStd, 58, &C::DI2GUpp},
      {kStd, 59, &C::I2fGVal},
      {kStd, 61, &C::STDOn},
      {kStd, 62, &C::STDI2tOn},
      {kStd, 140, &C::T2fGOnVal},
      {kStd, 141, &C::DT2GOnLowVal},
      {kStd, 142, &C::DT2GOnUppVal},
      {kStd, 143, &C::T2fGOffVal},
      {kStd, 144, &C::DT2GOffLowVal},
      {kStd, 145, &C::DT2GOffUppVal},
      {kInst, 1, &C::INSTMainBreaker},
      {kInst, 2, &C::INSTMainText},
      {kInst, 3, &C::INSTRezBreaker},
      {kInst, 4, &C::INSTRezText},
      {kInst, 6, &C::INSTGMainBreaker},
      {kInst, 7, &C::INSTGMainText},
      {kInst, 39, &C::I3MainBaseVal},
      {kInst, 40, &C::I3MainVal},
      {kInst, 41, &C::DI3MainLow},
      {kInst, 42, &C::DI3MainUpp},
      {kInst, 43, &C::DT3MainLowVal},
      {kInst, 44, &C::DT3MainUppVal},
      {kInst, 45, &C::T3MainVal},
      {kInst, 46, &C::T3RezVal},
      {kInst, 47, &C::T3GMainVal},
      {kInst, 49, &C::I3RezBaseVal},
      {kInst, 50, &C::I3RezVal},
      {kInst, 51, &C::DI3RezLow},
      {kInst, 52, &C::DI3RezUpp},
      {kInst, 53, &C::DT3RezLowVal},
      {kInst, 54, &C::DT3RezUppVal},
      {kInst, 55, &C::I3GMainBaseVal},
      {kInst, 56, &C::I3GMainVal},
      {kInst, 57, &C::DI3GMainLow},
      {kInst, 58, &C::DI3GMainUpp},
      {kInst, 59, &C::DT3GMainLowVal},
      {kInst, 60, &C::INSTMainOn},
      {kInst, 61, &C::INSTRezOn},
      {kInst, 140, &C::DT3GMainUppVal},
      {kDif, 1, &C::DifBreaker},
      {kDif, 2, &C::DifText},
      {kDif, 40, &C::IDnVal},
      {kDif, 42, &C::DifValue2},
      {kCond, 1, &C::ContactHeatState},
      {kCond, 2, &C::UseCategory},
      {kCond, 39, &C::KInomControl},
      {kCond, 40, &C::KCableControl},
      {kCond, 41, &C::SensitivityTime},
      {kCond, 42, &C::SensitivityK},
      {kCond, 43, &C::KStartControl},
      {kCond, 59, &C::SafetyFactor},
      {kCond, 60, &C::CableTripCurrent},
      {kCond, 61, &C::ExcludeInomControl},
      {kCond, 62, &C::ExcludeCableControl},
      {kCond, 63, &C::ExcludeStartControl},
      {kCond, 64, &C::LTDConsidered},
      {kCond, 65, &C::STDConsidered},
      {kCond, 66, &C::SensitivityMode},
      {kCond, 67, &C::StartCurrentMode},
      {kCond, 68, &C::BreakCapacityMode},
      {kCond, 69, &C::ExcludeShortControl},
      {kCond, 70, &C::INSTConsidered},
      {kCdn, 58, &C::m_dMediaT},
      {kCdn, 63, &C::ContactsOpen},
      {kCdn, 64, &C::SeriesPolusCount},
      {kCdn, 65, &C::ChangeoverInput},
      {kCdn, 66, &C::ChangeoverOutput},
      {kCdn, 170, &C::Condition170},
      {kCdn, 171, &C::ReserveRole},
  };
  return fields;
}

const Field* FindField(const wchar_t* rec, int code) {
  for (const Field& f : Fields())
    if (f.code == code && std::wcscmp(f.rec, rec) == 0) return &f;
  return nullptr;
}

// Codes as single codes and inclusive ranges, each with its field (null where the device keeps none), found
// when the codes are made.
struct Codes {
  const wchar_t* rec;
  std::vector<int> codes;
  std::vector<const Field*> fields;
  Codes(const wchar_t* r, std::initializer_list<std::pair<int, int>> ranges) : rec(r) {
    for (const auto& [first, last] : ranges)
      for (int c = first; c <= last; ++c) codes.push_back(c), fields.push_back(FindField(r, c));
  }
};

// The record is found and opened once for all its codes; a missing record leaves every value as it was.
void ReadCodes(C& data, const CExtDicRecs& recs, const Codes& step) {
  NcDbObjectId recId;
  if (!recs.Find(step.rec, recId)) return;
  const CRecordRead read(recId);
  for (std::size_t i = 0; i < step.codes.size(); ++i) {
    const Field* f = step.fields[i];
    if (!f) continue;
    const int code = step.codes[i];
    std::visit(
        [&](auto member) {
          auto& value = data.*member;
          using T = std::remove_reference_t<decltype(value)>;
          if constexpr (std::is_same_v<T, CString>)
            read.GetString(code, value);
          else if constexpr (std::is_same_v<T, double>)
            read.GetReal(code, value);
          else
            read.GetInt(code, value);
        },
        f->member);
  }
}

void WriteCodes(const C& data, NcDbObjectId elem, const Codes& step) {
  for (std::size_t i = 0; i < step.codes.size(); ++i) {
    const Field* f = step.fields[i];
    if (!f) continue;
    const int code = step.codes[i];
    std::visit(
        [&](auto member) {
          const auto& value = data.*member;
          using T = std::remove_cv_t<std::remove_reference_t<decltype(value)>>;
          if constexpr (std::is_same_v<T, CString>)
            SetElemString(elem, step.rec, code, value.GetString());
          else if constexpr (std::is_same_v<T, double>)
            SetElemReal(elem, step.rec, code, value);
          else
            SetElemInt(elem, step.rec, code, value);
        },
        f->member);
  }
}

NcDbObjectId IdOf(const ads_name name) {
  NcDbObjectId id;
  if (ncdbGetObjectId(id, name) != Nc::eOk) return NcDbObjectId();
  return id;
}

}  // namespace

CCommutElemData::CCommutElemData() {
  ProtRate = L"IP20";
  // Each label property n of the device stands at position n + 1.
  for (const auto& slot : CommutMarking) m_nMarkingOrder[slot[kNumber]] = slot[kNumber] + 1;
  GetIntFromRootDic(kCommutInformation, 60, m_bUseAsTemplate);
  GetIntFromRootDic(kCommutInformation, 61, m_bNoInsertDialog);
}

CCommutElemData::~CCommutElemData() {
  ModIntInRootDic(kCommutInformation, 60, m_bUseAsTemplate);
  ModIntInRootDic(kCommutInformation, 61, m_bNoInsertDialog);
}

void CCommutElemData::ReadElemData(NcDbObjectId elem, NcDbObjectId markingSource, bool /*bFlag*/) {
  // The steps and their fields are made once; the element's dictionary is opened once for all of them.
  static const Codes kSteps[] = {
      Codes(kRec, {{3, 4}, {39, 40}, {43, 46}}),
      Codes(kCon, {{45, 47}, {64, 64}}),
      Codes(kCc, {{1, 4}, {6, 7}, {302, 306}, {60, 60}}),
      Codes(kLtd, {{1, 3}, {39, 50}, {60, 61}}),
      Codes(kStd, {{1, 4}, {6, 7}, {39, 50}}),
      Codes(kStd, {{55, 59}, {140, 145}, {61, 62}}),
      Codes(kInst, {{1, 4}, {6, 7}, {39, 47}, {49, 59}, {140, 140}, {60, 61}}),
      Codes(kDif, {{1, 2}, {40, 40}, {42, 42}}),
      Codes(kCond, {{1, 2}, {39, 43}, {59, 59}, {60, 70}}),
      Codes(kCon, {{61, 62}}),
      Codes(kCdn, {{58, 58}, {63, 63}}),
      // KVE_COMMUTREC 2 wins over the condition record's copy.
      Codes(kRec, {{2, 2}}),
      Codes(kCdn, {{64, 64}, {171, 171}}),
  };
  {
    const CExtDicRecs recs(elem);
    ReadCodes(*this, recs, kSteps[0]);
    ReadCodes(*this, recs, kSteps[1]);
    PolusCountCopy1 = PolusCountCopy2 = PolusCount;
    for (int step = 2; step <= 4; ++step) ReadCodes(*this, recs, kSteps[step]);
    if (STDTimeK == 0.0) STDTimeK = 1.0;
    for (std::size_t step = 5; step < std::size(kSteps); ++step) ReadCodes(*this, recs, kSteps[step]);
  }
  CCommutDopMarkingData::ReadFromElem(markingSource);
  CCommutMarkingSpecData::ReadFromElem(elem);
  GetElemReal(markingSource, L"KVE_DRAW1", 55, TransformRatio);
}

void CCommutElemData::ReadElemData(const ads_name elem, const ads_name markingSource, bool bFlag) {
  ReadElemData(IdOf(elem), IdOf(markingSource), bFlag);
}

void CCommutElemData::WriteElemData(NcDbObjectId elem, NcDbObjectId markingTarget, bool /*bFlag1*/,
                                    bool /*bFlag2*/) {
  // The shared records the device writes into, for an element no other level has written yet.
  for (const wchar_t* shared : {L"KVE_CONSTRUCTION", L"KVE_CONDITION", L"KVE_DRAW"})
    if (!HasExtDicRec(elem, shared)) CreateDefaultElemRec(elem, shared);
  for (const wchar_t* shared : {L"KVE_DRAW1", L"KVE_DRAW2"})
    if (!HasExtDicRec(markingTarget, shared)) CreateDefaultElemRec(markingTarget, shared);
  for (const wchar_t* rec : kCommutRecordNames)
    if (!HasExtDicRec(elem, rec)) CreateDefaultElemRec(elem, rec);

  if (m_bWriteCatalog) {
    WriteCodes(*this, elem, Codes(kCon, {{63, 64}}));
    WriteCodes(*this, elem, Codes(kRec, {{3, 4}, {39, 40}, {43, 46}}));
    WriteCodes(*this, elem, Codes(kCon, {{45, 47}}));
    WriteCodes(*this, elem, Codes(kCc, {{1, 4}, {6, 7}, {302, 306}, {60, 60}}));
    WriteCodes(*this, elem, Codes(kLtd, {{1, 2}, {39, 50}, {60, 61}}));
    WriteCodes(*this, elem, Codes(kStd, {{1, 2}, {4, 4}, {6, 6}, {39, 50}, {55, 59}, {140, 145}}));
    WriteCodes(*this, elem, Codes(kInst, {{1, 1}, {3, 3}, {6, 6}, {39, 47}, {49, 59}, {140, 140}}));
    WriteCodes(*this, elem, Codes(kDif, {{1, 1}, {40, 40}, {42, 42}}));
  }
  WriteCodes(*this, elem, Codes(kLtd, {{2, 2}}));
  WriteCodes(*this, elem, Codes(kStd, {{61, 62}}));
  WriteCodes(*this, elem, Codes(kInst, {{60, 61}}));
  WriteCodes(*this, elem, Codes(kCond, {{1, 2}, {39, 43}, {59, 59}, {60, 70}}));
  WriteCodes(*this, elem, Codes(kCon, {{61, 62}}));
  WriteCodes(*this, elem, Codes(kCdn, {{58, 58}, {63, 63}}));
  WriteCodes(*this, elem, Codes(kRec, {{2, 2}}));
  // "Ввод резерва" is stored beside the series pole count, so that a read gives it back.
  WriteCodes(*this, elem, Codes(kCdn, {{64, 64}, {171, 171}}));
  CCommutDopMarkingData::WriteToElem(markingTarget);
  CCommutMarkingSpecData::WriteToElem(elem);
  SetElemReal(markingTarget, L"KVE_DRAW1", 55, TransformRatio);
}

void CCommutElemData::WriteElemData(const ads_name elem, const ads_name markingTarget, bool bFlag1, bool bFlag2) {
  WriteElemData(IdOf(elem), IdOf(markingTarget), bFlag1, bFlag2);
}

void CCommutElemData::ClearCatalogData() {
  CElemCatalogData::SetDefault();
  CCommutCommonDopCatalogData::SetDefaults();
  CFullTripCatalogData::SetDefaults();
}

void CCommutElemData::UpdateChangeoverControls() {
  if (ClassName != L"Переключатель") {
    ChangeoverPosition1 = ChangeoverPosition2 = 1;
    return;
  }
  if (ChangeoverPosition1 == 1 && ChangeoverPosition2 == 1) ChangeoverPosition1 = 2;
  if (ChangeoverPosition1 == 2 && ChangeoverPosition2 == 2) ChangeoverPosition2 = 1;
}

double CCommutElemData::GetUnom() const {
  if (CurInput < 0 || CurInput >= static_cast<int>(Inputs.size())) return 0.0;
  const ElemSupply& s = Inputs[static_cast<std::size_t>(CurInput)];
  const int mode = s.NetMode;
  if (mode == 1 || mode == 11 || mode == 21 || (mode == 0 && s.PhaseCount() > 1)) return s.UnomPhase;
  return s.Unom1;
}

int CCommutElemData::GetNetMode() const {
  if (CurInput < 0 || CurInput >= static_cast<int>(Inputs.size())) return 0;
  return Inputs[static_cast<std::size_t>(CurInput)].NetMode;
}
