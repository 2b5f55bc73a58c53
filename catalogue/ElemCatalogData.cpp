/*
 * Clears an element's properties before another record is loaded, using one list of texts and one
 * of numbers. A text missing from the list survives the reset, which is how the kept members work;
 * a number left out would start uninitialised.
 */
#include "catalogue/ElemCatalogData.h"

#include <initializer_list>

#include "catalogue/ElemSet.h"

void CElemCatalogData::SetDefault() {
  for (CString* text : {&Seria, &ExtSeria, &Mark, &Description, &Construct, &ExtConstruct, &InsConstruct,
                        &ConstructNat, &CoveringNat, &CoveringH, &CorrosionResistance, &Color, &ClimaExecution,
                        &UVProtect, &BreakProtMark, &ProtRate, &InstPlace, &InstDevice, &SizeC1Text, &Weight,
                        &Solidity, &BendingRadius, &Factory, &Country, &Standard, &Catalog, &CatalogNumber,
                        &BaseCondImageFile, &ViewFile, &Parameter1, &Parameter2, &Parameter3, &Parameter4,
                        &HydroCapsulation}) {
    text->Empty();
  }
  for (double* number : {&SizeL1, &SizeL2, &SizeB1, &SizeB2, &SizeH1, &SizeH2, &SizeC1, &SizeC2, &SizeS,
                         &WeightValue, &SolidityEnergy, &SoliditySupply, &BreakSolidity, &IzolU}) {
    *number = kCatalogUnset;
  }
  // Starts at a tiny positive number, not at the unset mark.
  IzolR = 1e-10;
}
