#include "catalogue/LumDataStruct.h"

LumDataStruct::LumDataStruct() {
  // The luminaire tables bind these to [L], [B] and [H]; a record read from no table keeps this mark.
  SizeL1 = SizeB1 = SizeH1 = 555.555;
}
