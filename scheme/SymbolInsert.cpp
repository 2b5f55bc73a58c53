#include "scheme/SymbolInsert.h"

#include "drawingdata/Blocks.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/Geometry.h"
#include "drawingdata/Layers.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbEntList.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSideDatabase.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcEdEditor.h"
#include "platform/nrx/NcEdHostCommands.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/win/Files.h"

namespace {

// One plus five units in the last place: a symbol in metres goes in at this scale.
constexpr double kMetreSymbolScale = 1.000000000000001;
constexpr const wchar_t* kWrapBlock = L"FILE";

// The symbol file by its exact path; a drawing named .dwg may stand beside it as .dxf.
bool SymbolFileExists(const CString& path) {
  auto found = [](const CString& p) {
    WIN32_FIND_DATAW data;
    HANDLE h = FindFirstFileW(p.GetString(), &data);
    if (h == INVALID_HANDLE_VALUE) return false;
    FindClose(h);
    return true;
  };
  if (found(path)) return true;
  if (path.GetLength() > 4 && path.Right(4).CompareNoCase(L".dwg") == 0)
    return found(path.Left(path.GetLength() - 4) + L".dxf");
  return false;
}

NcDbObjectId FindBlock(const wchar_t* name) {
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  NcDbObjectId id;
  if (!db) return id;
  NcDbObjectPointer<NcDbBlockTable> table(db->blockTableId(), NcDb::kForRead);
  if (table) table->getAt(name, id);
  return id;
}

// Reads the symbol drawing for its units and whether its model space holds a block reference.
bool ReadSymbolFile(const CString& path, int& units, bool& wrapped) {
  auto* side = new NcDbDatabase(false, true);
  if (ncdbReadSideDatabase(side, path.GetString(), kSideReadWriteOnly, false) != kSideStatusOk) {
    CString msg;
    msg.Format(L"Невозможно прочитать файл %s", path.GetString());
    AfxMessageBox(msg.GetString());
    ncdbDeleteSideDatabase(side);
    return false;
  }
  units = side->insunits();
  bool ok = false;
  NcDbBlockTable* table = nullptr;
  if (side->getBlockTable(table, NcDb::kForRead) != Nc::eOk) {
    ncedAlert(L"Вставка элемента: Ошибка при возврате указателя на таблицу блоков");
  } else {
    NcDbBlockTableRecord* space = nullptr;
    NcDbBlockTableRecordIterator* it = nullptr;
    if (table->getAt(L"*MODEL_SPACE", space, NcDb::kForRead) != Nc::eOk || space->newIterator(it) != Nc::eOk) {
      ncedAlert(L"Вставка элемента: Ошибка при возврате указателя на итератор таблицы блоков");
    } else {
      ok = true;
      for (; !it->done(); it->step()) {
        NcDbEntity* ent = nullptr;
        if (it->getEntity(ent, NcDb::kForRead) != Nc::eOk) continue;
        if (NcDbBlockReference::cast(ent)) wrapped = true;
        ent->close();
      }
      delete it;
    }
    if (space) space->close();
    table->close();
  }
  ncdbDeleteSideDatabase(side);
  return ok;
}

// Command tokens as one chain, released by its holder.
class Tokens {
 public:
  ~Tokens() { ncutRelRb(m_head); }
  Tokens& str(const wchar_t* s) { return add(ncutBuildList(RTSTR, s, 0)); }
  Tokens& real(double v) { return add(ncutBuildList(RTREAL, v, 0)); }
  Tokens& point2d(const ads_point p) { return add(ncutBuildList(RTPOINT, p, 0)); }
  const resbuf* chain() const { return m_head; }

 private:
  Tokens& add(resbuf* rb) {
    if (!m_head) m_head = rb;
    else m_tail->rbnext = rb;
    m_tail = rb;
    return *this;
  }
  resbuf* m_head = nullptr;
  resbuf* m_tail = nullptr;
};

short GetShortVar(const wchar_t* name) {
  resbuf rb;
  return ncedGetVar(name, &rb) == RTNORM && rb.restype == RTSHORT ? rb.resval.rint : 0;
}
void SetShortVar(const wchar_t* name, short value) {
  resbuf rb;
  rb.restype = RTSHORT;
  rb.resval.rint = value;
  rb.rbnext = nullptr;
  ncedSetVar(name, &rb);
}

}  // namespace

bool InsertCondImageBlock(const CString& blockName, const CString& path, bool interactive, bool noMove,
                          const double point[3], double rotation, double scale[3], const CString& layer,
                          ads_name result) {
  if (path.IsEmpty()) return false;
  if (!SymbolFileExists(path)) {
    CString msg;
    msg.Format(L"Не найден файл УГО %s", path.GetString());
    AfxMessageBox(msg.GetString());
    return false;
  }
  // The host takes the name up to the first "=" as the block: such a name can never be a block's.
  if (blockName.IsEmpty() || blockName.Find(L'=') >= 0) {
    ncutPrintf(L"\nВставка элемента: Ошибки при вставке блока %s", blockName.GetString());
    return false;
  }
  int units = NcDb::kUnitsMillimeters;
  bool defined = false, wrapped = false;
  if (NcDbObjectId block = FindBlock(blockName.GetString()); !block.isNull()) {
    defined = true;
    NcDbObjectPointer<NcDbBlockTableRecord> def(block, NcDb::kForRead);
    if (def) units = def->blockInsertUnits();
  } else if (!ReadSymbolFile(path, units, wrapped)) {
    return false;
  }
  if (units == NcDb::kUnitsMeters) scale[0] = scale[1] = scale[2] = kMetreSymbolScale;

  short attreq = GetShortVar(L"ATTREQ");
  SetShortVar(L"ATTREQ", 0);
  ads_name before = {0, 0};
  ncdbEntLast(before);

  ads_point ucs = {point[0], point[1], point[2]};
  TransPoint(ucs, 0, ucs, 1);
  CString blockArg = blockName;
  if (!defined) blockArg.Format(L"%s=%s", wrapped ? kWrapBlock : blockName.GetString(), path.GetString());
  Tokens t;
  t.str(L"-INSERT").str(blockArg.GetString());
  if (!defined && wrapped && !FindBlock(kWrapBlock).isNull()) t.str(L"Y");
  short osmode = 0;
  bool osmodeSaved = false;
  if (interactive) {
    t.str(L"S").real(scale[0]);
  } else {
    osmodeSaved = SaveOsmode(osmode) == RTNORM;
    if (defined) t.str(L"S").real(scale[0]).point2d(ucs).real(rotation);
    else t.point2d(ucs).real(scale[0]).real(scale[1]).real(rotation);
  }
  int rc = ncedCmdS(t.chain());
  if (osmodeSaved) RestoreOsmode(osmode);
  SetShortVar(L"ATTREQ", attreq);
  // Esc leaves nothing new, which the check below tells without a message.
  if (rc != RTNORM && rc != RTCAN) {
    ncutPrintf(L"\nВставка элемента: Ошибки при вставке блока %s", blockName.GetString());
    return false;
  }
  if (ncdbEntLast(result) != RTNORM || IsEqualEName(result, before)) return false;

  if (wrapped) {
    ncedCommandS(RTSTR, L"-EXPLODE", RTENAME, result, RTSTR, L"", 0);
    ncdbEntLast(result);
    if (units == NcDb::kUnitsMeters) {
      NcDbObjectPointer<NcDbBlockTableRecord> def(FindBlock(blockName.GetString()), NcDb::kForWrite);
      if (def) def->setBlockInsertUnits(NcDb::kUnitsMeters);
    }
  }
  if (!layer.IsEmpty()) MoveEntToLayer(result, layer);
  {
    NcDbObjectPointer<NcDbBlockReference> ref(IdFromEName(result), NcDb::kForRead);
    if (ref) {
      NcDbObjectPointer<NcDbBlockTableRecord> def(ref->blockTableRecord(), NcDb::kForWrite);
      if (def) def->setBlockScaling(NcDbBlockTableRecord::kUniform);
    }
  }
  if (!noMove) ncedCommandS(RTSTR, L"_MOVE", RTENAME, result, RTSTR, L"", RTSTR, PAUSE, RTSTR, PAUSE, 0);
  return true;
}

bool ReplaceCondImageBlock(const ads_name oldElem, const CString& blockName, const CString& path,
                           const CString& layer, ads_name result) {
  double point[3] = {0, 0, 0};
  double rotation = 0;
  NcDbObjectId id = IdFromEName(oldElem);
  if (IsBlockRef(id)) {
    NcDbObjectPointer<NcDbBlockReference> ref(id, NcDb::kForRead);
    point[0] = ref->position().x, point[1] = ref->position().y;
    rotation = ref->rotation() * 180 / 3.141592653589793;
  } else {
    NcGePoint3d lower, upper;
    GetEntExtents(oldElem, lower, upper);
    point[0] = (lower.x + upper.x) / 2, point[1] = (lower.y + upper.y) / 2;
  }
  double scale[3] = {1, 1, 1};
  return InsertCondImageBlock(blockName, path, false, true, point, rotation, scale, layer, result);
}

bool AskReplaceCondImage(const CString& newSymbol, CString& current) {
  if (newSymbol.IsEmpty() || newSymbol == current) return false;
  if (!current.IsEmpty() && AfxMessageBox(L"Заменить УГО?", MB_YESNO) != IDYES) return false;
  current = newSymbol;
  return true;
}
