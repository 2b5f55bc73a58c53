#pragma once
// The host offers here: the world drawing of its own entities (what worldDraw does for a line, a text, a block
// reference, ...). Our stand-in: one small drawing function per entity kind, looked up by class; entities of kinds
// the database keeps only as groups (ellipses, splines, hatches, dimensions, leaders, 2D/3D polylines, solids,
// faces, images) are drawn from those groups.

class NcDbEntity;
class NcGiWorldDraw;
class NcGePoint3d;

// Draws a host entity through the context; false when its kind has no drawing (a class of an application).
bool ncgiDrawHostEntity(NcDbEntity* ent, NcGiWorldDraw* wd);

// Sets the context's traits from the entity (colour, layer, linetype, line weight) before it draws itself.
void ncgiSetTraitsFrom(const NcDbEntity* ent, NcGiWorldDraw* wd);

// A filled arrowhead of the size at the tip, pointing away from `from`.
void ncgiDrawArrow(NcGiWorldDraw* wd, const NcGePoint3d& tip, const NcGePoint3d& from, double size);
