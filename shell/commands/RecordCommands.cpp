// The commands that open the record inspection dialog, and the cleaning of the system's data from a drawing.

#include <set>
#include <string>
#include <vector>

#include "drawingdata/DictionaryAccess.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbDictionary.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcEdEditor.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/nrx/NcEdSelection.h"
#include "shell/ShellResources.h"
#include "shell/TemporaryResourceOverride.h"
#include "shell/commands/ChangeRecInDicDialog.h"
#include "shell/commands/SymbolRecords.h"
#include "shell/commands/UtilityCommands.h"

namespace {

void RunDialog(const ads_name ent, NcDbObjectId dicId) {
  AddChangeRecInDicResources(ShellResourceModule());
  CTemporaryResourceOverride resources(ShellResourceModule());
  CChangeRecInDicDialog dlg;
  if (ent) ads_name_set(ent, dlg.m_ObjName);
  dlg.m_DicId = dicId;
  dlg.DoModal();
}

const wchar_t* const kLegacyRecords[] = {
    L"ARBITRARY_INFORMATION",    L"COMMUT_OZH_INFORMATION", L"DISTRIBUNIT_INFORMATION",
    L"DISTRIBUNIT_INFORMATION2", L"DISTRIBUTOR_INFORMATION", L"RECEIVER_INFORMATION2",
    L"RECEIVER_LTU_INFORMATION", L"TIRES_INFORMATION",      L"TRANSFORMER_INFORMATION"};

bool IsSystemRecord(const std::wstring& name) {
  if (name.find(L"KV_") != std::wstring::npos) return true;
  for (const wchar_t* legacy : kLegacyRecords)
    if (name == legacy) return true;
  return false;
}

// The layers and text styles that entities of any block, or the drawing's current settings, refer to:
// erasing one of them would leave those entities pointing at nothing.
struct UsedSymbols {
  std::set<NcDbObjectId> ids;
  explicit UsedSymbols(NcDbDatabase* db) {
    ids.insert(db->clayer());
    ids.insert(db->textstyle());
    ForEachSymbolRecord(db, &NcDbDatabase::getBlockTable, NcDb::kForRead, [this](NcDbSymbolTableRecord* rec) {
      for (NcDbObjectId entId : NcDbBlockTableRecord::cast(rec)->entityIds()) Note(entId);
    });
  }
  void Note(NcDbObjectId entId) {
    NcDbEntity* ent = nullptr;
    if (ncdbOpenNcDbEntity(ent, entId, NcDb::kForRead) != Nc::eOk) return;
    ids.insert(ent->layerId());
    std::vector<NcDbObjectId> attributes;
    if (const NcDbText* t = NcDbText::cast(ent)) ids.insert(t->textStyle());
    if (const NcDbMText* t = NcDbMText::cast(ent)) ids.insert(t->textStyle());
    if (const NcDbBlockReference* ref = NcDbBlockReference::cast(ent)) attributes = ref->attributeIds();
    ent->close();
    for (NcDbObjectId att : attributes) Note(att);
  }
};

// Erases the unused records of a symbol table whose names contain one of the parts.
template <class Table>
void EraseSymbols(NcDbDatabase* db, Nc::ErrorStatus (NcDbDatabase::*getTable)(Table*&, NcDb::OpenMode),
                  std::initializer_list<const wchar_t*> parts, const UsedSymbols& used) {
  ForEachSymbolRecord(db, getTable, NcDb::kForWrite, [&](NcDbSymbolTableRecord* rec) {
    const std::wstring name = rec->name();
    bool matches = false;
    for (const wchar_t* part : parts) matches = matches || name.find(part) != std::wstring::npos;
    if (matches && name != L"0" && !used.ids.count(rec->objectId())) rec->erase();
  });
}

}  // namespace

void SelCommand() {
  ads_name ent = {0, 0};
  ads_point pt = {0, 0, 0};
  if (ncedEntSel(L"\n УКАЖИТЕ ОБЪЕКТ", ent, pt) != RTNORM) {
    ncutPrintf(L"\n");
    return;
  }
  RunDialog(ent, NcDbObjectId());
}

void SelpCommand() {
  ads_name ent = {0, 0};
  ads_point pt = {0, 0, 0};
  ads_matrix xform;
  resbuf* containers = nullptr;
  if (ncedNEntSelP(L"\n УКАЖИТЕ ОБЪЕКТ В БЛОКЕ, ССЫЛКЕ...\n", ent, pt, 0, xform, &containers) != RTNORM) {
    ncutPrintf(L"\n");
    return;
  }
  if (containers) ncutRelRb(containers);
  RunDialog(ent, NcDbObjectId());
}

void RrootCommand() {
  RunDialog(nullptr, ncdbHostApplicationServices()->workingDatabase()->namedObjectsDictionaryId());
}

void CleanFileCommand() {
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  const NcDbObjectId nod = db->namedObjectsDictionaryId();
  if (nod.isNull()) return;
  // The names are gathered first and removed afterwards, the dictionary open for write each time: a
  // dictionary is not changed while it is read and walked.
  std::vector<std::wstring> names;
  NcDbDictionary* dict = nullptr;
  if (ncdbOpenObject(dict, nod, NcDb::kForRead) == Nc::eOk) {
    for (const auto& entry : dict->entries())
      if (IsSystemRecord(entry.name)) names.push_back(entry.name);
    dict->close();
  }
  for (const std::wstring& name : names) RemoveDicEntry(nod, name.c_str());
  const UsedSymbols used(db);
  EraseSymbols(db, &NcDbDatabase::getTextStyleTable, {L"KvTxtStyle"}, used);
  EraseSymbols(db, &NcDbDatabase::getLayerTable, {L"E-{", L"KV"}, used);
}

void CleanTxtFormatSymbolsCommand() {
  ads_name ss = {0, 0};
  if (ncedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) {
    ncedAlert(L"Не выбраны элементы");
    return;
  }
  std::int32_t count = 0;
  if (ncedSSLength(ss, &count) != RTNORM) {
    AfxMessageBox(L"Ошибки при возврате количества примитивов в наборе", MB_OK);
    ncedSSFree(ss);
    return;
  }
  for (NcDbObjectId id : SelectionIds(ss)) {
    NcDbObjectPointer<NcDbMText> mtext(id, NcDb::kForWrite);
    if (mtext.openStatus() != Nc::eOk) continue;
    // A paragraph break is the text's own line break, not formatting: it stays.
    std::wstring plain;
    for (wchar_t c : mtext->text()) plain += c == L'\n' ? std::wstring(NcDbMText::paragraph) : std::wstring(1, c);
    mtext->setContents(plain.c_str());
  }
  ncedSSFree(ss);
}
