#include "drawingdata/TextStyles.h"

#include <string>

#include "drawingdata/WorkingDatabase.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcEdOutput.h"

namespace {

template <class Fn>
void ForEachStyle(Fn&& fn) {
  NcDbDatabase* db = WorkingDb();
  if (!db) return;
  NcDbObjectPointer<NcDbTextStyleTable> table(db->textStyleTableId(), NcDb::kForRead);
  if (!table) return;
  for (NcDbObjectId id : table->recordIds()) {
    NcDbObjectPointer<NcDbTextStyleTableRecord> rec(id, NcDb::kForRead);
    if (rec) fn(rec.object());  // erased records do not open
  }
}

}  // namespace

void GetSymbolRecName(CString& name, NcDbObjectId styleId) {
  name.Empty();
  NcDbObjectPointer<NcDbTextStyleTableRecord> rec(styleId, NcDb::kForRead);
  if (rec) name = rec->name();
}

void GetTextStyleId(NcDbObjectId& id, const wchar_t* name) {
  id.setNull();
  NcDbDatabase* db = WorkingDb();
  if (!db) return;
  if (!name || !*name) {
    id = db->textstyle();
    return;
  }
  NcDbObjectPointer<NcDbTextStyleTable> table(db->textStyleTableId(), NcDb::kForRead);
  if (!table || table->getAt(name, id) != Nc::eOk) id.setNull();
}

double GetTextStyleHeight(const wchar_t* name) {
  NcDbObjectId id;
  GetTextStyleId(id, name);
  NcDbObjectPointer<NcDbTextStyleTableRecord> rec(id, NcDb::kForRead);
  return rec ? rec->textSize() : 0.0;
}

bool GetTextStyleNameArray(CStringArray& names) {
  ForEachStyle([&](const NcDbTextStyleTableRecord* rec) { names.Add(CString(rec->name())); });
  return true;
}

NcDbObjectIdArray GetTextStyleNames() {
  NcDbObjectIdArray ids;
  ForEachStyle([&](const NcDbTextStyleTableRecord* rec) { ids.append(rec->objectId()); });
  return ids;
}

double GetCurTextStyleWidth() {
  NcDbDatabase* db = WorkingDb();
  NcDbObjectPointer<NcDbTextStyleTableRecord> rec;
  if (db) rec.open(db->textstyle(), NcDb::kForRead);
  if (!rec) {
    ncutPrintf(L"\nНевозможно получить указатель на текущий стиль");
    return 1.0;
  }
  return rec->xScale();
}

double GetTextHeight() {
  double height = GetTextStyleHeight(L"");
  if (height == 0.0) {
    NcDbDatabase* db = WorkingDb();
    height = db ? db->textsize() : 0.0;
  }
  return height;
}

void GetTextStyleFont(NcDbObjectId styleId, TextStyleFont& font) {
  NcDbObjectPointer<NcDbTextStyleTableRecord> rec(styleId, NcDb::kForRead);
  if (!rec) return;
  std::wstring typeface;
  bool bold = false, italic = false;
  int charset = 0, pitch = 0;
  if (rec->font(typeface, bold, italic, charset, pitch) == Nc::eOk && !typeface.empty())
    font.typeface = typeface.c_str();
  font.fileName = rec->fileName();
  if (font.typeface.IsEmpty()) font.typeface = font.fileName;
  font.italic = italic;
  font.bold = bold;
  font.height = rec->textSize();
  font.widthFactor = rec->xScale();
  font.oblique = rec->obliquingAngle();
}

bool IsTextStyleAnnotative(const wchar_t*) { return false; }
