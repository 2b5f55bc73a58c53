#include "elements/insertion/ElemMakeRecList.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>

#include "drawingdata/ElemRecordSet.h"
#include "drawingdata/ElemSideData.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/ShowCode.h"
#include "drawingdata/WholeRecords.h"
#include "drawingdata/DictionaryAccess.h"
#include "elements/insertion/CalcTextServices.h"
#include "elements/insertion/DimensionsText.h"
#include "elements/insertion/ElemInsertDialog.h"
#include "shell/NumberTexts.h"

RecListServices g_RecListServices;

RecTextNode* NewRecTextNode() { return static_cast<RecTextNode*>(std::calloc(1, sizeof(RecTextNode))); }

RecTextNode* NewRecTextNode(const CString& text, int block, int position) {
  RecTextNode* node = NewRecTextNode();
  if (!node) return nullptr;
  const std::size_t length = static_cast<std::size_t>(text.GetLength());
  node->text = static_cast<wchar_t*>(std::malloc((length + 1) * sizeof(wchar_t)));
  if (!node->text) {
    std::free(node);
    return nullptr;
  }
  std::wmemcpy(node->text, text.GetString(), length);
  node->text[length] = L'\0';
  node->block = block;
  node->position = position;
  return node;
}

void FreeRecTextList(RecTextNode*& head) {
  while (head) {
    RecTextNode* next = head->next;
    std::free(head->text);
    std::free(head);
    head = next;
  }
}

namespace {

const wchar_t* const kDraw1 = L"KVE_DRAW1";

// Catalogue properties in the order they are filled; a later one overwrites a cell an earlier one filled.
constexpr int kElemFillOrder[] = {0, 1, 2, 3, 4, 5, 6, 11, 12, 13, 10, 17, 15, 18, 16, 14, 9, 7, 8};
// Electrical properties in fill order, and the prepared-text slot of each property number.
constexpr int kSchemeFillOrder[] = {22, 21, 24, 23, 20, 31, 28, 25, 26, 27, 29};
constexpr int kSchemeTextNumbers[12] = {20, 31, 21, 22, 23, 24, 28, 25, 26, 27, 29, 30};

// Properties shown as the stored string alone.
struct PlainProp {
  int number;
  const wchar_t* rec;
  int code;
};
constexpr PlainProp kPlainProps[] = {
    {0, L"KVE_DRAW", 2},           {2, L"KVE_WHAT", 4},           {3, L"KVE_WHAT", 6},
    {5, L"KVE_WHAT", 303},         {6, L"KVE_WHAT", 309},         {10, L"KVE_CONSTRUCTION", 301},
    {11, L"KVE_CONSTRUCTION", 303}, {12, L"KVE_CONSTRUCTION", 305}, {13, L"KVE_CONSTRUCTION", 304},
    {17, L"KVE_CONSTRUCTION", 300}, {14, L"KVE_CONDITION", 302},   {15, L"KVE_CONDITION", 301},
};

CString Str(NcDbObjectId elem, const wchar_t* rec, int code) {
  CString text;
  GetElemString(elem, rec, code, text);
  return text;
}

CString Captioned(bool caption, const wchar_t* captionText, const CString& value, bool unit, const wchar_t* unitText) {
  return (caption ? CString(captionText) : CString()) + value + (unit ? CString(unitText) : CString());
}

int Position(const int order[kMarkingPropertyCount], int number) {
  if (number < 0 || number >= kMarkingPropertyCount) return 0;
  return std::clamp(order[number], 0, kRecGridPositions - 1);
}

int Block(int block) { return std::clamp(block, 0, kMarkingBlockCount - 1); }

// The text of a catalogue property whose variant is above 0.
CString ElemPropText(CElemMakeRecList& list, NcDbObjectId data, int number, int variant, bool caption, bool unit) {
  for (const PlainProp& p : kPlainProps)
    if (p.number == number) return Str(data, p.rec, p.code);
  switch (number) {
    case 1: {
      const CString position = Str(data, L"KVE_DRAW", 1);
      return caption && !position.IsEmpty() ? L"Поз." + position : position;
    }
    case 4:
      list.m_strSeriesExt = Str(data, L"KVE_WHAT", 7);
      return Str(data, L"KVE_WHAT", 302);
    case 16: {
      const CString room = Str(data, L"KVE_CONDITION", 303);
      return caption && !room.IsEmpty() ? L"Пом:" + room : room;
    }
    case 18: {
      double height = 0.0;
      GetElemReal(data, L"KVE_CONDITION", 39, height);
      if (variant == 2) height *= 1000.0;
      return Captioned(caption, L"H=", FormatDouble(height, 2), unit, variant == 2 ? L"мм" : L"м");
    }
    case 9: {
      int count = 0;
      GetElemInt(data, L"KVE_CONSTRUCTION", 66, count);
      return Captioned(caption, L"Кол=", FormatInt(count), unit, L"шт");
    }
    case 8: {
      const double length = g_RecListServices.lepLength ? g_RecListServices.lepLength(data) : 0.0;
      return Captioned(caption, L"L=", FormatDouble(length, GetDecimalCountFine(length)), unit, L"м");
    }
    default:
      return CString();
  }
}

}  // namespace

// ---- CElemMakeRecList ----

const MarkingIntItem* CElemMakeRecList::ElemItem(int number) const { return IntItem(number); }

void CElemMakeRecList::PutText(int block, int number, const CString& text) {
  m_aGrid[Block(block)][Position(m_nOrder, number)] = text;
}

void CElemMakeRecList::MakeElemRecs(NcDbObjectId data, NcDbObjectId format) {
  for (int i = 0; i < kMarkingPropertyCount; ++i) m_nOrder[i] = i;
  GetMarkingOrder(format, m_nOrder);
  ReadFromElem(format);
  GetElemString(format, kDraw1, 2, m_strBlockSep);
  GetElemString(format, kDraw1, 3, m_strMultiSep);
  for (int number : kElemFillOrder) {
    if (number == 7) {
      const CString& flags = m_DimensionsItem.m_strFlags;
      const int one = flags.Find(L'1');
      if (one < 0 || one >= 44) continue;
      bool caption = false, unit = false;
      SplitShowChar(flags.GetString(), caption, unit);
      m_aPropText[7] = GetDimensionsText(data, flags, caption, unit, CString());
      PutText(m_DimensionsItem.m_nBlock, 7, m_aPropText[7]);
      continue;
    }
    const MarkingIntItem* item = ElemItem(number);
    if (!item) continue;
    int variant = item->m_nVariant;
    bool caption = false, unit = false;
    SplitShowCode(variant, caption, unit);
    if (variant <= 0) continue;
    m_aPropText[number] = ElemPropText(*this, data, number, variant, caption, unit);
    if (number == 4 && variant != 1 && variant != 2) continue;
    SetPropRecText(number);
  }
}

void CElemMakeRecList::SetPropRecText(int number) {
  if (number < 0 || number > 18) return;
  if (number == 7) {
    PutText(m_DimensionsItem.m_nBlock, 7, m_aPropText[7]);
    return;
  }
  const MarkingIntItem* item = ElemItem(number);
  if (!item) return;
  if (number == 4) {
    const int variant = item->m_nVariant % 10;
    if (variant == 1) PutText(item->m_nBlock, 4, m_aPropText[4]);
    if (variant == 2) PutText(item->m_nBlock, 4, m_strSeriesExt);
    return;
  }
  PutText(item->m_nBlock, number, m_aPropText[number]);
}

RecTextNode* CElemMakeRecList::BuildRecTextList(NcDbObjectId format) const {
  // A block the record gives no position keeps its own number as position.
  int positions[kMarkingBlockCount];
  for (int b = 0; b < kMarkingBlockCount; ++b) positions[b] = b;
  resbuf* chain = GetExtDicRecChain(format, L"KVE_BLOCK_POSITION_NUMS");
  int b = 0;
  for (const resbuf* rb = chain; rb && b < kMarkingBlockCount; rb = rb->rbnext)
    if (rb->restype == 60) positions[b++] = rb->resval.rint;
  FreeRb(chain);

  RecTextNode* head = nullptr;
  RecTextNode** tail = &head;
  for (b = 0; b < kMarkingBlockCount; ++b) {
    CString line;
    bool first = true;
    for (const CString& text : m_aGrid[b]) {
      if (text.IsEmpty()) continue;
      if (!first) line += m_strBlockSep;
      line += text;
      first = false;
    }
    if (line.IsEmpty()) continue;
    if (RecTextNode* node = NewRecTextNode(line, b, positions[b])) {
      *tail = node;
      tail = &node->next;
    }
  }
  if (!m_nJoinBlocks || !head) return head;
  CString joined;
  for (const RecTextNode* n = head; n; n = n->next) joined += (n == head ? L"" : L"\n") + CString(n->text);
  FreeRecTextList(head);
  return NewRecTextNode(joined, 0, positions[0]);
}

// ---- CSchemeElemMakeRecList ----

CString* CSchemeElemMakeRecList::SchemeText(int number) {
  for (int i = 0; i < 12; ++i)
    if (kSchemeTextNumbers[i] == number) return &m_aSchemePropText[i];
  return nullptr;
}

void CSchemeElemMakeRecList::SetPropRecText(int number) {
  CElemMakeRecList::SetPropRecText(number);
  CString* text = SchemeText(number);
  if (!text) return;
  if (const MarkingIntItem* item = CSchemeElemMarkingData::IntItem(number))
    PutText(item->m_nBlock, number, *text);
  else if (const MarkingFlagItem* flag = CSchemeElemMarkingData::FlagItem(number))
    PutText(flag->m_nBlock, number, *text);
}

void CSchemeElemMakeRecList::MakeSchemeElemRecs(NcDbObjectId data, NcDbObjectId format) {
  MakeElemRecs(data, format);
  CSchemeElemMarkingData::ReadFromElem(format);
  const CalcTextServices& calc = g_CalcTextServices;
  for (int number : kSchemeFillOrder) {
    CString& text = *SchemeText(number);
    if (const MarkingIntItem* item = CSchemeElemMarkingData::IntItem(number)) {
      int variant = item->m_nVariant;
      bool caption = false, unit = false;
      SplitShowCode(variant, caption, unit);
      if (variant <= 0) continue;
      double value = 0.0;
      if (number == 22) {
        text = GetPolesText(data, variant);
      } else if (number == 21) {
        GetElemReal(data, L"KVE_CALC_ELECTRICAL_CHAR", variant == 1 ? 143 : 50, value);
        text = Captioned(caption, L"cos=", FormatDouble(value, 2), false, L"");
      } else if (variant != 1) {
        continue;  // rated voltage and current show variant 1 only
      } else if (number == 24) {
        GetElemReal(data, L"KVE_ELECTRICAL_CHAR", 40, value);
        text = Captioned(caption, L"Uн=", FormatDouble(value, 2), unit, L"В");
      } else {
        GetElemReal(data, L"KVE_ELECTRICAL_CHAR", 44, value);
        text = Captioned(caption, L"Iн=", FormatDouble(value, GetDecimalCount2(value)), unit, L"А");
      }
      SetPropRecText(number);
      continue;
    }
    const MarkingFlagItem* flag = CSchemeElemMarkingData::FlagItem(number);
    if (!flag) continue;
    bool caption = false, unit = false;
    SplitShowChar(flag->m_strFlags.GetString(), caption, unit);
    CalcTextBuilder builder = nullptr;
    switch (number) {
      case 20:
      case 31:
        builder = calc.power;
        break;
      case 28:
        builder = calc.current;
        break;
      case 25:
        builder = calc.voltageDeviation;
        break;
      case 26:
        builder = calc.elemLoss;
        break;
      case 27:
        builder = calc.sourceLoss;
        break;
      case 29:
        builder = calc.shortCircuit;
        break;
    }
    text = CallCalcText(builder, data, flag->m_strFlags, caption, unit, m_strMultiSep);
    SetPropRecText(number);
  }
}

CString GetPolesText(NcDbObjectId data, int variant) {
  CElemRecordSet recs(data);
  return GetPolesText(recs, variant);
}

CString GetPolesText(CElemRecordSet& data, int variant) {
  int kind = 0;
  GetIntFromCurNetRec(data, 60, kind);
  const std::uint32_t poles = GetPolusLetters(data);
  CString text;
  if (HasPolusLetter(poles, L'A') && kind != 20) text += kind < 20 ? L"L1," : L"L+,";
  if (HasPolusLetter(poles, L'B') && kind != 20) text += kind < 20 ? L"L2," : L"L-,";
  if (HasPolusLetter(poles, L'C')) text += L"L3,";
  if (variant == 2) {
    const struct {
      wchar_t letter;
      const wchar_t* text;
    } protective[] = {{L'P', L"PEN,"}, {L'N', L"N,"}, {L'G', L"PE"}};
    for (const auto& p : protective) {
      bool set = false;
      if (HasPolusLetter(poles, p.letter) && GetBoolFromCurPolusRec(data, p.letter, 60, set) && set) text += p.text;
    }
  }
  if (!text.IsEmpty() && text[text.GetLength() - 1] == L',') text.Delete(text.GetLength() - 1);
  return text;
}

RecTextNode* MakeElemCommonRecList(NcDbObjectId data, NcDbObjectId format) {
  CElemMakeRecList list;
  list.MakeElemRecs(data, format);
  return list.BuildRecTextList(format);
}

RecTextNode* MakeSchemeElemCommonRecList(NcDbObjectId data, NcDbObjectId format) {
  CSchemeElemMakeRecList list;
  list.MakeSchemeElemRecs(data, format);
  return list.BuildRecTextList(format);
}
