// The text lines of a leader object: the chosen marking text blocks of every captured element, joined,
// counted and sorted.

#include <algorithm>
#include <cwchar>
#include <functional>

#include "annotation/LeaderText.h"
#include "annotation/ZT_Leader.h"
#include "drawingdata/LabelOwner.h"
#include "drawingdata/Layers.h"
#include "drawingdata/RecordValues.h"
#include "marking/ElemRecList.h"
#include "platform/nrx/NcDbObject.h"

namespace {

// The builder of an element's kind: the rows are tested in order and the last that matches wins.
RecListBuilder BuilderFor(NcDbObjectId elem) {
  CString kind, room, cls;
  GetElemString(elem, L"KVE_WHAT", 2, kind);
  GetElemString(elem, L"KVE_WHAT", 4, room);
  GetElemString(elem, L"KVE_WHAT", 6, cls);
  const RecListBuilders& b = g_RecListBuilders;
  const bool measuring = cls == L"Измерительный трансформатор тока";
  const struct {
    bool matches;
    RecListBuilder builder;
  } rows[] = {
      {kind == L"Преобразователь", b.transforme},
      {kind == L"Источник питания", b.source},
      {kind == L"Соединение", b.connection},
      {kind == L"Устройство распределения и управления", b.distribDev},
      {kind == L"Аппарат защиты и управления", b.commut},
      {kind == L"Электроприемник", b.receiver},
      {kind == L"Схемный элемент" && !measuring, b.varSchemeElem},
      {measuring, b.measureTransf},
      {kind == L"Обеспечивающий элемент", b.wiringAccessore},
      {room == L"Помещение", b.room},
      {kind == L"Кабеленесущее изделие", b.cabelSupport},
      {kind == L"Монтажное изделие", b.wiringAccessore},
  };
  RecListBuilder chosen = nullptr;
  bool any = false;
  for (const auto& row : rows)
    if (row.matches) chosen = row.builder, any = true;
  return any ? chosen : nullptr;
}

// The element's line: the nodes of each listed block in turn, each after a space, the first space dropped.
std::wstring ElementLine(NcDbObjectId elem, NcDbObjectId shown, const std::wstring& blockNumbers) {
  RecListBuilder builder = BuilderFor(elem);
  if (!builder) return {};
  // The builders consult this option of the shown entity; it is off for their run and restored as a flag.
  short option = 0;
  const bool hasOption = GetElemShort(shown, L"KVE_DRAW1", 289, option);
  if (hasOption) SetElemInt(shown, L"KVE_DRAW1", 289, 0);
  RecTextNode* list = builder(elem, shown);
  if (hasOption) SetElemInt(shown, L"KVE_DRAW1", 289, option >= 1 ? 1 : 0);
  std::wstring line;
  std::size_t start = 0;
  while (start <= blockNumbers.size()) {
    std::size_t comma = blockNumbers.find(L',', start);
    if (comma == std::wstring::npos) comma = blockNumbers.size();
    const std::wstring token = blockNumbers.substr(start, comma - start);
    const int n = static_cast<int>(std::wcstol(token.c_str(), nullptr, 10));
    for (RecTextNode* node = list; node; node = node->next)
      if (node->block == n - 1) line += std::wstring(L" ") + (node->text ? node->text : L"");
    start = comma + 1;
  }
  FreeRecTextList(list);
  if (!line.empty() && line.front() == L' ') line.erase(0, 1);
  return line;
}

// The layer an entry is seen on: its own, or for an element kept as a record that of the entity holding it.
bool OnLayerTurnedOff(NcDbObjectId id) {
  NcDbObjectId at = id;
  for (int depth = 0; depth < 8 && !at.isNull(); ++depth) {
    NcDbObjectPointer<NcDbObject> obj(at, NcDb::kForRead);
    if (!obj) return false;
    if (NcDbEntity* ent = NcDbEntity::cast(obj.object())) {
      bool frozen = false, off = false, locked = false;
      GetLayerState(ent->layer(), frozen, off, locked);
      return off;
    }
    at = obj->ownerId();
  }
  return false;
}

}  // namespace

std::vector<std::wstring> ComposeLeaderLines(std::vector<std::wstring> lines) {
  std::vector<std::wstring> distinct;
  std::vector<int> counts;
  for (const std::wstring& line : lines) {
    auto it = std::find(distinct.begin(), distinct.end(), line);
    if (it == distinct.end()) {
      distinct.push_back(line);
      counts.push_back(1);
    } else {
      ++counts[static_cast<std::size_t>(it - distinct.begin())];
    }
  }
  for (std::size_t i = 0; i < distinct.size(); ++i)
    if (counts[i] > 1) distinct[i] += L" " + std::to_wstring(counts[i]) + L"шт";
  std::stable_sort(distinct.begin(), distinct.end(), std::greater<>());
  return distinct;
}

int MakeLeaderObjectText(const ZT_Leader* leader, std::vector<std::wstring>& out) {
  out.clear();
  if (!leader || leader->captureMode > 1) return 0;
  NcDbObjectIdArray ids;
  leader->GetCapturedIds(ids);
  const bool ownLine = leader->eachElementOnOwnLine != 0;
  std::vector<std::wstring> lines;
  std::wstring running;
  for (const NcDbObjectId& id : ids) {
    if (id.isNull() || !id.isValid() || id.isErased()) continue;
    NcDbObjectId elem = id;
    if (GetLabelState(id) != 0) {
      // A label stands for the element its KVE_WHAT names, whether or not that element lists it back.
      ads_name name{}, target{};
      if (ncdbGetAdsName(name, id) != Nc::eOk || !GetENameFromExtDic(id, L"KVE_WHAT", 330, target) ||
          ncdbGetObjectId(elem, target) != Nc::eOk)
        continue;
    }
    if (OnLayerTurnedOff(id)) continue;
    const std::wstring line = ElementLine(elem, id, leader->textBlockNumbers);
    if (ownLine)
      lines.push_back(line);
    else
      running += L" " + line;
  }
  if (!ownLine) {
    if (!running.empty() && running.front() == L' ') running.erase(0, 1);
    lines.push_back(running);
  }
  out = ComposeLeaderLines(std::move(lines));
  return 0;
}
