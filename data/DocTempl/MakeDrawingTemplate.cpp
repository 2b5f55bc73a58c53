// Writes the drawing a new project starts from: an empty drawing of the host with the title-block records of
// both forms in its named-objects dictionary, "ШТАМП_Ф3" and "ШТАМП_Ф5", each with the records "ШТАМП11" to
// "ШТАМП15" and in every record each group code its form's layout gives a cell, the values empty for the
// designer to fill.
#include <initializer_list>
#include <string>

#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbDictionary.h"
#include "platform/nrx/NrxInternal.h"
#include "platform/nrx/Resbuf.h"

namespace {

struct Record {
  const wchar_t* name;
  std::initializer_list<int> codes;  // ascending, the order the values stand in the record
};

// Form 3: the change table (1 to 4, its heading 6; the second column 303 to 307) and the six staff rows (7 to
// 302) of the left part; the right part's designation, titles, stage, sheet numbers and organisation.
const Record kForm3[] = {
    {L"ШТАМП11", {1, 2, 3, 4, 6, 7, 8, 9, 300, 301, 302, 303, 304, 305, 306, 307}},
    {L"ШТАМП12", {1, 2, 3, 4, 6, 7, 8, 9, 300, 301, 302, 303, 304, 305, 306, 307}},
    {L"ШТАМП13", {1, 2, 3, 4, 6, 7, 8, 9, 300, 301, 302}},
    {L"ШТАМП14", {1, 2, 3, 4, 6, 7, 8, 9, 300, 301, 302}},
    {L"ШТАМП15", {1, 2, 3, 4, 6, 7, 8, 9, 300, 301, 302}}};
// Form 5: the change table (1, 2, its heading 3; the second column 300 to 302) and the five staff rows (4 to 9).
const Record kForm5[] = {{L"ШТАМП11", {1, 2, 3, 4, 6, 7, 8, 9, 300, 301, 302}},
                         {L"ШТАМП12", {1, 2, 3, 4, 6, 7, 8, 9, 300, 301, 302}},
                         {L"ШТАМП13", {1, 2, 3, 4, 6, 7, 8, 9}},
                         {L"ШТАМП14", {1, 2, 3, 4, 6, 7, 8, 9}},
                         {L"ШТАМП15", {1, 2, 3, 4, 6, 7, 8, 9, 300}}};

bool AddRecord(NcDbDictionary* form, const Record& record) {
  resbuf* chain = nullptr;
  resbuf* last = nullptr;
  for (int code : record.codes) {
    resbuf* rb = ncutNewRb(code);
    nrx::setRbString(rb, L"");
    (last ? last->rbnext : chain) = rb;
    last = rb;
  }
  auto* xrec = new NcDbXrecord;
  const bool set = xrec->setFromRbChain(*chain) == Nc::eOk;
  ncutRelRb(chain);
  NcDbObjectId id;
  if (!set || form->setAt(record.name, xrec, id) != Nc::eOk) {
    delete xrec;
    return false;
  }
  xrec->close();
  return true;
}

template <std::size_t N>
bool AddForm(NcDbDictionary* root, const wchar_t* name, const Record (&records)[N]) {
  auto* form = new NcDbDictionary;
  NcDbObjectId id;
  if (root->setAt(name, form, id) != Nc::eOk) {
    delete form;
    return false;
  }
  bool ok = true;
  for (const Record& record : records) ok = ok && AddRecord(form, record);
  form->close();
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  NcDbDatabase db;
  NcDbDictionary* root = nullptr;
  if (db.getNamedObjectsDictionary(root, NcDb::kForWrite) != Nc::eOk) return 1;
  const bool ok = AddForm(root, L"ШТАМП_Ф3", kForm3) && AddForm(root, L"ШТАМП_Ф5", kForm5);
  root->close();
  if (!ok) return 1;
  return db.saveAs(nrx::fromUtf8(std::string(argv[1]) + "/Шаблон чертежа.dxf").c_str()) == Nc::eOk ? 0 : 1;
}
