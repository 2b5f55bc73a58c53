#include "drawingdata/ElemMarkingData.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cwchar>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecordWrite.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/TextBlockPlace.h"

namespace {

const wchar_t* const kDraw1 = L"KVE_DRAW1";
const wchar_t* const kDraw2 = L"KVE_DRAW2";

using E = CElemMarkingData;
using S = CSchemeElemMarkingData;

template <class Data>
struct IntSlot {
  MarkingIntItem Data::*item;
  int number;
  int code;
};

template <class Data>
struct FlagSlot {
  MarkingFlagItem Data::*item;
  int number;
  int stringCode;
  int blockCode;
  int length;  // of the default string
};

const IntSlot<E> kElemInts[] = {
    {&E::m_DesignationItem, 0, 60}, {&E::m_PositionItem, 1, 61},     {&E::m_KindItem, 2, 62},
    {&E::m_ClassItem, 3, 63},       {&E::m_SeriesItem, 4, 64},       {&E::m_MarkItem, 5, 65},
    {&E::m_ExplosionItem, 13, 173}, {&E::m_LengthItem, 8, 68},       {&E::m_RoomItem, 16, 177},
    {&E::m_PlacementItem, 15, 176}, {&E::m_HeightItem, 18, 179},     {&E::m_PurposeItem, 14, 174},
    {&E::m_CountItem, 9, 69},       {&E::m_DescriptionItem, 6, 66},  {&E::m_MountingItem, 10, 170},
    {&E::m_MaterialItem, 17, 178},  {&E::m_ClimateItem, 12, 172},    {&E::m_ProtectionItem, 11, 171},
};
const FlagSlot<E> kElemDimensions = {&E::m_DimensionsItem, 7, 303, 286, 45};

const IntSlot<S> kSchemeInts[] = {
    {&S::m_PowerFactorItem, 21, 61},  {&S::m_PolesItem, 22, 62},           {&S::m_RatedCurrentItem, 23, 63},
    {&S::m_RatedVoltageItem, 24, 64}, {&S::m_ProtectionClassItem, 30, 65},
};
const FlagSlot<S> kSchemeFlags[] = {
    {&S::m_InstalledPowerItem, 20, 308, 280, 25}, {&S::m_CalcPowerItem, 31, 302, 287, 25},
    {&S::m_DeviationItem, 25, 306, 281, 15},      {&S::m_LossItem, 26, 305, 282, 15},
    {&S::m_SourceLossItem, 27, 304, 283, 15},     {&S::m_ShortCircuitItem, 29, 309, 285, 90},
    {&S::m_CurrentItem, 28, 307, 284, 19},
};

// An unencoded block out of 0..19 (older or damaged elements) reads as the nearest block.
int ClampBlock(int block) { return std::clamp(block, 0, kMarkingBlockCount - 1); }

// The codes a read of the marking data takes from one record.
struct MarkingCodes {
  int codes[32];
  std::size_t count = 0;
  void Add(int code) { codes[count++] = code; }
};

// One record of the element opened once for the values the marking data reads, each found in one walk of the
// record, and each read as GetElemInt and GetElemString read it.
class CMarkingRead {
 public:
  CMarkingRead(NcDbObjectId elem, const wchar_t* rec, const MarkingCodes& codes) : m_codes(codes) {
    NcDbObjectId xdict, id;
    m_found = GetExtDicId(elem, xdict) && GetDicEntryId(xdict, rec, id);
    if (!m_found || ncdbOpenObject(m_rec, id, NcDb::kForRead) != Nc::eOk) m_rec = nullptr;
    if (m_rec) m_rec->valuesOf(codes.codes, codes.count, m_values, m_has);
  }
  ~CMarkingRead() { Close(); }
  void Close() {
    if (m_rec) m_rec->close();
    m_rec = nullptr;
  }
  CMarkingRead(const CMarkingRead&) = delete;
  CMarkingRead& operator=(const CMarkingRead&) = delete;
  bool GetInt(int code, int& value) const {
    resbuf rb{};
    if (!Value(code, rb)) return false;
    value = rb.resval.rint;
    return true;
  }
  bool GetString(int code, CString& value) const {
    if (!m_found) return false;
    value.Empty();
    resbuf rb{};
    if (!Value(code, rb) || nrx::rbKind(rb.restype) != nrx::RbKind::String || !rb.resval.rstring) return false;
    value = rb.resval.rstring;
    return true;
  }

  // Whether the record holds the value at the code already, as a setter would leave it.
  bool HoldsInt(int code, int value) const {
    resbuf rb{};
    return Value(code, rb) && nrx::rbKind(rb.restype) == nrx::RbKind::Int16 &&
           static_cast<std::uint16_t>(rb.resval.rint) == static_cast<std::uint16_t>(static_cast<unsigned>(value));
  }
  bool HoldsString(int code, const wchar_t* value) const {
    resbuf rb{};
    return Value(code, rb) && nrx::rbKind(rb.restype) == nrx::RbKind::String && rb.resval.rstring &&
           std::wcscmp(rb.resval.rstring, value ? value : L"") == 0;
  }

 private:
  bool Value(int code, resbuf& rb) const {
    if (!m_rec) return false;
    for (std::size_t i = 0; i < m_codes.count; ++i)
      if (m_codes.codes[i] == code) {
        if (m_has[i]) rb = m_values[i];
        return m_has[i];
      }
    return m_rec->valueOf(code, rb);
  }
  const MarkingCodes& m_codes;
  bool m_found = false;
  NcDbXrecord* m_rec = nullptr;
  resbuf m_values[32];
  bool m_has[32] = {};
};

// The marking data's values for one record, set as CElemRecordWrite sets them but only where the record holds
// another value (or lacks the code, which the writer says): the record is read in one walk first, and opened
// for write only when some value changes. Each code is set once.
class CMarkingWrite {
 public:
  CMarkingWrite(NcDbObjectId elem, const wchar_t* rec, const MarkingCodes& codes)
      : m_elem(elem), m_name(rec), m_read(elem, rec, codes) {}
  ~CMarkingWrite() {
    m_read.Close();
    if (!m_count) return;
    CElemRecordWrite write(m_elem, m_name);
    for (std::size_t i = 0; i < m_count; ++i) {
      if (m_sets[i].text) write.SetString(m_sets[i].code, m_sets[i].text);
      else write.SetInt(m_sets[i].code, m_sets[i].value);
    }
  }
  CMarkingWrite(const CMarkingWrite&) = delete;
  CMarkingWrite& operator=(const CMarkingWrite&) = delete;
  void SetInt(int code, int value) {
    if (!m_read.HoldsInt(code, value)) m_sets[m_count++] = {code, value, nullptr};
  }
  // The text must live until the write is done.
  void SetString(int code, const wchar_t* value) {
    if (!m_read.HoldsString(code, value)) m_sets[m_count++] = {code, 0, value ? value : L""};
  }

 private:
  struct Set {
    int code;
    int value;
    const wchar_t* text;
  };
  NcDbObjectId m_elem;
  const wchar_t* m_name;
  CMarkingRead m_read;
  Set m_sets[32];
  std::size_t m_count = 0;
};

template <class Data>
void ReadInt(Data& data, const IntSlot<Data>& s, const CMarkingRead& rec) {
  MarkingIntItem& item = data.*s.item;
  int value = -1;
  if (!rec.GetInt(s.code, value)) value = -1;
  DecodeTextBlockPlace(value, item.m_nBlock, item.m_nVariant);
}

template <class Data>
void WriteInt(const Data& data, const IntSlot<Data>& s, CMarkingWrite& rec) {
  const MarkingIntItem& item = data.*s.item;
  rec.SetInt(s.code, EncodeTextBlockPlace(item.m_nBlock, item.m_nVariant));
}

template <class Data>
void ReadFlag(Data& data, const FlagSlot<Data>& s, const CMarkingRead& draw1) {
  MarkingFlagItem& item = data.*s.item;
  draw1.GetString(s.stringCode, item.m_strFlags);
  if (draw1.GetInt(s.blockCode, item.m_nBlock)) item.m_nBlock = ClampBlock(item.m_nBlock);
}

template <class Data>
void WriteFlag(const Data& data, const FlagSlot<Data>& s, CMarkingWrite& draw1) {
  const MarkingFlagItem& item = data.*s.item;
  draw1.SetString(s.stringCode, item.m_strFlags);
  draw1.SetInt(s.blockCode, item.m_nBlock);
}

template <class Data, class Slot, class Field>
auto* FindItemAt(Data& data, const Slot* begin, const Slot* end, Field Slot::*key, int value) {
  const Slot* s = std::find_if(begin, end, [&](const Slot& x) { return x.*key == value; });
  return s == end ? nullptr : &(data.*s->item);
}

template <class Data, class Slot>
auto* FindItem(Data& data, const Slot* begin, const Slot* end, int number) {
  return FindItemAt(data, begin, end, &Slot::number, number);
}

// What each read takes of its record.
const MarkingCodes kElemDraw1Codes = [] {
  MarkingCodes m;
  for (const auto& s : kElemInts) m.Add(s.code);
  m.Add(kElemDimensions.stringCode);
  m.Add(kElemDimensions.blockCode);
  for (int code : {273, 272, 289, 6}) m.Add(code);
  return m;
}();
const MarkingCodes kSchemeDraw1Codes = [] {
  MarkingCodes m;
  for (const auto& s : kSchemeFlags) {
    m.Add(s.stringCode);
    m.Add(s.blockCode);
  }
  return m;
}();
const MarkingCodes kSchemeDraw2Codes = [] {
  MarkingCodes m;
  for (const auto& s : kSchemeInts) m.Add(s.code);
  return m;
}();

}  // namespace

// ---- CElemMarkingData ----

CElemMarkingData::CElemMarkingData() {
  SetDefault();
  SetPropertyNumbers();
}

void CElemMarkingData::SetDefault() {
  for (const auto& s : kElemInts) (this->*s.item).m_nVariant = 0;
  m_DimensionsItem.m_strFlags = kDefaultDimensionsFlags;
}

void CElemMarkingData::SetPropertyNumbers() {
  for (const auto& s : kElemInts) (this->*s.item).m_nBlock = 0, (this->*s.item).m_nNumber = s.number;
  m_DimensionsItem.m_nBlock = 0;
  m_DimensionsItem.m_nNumber = kElemDimensions.number;
  std::fill(std::begin(m_nOrder), std::end(m_nOrder), 0);
  m_nShowCaptions = m_nShowUnits = m_nJoinBlocks = 0;
}

// The record is opened once for all the values.
void CElemMarkingData::ReadFromElem(NcDbObjectId elem) {
  const CMarkingRead draw1(elem, kDraw1, kElemDraw1Codes);
  for (const auto& s : kElemInts) ReadInt(*this, s, draw1);
  ReadFlag(*this, kElemDimensions, draw1);
  draw1.GetInt(273, m_nShowCaptions);
  draw1.GetInt(272, m_nShowUnits);
  draw1.GetInt(289, m_nJoinBlocks);
  draw1.GetString(6, m_strExtraText);
}

void CElemMarkingData::WriteToElem(NcDbObjectId elem) const {
  CMarkingWrite draw1(elem, kDraw1, kElemDraw1Codes);
  for (const auto& s : kElemInts) WriteInt(*this, s, draw1);
  WriteFlag(*this, kElemDimensions, draw1);
  draw1.SetInt(273, m_nShowCaptions);
  draw1.SetInt(272, m_nShowUnits);
  draw1.SetInt(289, m_nJoinBlocks);
  draw1.SetString(6, m_strExtraText);
}

MarkingIntItem* CElemMarkingData::IntItem(int number) {
  return FindItem(*this, std::begin(kElemInts), std::end(kElemInts), number);
}

const MarkingIntItem* CElemMarkingData::IntItem(int number) const {
  return const_cast<CElemMarkingData*>(this)->IntItem(number);
}

MarkingIntItem* CElemMarkingData::IntItemAtCode(int code) {
  return FindItemAt(*this, std::begin(kElemInts), std::end(kElemInts), &IntSlot<E>::code, code);
}

// ---- CSchemeElemMarkingData ----

CSchemeElemMarkingData::CSchemeElemMarkingData() {
  SetDefault();
  SetPropertyNumbers();
}

void CSchemeElemMarkingData::SetDefault() {
  for (const auto& s : kSchemeInts) (this->*s.item).m_nVariant = 0;
  for (const auto& s : kSchemeFlags) (this->*s.item).m_strFlags = CString(L'0', s.length);
}

void CSchemeElemMarkingData::SetPropertyNumbers() {
  for (const auto& s : kSchemeInts) (this->*s.item).m_nBlock = 0, (this->*s.item).m_nNumber = s.number;
  for (const auto& s : kSchemeFlags) (this->*s.item).m_nBlock = 0, (this->*s.item).m_nNumber = s.number;
}

// Each record is opened once for all its values.
void CSchemeElemMarkingData::ReadFromElem(NcDbObjectId elem) {
  const CMarkingRead draw1(elem, kDraw1, kSchemeDraw1Codes), draw2(elem, kDraw2, kSchemeDraw2Codes);
  for (const auto& s : kSchemeFlags) ReadFlag(*this, s, draw1);
  for (const auto& s : kSchemeInts) ReadInt(*this, s, draw2);
}

void CSchemeElemMarkingData::WriteToElem(NcDbObjectId elem) const {
  {
    CMarkingWrite draw1(elem, kDraw1, kSchemeDraw1Codes);
    for (const auto& s : kSchemeFlags) WriteFlag(*this, s, draw1);
  }
  CMarkingWrite draw2(elem, kDraw2, kSchemeDraw2Codes);
  for (const auto& s : kSchemeInts) WriteInt(*this, s, draw2);
}

MarkingIntItem* CSchemeElemMarkingData::IntItem(int number) {
  return FindItem(*this, std::begin(kSchemeInts), std::end(kSchemeInts), number);
}

const MarkingIntItem* CSchemeElemMarkingData::IntItem(int number) const {
  return const_cast<CSchemeElemMarkingData*>(this)->IntItem(number);
}

MarkingFlagItem* CSchemeElemMarkingData::FlagItem(int number) {
  return FindItem(*this, std::begin(kSchemeFlags), std::end(kSchemeFlags), number);
}

const MarkingFlagItem* CSchemeElemMarkingData::FlagItem(int number) const {
  return const_cast<CSchemeElemMarkingData*>(this)->FlagItem(number);
}

MarkingIntItem* CSchemeElemMarkingData::IntItemAtCode(int code) {
  return FindItemAt(*this, std::begin(kSchemeInts), std::end(kSchemeInts), &IntSlot<S>::code, code);
}

MarkingFlagItem* CSchemeElemMarkingData::FlagItemAtStringCode(int code) {
  return FindItemAt(*this, std::begin(kSchemeFlags), std::end(kSchemeFlags), &FlagSlot<S>::stringCode, code);
}

MarkingFlagItem* CSchemeElemMarkingData::FlagItemAtBlockCode(int code) {
  return FindItemAt(*this, std::begin(kSchemeFlags), std::end(kSchemeFlags), &FlagSlot<S>::blockCode, code);
}
