#pragma once
// The host offers here: the world-draw context an entity draws itself through (regeneration type, sub-entity
// traits, geometry primitives). Our stand-in: one recording context that keeps every primitive with the
// traits in force when it was drawn; the SVG renderer and the tests read the record.

#include <string>
#include <vector>

#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/NcGe.h"

class NcDbPolyline;

enum NcGiRegenType {
  kNcGiStandardDisplay = 2,
  kNcGiHideOrShadeCommand = 3,
  kNcGiRenderCommand = 4,
  kNcGiForExplode = 5,
  kNcGiSaveWorldDrawForProxy = 6,
  kNcGiForExtents = 7,
};

// The stand-in's font metrics, the same for every font: a character's advance is this share of the text height
// (times the width factor), and a text's box runs from its baseline up to its height.
constexpr double kNcGiCharWidth = 0.7;

// A text style as the drawing uses it: a font, a size, a width factor and an obliquing angle. The stand-in's
// own: where the text's place is on it (horizontal 0 left, 1 centre, 2 right; vertical 0 baseline, 1 bottom,
// 2 middle, 3 top), so that a picture can align it without measuring glyphs.
class NcGiTextStyle {
 public:
  void setTextSize(double size) { m_size = size; }
  double textSize() const { return m_size; }
  void setXScale(double factor) { m_xScale = factor; }
  double xScale() const { return m_xScale; }
  void setObliquingAngle(double angle) { m_oblique = angle; }
  double obliquingAngle() const { return m_oblique; }
  // The size of a text's box drawn in this style from its baseline start along +X: x its width, y its height
  // (by the metrics above). A negative length takes the whole text.
  NcGePoint2d extents(const wchar_t* text, int length = -1) const;
  void setStyleName(const std::wstring& name) { m_name = name; }
  const std::wstring& styleName() const { return m_name; }
  void setAlignment(int horizontal, int vertical) { m_horizontal = horizontal, m_vertical = vertical; }
  // The stand-in's own: a length the text is stretched or squeezed to (0: its glyphs' own).
  void setFitWidth(double width) { m_fit = width; }
  double fitWidth() const { return m_fit; }
  int horizontalAlignment() const { return m_horizontal; }
  int verticalAlignment() const { return m_vertical; }

 private:
  double m_size = 2.5, m_xScale = 1, m_oblique = 0, m_fit = 0;
  std::wstring m_name;
  int m_horizontal = 0, m_vertical = 0;
};

// The face texts are drawn with: an ISO 3098 face for the CAD stroke fonts most drawings use, of about the
// widths above; its capitals are kNcGiCapHeight of its em.
inline constexpr const char* kNcGiTextFace = "osifont";
// Debian's build of that face draws Ё, ё, Э and э as blank boxes although it lists them: a text holding one
// of them is drawn in this face instead, narrowed to the width the ISO face gives the text where the
// drawing can measure both.
inline constexpr const char* kNcGiFallbackTextFace = "DejaVu Sans";
inline bool ncgiTextNeedsFallbackFace(const std::wstring& text) {
  return text.find_first_of(L"\u0401\u0451\u042D\u044D") != std::wstring::npos;
}

// Traits that stay in force for the primitives drawn after they are set.
class NcGiSubEntityTraits {
 public:
  void setSelectionMarker(long marker) { m_marker = marker; }
  void setColor(short colorIndex) { m_color = colorIndex; }
  void setLayer(NcDbObjectId id) { m_layer = id; }
  void setLineType(NcDbObjectId id) { m_linetype = id; }
  void setLineWeight(int weight) { m_lineWeight = weight; }
  // A true colour (0xRRGGBB) over the colour index; -1 for none.
  void setTrueColor(long rgb) { m_rgb = rgb; }
  long trueColor() const { return m_rgb; }
  // The entity's own scale of its linetype's dashes.
  void setLineTypeScale(double scale) { m_ltScale = scale; }
  double lineTypeScale() const { return m_ltScale; }
  long selectionMarker() const { return m_marker; }
  short color() const { return m_color; }
  NcDbObjectId layerId() const { return m_layer; }
  NcDbObjectId lineTypeId() const { return m_linetype; }
  int lineWeight() const { return m_lineWeight; }

 private:
  long m_marker = 0;
  short m_color = 256;
  NcDbObjectId m_layer, m_linetype;
  int m_lineWeight = -1;
  long m_rgb = -1;
  double m_ltScale = 1;
};

// One drawn primitive with the traits it was drawn under.
struct NcGiPrimitive {
  enum Kind { kPolyline, kPolygon, kCircle, kArc, kText, kWidthsPolyline } kind = kPolyline;
  std::vector<NcGePoint3d> points;  // polyline, polygon, widths polyline vertices; circle/arc/text: [0] is the place
  std::vector<std::size_t> loopSizes;  // a polygon of several loops (a hatch with holes): the points of each
  std::vector<double> startWidths, endWidths;  // widths polyline
  double radius = 0, startAngle = 0, endAngle = 0;
  NcGeVector3d normal{0, 0, 1}, direction{1, 0, 0};
  std::wstring text;
  double textSize = 0, widthFactor = 1;
  // A text fitted between two points: the length its baseline runs, whatever its glyphs' widths (0: as they
  // come); and the slant of its glyphs from upright, radians clockwise.
  double fitWidth = 0, oblique = 0;
  std::wstring textStyle;
  int horizontalAlignment = 0, verticalAlignment = 0;
  NcGiSubEntityTraits traits;
};

// The primitives of a world drawing.
class NcGiWorldGeometry {
 public:
  explicit NcGiWorldGeometry(std::vector<NcGiPrimitive>& out, const NcGiSubEntityTraits& traits)
      : m_out(out), m_traits(traits) {}
  bool circle(const NcGePoint3d& center, double radius, const NcGeVector3d& normal);
  bool circularArc(const NcGePoint3d& center, double radius, const NcGeVector3d& normal, double startAngle,
                   double endAngle);
  bool polyline(unsigned int count, const NcGePoint3d* points, const NcGeVector3d* normal = nullptr,
                long baseMarker = -1);
  bool polygon(unsigned int count, const NcGePoint3d* points);
  bool text(const NcGePoint3d& position, const NcGeVector3d& normal, const NcGeVector3d& direction,
            const wchar_t* text, int length, bool raw, const NcGiTextStyle& style);
  // A lightweight polyline with its per-vertex widths, drawn whole: arcs of its bulges as short segments, a
  // closed one back to its first vertex.
  bool pline(const NcDbPolyline& pline, unsigned int fromIndex = 0, unsigned int numSegs = 0);

  // The stand-in's own, for the host's drawing of block contents: primitives drawn between push and pop are
  // mapped through the transform (arcs and circles become segments when it is not a plain move), and traits
  // "by block" (colour 0, layer 0, line weight by block) take the reference's traits.
  void pushBlock(const NcGeMatrix3d& xform, const NcGiSubEntityTraits& reference, NcDbObjectId layerZero);
  void popBlock();
  // A filled area of one or more loops (holes by the even-odd rule).
  bool fill(const std::vector<std::vector<NcGePoint3d>>& loops);

 private:
  struct Block {
    NcGeMatrix3d xform;
    NcGiSubEntityTraits traits;
    NcDbObjectId layerZero;
  };
  NcGiSubEntityTraits resolved(NcGiSubEntityTraits t) const;
  bool emit(NcGiPrimitive p);
  std::vector<NcGiPrimitive>& m_out;
  const NcGiSubEntityTraits& m_traits;
  std::vector<Block> m_blocks;
};

// Takes the font, width factor and obliquing angle of a text style record into the style (its size too when
// the record fixes one); eNullObjectId or the open's status when there is no such record.
Nc::ErrorStatus fromNcDbTextStyle(NcGiTextStyle& style, NcDbObjectId styleId);

class NcGiWorldDraw {
 public:
  explicit NcGiWorldDraw(NcGiRegenType type = kNcGiStandardDisplay) : m_type(type), m_geometry(m_record, m_traits) {
    // Room for an ordinary entity's picture at once: the record is not regrown primitive by primitive.
    m_record.reserve(16);
  }
  NcGiRegenType regenType() const { return m_type; }
  NcGiSubEntityTraits& subEntityTraits() { return m_traits; }
  NcGiWorldGeometry& geometry() { return m_geometry; }
  const std::vector<NcGiPrimitive>& primitives() const { return m_record; }

 private:
  NcGiRegenType m_type;
  NcGiSubEntityTraits m_traits;
  std::vector<NcGiPrimitive> m_record;
  NcGiWorldGeometry m_geometry;
};
