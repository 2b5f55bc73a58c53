// The DXF reader: a drawing file of any content either reads (and then saves) or is refused with a message; the
// module's own drawing objects are registered, so their DXF and binary fields are read as in a session.
#include <cstdlib>

#include "connections/object/ZT_Connect.h"
#include "connections/object/ZT_Spider.h"
#include "fuzz/FuzzSupport.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/nrx/NrxInternal.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ZT_Connect::rxInit();
  ZT_Spider::rxInit();
  ncedSetCommandLineSink([](const std::wstring&) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path in = kvfuzz::WriteInput(data, size, ".dxf");
  NcDbDatabase db(false);
  if (db.readDxfFile(nrx::fromUtf8(in.string()).c_str()) != Nc::eOk) {
    if (db.lastFileError().empty()) std::abort();  // a refusal always says why
    return 0;
  }
  db.saveAs(nrx::fromUtf8(kvfuzz::OutputFile(".dxf").string()).c_str());
  return 0;
}
