#pragma once
// The protection zones of rod lightning conductors by the two normative documents the zone object offers:
// document 0, category 0 zone A and 1 zone B; document 1, category 0, 1 and 2 the reliabilities 0.999, 0.99
// and 0.9. Heights and lengths are in metres.

// One rod: the zone's top h0, its ground radius r0 and its radius rx at the zone height; valid is false where
// no formula covers the rod (category 2 under the first document, a rod above 150 m under the second, a rod
// of no height).
struct RodZone {
  double h0 = 0, r0 = 0, rx = 0;
  bool valid = false;
};
RodZone SingleRodZone(int document, int category, double h, double hx);

// Two rods L apart: joined when the pair forms one zone (each rod's zone then from the pair's formulas), with
// the half-width rcx of the zone's waist at the zone height, rc and hc its ground half-width and height at
// the middle; otherwise each rod has its own zone.
struct PairZone {
  bool joined = false;
  RodZone rods[2];
  double rc = 0, hc = 0, rcx = 0;
};
PairZone TwoRodZone(int document, int category, double h1, double h2, double L, double hx);

// Whether a formula covers the category and rod height under the document.
bool ZoneFormulaCovers(int document, int category, double h);
