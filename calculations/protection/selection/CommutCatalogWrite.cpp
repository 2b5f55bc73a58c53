// The device records a catalogue record with one setting combination is written into.
#include <variant>

#include "calculations/protection/selection/CommutSelection.h"
#include "drawingdata/RecordValues.h"

namespace {

using R = CCircuitBreakerSet;
using Member = std::variant<CString R::*, double R::*, int R::*>;

// When a value is written: always; in the full mode only; in the full mode or when the record has no
// release of the zone named.
enum class When { Always, Full, FullOrAbsent };

struct Field {
  const wchar_t* rec;
  int code;
  Member member;
  When when = When::Always;
  CString R::*release = nullptr;
};

constexpr const wchar_t* kWhat = L"KVE_WHAT";
constexpr const wchar_t* kCon = L"KVE_CONSTRUCTION";
constexpr const wchar_t* kEl = L"KVE_ELECTRICAL_CHAR";
constexpr const wchar_t* kRec = L"KVE_COMMUTREC";
constexpr const wchar_t* kLtd = L"KVE_COMMUTREC_LTD";
constexpr const wchar_t* kStd = L"KVE_COMMUTREC_STD";
constexpr const wchar_t* kInst = L"KVE_COMMUTREC_INST";
constexpr const wchar_t* kDif = L"KVE_COMMUTREC_DIF";

constexpr When F = When::Full, A = When::FullOrAbsent;

// In write order. The pole set goes where the element keeps it (KVE_CONSTRUCTION 4).
const Field kFields[] = {
    {kWhat, 300, &R::Standard},
    {kWhat, 301, &R::Factory},
    {kWhat, 302, &R::Seria, F},
    {kWhat, 7, &R::ExtSeria, F},
    {kWhat, 303, &R::Mark, F},
    // A new device's catalogue number and description go with its mark: the equipment list writes the one as
    // the product code and names the device by the other.
    {kWhat, 304, &R::CatalogNumber, F},
    {kWhat, 309, &R::Description, F},
    {kWhat, 305, &R::Country},
    {kWhat, 306, &R::Catalog},
    {kCon, 4, &R::PolusSet, F},
    {kEl, 40, &R::VarUnom, F},
    {kEl, 41, &R::ConstUnom, F},
    {kEl, 44, &R::Inom, F},
    {kRec, 3, &R::BreakerMark, F},
    {kRec, 40, &R::IbnVal, F},
    {kRec, 39, &R::I0Val, F},
    {kRec, 43, &R::IpksVal, F},
    {kRec, 44, &R::IcnVal, F},
    {kRec, 45, &R::IcuVal, F},
    {kRec, 46, &R::IcsVal, F},
    // The conductor section bounds: a breaker record leaves them unset, and so they become in the element.
    {kCon, 58, &R::WireSMin},
    {kCon, 59, &R::WireSMax},
    {kLtd, 1, &R::LTDBreaker, A, &R::LTDBreaker},
    {kLtd, 2, &R::LTDName},
    {kLtd, 3, &R::LTDText},
    {kLtd, 39, &R::I1BaseVal},
    {kLtd, 44, &R::I1rBaseVal},
    {kLtd, 40, &R::I1Val, A, &R::LTDBreaker},
    {kLtd, 45, &R::I1rVal, A, &R::LTDBreaker},
    {kLtd, 46, &R::I1fVal, A, &R::LTDBreaker},
    {kLtd, 47, &R::T1fVal, A, &R::LTDBreaker},
    {kLtd, 41, &R::KbLTDLow},
    {kLtd, 42, &R::KbLTDUpp},
    {kLtd, 43, &R::Kv},
    {kLtd, 48, &R::DT1LowVal},
    {kLtd, 49, &R::DT1UppVal},
    {kLtd, 60, &R::LTDInt},
    {kStd, 1, &R::STDBreaker, A, &R::STDBreaker},
    {kStd, 2, &R::STDName},
    {kStd, 3, &R::STDText},
    {kStd, 4, &R::STDGBreaker, A, &R::STDBreaker},
    {kStd, 6, &R::STDGName},
    {kStd, 7, &R::STDGText},
    {kStd, 39, &R::I2BaseVal},
    {kStd, 55, &R::I2GBaseVal},
    {kStd, 40, &R::I2Val, A, &R::STDBreaker},
    {kStd, 43, &R::I2fVal, A, &R::STDBreaker},
    {kStd, 44, &R::T2fOnVal, A, &R::STDBreaker},
    {kStd, 47, &R::T2fOffVal, A, &R::STDBreaker},
    {kStd, 41, &R::DI2Low},
    {kStd, 42, &R::DI2Upp},
    {kStd, 45, &R::DT2OnLowVal},
    {kStd, 46, &R::DT2OnUppVal},
    {kStd, 48, &R::DT2OffLowVal},
    {kStd, 49, &R::DT2OffUppVal},
    {kStd, 56, &R::I2GVal, A, &R::STDGBreaker},
    {kStd, 59, &R::I2fGVal, A, &R::STDGBreaker},
    {kStd, 140, &R::T2fGOnVal, A, &R::STDGBreaker},
    {kStd, 143, &R::T2fGOffVal, A, &R::STDGBreaker},
    {kStd, 57, &R::DI2GLow},
    {kStd, 58, &R::DI2GUpp},
    {kStd, 141, &R::DT2GOnLowVal},
    {kStd, 142, &R::DT2GOnUppVal},
    {kStd, 144, &R::DT2GOffLowVal},
    {kStd, 145, &R::DT2GOffUppVal},
    {kInst, 1, &R::INSTMainBreaker},
    {kInst, 2, &R::INSTMainText},
    {kInst, 3, &R::INSTRezBreaker},
    {kInst, 4, &R::INSTRezText},
    {kInst, 6, &R::INSTGMainBreaker},
    {kInst, 7, &R::INSTGMainText},
    {kInst, 40, &R::I3MainVal, A, &R::INSTMainBreaker},
    {kInst, 41, &R::DI3MainLow},
    {kInst, 42, &R::DI3MainUpp},
    {kInst, 43, &R::DT3MainLowVal},
    {kInst, 44, &R::DT3MainUppVal},
    {kInst, 45, &R::T3MainVal},
    {kInst, 39, &R::I3MainBaseVal},
    {kInst, 49, &R::I3RezBaseVal},
    {kInst, 55, &R::I3GMainBaseVal},
    {kInst, 46, &R::T3RezVal},
    {kInst, 47, &R::T3GMainVal},
    {kInst, 59, &R::DT3GMainLowVal},
    {kInst, 140, &R::DT3GMainUppVal},
    {kInst, 50, &R::I3RezVal, A, &R::INSTRezBreaker},
    {kInst, 51, &R::DI3RezLow},
    {kInst, 52, &R::DI3RezUpp},
    {kInst, 53, &R::DT3RezLowVal},
    {kInst, 54, &R::DT3RezUppVal},
    {kInst, 56, &R::I3GMainVal, A, &R::INSTGMainBreaker},
    {kInst, 57, &R::DI3GMainLow},
    {kInst, 58, &R::DI3GMainUpp},
    {kDif, 40, &R::IDnVal, A, &R::DifBreaker},
    {kDif, 42, &R::DifValue2},
};

}  // namespace

void WriteCommutCatalogRec(CCircuitBreakerSet& rec, const ads_name elem, bool full) {
  for (const Field& f : kFields) {
    const bool write = f.when == When::Always || full || (f.when == When::FullOrAbsent && rec.*f.release == L"Нет");
    if (!write) continue;
    if (const auto* text = std::get_if<CString R::*>(&f.member))
      ModStringInExtDic(elem, f.rec, f.code, rec.**text);
    else if (const auto* real = std::get_if<double R::*>(&f.member))
      ModRealInExtDic(elem, f.rec, f.code, rec.**real);
    else
      SetElemInt(elem, f.rec, f.code, rec.*std::get<int R::*>(f.member));
  }
}
