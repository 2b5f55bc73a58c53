#pragma once
// The host offers here: the drawing's entity classes (line, polyline, circle, arc, point, texts, block
// references with attributes, attribute definitions). Our stand-in: plane entities in the XY plane of
// their normal; text extents are estimated from the height and the number of characters.

#include <memory>
#include <string>
#include <vector>

#include "platform/nrx/NcDbObject.h"

namespace NcDb {
enum TextHorzMode { kTextLeft = 0, kTextCenter = 1, kTextRight = 2, kTextAlign = 3, kTextMid = 4, kTextFit = 5 };
enum TextVertMode { kTextBase = 0, kTextBottom = 1, kTextVertMid = 2, kTextTop = 3 };
}  // namespace NcDb

class NcDbCurve : public NcDbEntity {
  NCRX_DECLARE_MEMBERS(NcDbCurve);

 public:
  virtual bool isClosed() const { return false; }
  virtual Nc::ErrorStatus getStartPoint(NcGePoint3d& p) const;
  virtual Nc::ErrorStatus getEndPoint(NcGePoint3d& p) const;
  // Parameters run from 0 (a line: its length; a circle or arc: its angle in radians, an arc from its start
  // angle; a polyline: the vertex index, fractions along a segment). A curve without them: eNotApplicable.
  virtual Nc::ErrorStatus getStartParam(double& param) const;
  virtual Nc::ErrorStatus getEndParam(double& param) const;
  // The distance along the curve from its start to the parameter; eInvalidInput outside the curve.
  virtual Nc::ErrorStatus getDistAtParam(double param, double& dist) const;
};

class NcDbLine : public NcDbCurve {
  NCRX_DECLARE_MEMBERS(NcDbLine);

 public:
  NcDbLine() = default;
  NcDbLine(const NcGePoint3d& start, const NcGePoint3d& end) : m_start(start), m_end(end) {}
  NcGePoint3d startPoint() const { return m_start; }
  Nc::ErrorStatus setStartPoint(const NcGePoint3d& p);
  NcGePoint3d endPoint() const { return m_end; }
  Nc::ErrorStatus setEndPoint(const NcGePoint3d& p);
  NcGeVector3d normal() const { return m_normal; }
  double thickness() const { return m_thickness; }
  Nc::ErrorStatus getStartPoint(NcGePoint3d& p) const override;
  Nc::ErrorStatus getEndPoint(NcGePoint3d& p) const override;
  Nc::ErrorStatus getGeomExtents(NcDbExtents& ext) const override;
  Nc::ErrorStatus getStartParam(double& param) const override;
  Nc::ErrorStatus getEndParam(double& param) const override;
  Nc::ErrorStatus getDistAtParam(double param, double& dist) const override;
  // The two end points, in that order.
  Nc::ErrorStatus getStretchPoints(std::vector<NcGePoint3d>& points) const override;
  Nc::ErrorStatus moveStretchPointsAt(const std::vector<int>& indices, const NcGeVector3d& offset) override;
  Nc::ErrorStatus transformBy(const NcGeMatrix3d& xform) override;
  Nc::ErrorStatus dwgInFields(NcDbDwgFiler* filer) override;
  Nc::ErrorStatus dwgOutFields(NcDbDwgFiler* filer) const override;
  Nc::ErrorStatus dxfInFields(NcDbDxfFiler* filer) override;
  Nc::ErrorStatus dxfOutFields(NcDbDxfFiler* filer) const override;

 private:
  NcGePoint3d m_start, m_end;
  NcGeVector3d m_normal{0, 0, 1};
  double m_thickness = 0;
};

class NcDbCircle : public NcDbCurve {
  NCRX_DECLARE_MEMBERS(NcDbCircle);

 public:
  NcDbCircle() = default;
  NcDbCircle(const NcGePoint3d& center, const NcGeVector3d& normal, double radius)
      : m_center(center), m_normal(normal), m_radius(radius) {}
  NcGePoint3d center() const { return m_center; }
  Nc::ErrorStatus setCenter(const NcGePoint3d& p);
  double radius() const { return m_radius; }
  Nc::ErrorStatus setRadius(double r);
  NcGeVector3d normal() const { return m_normal; }
  bool isClosed() const override { return true; }
  Nc::ErrorStatus getGeomExtents(NcDbExtents& ext) const override;
  Nc::ErrorStatus getStartParam(double& param) const override;
  Nc::ErrorStatus getEndParam(double& param) const override;
  Nc::ErrorStatus getDistAtParam(double param, double& dist) const override;
  Nc::ErrorStatus getStretchPoints(std::vector<NcGePoint3d>& points) const override;
  Nc::ErrorStatus moveStretchPointsAt(const std::vector<int>& indices, const NcGeVector3d& offset) override;
  Nc::ErrorStatus transformBy(const NcGeMatrix3d& xform) override;
  Nc::ErrorStatus dwgInFields(NcDbDwgFiler* filer) override;
  Nc::ErrorStatus dwgOutFields(NcDbDwgFiler* filer) const override;
  Nc::ErrorStatus dxfInFields(NcDbDxfFiler* filer) override;
  Nc::ErrorStatus dxfOutFields(NcDbDxfFiler* filer) const override;

 private:
  NcGePoint3d m_center;
  NcGeVector3d m_normal{0, 0, 1};
  double m_radius = 0, m_thickness = 0;
};

// Angles in radians, counter-clockwise from the x axis.
class NcDbArc : public NcDbCurve {
  NCRX_DECLARE_MEMBERS(NcDbArc);

 public:
  NcDbArc() = default;
  NcDbArc(const NcGePoint3d& center, double radius, double startAngle, double endAngle)
      : m_center(center), m_radius(radius), m_start(startAngle), m_end(endAngle) {}
  NcGePoint3d center() const { return m_center; }
  Nc::ErrorStatus setCenter(const NcGePoint3d& p);
  double radius() const { return m_radius; }
  Nc::ErrorStatus setRadius(double r);
  double startAngle() const { return m_start; }
  Nc::ErrorStatus setStartAngle(double a);
  double endAngle() const { return m_end; }
  Nc::ErrorStatus setEndAngle(double a);
  NcGeVector3d normal() const { return m_normal; }
  Nc::ErrorStatus getStartPoint(NcGePoint3d& p) const override;
  Nc::ErrorStatus getEndPoint(NcGePoint3d& p) const override;
  Nc::ErrorStatus getGeomExtents(NcDbExtents& ext) const override;
  Nc::ErrorStatus getStartParam(double& param) const override;
  Nc::ErrorStatus getEndParam(double& param) const override;
  Nc::ErrorStatus getDistAtParam(double param, double& dist) const override;
  Nc::ErrorStatus transformBy(const NcGeMatrix3d& xform) override;
  Nc::ErrorStatus dwgInFields(NcDbDwgFiler* filer) override;
  Nc::ErrorStatus dwgOutFields(NcDbDwgFiler* filer) const override;
  Nc::ErrorStatus dxfInFields(NcDbDxfFiler* filer) override;
  Nc::ErrorStatus dxfOutFields(NcDbDxfFiler* filer) const override;

 private:
  NcGePoint3d m_center;
  NcGeVector3d m_normal{0, 0, 1};
  double m_radius = 0, m_start = 0, m_end = 0, m_thickness = 0;
};

class NcDbPoint : public NcDbEntity {
  NCRX_DECLARE_MEMBERS(NcDbPoint);

 public:
  NcDbPoint() = default;
  explicit NcDbPoint(const NcGePoint3d& p) : m_pos(p) {}
  NcGePoint3d position() const { return m_pos; }
  Nc::ErrorStatus setPosition(const NcGePoint3d& p);
  Nc::ErrorStatus getGeomExtents(NcDbExtents& ext) const override;
  Nc::ErrorStatus getStretchPoints(std::vector<NcGePoint3d>& points) const override;
  Nc::ErrorStatus moveStretchPointsAt(const std::vector<int>& indices, const NcGeVector3d& offset) override;
  Nc::ErrorStatus transformBy(const NcGeMatrix3d& xform) override;
  Nc::ErrorStatus dwgInFields(NcDbDwgFiler* filer) override;
  Nc::ErrorStatus dwgOutFields(NcDbDwgFiler* filer) const override;
  Nc::ErrorStatus dxfInFields(NcDbDxfFiler* filer) override;
  Nc::ErrorStatus dxfOutFields(NcDbDxfFiler* filer) const override;

 private:
  NcGePoint3d m_pos;
};

// A lightweight polyline: 2D vertices with bulges and widths at an elevation.
class NcDbPolyline : public NcDbCurve {
  NCRX_DECLARE_MEMBERS(NcDbPolyline);

 public:
  unsigned int numVerts() const { return static_cast<unsigned>(m_verts.size()); }
  Nc::ErrorStatus addVertexAt(unsigned int index, const NcGePoint2d& pt, double bulge = 0., double startWidth = -1.,
                              double endWidth = -1.);
  Nc::ErrorStatus removeVertexAt(unsigned int index);
  Nc::ErrorStatus getPointAt(unsigned int index, NcGePoint2d& pt) const;
  Nc::ErrorStatus getPointAt(unsigned int index, NcGePoint3d& pt) const;
  Nc::ErrorStatus setPointAt(unsigned int index, const NcGePoint2d& pt);
  Nc::ErrorStatus getBulgeAt(unsigned int index, double& bulge) const;
  Nc::ErrorStatus setBulgeAt(unsigned int index, double bulge);
  Nc::ErrorStatus getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const;
  Nc::ErrorStatus setWidthsAt(unsigned int index, double startWidth, double endWidth);
  bool isClosed() const override { return m_closed; }
  void setClosed(bool closed);
  double elevation() const { return m_elevation; }
  void setElevation(double e);
  Nc::ErrorStatus getConstantWidth(double& w) const;
  Nc::ErrorStatus setConstantWidth(double w);
  NcGeVector3d normal() const { return m_normal; }
  Nc::ErrorStatus getStartPoint(NcGePoint3d& p) const override;
  Nc::ErrorStatus getEndPoint(NcGePoint3d& p) const override;
  Nc::ErrorStatus getGeomExtents(NcDbExtents& ext) const override;
  Nc::ErrorStatus getStartParam(double& param) const override;
  Nc::ErrorStatus getEndParam(double& param) const override;
  Nc::ErrorStatus getDistAtParam(double param, double& dist) const override;
  Nc::ErrorStatus getStretchPoints(std::vector<NcGePoint3d>& points) const override;
  Nc::ErrorStatus moveStretchPointsAt(const std::vector<int>& indices, const NcGeVector3d& offset) override;
  Nc::ErrorStatus transformBy(const NcGeMatrix3d& xform) override;
  Nc::ErrorStatus dwgInFields(NcDbDwgFiler* filer) override;
  Nc::ErrorStatus dwgOutFields(NcDbDwgFiler* filer) const override;
  Nc::ErrorStatus dxfInFields(NcDbDxfFiler* filer) override;
  Nc::ErrorStatus dxfOutFields(NcDbDxfFiler* filer) const override;

 private:
  struct Vertex {
    NcGePoint2d pt;
    double bulge = 0, startWidth = 0, endWidth = 0;
  };
  std::vector<Vertex> m_verts;
  bool m_closed = false;
  double m_elevation = 0, m_constWidth = 0;
  NcGeVector3d m_normal{0, 0, 1};
};

class NcDbText : public NcDbEntity {
  NCRX_DECLARE_MEMBERS(NcDbText);

 public:
  NcDbText() = default;
  NcDbText(const NcGePoint3d& position, const wchar_t* text, NcDbObjectId style = NcDbObjectId::kNull,
           double height = 0., double rotation = 0.);
  NcGePoint3d position() const { return m_pos; }
  Nc::ErrorStatus setPosition(const NcGePoint3d& p);
  NcGePoint3d alignmentPoint() const { return m_align; }
  Nc::ErrorStatus setAlignmentPoint(const NcGePoint3d& p);
  bool isDefaultAlignment() const { return m_horz == NcDb::kTextLeft && m_vert == NcDb::kTextBase; }
  double height() const { return m_height; }
  Nc::ErrorStatus setHeight(double h);
  double widthFactor() const { return m_width; }
  Nc::ErrorStatus setWidthFactor(double w);
  double oblique() const { return m_oblique; }
  Nc::ErrorStatus setOblique(double a);
  double rotation() const { return m_rotation; }
  Nc::ErrorStatus setRotation(double a);
  // The text belongs to the entity (do not free it).
  const wchar_t* textString() const { return m_text.c_str(); }
  Nc::ErrorStatus setTextString(const wchar_t* s);
  NcDbObjectId textStyle() const { return m_style; }
  Nc::ErrorStatus setTextStyle(NcDbObjectId id);
  NcDb::TextHorzMode horizontalMode() const { return m_horz; }
  Nc::ErrorStatus setHorizontalMode(NcDb::TextHorzMode m);
  NcDb::TextVertMode verticalMode() const { return m_vert; }
  Nc::ErrorStatus setVerticalMode(NcDb::TextVertMode m);
  NcGeVector3d normal() const { return m_normal; }
  Nc::ErrorStatus getGeomExtents(NcDbExtents& ext) const override;
  Nc::ErrorStatus getStretchPoints(std::vector<NcGePoint3d>& points) const override;
  Nc::ErrorStatus moveStretchPointsAt(const std::vector<int>& indices, const NcGeVector3d& offset) override;
  Nc::ErrorStatus transformBy(const NcGeMatrix3d& xform) override;
  Nc::ErrorStatus dwgInFields(NcDbDwgFiler* filer) override;
  Nc::ErrorStatus dwgOutFields(NcDbDwgFiler* filer) const override;
  Nc::ErrorStatus dxfInFields(NcDbDxfFiler* filer) override;
  Nc::ErrorStatus dxfOutFields(NcDbDxfFiler* filer) const override;

 protected:
  // The AcDbText fields; the vertical mode goes in the closing AcDbText subclass of a TEXT only.
  void writeTextFields(NcDbDxfFiler* filer, bool withVertical) const;
  Nc::ErrorStatus readTextFields(NcDbDxfFiler* filer);
  Nc::ErrorStatus readVertical(NcDbDxfFiler* filer, int code);

 private:
  NcGePoint3d m_pos, m_align;
  NcGeVector3d m_normal{0, 0, 1};
  double m_height = 0, m_width = 1, m_oblique = 0, m_rotation = 0, m_thickness = 0;
  std::wstring m_text;
  NcDbObjectId m_style;
  NcDb::TextHorzMode m_horz = NcDb::kTextLeft;
  NcDb::TextVertMode m_vert = NcDb::kTextBase;
};

class NcDbMText;

// The multiline text of a multiline attribute or attribute definition, which it keeps beside its first line
// (the "Embedded Object" of its DXF). Empty for a single-line one.
class NcDbEmbeddedMText {
 public:
  const NcDbMText* text() const { return m_text.get(); }
  // Keeps a copy of the text's placement, size, contents and style; null makes it empty.
  void set(const NcDbMText* text);
  void transformBy(const NcGeMatrix3d& xform);
  void dwgOut(NcDbDwgFiler* filer) const;
  void dwgIn(NcDbDwgFiler* filer);
  // The attribute type (71: 1 single line, 2 multiline attribute, 4 multiline definition) and the embedded
  // text's groups after its 101 marker.
  void dxfOut(NcDbDxfFiler* filer, std::int16_t multilineType) const;
  // Takes a group of the attribute's own subclass: true when it belongs to the embedded text (the 101
  // marker and what follows it). finishDxfIn() completes the text once the subclass ends.
  bool dxfIn(const resbuf& rb, NcDbDatabase* db);
  void finishDxfIn();

 private:
  std::shared_ptr<NcDbMText> m_text;
  std::shared_ptr<void> m_reading;
};

class NcDbAttributeDefinition : public NcDbText {
  NCRX_DECLARE_MEMBERS(NcDbAttributeDefinition);

 public:
  const wchar_t* tag() const { return m_tag.c_str(); }
  Nc::ErrorStatus setTag(const wchar_t* t);
  const wchar_t* prompt() const { return m_prompt.c_str(); }
  Nc::ErrorStatus setPrompt(const wchar_t* p);
  bool isInvisible() const { return (m_flags & 1) != 0; }
  Nc::ErrorStatus setInvisible(bool on);
  bool isConstant() const { return (m_flags & 2) != 0; }
  Nc::ErrorStatus setConstant(bool on);
  bool isVerifiable() const { return (m_flags & 4) != 0; }
  bool isPreset() const { return (m_flags & 8) != 0; }
  // A multiline definition keeps its text as a multiline text of its own (owned by the definition).
  bool isMTextAttributeDefinition() const { return m_mtext.text() != nullptr; }
  const NcDbMText* getMTextAttributeDefinitionConst() const { return m_mtext.text(); }
  // Makes the definition multiline with a copy of the text (its first line becomes the plain text); null
  // makes it single-line.
  Nc::ErrorStatus setMTextAttributeDefinition(const NcDbMText* mtext);
  Nc::ErrorStatus transformBy(const NcGeMatrix3d& xform) override;
  Nc::ErrorStatus dwgInFields(NcDbDwgFiler* filer) override;
  Nc::ErrorStatus dwgOutFields(NcDbDwgFiler* filer) const override;
  Nc::ErrorStatus dxfInFields(NcDbDxfFiler* filer) override;
  Nc::ErrorStatus dxfOutFields(NcDbDxfFiler* filer) const override;

 private:
  std::wstring m_tag, m_prompt;
  std::int16_t m_flags = 0;
  NcDbEmbeddedMText m_mtext;
};

class NcDbAttribute : public NcDbText {
  NCRX_DECLARE_MEMBERS(NcDbAttribute);

 public:
  const wchar_t* tag() const { return m_tag.c_str(); }
  Nc::ErrorStatus setTag(const wchar_t* t);
  bool isInvisible() const { return (m_flags & 1) != 0; }
  Nc::ErrorStatus setInvisible(bool on);
  bool isConstant() const { return (m_flags & 2) != 0; }
  // Tag, text, flags and placement of a definition, moved by the reference's transform.
  Nc::ErrorStatus setAttributeFromBlock(const NcDbAttributeDefinition* def, const NcGeMatrix3d& blkXform);
  // A multiline attribute keeps its text as a multiline text of its own (owned by the attribute).
  bool isMTextAttribute() const { return m_mtext.text() != nullptr; }
  const NcDbMText* getMTextAttributeConst() const { return m_mtext.text(); }
  // Makes the attribute multiline with a copy of the text (its first line becomes the plain text); null
  // makes it single-line.
  Nc::ErrorStatus setMTextAttribute(const NcDbMText* mtext);
  Nc::ErrorStatus transformBy(const NcGeMatrix3d& xform) override;
  Nc::ErrorStatus dwgInFields(NcDbDwgFiler* filer) override;
  Nc::ErrorStatus dwgOutFields(NcDbDwgFiler* filer) const override;
  Nc::ErrorStatus dxfInFields(NcDbDxfFiler* filer) override;
  Nc::ErrorStatus dxfOutFields(NcDbDxfFiler* filer) const override;

 private:
  std::wstring m_tag;
  std::int16_t m_flags = 0;
  NcDbEmbeddedMText m_mtext;
};

class NcDbMText : public NcDbEntity {
  NCRX_DECLARE_MEMBERS(NcDbMText);

 public:
  enum AttachmentPoint {
    kTopLeft = 1, kTopCenter, kTopRight, kMiddleLeft, kMiddleCenter, kMiddleRight, kBottomLeft, kBottomCenter, kBottomRight
  };
  // Formatting codes of the contents (a code with a value ends at the next ";").
  static constexpr const wchar_t* underlineOn = L"\\L";
  static constexpr const wchar_t* underlineOff = L"\\l";
  static constexpr const wchar_t* overlineOn = L"\\O";
  static constexpr const wchar_t* overlineOff = L"\\o";
  static constexpr const wchar_t* strikethroughOn = L"\\K";
  static constexpr const wchar_t* strikethroughOff = L"\\k";
  static constexpr const wchar_t* paragraph = L"\\P";
  static constexpr const wchar_t* paragraphBreak = L"\\P";
  static constexpr const wchar_t* lineBreak = L"\\P";
  static constexpr const wchar_t* nonBreakSpace = L"\\~";
  static constexpr const wchar_t* fontChange = L"\\F";
  static constexpr const wchar_t* heightChange = L"\\H";
  static constexpr const wchar_t* colorChange = L"\\C";
  static constexpr const wchar_t* widthChange = L"\\W";
  static constexpr const wchar_t* obliqueChange = L"\\Q";
  static constexpr const wchar_t* trackChange = L"\\T";
  static constexpr const wchar_t* stackStart = L"\\S";
  static constexpr const wchar_t* alignChange = L"\\A";
  NcGePoint3d location() const { return m_location; }
  Nc::ErrorStatus setLocation(const NcGePoint3d& p);
  // The contents with their formatting codes; the text belongs to the entity.
  const wchar_t* contents() const { return m_contents.c_str(); }
  Nc::ErrorStatus setContents(const wchar_t* s);
  // The contents without formatting codes.
  std::wstring text() const;
  double textHeight() const { return m_height; }
  Nc::ErrorStatus setTextHeight(double h);
  double width() const { return m_width; }
  Nc::ErrorStatus setWidth(double w);
  AttachmentPoint attachment() const { return m_attach; }
  Nc::ErrorStatus setAttachment(AttachmentPoint a);
  double rotation() const;
  Nc::ErrorStatus setRotation(double a);
  NcGeVector3d direction() const { return m_direction; }
  NcDbObjectId textStyle() const { return m_style; }
  Nc::ErrorStatus setTextStyle(NcDbObjectId id);
  NcGeVector3d normal() const { return m_normal; }
  Nc::ErrorStatus getGeomExtents(NcDbExtents& ext) const override;
  Nc::ErrorStatus getStretchPoints(std::vector<NcGePoint3d>& points) const override;
  Nc::ErrorStatus moveStretchPointsAt(const std::vector<int>& indices, const NcGeVector3d& offset) override;
  Nc::ErrorStatus transformBy(const NcGeMatrix3d& xform) override;
  Nc::ErrorStatus dwgInFields(NcDbDwgFiler* filer) override;
  Nc::ErrorStatus dwgOutFields(NcDbDwgFiler* filer) const override;
  Nc::ErrorStatus dxfInFields(NcDbDxfFiler* filer) override;
  Nc::ErrorStatus dxfOutFields(NcDbDxfFiler* filer) const override;

 private:
  friend class NcDbEmbeddedMText;
  class DxfGroupReader;
  void dwgOutOwnFields(NcDbDwgFiler* filer) const;
  void dwgInOwnFields(NcDbDwgFiler* filer);
  void dxfOutOwnGroups(NcDbDxfFiler* filer) const;

  NcGePoint3d m_location;
  NcGeVector3d m_normal{0, 0, 1}, m_direction{1, 0, 0};
  std::wstring m_contents;
  double m_height = 0, m_width = 0;
  AttachmentPoint m_attach = kTopLeft;
  NcDbObjectId m_style;
};

class NcDbObjectIterator {
 public:
  explicit NcDbObjectIterator(const NcDbObjectIdArray& ids);
  bool done() const { return m_pos >= m_ids.size(); }
  void step() { ++m_pos; }
  NcDbObjectId objectId() const { return done() ? NcDbObjectId() : m_ids[m_pos]; }
  NcDbEntity* entity() const;

 private:
  NcDbObjectIdArray m_ids;
  std::size_t m_pos = 0;
};

// Closes the attribute list of a block reference in a DXF file.
class NcDbSequenceEnd : public NcDbEntity {
  NCRX_DECLARE_MEMBERS(NcDbSequenceEnd);
};

class NcDbBlockReference : public NcDbEntity {
  NCRX_DECLARE_MEMBERS(NcDbBlockReference);

 public:
  NcDbBlockReference() = default;
  NcDbBlockReference(const NcGePoint3d& position, NcDbObjectId blockTableRec) : m_pos(position), m_block(blockTableRec) {}
  NcDbObjectId blockTableRecord() const { return m_block; }
  Nc::ErrorStatus setBlockTableRecord(NcDbObjectId id);
  NcGePoint3d position() const { return m_pos; }
  Nc::ErrorStatus setPosition(const NcGePoint3d& p);
  NcGeScale3d scaleFactors() const { return m_scale; }
  Nc::ErrorStatus setScaleFactors(const NcGeScale3d& s);
  double rotation() const { return m_rotation; }
  Nc::ErrorStatus setRotation(double a);
  NcGeVector3d normal() const { return m_normal; }
  // Block coordinates (around the block's origin) to world coordinates.
  NcGeMatrix3d blockTransform() const;
  // A reference repeated in rows and columns (spacings along the reference's own axes); 1 by 1 for one.
  int rowCount() const { return m_rows; }
  int columnCount() const { return m_columns; }
  double rowSpacing() const { return m_rowSpacing; }
  double columnSpacing() const { return m_columnSpacing; }
  Nc::ErrorStatus setArray(int rows, int columns, double rowSpacing, double columnSpacing);
  // Makes the attribute resident, owned by this reference; it stays open for write.
  Nc::ErrorStatus appendAttribute(NcDbObjectId& id, NcDbAttribute* attr);
  Nc::ErrorStatus appendAttribute(NcDbAttribute* attr) {
    NcDbObjectId id;
    return appendAttribute(id, attr);
  }
  // The caller deletes the iterator.
  NcDbObjectIterator* attributeIterator() const;
  const NcDbObjectIdArray& attributeIds() const { return m_attributes; }
  NcDbObjectId sequenceEndId() const { return m_seqend; }
  Nc::ErrorStatus getGeomExtents(NcDbExtents& ext) const override;
  Nc::ErrorStatus getStretchPoints(std::vector<NcGePoint3d>& points) const override;
  Nc::ErrorStatus moveStretchPointsAt(const std::vector<int>& indices, const NcGeVector3d& offset) override;
  Nc::ErrorStatus transformBy(const NcGeMatrix3d& xform) override;
  Nc::ErrorStatus dwgInFields(NcDbDwgFiler* filer) override;
  Nc::ErrorStatus dwgOutFields(NcDbDwgFiler* filer) const override;
  Nc::ErrorStatus dxfInFields(NcDbDxfFiler* filer) override;
  Nc::ErrorStatus dxfOutFields(NcDbDxfFiler* filer) const override;

 private:
  friend class NcDbDxfReader;
  NcGePoint3d m_pos;
  NcDbObjectId m_block, m_seqend;
  NcGeScale3d m_scale;
  double m_rotation = 0;
  NcGeVector3d m_normal{0, 0, 1};
  NcDbObjectIdArray m_attributes;
  int m_rows = 1, m_columns = 1;
  double m_rowSpacing = 0, m_columnSpacing = 0;
};
