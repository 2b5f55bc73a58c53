// The header variables a drawing keeps as it read them: the current annotation scale among them.
#include <charconv>

#include "platform/nrx/DxfReader.h"
#include "platform/nrx/NcDbAnnotationScale.h"

class NcDbHeaderVariables {
 public:
  // The value group of a variable, or null.
  static NcDxfGroup* find(const NcDbDatabase* db, const char* name) {
    auto& groups = NcDbDxfReader::otherHeader(const_cast<NcDbDatabase*>(db));
    for (std::size_t k = 0; k + 1 < groups.size(); ++k)
      if (groups[k].code == 9 && groups[k].value == name) return &groups[k + 1];
    return nullptr;
  }
  static void set(NcDbDatabase* db, const char* name, int code, const std::string& value) {
    if (NcDxfGroup* g = find(db, name)) {
      *g = {code, value};
      return;
    }
    NcDbDxfReader::otherHeader(db).push_back({9, name});
    NcDbDxfReader::otherHeader(db).push_back({code, value});
  }
};

std::wstring ncdbCannoscaleName(const NcDbDatabase* db) {
  const NcDxfGroup* g = db ? NcDbHeaderVariables::find(db, "$CANNOSCALE") : nullptr;
  return g && !g->value.empty() ? nrx::fromUtf8(g->value) : L"1:1";
}

double ncdbCannoscaleValue(const NcDbDatabase* db) {
  const NcDxfGroup* g = db ? NcDbHeaderVariables::find(db, "$CANNOSCALEVALUE") : nullptr;
  double d = 0;
  // A value that is no positive number reads as the scale 1:1's.
  if (!g || std::from_chars(g->value.data(), g->value.data() + g->value.size(), d).ec != std::errc() || !(d > 0))
    return 1.0;
  return d;
}

Nc::ErrorStatus ncdbSetCannoscale(NcDbDatabase* db, const wchar_t* name, double value) {
  if (!db || !name || !*name || !(value > 0)) return Nc::eInvalidInput;
  NcDbHeaderVariables::set(db, "$CANNOSCALE", 2, nrx::toUtf8(name));
  NcDbHeaderVariables::set(db, "$CANNOSCALEVALUE", 40, NcDbDxfFiler::formatDouble(value));
  return Nc::eOk;
}
