#pragma once
// The point method: the illuminance the luminaire groups of an installation give at one control point, on the
// horizontal plane or on the two faces of a vertical plane standing on a base line. Each luminaire's intensity
// towards the point is interpolated in its own photometric frame (the C-plane and the polar angle γ from its
// optical axis), then the inverse-square and cosine laws apply; a group's sum is scaled by its lamp flux and
// maintenance factor. Luminaires whose ray an interior object blocks give nothing.

#include <vector>

#include "elements/receivers/LumGroups.h"
#include "lighting/calculation/LightRay.h"
#include "platform/mfc/String.h"
#include "platform/nrx/NcGe.h"
#include "platform/nrx/Resbuf.h"

// The luminaire groups of an installation read once for the points of a calculation: each group's working
// intensity tables, lamp flux and maintenance factor, each luminaire's position and photometric frame, with
// the shapes of the interior objects in the way. The shapes stay the caller's and must outlive this.
class CPointLightSources {
 public:
  CPointLightSources(const LumLightData* groups, const InteriorShapes& interior);
  ~CPointLightSources();
  CPointLightSources(const CPointLightSources&) = delete;
  CPointLightSources& operator=(const CPointLightSources&) = delete;

  struct Group;
  // A luminaire's photometric frame as every ray from it takes it.
  struct LumFrame;
  const std::vector<Group>& Groups() const { return m_groups; }
  const InteriorShapes& Interior() const { return m_interior; }
  // Whether every interior object is a circle (the luminaires then hold the point-free terms of its ray test).
  bool Circles() const { return m_circles; }

 private:
  friend bool CalcPointIlluminance(const CPointLightSources&, NcGePoint3d&, double, const ads_name, const CString&,
                                   double&, double&);
  // A ray from a luminaire to the point: its luminaire's frame, the ray with its length in drawing units and
  // in metres, the cosine and angle from the optical axis and the C-plane.
  struct Ray {
    const LumFrame* frame;
    NcGeVector3d v;
    double vLength, d, axisCosine, gamma, plane;
  };

  std::vector<Group> m_groups;
  const InteriorShapes& m_interior;
  bool m_circles;
  // The rays of one group to one point, and whether the point lies over each interior object (scratch of the
  // calculation, one point at a time).
  mutable std::vector<Ray> m_rays;
  mutable std::vector<char> m_over;
};

// mode "hor": e1 the horizontal illuminance (lx) with the additional-illuminance factor mu, e2 0. Mode "vert":
// e1 the face whose normal points to the left of the base line run from its left end, e2 the other face (mu
// not applied). The point is in drawing units and may be raised onto an interior object for the rest of the
// call. False when the base line is no line or a point, or a ray meets a face from behind (after its
// message); e1 and e2 then hold the groups finished before. A luminaire at the point itself gives nothing.
bool CalcPointIlluminance(const CPointLightSources& sources, NcGePoint3d& point, double mu, const ads_name baseLine,
                          const CString& mode, double& e1, double& e2);
// The same with the groups and the interior objects (a chain of entity names) read for this one point.
bool CalcPointIlluminance(const LumLightData* groups, const resbuf* interiorObjects, NcGePoint3d& point, double mu,
                          const ads_name baseLine, const CString& mode, double& e1, double& e2);
