// The EULUMDAT reader: any bytes read to a result of 1, 0 or -1 without reading or writing past the record's
// tables; a file it reads has numbers in its main curves.
#include <memory>

#include "fuzz/FuzzSupport.h"
#include "fuzz/PhotometricFuzzSupport.h"
#include "lighting/photometry/curves/PhotometricFiles.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  kvfuzz::SetUpPhotometricTarget();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path in = kvfuzz::WriteInput(data, size, ".ldt");
  auto d = std::make_unique<LumDataStruct>();
  kvfuzz::CheckPhotometricRecord(GetCurvesFromLdtFile(KvFromUtf8(in.string()), *d, true), *d);
  return 0;
}
