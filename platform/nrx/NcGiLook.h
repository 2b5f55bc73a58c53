#pragma once
// The host offers here: how the drawn primitives of a drawing look on a light page or screen, shared by
// the SVG render, the plot and the window. A colour by layer takes the layer's, colour 7 is drawn black on
// the white page; a line weight by layer takes the layer's, the default weight where none is set; layers off
// or frozen (or with a negative colour, the off flag of older files) are not shown.

#include <functional>
#include <map>

#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/NcGe.h"

class NcGiSubEntityTraits;
struct NcGiPrimitive;

// A text's capitals are its height: the font's em is larger by the cap height's share of it.
constexpr double kNcGiCapHeight = 0.737;  // the ISO 3098 face's capitals (kNcGiTextFace)
// Hundredths of a millimetre: the weight of a line drawn "by default", and the thinnest one drawn.
constexpr int kNcGiDefaultLineWeight = 25;
constexpr int kNcGiThinnestLineWeight = 13;

struct NcGiLayerLook {
  int color = 7;
  int lineWeight = kNcGiDefaultLineWeight;
  bool shown = true;      // on and thawed
  bool plottable = true;  // shown, and the layer plots
};

// The looks of a drawing's layers, each read once.
class NcGiLooks {
 public:
  const NcGiLayerLook& layer(NcDbObjectId id);
  // 0xRRGGBB on a white background, or on a dark one: colour 7 is drawn in the background's contrast.
  unsigned long rgb(const NcGiSubEntityTraits& traits);
  void setDarkBackground(bool dark) { m_dark = dark; }
  // Hundredths of a millimetre, at least the thinnest weight drawn; the default weight for every line
  // where weights are not shown.
  int lineWeight(const NcGiSubEntityTraits& traits);
  void setShowLineWeights(bool shown) { m_weights = shown; }
  void clear() { m_layers.clear(); }

 private:
  std::map<NcDbObjectId, NcGiLayerLook> m_layers;
  bool m_dark = false, m_weights = true;
};

// Where a text primitive's baseline starts, its anchor along the line kept (its vertical alignment applied).
NcGePoint3d ncgiTextBaseline(const NcGiPrimitive& text);
// The corners of a text primitive's box by the stand-in's font metrics (start, end, and both raised).
void ncgiTextCorners(const NcGiPrimitive& text, NcGePoint3d corners[4]);

// Draws each visible entity of the list through its world drawing (the host's traits first) and hands on its
// primitives that lie on a layer that is shown, with the entity's id.
void ncgiDrawShown(const NcDbObjectIdArray& ids, NcGiLooks& looks,
                   const std::function<void(NcDbObjectId, const NcGiPrimitive&)>& take);
