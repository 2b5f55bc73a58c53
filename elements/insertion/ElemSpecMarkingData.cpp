/*
 * Converts an element's specification flags between a packed string in its "KVE_DRAW" record and
 * the arrays of show and name flags. Reading fetches the string and decodes each property's
 * character through a property table; writing rebuilds those characters in the string kept from
 * the last read or reset, then stores it. The catalogue and electrical classes share the two
 * string helpers and differ in table, lengths and record code.
 */
#include "elements/insertion/ElemSpecMarkingData.h"

#include <algorithm>

#include "drawingdata/RecordValues.h"

namespace {

const wchar_t* const kDraw = L"KVE_DRAW";

// A character the string is too short to hold (older or damaged elements) counts as '0'.
wchar_t CharAt(const CString& text, int i) { return i < text.GetLength() ? text[i] : L'0'; }

// Flag arrays are indexed by table row, the string by the row's character: catalogue row 0 reads
// character 30.
void DecodeString(const CString& text, const SpecMarkingProperty* props, int count, int* show, int* name) {
  for (int i = 0; i < count; ++i) CElemSpecMarkingData::DecodeFlag(CharAt(text, props[i].character), show[i], name[i]);
}

// The string padded with '0' to its length, each property's character rebuilt from its flags.
void EncodeString(CString& text, int length, const SpecMarkingProperty* props, int count, const int* show,
                  const int* name) {
  // SetAt below needs each position to exist, so a short string is padded first: 20 characters in
  // a catalogue string get 30 zeros appended. A longer string is not cut.
  if (text.GetLength() < length) text += CString(L'0', length - text.GetLength());
  // Flags are reduced to 0 or 1 before they are combined; a raw 2 in show would give 4, which
  // EncodeFlag turns into '0'.
  for (int i = 0; i < count; ++i)
    text.SetAt(props[i].character, CElemSpecMarkingData::EncodeFlag(2 * (show[i] ? 1 : 0) + (name[i] ? 1 : 0)));
}

}  // namespace

// SetDefault and the dialog's strength constant name rows by number, so inserting or moving a row
// shifts what they refer to. Each character must stay below kLength. The row with character 7 has
// no boxes, yet its flags still pass from the string and back.
const SpecMarkingProperty CElemSpecMarkingData::kProperties[kCount] = {
    {30, 44030, 0},    {32, 44032, 0},    {31, 44031, 0},    {0, 44000, 1857},  {1, 44001, 1858},
    {2, 44002, 1859},  {3, 44003, 0},     {4, 44004, 1860},  {5, 44005, 1864},  {13, 44006, 1868},
    {14, 44007, 1867}, {6, 44029, 1865},  {15, 44008, 1873}, {16, 44009, 1870}, {17, 44010, 1871},
    {18, 44011, 1872}, {19, 44012, 1874}, {20, 44013, 1875}, {21, 44014, 1876}, {22, 44015, 1869},
    {7, 0, 0},         {8, 44017, 1884},  {9, 44018, 1885},  {10, 44019, 1886}, {11, 44020, 1887},
    {12, 44021, 1863}, {28, 44022, 1882}, {29, 44023, 1883}, {23, 44024, 0},    {24, 44025, 0},
    {25, 44026, 0},    {26, 44027, 1898}, {27, 44028, 1896}, {33, 44033, 0},    {34, 44048, 1866},
    {35, 44049, 1861}, {36, 44050, 1862}, {41, 1823, 1879},  {37, 44034, 1877}, {38, 1825, 1878},
    {39, 1826, 1880},  {40, 1824, 1881},
};

const SpecMarkingProperty CSchemeElemSpecMarkingData::kProperties[kCount] = {
    {1, 44034, 1888}, {2, 44035, 1889}, {3, 44036, 1890}, {0, 44041, 1895},
    {4, 44039, 1893}, {5, 44040, 1894}, {6, 44037, 1891}, {7, 44038, 1892},
};

CElemSpecMarkingData::CElemSpecMarkingData() { SetDefault(); }

void CElemSpecMarkingData::SetDefault() {
  std::fill(std::begin(m_nSpecShow), std::end(m_nSpecShow), 0);
  std::fill(std::begin(m_nSpecName), std::end(m_nSpecName), 0);
  // These are table rows, not string characters: row 6 stands for character 3. The flags reach the
  // string as '2' only when WriteToElem encodes them, so until then string and flags differ.
  for (int i : {3, 4, 6, 28, 29, 30, 32}) m_nSpecShow[i] = 1;
  m_strSpecFlags = CString(L'0', kLength);
}

void CElemSpecMarkingData::ReadFromElem(NcDbObjectId elem) {
  GetElemString(elem, kDraw, 300, m_strSpecFlags);
  // Decoding sets the flags of every row, so the defaults do not survive a read.
  DecodeString(m_strSpecFlags, kProperties, kCount, m_nSpecShow, m_nSpecName);
}

void CElemSpecMarkingData::WriteToElem(NcDbObjectId elem) {
  EncodeString(m_strSpecFlags, kLength, kProperties, kCount, m_nSpecShow, m_nSpecName);
  SetElemString(elem, kDraw, 300, m_strSpecFlags);
}

void CElemSpecMarkingData::DecodeFlag(wchar_t c, int& show, int& name) {
  show = c == L'2' || c == L'3';
  name = c == L'1' || c == L'3';
}

wchar_t CElemSpecMarkingData::EncodeFlag(int v) { return v >= 1 && v <= 3 ? static_cast<wchar_t>(L'0' + v) : L'0'; }

CSchemeElemSpecMarkingData::CSchemeElemSpecMarkingData() { SetDefault(); }

void CSchemeElemSpecMarkingData::SetDefault() {
  std::fill(std::begin(m_nSchemeSpecShow), std::end(m_nSchemeSpecShow), 0);
  std::fill(std::begin(m_nSchemeSpecName), std::end(m_nSchemeSpecName), 0);
  m_strSchemeSpecFlags = CString(L'0', kLength);
}

void CSchemeElemSpecMarkingData::ReadFromElem(NcDbObjectId elem) {
  GetElemString(elem, kDraw, 301, m_strSchemeSpecFlags);
  DecodeString(m_strSchemeSpecFlags, kProperties, kCount, m_nSchemeSpecShow, m_nSchemeSpecName);
}

void CSchemeElemSpecMarkingData::WriteToElem(NcDbObjectId elem) {
  EncodeString(m_strSchemeSpecFlags, kLength, kProperties, kCount, m_nSchemeSpecShow, m_nSchemeSpecName);
  SetElemString(elem, kDraw, 301, m_strSchemeSpecFlags);
}
