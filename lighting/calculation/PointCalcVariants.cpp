/*
 * Reads the result texts of the picked zones once, derives the variants from them and reuses that
 * reading when old texts are erased. ZoneVariants stamps the reading with the drawing's change
 * count and tilemode, and Delete trusts it only while both still match; otherwise it goes through
 * the lists.
 */
#include "lighting/calculation/PointCalcVariants.h"

#include "lighting/calculation/PointCalcLists.h"
#include "platform/nrx/NcDbDatabase.h"

bool ZoneTexts::Current() const {
  const NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  return db && db->changeCount() == changes && db->tilemode() == tilemode;
}

void ZoneTexts::Delete(NcDbObjectId g, const CString& variant, CString& layer, CElemListBatch& lists) const {
  if (Current()) DeleteElemIllumTexts(g, variant, layer, texts);
  else DeleteElemIllumTexts(g, variant, layer, &lists);
}

std::vector<CalcVariantInfo> ZoneVariants(const std::vector<NcDbObjectId>& zones, CElemListBatch& lists,
                                          CIllumTextReader& reader, ZoneTexts& read) {
  std::vector<CalcVariantInfo> variants;
  std::vector<NcDbObjectId> geometries;
  // Texts belong to the geometry entity, so an embedded zone is looked up by its host.
  for (NcDbObjectId zone : zones) geometries.push_back(ZoneGeometry(zone));
  read.texts = ReadIllumTexts(geometries, lists, reader);
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  read.changes = db->changeCount();
  read.tilemode = db->tilemode();
  for (NcDbObjectId g : geometries) {
    for (const IllumTextRead& t : read.texts.Texts()) {
      if (!t.asked || t.owner != g) continue;
      bool listed = false;
      for (CalcVariantInfo& v : variants) {
        if (v.name != *t.key) continue;
        listed = true;
        // Compared with the first layer only, so 2 means "more than one": three layers also give
        // 2.
        if (v.layer != *t.layer) v.layerCount = 2;
      }
      if (!listed) variants.push_back({*t.key, *t.layer, 1});
    }
  }
  return variants;
}
