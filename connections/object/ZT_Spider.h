#pragma once
// The connection group object: a drawing object that refers to several connection objects by id, draws
// them as its own picture and offers their grips as its own, handing every grip move to the owning member.

#include <cstdint>
#include <vector>

#include "platform/nrx/NcDbObject.h"

class ZT_Spider : public NcDbEntity {
 public:
  NCRX_DECLARE_MEMBERS(ZT_Spider);

  static constexpr std::uint16_t kFilingVersion = 1;

  ZT_Spider() = default;
  ~ZT_Spider() override = default;

  bool worldDraw(NcGiWorldDraw* wd) override;
  Nc::ErrorStatus dwgInFields(NcDbDwgFiler* filer) override;
  Nc::ErrorStatus dwgOutFields(NcDbDwgFiler* filer) const override;
  Nc::ErrorStatus dxfInFields(NcDbDxfFiler* filer) override;
  Nc::ErrorStatus dxfOutFields(NcDbDxfFiler* filer) const override;
  // Planarity 0 (not planar).
  Nc::ErrorStatus getPlane(NcGePoint3d& origin, NcGeVector3d& xAxis, NcGeVector3d& yAxis, int& planarity) const;
  // The group has no geometry of its own: no snap points, no stretch points, no extents, and neither a
  // transform nor an explode changes anything.
  Nc::ErrorStatus getOsnapPoints(int osnapMode, long gsSelectionMark, const NcGePoint3d& pickPoint,
                                 const NcGePoint3d& lastPoint, const NcGeMatrix3d& viewXform,
                                 std::vector<NcGePoint3d>& snapPoints) const override;
  Nc::ErrorStatus transformBy(const NcGeMatrix3d& xform) override;
  Nc::ErrorStatus explode(std::vector<NcDbEntity*>& entitySet) const override;
  Nc::ErrorStatus getStretchPoints(std::vector<NcGePoint3d>& stretchPoints) const override;
  Nc::ErrorStatus moveStretchPointsAt(const std::vector<int>& indices, const NcGeVector3d& offset) override;
  Nc::ErrorStatus getGeomExtents(NcDbExtents& extents) const override;
  // The members' grips one member after the other; a move goes to the member that owns each grip.
  Nc::ErrorStatus getGripPoints(std::vector<NcGePoint3d>& gripPoints) const override;
  Nc::ErrorStatus moveGripPointsAt(const std::vector<int>& indices, const NcGeVector3d& offset) override;

  // The number of members as last read from a drawing.
  std::int16_t ConnectCount = 0;
  // The member connections in the order they were added.
  std::vector<NcDbObjectId> Connects;
};

// Command as: groups the connections of the user's selection.
void as();
