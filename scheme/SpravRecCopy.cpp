#include "scheme/SpravRecCopy.h"

#include <memory>
#include <optional>
#include <vector>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/LabelOwner.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/WholeRecords.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbEntList.h"
#include "platform/nrx/NcEdEditor.h"
#include "platform/nrx/NcEdSelection.h"
#include "platform/win/WinUser.h"
#include "scheme/ElemEditServices.h"
#include "scheme/SchemeEditServices.h"
#include "scheme/SelectElems.h"

namespace {

constexpr int kBlockPositions = 20;

// The codes of a layout record and the template's values at them; a code the template lacks is not written.
struct LayoutValues {
  std::vector<std::pair<int, CString>> texts;
  std::vector<std::pair<int, double>> reals;
  std::vector<std::pair<int, int>> ints;
};

void AddIntRuns(const ads_name elem, const wchar_t* rec, LayoutValues& out) {
  for (auto [from, to] : {std::pair{60, 69}, std::pair{170, 179}, std::pair{270, 289}})
    for (int code = from; code <= to; ++code)
      if (int v = 0; GetIntFromExtDic(elem, rec, code, v)) out.ints.emplace_back(code, v);
}

LayoutValues ReadDraw1(const ads_name elem) {
  LayoutValues v;
  for (int code : {1, 2, 3, 300, 301, 302, 303, 304, 305, 306, 307, 308, 309}) {
    CString text;
    if (!GetStringFromExtDic(elem, L"KVE_DRAW1", code, text)) continue;
    // Codes 304 to 309 are given only when the template has something there.
    if (code >= 304 && text.IsEmpty()) continue;
    v.texts.emplace_back(code, text);
  }
  for (int code = 39; code <= 44; ++code)
    if (double d = 0; GetRealFromExtDic(elem, L"KVE_DRAW1", code, d)) v.reals.emplace_back(code, d);
  AddIntRuns(elem, L"KVE_DRAW1", v);
  return v;
}

void Write(const ads_name elem, const wchar_t* rec, const LayoutValues& v) {
  if (!HasExtDicRec(elem, rec)) return;
  for (const auto& [code, text] : v.texts) ModStringInExtDic(elem, rec, code, text.GetString());
  for (const auto& [code, d] : v.reals) ModRealInExtDic(elem, rec, code, d);
  for (const auto& [code, i] : v.ints) SetElemInt(elem, rec, code, i);
}

std::vector<short> BlockPositions(const ads_name elem) {
  std::vector<short> values;
  resbuf* chain = GetExtDicRecChain(elem, L"KVE_BLOCK_POSITION_NUMS");
  for (const resbuf* rb = chain; rb && values.size() < kBlockPositions; rb = rb->rbnext)
    if (GetRbTypeByDxfCode(rb->restype) == RTSHORT) values.push_back(rb->resval.rint);
  FreeRb(chain);
  return values;
}

// The element's values in record order take the template's at the same places, the first twenty at most.
void CopyBlockPositions(const ads_name elem, const std::vector<short>& from) {
  resbuf* chain = GetExtDicRecChain(elem, L"KVE_BLOCK_POSITION_NUMS");
  if (!chain) return;
  std::size_t i = 0;
  for (resbuf* rb = chain; rb && i < from.size(); rb = rb->rbnext)
    if (GetRbTypeByDxfCode(rb->restype) == RTSHORT) rb->resval.rint = from[i++];
  SetExtDicRecChain(elem, chain, L"KVE_BLOCK_POSITION_NUMS");
  FreeRb(chain);
}

}  // namespace

void SpravRecCopy() {
  ElemSetTexts answers;
  resbuf* list = SelectElemSet(nullptr, 0, 3, ElemSetFlagsAllOff(), ElemSetFlagsAllOnExcept({}), answers);
  if (!list) {
    AfxMessageBox(L"Не выбраны целевые элементы", MB_OK);
    return;
  }
  ads_name tmpl;
  ads_name_set(list->resval.rlname, tmpl);
  const LayoutValues draw1 = ReadDraw1(tmpl);
  LayoutValues draw2;
  AddIntRuns(tmpl, L"KVE_DRAW2", draw2);
  const std::vector<short> positions = BlockPositions(tmpl);
  const bool hasPositions = HasExtDicRec(tmpl, L"KVE_BLOCK_POSITION_NUMS");
  for (const resbuf* rb = list; rb; rb = rb->rbnext) {
    const ads_name& elem = rb->resval.rlname;
    if (hasPositions) CopyBlockPositions(elem, positions);
    Write(elem, L"KVE_DRAW1", draw1);
    Write(elem, L"KVE_DRAW2", draw2);
    if (!IsEqualEName(elem, tmpl)) CopyMarkingOrder(tmpl, elem);
    ads_name owner;
    if (GetLabelElem(elem, owner) != -1) UpdateElemMarking(owner, L"Не изменять");
  }
  FreeRb(list);
}

void ReplaceAndChangeSprawRec() {
  for (;;) {
    ads_name elem;
    ads_point pt;
    const int rc = ncedEntSel(L"", elem, pt);
    if (rc == RTERROR) continue;
    if (rc != RTNORM) return;
    CString group, role, kind, cls;
    GetElemString(elem, L"KVE_WHAT", 2, group);
    GetElemString(elem, L"KVE_WHAT", 3, role);
    GetElemString(elem, L"KVE_WHAT", 4, kind);
    GetElemString(elem, L"KVE_WHAT", 6, cls);
    for (int code = 330; code <= 339; ++code) {
      ads_name text = {0, 0};
      if (!GetENameFromExtDic(elem, L"KVE_DRAW", code, text) || !IsValidEName(text) || IsEqualEName(text, elem))
        continue;
      ncdbEntDel(text);
      ModENameInExtDic(elem, L"KVE_DRAW", code, elem);
    }
    if (role == L"Электроприемник") UpdateElemMarking(elem, L"Не изменять");
  }
}

void mt() {
  ads_name elem, picked;
  if (!SelectElems(L"ЭЛЕМЕНТ-->", false, nullptr, elem, picked)) return;
  for (int i = 0; i < 100; ++i) UpdateElemMarking(elem, L"Не изменять");
}

// The template's records are walked and each target gets an extension dictionary; nothing is copied yet.
void cep() {
  ads_name tmpl, picked;
  if (!SelectElems(L"ЭЛЕМЕНТ-ШАБЛОН ДЛЯ КОПИРОВАНИЯ СВОЙСТВ", false, nullptr, tmpl, picked)) return;
  ads_name ss;
  if (ncedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) return;
  NcDbObjectPointer<NcDbEntity> source(IdFromEName(tmpl), NcDb::kForRead);
  if (source.openStatus() != Nc::eOk) {
    ncedSSFree(ss);
    return;
  }
  NcDbObjectPointer<NcDbDictionary> sourceDict(source->extensionDictionary(), NcDb::kForRead);
  std::int32_t length = 0;
  ncedSSLength(ss, &length);
  for (std::int32_t i = 0; i < length; ++i) {
    ads_name name;
    if (ncedSSName(ss, i, name) != RTNORM) continue;
    NcDbObjectPointer<NcDbEntity> target(IdFromEName(name), NcDb::kForWrite);
    if (target.openStatus() != Nc::eOk) continue;
    if (target->extensionDictionary().isNull()) target->createExtensionDictionary();
    NcDbObjectPointer<NcDbDictionary> targetDict(target->extensionDictionary(), NcDb::kForWrite);
    if (targetDict.openStatus() != Nc::eOk || sourceDict.openStatus() != Nc::eOk) continue;
    std::unique_ptr<NcDbDictionaryIterator> it(sourceDict->newIterator());
    for (; it && !it->done(); it->next()) {
      if (!std::wcsstr(it->name(), L"KVE_")) continue;
      NcDbObject* rec = nullptr;
      if (it->getObject(rec, NcDb::kForRead) == Nc::eOk) rec->close();
    }
  }
  ncedSSFree(ss);
}
