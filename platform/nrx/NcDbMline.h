#pragma once
// The host offers here: the multiline entity and its styles (MLINESTYLE objects in the drawing's
// ACAD_MLINESTYLE dictionary). Our stand-in: straight segments only; the style's elements carry an offset,
// a colour index and a linetype name; the style dictionary is made when first asked for write.

#include <string>
#include <vector>

#include "platform/nrx/NcDbObject.h"

class NcDbMlineStyle : public NcDbObject {
  NCRX_DECLARE_MEMBERS(NcDbMlineStyle);

 public:
  struct Element {
    double offset = 0;
    std::int16_t colorIndex = 256;  // by layer
    std::wstring linetype = L"BYLAYER";
  };

  // Standard's two elements at +0.5 and -0.5.
  void initMlineStyle();
  const wchar_t* name() const { return m_name.c_str(); }
  Nc::ErrorStatus setName(const wchar_t* name);
  const wchar_t* description() const { return m_description.c_str(); }
  Nc::ErrorStatus setDescription(const wchar_t* text);
  int numElements() const { return static_cast<int>(m_elements.size()); }
  Nc::ErrorStatus addElement(double offset, std::int16_t colorIndex, const wchar_t* linetype = L"BYLAYER");
  const std::vector<Element>& elements() const { return m_elements; }

  Nc::ErrorStatus dwgInFields(NcDbDwgFiler* filer) override;
  Nc::ErrorStatus dwgOutFields(NcDbDwgFiler* filer) const override;
  Nc::ErrorStatus dxfInFields(NcDbDxfFiler* filer) override;
  Nc::ErrorStatus dxfOutFields(NcDbDxfFiler* filer) const override;

 private:
  std::wstring m_name, m_description;
  std::int16_t m_flags = 0, m_fillColor = 256;
  double m_startAngle = 90, m_endAngle = 90;  // degrees, as filed
  std::vector<Element> m_elements;
};

namespace Mline {
enum MlineJustification { kTop = 0, kZero = 1, kBottom = 2 };
}

class NcDbMline : public NcDbEntity {
  NCRX_DECLARE_MEMBERS(NcDbMline);

 public:
  // The style must be an NcDbMlineStyle of the entity's drawing (when it has one already).
  Nc::ErrorStatus setStyle(const NcDbObjectId& style);
  NcDbObjectId style() const { return m_style; }
  Nc::ErrorStatus setScale(double scale);
  double scale() const { return m_scale; }
  Nc::ErrorStatus setJustification(Mline::MlineJustification j);
  Mline::MlineJustification justification() const { return m_justification; }
  Nc::ErrorStatus setClosedMline(bool closed);
  bool closedMline() const { return (m_flags & 2) != 0; }
  // Adds a vertex at the end; the directions of the last two vertices follow.
  Nc::ErrorStatus appendSeg(const NcGePoint3d& pt);
  int numVertices() const { return static_cast<int>(m_verts.size()); }
  NcGePoint3d vertexAt(int index) const;
  NcGeVector3d normal() const { return m_normal; }

  Nc::ErrorStatus getGeomExtents(NcDbExtents& ext) const override;
  Nc::ErrorStatus transformBy(const NcGeMatrix3d& xform) override;
  Nc::ErrorStatus dwgInFields(NcDbDwgFiler* filer) override;
  Nc::ErrorStatus dwgOutFields(NcDbDwgFiler* filer) const override;
  Nc::ErrorStatus dxfInFields(NcDbDxfFiler* filer) override;
  Nc::ErrorStatus dxfOutFields(NcDbDxfFiler* filer) const override;

 private:
  friend class NcDbDxfReader;
  struct Vertex {
    NcGePoint3d pt;
    NcGeVector3d dir{1, 0, 0}, miter{0, 1, 0};
    std::vector<std::vector<double>> lineParams, fillParams;  // one list per style element
  };
  int styleElementCount() const;
  bool geometryAgrees() const;
  void updateDirections();

  NcDbObjectId m_style;
  std::wstring m_styleName = L"Standard";  // as read, until the style is found
  double m_scale = 1;
  Mline::MlineJustification m_justification = Mline::kTop;
  std::int16_t m_flags = 1;
  NcGeVector3d m_normal{0, 0, 1};
  std::vector<Vertex> m_verts;
};
