#pragma once
// The host offers here: nothing; this is the platform's own keeping of what a drawing gave an object.
// Our stand-in: an object read from a file keeps its extended data, and the groups its class does not
// write (other applications' data, true colours, transparency, linetype scales and whatever else the file
// carried); an object that is saved unchanged is written exactly as it was read.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/nrx/NcDbFiler.h"

struct NcDbFileGroups {
  // Groups of one subclass of the source (marker "" for the groups before the first marker; occurrence
  // counts markers of the same name) that the class does not write.
  struct Segment {
    std::string marker;
    int occurrence = 0;
    std::vector<NcDxfGroup> groups;
    // Whether the class writes no such subclass at all, and the subclass it followed in the file.
    bool absent = false;
    std::string afterMarker;
    int afterOccurrence = 0;
  };
  // Extended data: 1001 and every group after it.
  std::vector<NcDxfGroup> xdata;
  // The groups as read (without extended data), kept when the class writes them otherwise.
  std::vector<NcDxfGroup> source;
  // A hash of what the object wrote right after it was read.
  std::uint64_t writtenHash = 0;
  std::vector<Segment> leftovers;
  // The colour index the file gave (256 by layer when none): a changed colour drops the kept true colour.
  std::int16_t readColor = 256;

  bool empty() const { return xdata.empty() && source.empty() && leftovers.empty(); }
};

namespace nrx {

// What an object read from `source` (begin to end, its group 0 excluded, extended data excluded) keeps,
// given what it writes itself; keepSource when the source can stand for the object as it is.
void keepFileGroups(NcDbFileGroups& kept, const NcDxfGroupList& source, std::size_t begin, std::size_t end,
                    const std::vector<NcDxfGroup>& written, bool keepSource);

// Whether the source of an object (begin to end, as for keepFileGroups) lacks groups the format requires
// and its class writes: a subclass marker, or the other coordinates of a point. Such a source is not kept
// to stand for the object: what the class writes (the missing values at their defaults) is saved instead.
bool lacksRequiredGroups(const NcDxfGroupList& source, std::size_t begin, std::size_t end,
                         const std::vector<NcDxfGroup>& written);

// Removes from xdata the applications (1001 blocks) that own names.
void dropXdataApps(std::vector<NcDxfGroup>& xdata, const std::vector<NcDxfGroup>& own);

// The groups to save for an object that now writes `written`: the source when nothing changed, else what
// it writes with the kept groups added to their subclasses; the extended data follow in either case.
std::vector<NcDxfGroup> savedGroups(const NcDbFileGroups* kept, std::vector<NcDxfGroup>&& written);

}  // namespace nrx
