#pragma once
// The rows of an equipment specification gathered from the drawings: the designed distribution and control
// devices with the compositions found inside them (by extents, or embedded in them), the elements of the eight
// other kinds that belong to no device, the receivers, luminaires and the lamp types of the luminaires. Equal
// elements share one row with their summed count, length and designations; equal devices with equal (or
// contained) compositions are merged afterwards.

#include <memory>
#include <vector>

#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/NcGe.h"
#include "reports/common/SumRec.h"

// A row list owns its rows; every row's holder is its own.
using SpecRows = std::vector<std::unique_ptr<SumRecNode>>;

// One designed distribution and control device with its composition.
struct SpecDevNode : SumRecNode {
  SpecRows m_lstConverters;
  SpecRows m_lstSources;
  SpecRows m_lstCommuts;
  SpecRows m_lstConnections;
  SpecRows m_lstCabelSupports;
  SpecRows m_lstMountElems;
  SpecRows m_lstVarSchemeElems;
  SpecRows m_lstMeasureTransfs;
  ads_name m_enDevice = {0, 0};
  // The device's extents, taken once for the membership tests; none for a device without extents.
  bool m_bHasExtents = false;
  NcGePoint3d m_ptMin, m_ptMax;

  bool HasComposition() const;
};
using SpecDevList = std::vector<std::unique_ptr<SpecDevNode>>;

// The collectors. Each searches the databases (the selection's entities alone when ss is not null) for the
// designed elements of its kind, merges equal ones into rows and returns the rows of the elements that belong
// to no device; with a composition mode other than 1 the rows of the others go to the list of the last
// device that holds them. A kind without elements is told on the command line.
SpecRows GetSpecConverterList(std::vector<NcDbDatabase*> dbs, int composeMode, int source, const ads_name ss,
                              SpecDevList& devices);
SpecRows GetSpecSourceList(std::vector<NcDbDatabase*> dbs, int composeMode, int source, const ads_name ss,
                           SpecDevList& devices);
SpecRows GetSpecMeasureTransfList(std::vector<NcDbDatabase*> dbs, int composeMode, int source, const ads_name ss,
                                  SpecDevList& devices);
SpecRows GetSpecCabelSupportList(std::vector<NcDbDatabase*> dbs, int composeMode, int source, const ads_name ss,
                                 SpecDevList& devices);
SpecRows GetSpecVarSchemeElemList(std::vector<NcDbDatabase*> dbs, int composeMode, int source, const ads_name ss,
                                  SpecDevList& devices);
// Ordered by kind, then by the first letters of class and series (mounting order).
SpecRows GetSpecMountElemList(std::vector<NcDbDatabase*> dbs, int composeMode, int source, const ads_name ss,
                              SpecDevList& devices);
// Switching devices and connections belong to a device only by their extents.
SpecRows GetSpecCommutList(std::vector<NcDbDatabase*> dbs, int composeMode, int source, const ads_name ss,
                           SpecDevList& devices);
// Designed connections that are not calculated group connections, ordered by the first letters of class and
// series, then by their main conductor counts (connection order).
SpecRows GetSpecLepList(std::vector<NcDbDatabase*> dbs, int composeMode, int source, const ads_name ss,
                        SpecDevList& devices);

// Everything one specification run gathers.
struct SpecCollection {
  SpecDevList devices;  // one node per designed device, in the order found
  SpecDevList merged;   // one node per group of equal devices
  SpecRows sources, converters, varSchemeElems, measureTransfs, mountElems, cabelSupports, commuts, connections;
  SpecRows luminaires, lamps, receivers;
};

// The designed devices, each with its own count and designation, appended to the list.
void CollectSpecDevices(const std::vector<NcDbDatabase*>& dbs, const ads_name ss, SpecDevList& devices);
// Designed receivers that stand for no calculated group load: luminaires (kind "Устройство осветительное")
// with one row per lamp type, their lamps not multiplied by the luminaire's count, and the other receivers.
void CollectSpecReceivers(const std::vector<NcDbDatabase*>& dbs, const ads_name ss, SpecCollection& c);
// Moves the devices into the merged list: a device equal to an earlier entry, with every row of each of its
// lists found in that entry's list with the same quantity, adds 1 and its designation to the entry.
void MergeSpecDevices(SpecDevList& devices, SpecDevList& merged);
// Devices, the eight collectors, receivers and the merging, in the order of a specification run.
void CollectSpecification(const std::vector<NcDbDatabase*>& dbs, int composeMode, int source, const ads_name ss,
                          SpecCollection& c);
