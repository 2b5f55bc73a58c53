#include "catalogue/LumDataStruct.h"

LumDataStruct::LumDataStruct() {
  for (LumLampSet& set : LampSets) {
    set.Value1 = 0.0;
    set.Voltage = 220.0;
    set.FluxPerLamp = 1.0;
  }
  // The luminaire tables bind these to [L], [B] and [H]; a record read from no table keeps this mark.
  SizeL1 = SizeB1 = SizeH1 = 555.555;
}
