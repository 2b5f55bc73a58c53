#pragma once
// Graphic contact between scheme elements and connections: the contact points of an element or connection
// (vertices, and a connection's lead points split by pole group), and the scheme elements whose contact
// zones the points of an element and its labels reach on the drawing. No link record is involved.

#include <vector>

#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/NcGe.h"
#include "platform/nrx/Resbuf.h"

class NcDbEntity;
struct NderLinkNode;

// The point that fills a lead-point slot with nothing in it: all three coordinates -7777777777.
NcGePoint3d UnsetContactPoint();
bool IsUnsetContactPoint(const NcGePoint3d& p);

// The vertices of a curve entity; with cable ends, six slots follow: the lead points of phase, neutral and
// protective conductor at the start, then at the end, each the unset point when it lies on the end vertex
// (all six unset for any entity that is not a connection object). False, list empty, for other entities;
// an entity that does not open is alerted.
bool GetEntContactPoints(const ads_name ent, std::vector<NcGePoint3d>& points, bool withCableEnds);

// The contact points of a curve entity by pole group: every list holds the vertices; a connection's lead
// points follow, all of them in all, and the phase, neutral and protective ones in their own lists.
bool GetContactPoints(const ads_name ent, std::vector<NcGePoint3d>& all, std::vector<NcGePoint3d>& phase,
                      std::vector<NcGePoint3d>& neutral, std::vector<NcGePoint3d>& protective);

// The scheme elements (a touching label stands for its element) in graphic contact with the element or
// one of its labels, found by crossing windows at the contact points; connections are never reported, an
// element may come more than once. The chain of entity names is the caller's (FreeRb). Only what the view
// shows is found, so callers zoom to the element first.
void GetGraphContactElems(const ads_name elem, resbuf*& found);
// The same elements as link nodes: the element's input 1 facing each partner's output 1, no poles.
void GetGraphContactLinks(const ads_name elem, NderLinkNode*& links);

// A connection object's vertices and the lead points of its two ends (phase, neutral, protective first);
// false for any other entity. The connection class lives above this folder; the module installs it.
using ConnectFeelerPointsFn = bool (*)(const NcDbEntity* ent, std::vector<NcGePoint3d>& vertices,
                                       std::vector<NcGePoint3d>& starts, std::vector<NcGePoint3d>& ends);
ConnectFeelerPointsFn SetConnectFeelerPointsFn(ConnectFeelerPointsFn fn);

// Whether one of the points lies in the element's graphic-contact zone (its contact mode and radius);
// the connection editing installs it. Without one nothing is in contact.
using ElemInLepCaptureZoneFn = bool (*)(const std::vector<NcGePoint3d>& points, const ads_name elem);
ElemInLepCaptureZoneFn SetElemInLepCaptureZoneFn(ElemInLepCaptureZoneFn fn);
bool ElemInCaptureZone(const std::vector<NcGePoint3d>& points, const ads_name elem);

// Whether two layers may be in contact by their layer groups; the layer subsystem installs it. Without
// one every pair of layers is.
using SameLayerGroupFn = bool (*)(const wchar_t* a, const wchar_t* b);
SameLayerGroupFn SetSameLayerGroupFn(SameLayerGroupFn fn);
bool LayersInSameGroup(const wchar_t* a, const wchar_t* b);
