#include "platform/nrx/DxfLegacy.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>

namespace nrx {
namespace {

// Codes of the common entity data (AcDbEntity).
bool isEntityCode(int code) {
  switch (code) {
    case 6: case 8: case 48: case 60: case 62: case 67: case 284: case 347: case 370: case 390: case 420:
    case 430: case 440:
      return true;
    default:
      return false;
  }
}

bool in(int code, const std::vector<int>& codes) { return std::find(codes.begin(), codes.end(), code) != codes.end(); }

int intValue(const NcDxfGroupList& gs, std::size_t b, std::size_t e, int code) {
  for (std::size_t k = b; k < e; ++k)
    if (gs.code(k) == code) return std::atoi(std::string(gs.value(k)).c_str());
  return 0;
}

// One subclass of an entity: its marker and the codes that go under it. The codes are owned: a braced list
// returned inside a vector would outlive its array.
struct Subclass {
  const char* marker;
  std::vector<int> codes;
};

// The subclasses of an R12 entity after AcDbEntity, the last taking every code left.
std::vector<Subclass> entitySubclasses(const std::string& type, const NcDxfGroupList& gs, std::size_t b,
                                       std::size_t e) {
  if (type == "LINE") return {{"AcDbLine", {}}};
  if (type == "POINT") return {{"AcDbPoint", {}}};
  if (type == "CIRCLE") return {{"AcDbCircle", {}}};
  if (type == "ARC") return {{"AcDbArc", {50, 51}}, {"AcDbCircle", {}}};
  if (type == "TRACE" || type == "SOLID") return {{"AcDbTrace", {}}};
  if (type == "3DFACE") return {{"AcDbFace", {}}};
  if (type == "SHAPE") return {{"AcDbShape", {}}};
  if (type == "TEXT") return {{"AcDbText", {73}}, {"AcDbText", {}}};
  if (type == "ATTDEF") return {{"AcDbAttributeDefinition", {2, 3, 70, 73, 74}}, {"AcDbText", {}}};
  if (type == "ATTRIB") return {{"AcDbAttribute", {2, 70, 73, 74}}, {"AcDbText", {}}};
  if (type == "INSERT") return {{"AcDbBlockReference", {}}};
  if (type == "VIEWPORT") return {{"AcDbViewport", {}}};
  if (type == "POLYLINE") {
    int flags = intValue(gs, b, e, 70);
    if (flags & 64) return {{"AcDbPolyFaceMesh", {}}};
    if (flags & 16) return {{"AcDbPolygonMesh", {}}};
    if (flags & 8) return {{"AcDb3dPolyline", {}}};
    return {{"AcDb2dPolyline", {}}};
  }
  if (type == "VERTEX") {
    int flags = intValue(gs, b, e, 70);
    if ((flags & 128) && !(flags & 64)) return {{"AcDbFaceRecord", {}}};
    if (flags & 64) return {{"AcDbPolyFaceMeshVertex", {}}, {"AcDbVertex", {}}};
    if (flags & 32) return {{"AcDb3dPolylineVertex", {}}, {"AcDbVertex", {}}};
    return {{"AcDb2dVertex", {}}, {"AcDbVertex", {}}};
  }
  if (type == "DIMENSION") {
    switch (intValue(gs, b, e, 70) & 7) {
      case 0: return {{"AcDbRotatedDimension", {}}, {"AcDbAlignedDimension", {13, 14, 15, 16, 23, 24, 25, 26, 33, 34, 35, 36, 40, 50, 52}}, {"AcDbDimension", {}}};
      case 1: return {{"AcDbAlignedDimension", {13, 14, 23, 24, 33, 34, 50}}, {"AcDbDimension", {}}};
      case 2: return {{"AcDb2LineAngularDimension", {13, 14, 15, 16, 23, 24, 25, 26, 33, 34, 35, 36}}, {"AcDbDimension", {}}};
      case 3: return {{"AcDbDiametricDimension", {15, 25, 35, 40}}, {"AcDbDimension", {}}};
      case 4: return {{"AcDbRadialDimension", {15, 25, 35, 40}}, {"AcDbDimension", {}}};
      case 5: return {{"AcDb3PointAngularDimension", {13, 14, 15, 23, 24, 25, 33, 34, 35}}, {"AcDbDimension", {}}};
      case 6: return {{"AcDbOrdinateDimension", {13, 14, 23, 24, 33, 34}}, {"AcDbDimension", {}}};
      default: return {{"AcDbDimension", {}}};
    }
  }
  if (type == "SEQEND") return {};
  return {};
}

const char* recordSubclass(const std::string& table) {
  if (table == "LAYER") return "AcDbLayerTableRecord";
  if (table == "LTYPE") return "AcDbLinetypeTableRecord";
  if (table == "STYLE") return "AcDbTextStyleTableRecord";
  if (table == "VIEW") return "AcDbViewTableRecord";
  if (table == "UCS") return "AcDbUCSTableRecord";
  if (table == "VPORT") return "AcDbViewportTableRecord";
  if (table == "APPID") return "AcDbRegAppTableRecord";
  if (table == "DIMSTYLE") return "AcDbDimStyleTableRecord";
  return nullptr;
}

bool isBaseCode(int code) { return code == 5 || code == 105 || code == 102 || code == 330 || code == 360; }

// Rewrites one object [b, e) (b at its group 0) into out with the markers given, base groups first.
void rewrite(const NcDxfGroupList& gs, std::size_t b, std::size_t e, const char* first,
             const std::vector<Subclass>& subs, NcDxfGroupList& out) {
  out.append(gs, b, b + 1);
  std::size_t xdata = e;
  for (std::size_t k = b + 1; k < e; ++k)
    if (gs.code(k) >= 1000) {
      xdata = k;
      break;
    }
  for (std::size_t k = b + 1; k < xdata; ++k)
    if (isBaseCode(gs.code(k))) out.append(gs, k, k + 1);
  std::vector<bool> taken(xdata - b, false);
  if (first) {
    out.push(100, first);
    if (std::strcmp(first, "AcDbEntity") == 0)
      for (std::size_t k = b + 1; k < xdata; ++k)
        if ((subs.empty() && !isBaseCode(gs.code(k))) || isEntityCode(gs.code(k)))
          out.append(gs, k, k + 1), taken[k - b] = true;
  }
  // The subclasses are listed innermost first and written outermost first; each takes its codes, the
  // outermost every code left.
  std::vector<std::size_t> owner(xdata - b, subs.size());
  for (std::size_t k = b + 1; k < xdata; ++k) {
    if (taken[k - b] || isBaseCode(gs.code(k))) continue;
    std::size_t s = 0;
    while (s + 1 < subs.size() && !in(gs.code(k), subs[s].codes)) ++s;
    owner[k - b] = s;
  }
  for (std::size_t s = subs.size(); s-- > 0;) {
    out.push(100, subs[s].marker);
    for (std::size_t k = b + 1; k < xdata; ++k)
      if (owner[k - b] == s) out.append(gs, k, k + 1);
  }
  out.append(gs, xdata, e);
}

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

bool isLegacyDxf(const NcDxfGroupList& groups) {
  for (std::size_t k = 0; k + 1 < groups.size(); ++k) {
    if (groups.code(k) == 0 && groups.value(k) == "ENDSEC") break;
    if (groups.code(k) == 9 && groups.value(k) == "$ACADVER") return groups.value(k + 1) < "AC1015";
  }
  // No version: a file of the later form has subclass markers.
  for (std::size_t k = 0; k < groups.size(); ++k)
    if (groups.code(k) == 100) return false;
  return true;
}

void addSubclassMarkers(NcDxfGroupList& gs) {
  NcDxfGroupList out;
  out.reserve(gs.size() + gs.size() / 4);
  std::string section, table;
  std::size_t i = 0;
  while (i < gs.size()) {
    std::size_t j = i + 1;
    while (j < gs.size() && gs.code(j) != 0) ++j;
    const int code = gs.code(i);
    const std::string_view value = gs.value(i);
    if (code != 0) {
      out.append(gs, i, j);
      i = j;
      continue;
    }
    if (value == "SECTION") {
      for (std::size_t k = i + 1; k < j; ++k)
        if (gs.code(k) == 2) section = gs.value(k);
      out.append(gs, i, j);
    } else if (section == "TABLES" && value == "TABLE") {
      for (std::size_t k = i + 1; k < j; ++k)
        if (gs.code(k) == 2) table = gs.value(k);
      out.append(gs, i, i + 1);
      for (std::size_t k = i + 1; k < j; ++k)
        if (gs.code(k) == 2 || gs.code(k) == 5) out.append(gs, k, k + 1);
      out.push(100, "AcDbSymbolTable");
      for (std::size_t k = i + 1; k < j; ++k)
        if (gs.code(k) != 2 && gs.code(k) != 5) out.append(gs, k, k + 1);
    } else if (section == "TABLES" && value != "ENDTAB" && value != "ENDSEC" && recordSubclass(table)) {
      std::size_t at = out.size();
      rewrite(gs, i, j, "AcDbSymbolTableRecord", {{recordSubclass(table), {}}}, out);
      // Dimension styles carry their handle under 105.
      if (table == "DIMSTYLE")
        for (std::size_t k = at; k < out.size(); ++k)
          if (out.code(k) == 5) out.setCode(k, 105);
    } else if ((section == "ENTITIES" || section == "BLOCKS") && value != "ENDSEC" && value != "BLOCK" &&
               value != "ENDBLK") {
      rewrite(gs, i, j, "AcDbEntity", entitySubclasses(std::string(value), gs, i, j), out);
    } else if (section == "BLOCKS" && (value == "BLOCK" || value == "ENDBLK")) {
      std::size_t at = out.size();
      out.append(gs, i, j);
      for (std::size_t k = at; k < out.size(); ++k) {
        if (out.code(k) != 2 && out.code(k) != 3) continue;
        std::string u = upper(std::string(out.value(k)));
        if (u == "$MODEL_SPACE") out.setValue(k, "*Model_Space");
        if (u == "$PAPER_SPACE") out.setValue(k, "*Paper_Space");
      }
    } else {
      out.append(gs, i, j);
    }
    i = j;
  }
  out.shrink();
  gs = std::move(out);
}

}  // namespace nrx
