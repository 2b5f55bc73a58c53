// The peer of our DXF read and save built on Debian's dxflib: reads the drawing into memory (the entities of
// the benchmark's kinds, and every extension record's values), writes it again, and prints the read time, the
// save time and the process's peak (MB), as dxf_bench --read-save does.
// Usage: dxflib_readsave IN OUT
// dxflib writes an extension record of one value only: each value read is written as a record of its own.

#include <chrono>
#include <cstdio>
#include <string>
#include <variant>
#include <vector>

#include "bench/dxf/PeerReport.h"

#include <dl_creationadapter.h>
#include <dl_dxf.h>

namespace {

struct Polyline {
  DL_PolylineData data;
  std::vector<DL_VertexData> vertices;
};
using Entity = std::variant<DL_LineData, DL_CircleData, DL_ArcData, DL_TextData, Polyline>;
using Value = std::variant<int, double, bool, std::string>;

class Drawing : public DL_CreationAdapter {
 public:
  void addLine(const DL_LineData& d) override { Add(d); }
  void addCircle(const DL_CircleData& d) override { Add(d); }
  void addArc(const DL_ArcData& d) override { Add(d); }
  void addText(const DL_TextData& d) override { Add(d); }
  void addPolyline(const DL_PolylineData& d) override { Add(Polyline{d, {}}); }
  void addVertex(const DL_VertexData& d) override {
    if (!entities.empty())
      if (auto* pl = std::get_if<Polyline>(&entities.back().second)) pl->vertices.push_back(d);
  }
  void addXRecordString(int, const std::string& v) override { values.emplace_back(v); }
  void addXRecordReal(int, double v) override { values.emplace_back(v); }
  void addXRecordInt(int, int v) override { values.emplace_back(v); }
  void addXRecordBool(int, bool v) override { values.emplace_back(v); }

  template <class T>
  void Add(const T& d) {
    entities.emplace_back(getAttributes(), Entity(d));
  }

  std::vector<std::pair<DL_Attributes, Entity>> entities;
  std::vector<Value> values;
};

void Write(DL_Dxf& dxf, DL_WriterA& w, const Drawing& drawing) {
  dxf.writeHeader(w);
  w.sectionEnd();
  w.sectionEntities();
  for (const auto& [attributes, entity] : drawing.entities) {
    if (auto* d = std::get_if<DL_LineData>(&entity)) dxf.writeLine(w, *d, attributes);
    else if (auto* d = std::get_if<DL_CircleData>(&entity)) dxf.writeCircle(w, *d, attributes);
    else if (auto* d = std::get_if<DL_ArcData>(&entity)) dxf.writeArc(w, *d, attributes);
    else if (auto* d = std::get_if<DL_TextData>(&entity)) dxf.writeText(w, *d, attributes);
    else if (auto* pl = std::get_if<Polyline>(&entity)) {
      dxf.writePolyline(w, pl->data, attributes);
      for (const DL_VertexData& v : pl->vertices) dxf.writeVertex(w, v);
      dxf.writePolylineEnd(w);
    }
  }
  w.sectionEnd();
  dxf.writeObjects(w, "KV");
  int handle = 0x100;
  for (const Value& v : drawing.values)
    std::visit([&](const auto& x) { dxf.writeXRecord(w, handle++, x); }, v);
  dxf.writeObjectsEnd(w);
  w.dxfEOF();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: dxflib_readsave IN OUT\n");
    return 2;
  }
  auto t = std::chrono::steady_clock::now();
  Drawing drawing;
  DL_Dxf in;
  if (!in.in(argv[1], &drawing)) return 1;
  const double read = kvbench::Seconds(t);
  t = std::chrono::steady_clock::now();
  DL_Dxf out;
  DL_WriterA* w = out.out(argv[2], DL_Codes::AC1015);
  if (!w) return 1;
  Write(out, *w, drawing);
  w->close();
  delete w;
  const double save = kvbench::Seconds(t);
  kvbench::PrintReadSave(read, save);
  return 0;
}
