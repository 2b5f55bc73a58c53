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

int intValue(const std::vector<NcDxfGroup>& gs, std::size_t b, std::size_t e, int code) {
  for (std::size_t k = b; k < e; ++k)
    if (gs[k].code == code) return std::atoi(gs[k].value.c_str());
  return 0;
}

// One subclass of an entity: its marker and the codes that go under it. The codes are owned: a braced list
// returned inside a vector would outlive its array.
struct Subclass {
  const char* marker;
  std::vector<int> codes;
};

// The subclasses of an R12 entity after AcDbEntity, the last taking every code left.
std::vector<Subclass> entitySubclasses(const std::string& type, const std::vector<NcDxfGroup>& gs, std::size_t b,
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
void rewrite(const std::vector<NcDxfGroup>& gs, std::size_t b, std::size_t e, const char* first,
             const std::vector<Subclass>& subs, std::vector<NcDxfGroup>& out) {
  out.push_back(gs[b]);
  std::size_t xdata = e;
  for (std::size_t k = b + 1; k < e; ++k)
    if (gs[k].code >= 1000) {
      xdata = k;
      break;
    }
  for (std::size_t k = b + 1; k < xdata; ++k)
    if (isBaseCode(gs[k].code)) out.push_back(gs[k]);
  std::vector<bool> taken(xdata - b, false);
  if (first) {
    out.push_back({100, first});
    if (std::strcmp(first, "AcDbEntity") == 0)
      for (std::size_t k = b + 1; k < xdata; ++k)
        if ((subs.empty() && !isBaseCode(gs[k].code)) || isEntityCode(gs[k].code))
          out.push_back(gs[k]), taken[k - b] = true;
  }
  // The subclasses are listed innermost first and written outermost first; each takes its codes, the
  // outermost every code left.
  std::vector<std::size_t> owner(xdata - b, subs.size());
  for (std::size_t k = b + 1; k < xdata; ++k) {
    if (taken[k - b] || isBaseCode(gs[k].code)) continue;
    std::size_t s = 0;
    while (s + 1 < subs.size() && !in(gs[k].code, subs[s].codes)) ++s;
    owner[k - b] = s;
  }
  for (std::size_t s = subs.size(); s-- > 0;) {
    out.push_back({100, subs[s].marker});
    for (std::size_t k = b + 1; k < xdata; ++k)
      if (owner[k - b] == s) out.push_back(gs[k]);
  }
  out.insert(out.end(), gs.begin() + static_cast<std::ptrdiff_t>(xdata), gs.begin() + static_cast<std::ptrdiff_t>(e));
}

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

bool isLegacyDxf(const std::vector<NcDxfGroup>& groups) {
  for (std::size_t k = 0; k + 1 < groups.size(); ++k) {
    if (groups[k].code == 0 && groups[k].value == "ENDSEC") break;
    if (groups[k].code == 9 && groups[k].value == "$ACADVER") return groups[k + 1].value < "AC1015";
  }
  // No version: a file of the later form has subclass markers.
  for (const NcDxfGroup& g : groups)
    if (g.code == 100) return false;
  return true;
}

void addSubclassMarkers(std::vector<NcDxfGroup>& gs) {
  std::vector<NcDxfGroup> out;
  out.reserve(gs.size() + gs.size() / 4);
  std::string section, table;
  std::size_t i = 0;
  while (i < gs.size()) {
    std::size_t j = i + 1;
    while (j < gs.size() && gs[j].code != 0) ++j;
    const NcDxfGroup& g = gs[i];
    if (g.code != 0) {
      out.insert(out.end(), gs.begin() + static_cast<std::ptrdiff_t>(i), gs.begin() + static_cast<std::ptrdiff_t>(j));
      i = j;
      continue;
    }
    if (g.value == "SECTION") {
      for (std::size_t k = i + 1; k < j; ++k)
        if (gs[k].code == 2) section = gs[k].value;
      out.insert(out.end(), gs.begin() + static_cast<std::ptrdiff_t>(i), gs.begin() + static_cast<std::ptrdiff_t>(j));
    } else if (section == "TABLES" && g.value == "TABLE") {
      for (std::size_t k = i + 1; k < j; ++k)
        if (gs[k].code == 2) table = gs[k].value;
      out.push_back(gs[i]);
      for (std::size_t k = i + 1; k < j; ++k)
        if (gs[k].code == 2 || gs[k].code == 5) out.push_back(gs[k]);
      out.push_back({100, "AcDbSymbolTable"});
      for (std::size_t k = i + 1; k < j; ++k)
        if (gs[k].code != 2 && gs[k].code != 5) out.push_back(gs[k]);
    } else if (section == "TABLES" && g.value != "ENDTAB" && g.value != "ENDSEC" && recordSubclass(table)) {
      std::size_t at = out.size();
      rewrite(gs, i, j, "AcDbSymbolTableRecord", {{recordSubclass(table), {}}}, out);
      // Dimension styles carry their handle under 105.
      if (table == "DIMSTYLE")
        for (std::size_t k = at; k < out.size(); ++k)
          if (out[k].code == 5) out[k].code = 105;
    } else if ((section == "ENTITIES" || section == "BLOCKS") && g.value != "ENDSEC" && g.value != "BLOCK" &&
               g.value != "ENDBLK") {
      rewrite(gs, i, j, "AcDbEntity", entitySubclasses(g.value, gs, i, j), out);
    } else if (section == "BLOCKS" && (g.value == "BLOCK" || g.value == "ENDBLK")) {
      std::size_t at = out.size();
      out.insert(out.end(), gs.begin() + static_cast<std::ptrdiff_t>(i), gs.begin() + static_cast<std::ptrdiff_t>(j));
      for (std::size_t k = at; k < out.size(); ++k) {
        if (out[k].code != 2 && out[k].code != 3) continue;
        std::string u = upper(out[k].value);
        if (u == "$MODEL_SPACE") out[k].value = "*Model_Space";
        if (u == "$PAPER_SPACE") out[k].value = "*Paper_Space";
      }
    } else {
      out.insert(out.end(), gs.begin() + static_cast<std::ptrdiff_t>(i), gs.begin() + static_cast<std::ptrdiff_t>(j));
    }
    i = j;
  }
  gs = std::move(out);
}

}  // namespace nrx
