// The DXF reader: a drawing file of any content either reads, saves and comes back the same, or is refused with
// a message and then opens with a recovery (or is refused by it too, with a message), whose save reads again
// without mending; the module's own drawing objects are registered, so their DXF and binary fields are read as
// in a session.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "annotation/ZT_Leader.h"
#include "annotation/ZT_LightningProtectZone.h"
#include "calculations/protection/charts/ZT_SelectivityGraph.h"
#include "connections/object/ZT_Connect.h"
#include "connections/object/ZT_Spider.h"
#include "fuzz/FuzzSupport.h"
#include "lighting/photometry/nlight/N_Light.h"
#include "platform/nrx/DxfRead.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/nrx/NrxInternal.h"

namespace {
std::wstring shown;  // what the command line shows while the last drawing is read
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ZT_Connect::rxInit();
  ZT_Spider::rxInit();
  ZT_Leader::rxInit();
  ZT_LightningProtectZone::rxInit();
  N_Light::rxInit();
  ZT_SelectivityGraph::rxInit();
  ncedSetCommandLineSink([](const std::wstring& s) { shown += s; });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path in = kvfuzz::WriteInput(data, size, ".dxf");
  shown.clear();
  NcDbDatabase db(false);
  bool mended = false;
  if (ncdbReadDxfFile(&db, nrx::fromUtf8(in.string()).c_str(), false, mended) != Nc::eOk) {
    if (db.lastFileError().empty()) std::abort();  // a refusal always says why
    if (ncdbReadDxfFile(&db, nrx::fromUtf8(in.string()).c_str(), true, mended) != Nc::eOk) {
      if (db.lastFileError().empty()) std::abort();
      return 0;
    }
  }
  // What a save writes reads again, and a save of that writes the same: the first save is a fixed point.
  const std::filesystem::path first = kvfuzz::OutputFile(".dxf"), second = kvfuzz::OutputFile("-2.dxf");
  if (db.saveAs(nrx::fromUtf8(first.string()).c_str()) != Nc::eOk) return 0;  // a full disk is no finding
  NcDbDatabase back(false);
  // A save is no file a reader must mend: what its read says is printed for the finding (the save is kept).
  shown.clear();
  if (ncdbReadDxfFile(&back, nrx::fromUtf8(first.string()).c_str(), false, mended) != Nc::eOk || mended) {
    std::fprintf(stderr, "the save %s reads %s: %s%s\n", first.c_str(), mended ? "with mending" : "not at all",
                 nrx::toUtf8(back.lastFileError()).c_str(), nrx::toUtf8(shown).c_str());
    std::abort();
  }
  if (back.saveAs(nrx::fromUtf8(second.string()).c_str()) != Nc::eOk) return 0;
  if (kvfuzz::ReadFile(first) != kvfuzz::ReadFile(second)) std::abort();
  return 0;
}
