#include "drawingsetup/SheetFrames.h"

#include "drawingdata/Blocks.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/ElemSelection.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/SheetBlocks.h"
#include "drawingsetup/UpgradeOperations.h"
#include "platform/nrx/NcDbSymbolTable.h"

namespace {

// "MR21.101(<field><sep><k>)" to "<prefix><k>" for k = 1..count.
void AddRange(TagRenames& t, int field, wchar_t sep, int count, const wchar_t* prefix) {
  for (int k = 1; k <= count; ++k)
    t.emplace_back(L"MR21.101(" + std::to_wstring(field) + sep + std::to_wstring(k) + L")",
                   prefix + std::to_wstring(k));
}

// The change-block fields 14 to 19 of the title block, with the separator of their numbers.
void AddChangeBlock(TagRenames& t, wchar_t sep) {
  AddRange(t, 14, sep, 4, L"Изм.");
  AddRange(t, 15, sep, 4, L"Кол.изм.");
  AddRange(t, 16, sep, 4, L"Тип.изм.");
  AddRange(t, 17, sep, 4, L"NДок.");
  AddRange(t, 19, sep, 4, L"ДатаИзм.");
}

void RenameTag(NcDbObjectId id, const TagRenames& renames) {
  NcDbEntity* ent = nullptr;
  if (ncdbOpenObject(ent, id, NcDb::kForWrite) != Nc::eOk) return;
  auto rename = [&renames](auto* tagged) {
    const std::wstring old = tagged->tag();
    for (const auto& [from, to] : renames)
      if (from == old) {
        tagged->setTag(to.c_str());
        return;
      }
  };
  if (auto* att = NcDbAttribute::cast(ent)) rename(att);
  else if (auto* def = NcDbAttributeDefinition::cast(ent)) rename(def);
  ent->close();
}

// The element list of the sheet frames of the current space.
resbuf* SheetElems(CElemListBatch* lists) {
  ElemFilterTexts filter;
  filter.kind = L"Лист";
  return GetElemList(lists, ncdbHostApplicationServices()->workingDatabase(), false, filter);
}

}  // namespace

const TagRenames& GetSheetTagRenames51() {
  static const TagRenames t = [] {
    TagRenames r = {{L"PAGE_NUMBER", L"НомерСквозн."},
                    {L"PAGE_FORMAT", L"Формат"},
                    {L"PAGE_SCALE", L"Масштаб"},
                    {L"MR21.101(1)", L"Обознач.док-та"},
                    {L"MR21.101(2)", L"ОбъектСтроит-ва"},
                    {L"MR21.101(3)", L"ВидСтроит-ва"},
                    {L"MR21.101(4)", L"Наименов.док-та"},
                    {L"MR21.101(6)", L"СтадияПроекта"},
                    {L"MR21.101(7)", L"НомерЛокальн."},
                    {L"MR21.101(8)", L"Кол.листов"},
                    {L"MR21.101(9)", L"Проектн.организ."}};
    AddRange(r, 10, L'.', 6, L"Должность");
    AddRange(r, 11, L'.', 6, L"ФИО");
    AddRange(r, 13, L'.', 6, L"Дата");
    AddChangeBlock(r, L'.');
    return r;
  }();
  return t;
}

const TagRenames& GetSheetTagRenames52() {
  static const TagRenames t = [] {
    TagRenames r = {{L"Формат", L"МаркировкаФормата"}, {L"Масштаб", L"МаркировкаМасштаба"}};
    AddChangeBlock(r, L',');
    return r;
  }();
  return t;
}

void RenameSheetTags(NcDbObjectId frame, const TagRenames& renames) {
  NcDbObjectIdArray attributes;
  NcDbObjectId block;
  {
    NcDbObjectPointer<NcDbBlockReference> ref(frame, NcDb::kForRead);
    if (!ref) return;
    attributes = ref->attributeIds();
    block = ref->blockTableRecord();
  }
  for (NcDbObjectId att : attributes) RenameTag(att, renames);
  NcDbDynBlockReference* dyn = nullptr;
  if (GetDynBlockRef(frame, dyn)) block = dyn->dynamicBlockTableRecord();
  delete dyn;
  std::vector<NcDbObjectId> entities;
  {
    NcDbObjectPointer<NcDbBlockTableRecord> def(block, NcDb::kForWrite);
    NcDbBlockTableRecordIterator* it = nullptr;
    if (!def || def->newIterator(it) != Nc::eOk) return;
    for (; !it->done(); it->step()) {
      NcDbObjectId id;
      if (it->getEntityId(id) == Nc::eOk) entities.push_back(id);
    }
    delete it;
  }
  for (NcDbObjectId id : entities) RenameTag(id, renames);
}

void UpdateSheets(CElemListBatch* lists) {
  resbuf* frames = SheetElems(lists);
  for (const resbuf* rb = frames; rb; rb = rb->rbnext) {
    int flag = -1;
    if (GetIntFromExtDic(rb->resval.rlname, L"KVE_DRAW", 63, flag) && flag == 0)
      SetElemInt(rb->resval.rlname, L"KVE_DRAW", 63, 1);
  }
  FreeRb(frames);

  const int v = GetDrawingDataVersion();
  if (v < 50) {
    resbuf* pages = GetPageStampRefList(nullptr);
    for (const resbuf* rb = pages; rb; rb = rb->rbnext) {
      const std::int64_t* frame = rb->resval.rlname;
      if (!HasExtDicRec(frame, L"KVE_WHAT")) CreateDefaultElemRec(frame, L"KVE_WHAT");
      for (int code : {1, 2, 4}) ModStringInExtDic(frame, L"KVE_WHAT", code, L"Лист");
      // Frames have no record of their own version: none is asked for.
      for (const wchar_t* rec : {L"KVE_DRAW", L"KVE_DRAW1", L"KVE_PLOT_PROPERTY"})
        if (!HasExtDicRec(frame, rec)) CreateDefaultElemRec(frame, rec);
    }
    FreeRb(pages);
  }
  if (v >= 52) return;
  frames = SheetElems(lists);
  for (const resbuf* rb = frames; rb; rb = rb->rbnext) {
    NcDbObjectId id = IdFromEName(rb->resval.rlname);
    if (v < 51) RenameSheetTags(id, GetSheetTagRenames51());
    RenameSheetTags(id, GetSheetTagRenames52());
  }
  FreeRb(frames);
}
