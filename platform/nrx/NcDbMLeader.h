#pragma once
// The host offers here: the multileader (MULTILEADER): leader clusters, each with its leader lines and
// their vertices, a dogleg at the cluster's landing point, and a multiline text as its content.
// Our stand-in: a leader line's vertices run from its arrow point to the landing point (the last vertex);
// the text stands at the end of the first cluster's dogleg, put there again whenever the vertices or the
// text change; no leader style object is made (the style a file names is kept); block content is not
// kept once the multileader changes. Filed in DXF as the context data other programs read; a multileader another
// program wrote is saved as it was read while nothing changes it.

#include <string>
#include <vector>

#include "platform/nrx/NcDbEntities.h"

class NcDbMLeaderStyle {
 public:
  enum ContentType { kNoneContent = 0, kBlockContent = 1, kMTextContent = 2, kToleranceContent = 3 };
};

class NcDbMLeader : public NcDbEntity {
  NCRX_DECLARE_MEMBERS(NcDbMLeader);

 public:
  NcDbMLeader() = default;

  // Clusters (leaders) and leader lines are numbered from 0 in the order they were added.
  Nc::ErrorStatus addLeader(int& leaderIndex);
  Nc::ErrorStatus addLeaderLine(int leaderIndex, int& leaderLineIndex);
  // A new cluster with one line from the point: answers the line's index.
  Nc::ErrorStatus addLeaderLine(const NcGePoint3d& point, int& leaderLineIndex);
  int numLeaders() const { return static_cast<int>(m_leaders.size()); }
  int numLeaderLines() const;
  void getLeaderIndexes(std::vector<int>& indexes) const;
  void getLeaderLineIndexes(std::vector<int>& indexes) const;
  Nc::ErrorStatus removeLeaderLine(int leaderLineIndex);

  Nc::ErrorStatus numVertices(int leaderLineIndex, int& num) const;
  Nc::ErrorStatus getVertex(int leaderLineIndex, int index, NcGePoint3d& point) const;
  Nc::ErrorStatus setVertex(int leaderLineIndex, int index, const NcGePoint3d& point);
  Nc::ErrorStatus addFirstVertex(int leaderLineIndex, const NcGePoint3d& point);
  Nc::ErrorStatus addLastVertex(int leaderLineIndex, const NcGePoint3d& point);
  // A line keeps at least one vertex.
  Nc::ErrorStatus removeFirstVertex(int leaderLineIndex);
  Nc::ErrorStatus removeLastVertex(int leaderLineIndex);
  Nc::ErrorStatus getFirstVertex(int leaderLineIndex, NcGePoint3d& point) const;
  Nc::ErrorStatus setFirstVertex(int leaderLineIndex, const NcGePoint3d& point);
  Nc::ErrorStatus getLastVertex(int leaderLineIndex, NcGePoint3d& point) const;
  Nc::ErrorStatus setLastVertex(int leaderLineIndex, const NcGePoint3d& point);

  NcDbMLeaderStyle::ContentType contentType() const { return m_contentType; }
  Nc::ErrorStatus setContentType(NcDbMLeaderStyle::ContentType type);
  // A copy of the text the caller deletes; null without text content.
  NcDbMText* mtext() const;
  // Takes a copy of the text (its contents, height, rotation, width, style) as the content.
  Nc::ErrorStatus setMText(const NcDbMText* mtext);
  // The pitch of the text's lines in multiples of 5/3 of its height (the multiline text of this host has no
  // line spacing of its own: the multileader keeps it).
  double textLineSpacingFactor() const { return m_text.lineSpacing; }
  Nc::ErrorStatus setTextLineSpacingFactor(double factor);
  NcGePoint3d textLocation() const { return m_text.location; }
  double doglegLength() const { return m_doglegLength; }
  Nc::ErrorStatus setDoglegLength(double length);
  double arrowSize() const { return m_arrowSize; }
  Nc::ErrorStatus setArrowSize(double size);

  bool worldDraw(NcGiWorldDraw* wd) override;
  Nc::ErrorStatus getGeomExtents(NcDbExtents& ext) const override;
  Nc::ErrorStatus transformBy(const NcGeMatrix3d& xform) override;
  // Every vertex of every line, then the text's location.
  Nc::ErrorStatus getStretchPoints(std::vector<NcGePoint3d>& points) const override;
  Nc::ErrorStatus moveStretchPointsAt(const std::vector<int>& indices, const NcGeVector3d& offset) override;
  Nc::ErrorStatus getGripPoints(std::vector<NcGePoint3d>& points) const override;
  Nc::ErrorStatus moveGripPointsAt(const std::vector<int>& indices, const NcGeVector3d& offset) override;
  Nc::ErrorStatus dwgInFields(NcDbDwgFiler* filer) override;
  Nc::ErrorStatus dwgOutFields(NcDbDwgFiler* filer) const override;
  Nc::ErrorStatus dxfInFields(NcDbDxfFiler* filer) override;
  Nc::ErrorStatus dxfOutFields(NcDbDxfFiler* filer) const override;

  struct Line {
    int index = 0;
    std::vector<NcGePoint3d> vertices;  // the last is the landing point
    std::int32_t color = -1056964608;    // by block
  };
  struct Leader {
    int index = 0;
    std::vector<Line> lines;
    NcGePoint3d landing;  // kept for a cluster without lines
    NcGeVector3d dogleg{1, 0, 0};
  };
  // The text content as filed.
  struct Text {
    std::wstring contents;
    NcGePoint3d location;
    NcGeVector3d direction{1, 0, 0};
    double height = 2.5, width = 0, lineSpacing = 1.0;
    std::int16_t attachment = 1;
    NcDbObjectId style;
  };

 private:
  Line* line(int leaderLineIndex);
  const Line* line(int leaderLineIndex) const;
  // Puts the text at the end of the first cluster's dogleg, the dogleg turned towards the last segment.
  void placeText();

  std::vector<Leader> m_leaders;
  int m_nextLineIndex = 0;
  NcDbMLeaderStyle::ContentType m_contentType = NcDbMLeaderStyle::kMTextContent;
  Text m_text;
  double m_doglegLength = 2.5, m_arrowSize = 2.5, m_landingGap = 0.625, m_scale = 1.0;
  NcDbObjectId m_leaderStyle;
};
