#include "organisation/elementlists/ElementsExplode.h"

#include <memory>
#include <vector>

#include "annotation/ZT_Leader.h"
#include "connections/object/ZT_Connect.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcEdOutput.h"

namespace {

void FreePieces(std::vector<NcDbEntity*>& pieces, std::size_t from) {
  for (std::size_t i = from; i < pieces.size(); ++i) delete pieces[i];
  pieces.clear();
}

}  // namespace

void ElementsExplode() {
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  NcDbObjectPointer<NcDbBlockTable> table(db ? db->blockTableId() : NcDbObjectId(), NcDb::kForRead);
  if (table.openStatus() != Nc::eOk) {
    ncedAlert(L"GetElemList: Ошибка при возврате указателя на таблицу блоков");
    return;
  }
  NcDbObjectPointer<NcDbBlockTableRecord> ms(db->modelSpaceId(), NcDb::kForWrite);
  table.close();
  NcDbBlockTableRecordIterator* raw = nullptr;
  if (ms.openStatus() != Nc::eOk || ms->newIterator(raw) != Nc::eOk || !raw) {
    ncedAlert(L"GetElemList: Ошибка при возврате указателя на итератор таблицы блоков");
    return;
  }
  std::unique_ptr<NcDbBlockTableRecordIterator> it(raw);
  // The entities of the walk are fixed first: the pieces appended during it are not walked again.
  std::vector<NcDbObjectId> ids;
  for (; !it->done(); it->step()) {
    NcDbObjectId id;
    if (it->getEntityId(id) != Nc::eOk) {
      ncutPrintf(L"\nGetElemList: Ошибки при возврате ID примитива чертежа\n");
      continue;
    }
    ids.push_back(id);
  }
  for (NcDbObjectId id : ids) {
    NcDbObjectPointer<NcDbEntity> ent(id, NcDb::kForWrite);
    if (ent.openStatus() != Nc::eOk) {
      ncutPrintf(L"\nGetElemList: Ошибки при открытии элемента\n");
      continue;
    }
    if (!ZT_Connect::cast(ent.object()) && !ZT_Leader::cast(ent.object())) continue;
    std::vector<NcDbEntity*> pieces;
    if (ent->explode(pieces) != Nc::eOk) {
      FreePieces(pieces, 0);
      continue;
    }
    const NcDbObjectId layer = ent->layerId();
    std::vector<NcDbObjectId> appended;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      NcDbObjectId piece;
      if (!pieces[i] || ms->appendNcDbEntity(piece, pieces[i]) != Nc::eOk) {
        // All or nothing: the pieces appended already are erased again and the rest freed, so the object
        // stays alone as it was; the model space closes.
        FreePieces(pieces, i);
        for (NcDbObjectId id : appended)
          if (NcDbObjectPointer<NcDbEntity> done(id, NcDb::kForWrite); done.openStatus() == Nc::eOk) done->erase();
        ncedAlert(L"AddEntToDrawBase: Ошибка при добавлении элемента в таблицу блоков");
        return;
      }
      appended.push_back(piece);
      pieces[i]->setLayer(layer);
      pieces[i]->close();
    }
    ent->erase();
  }
}
