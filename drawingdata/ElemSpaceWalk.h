#pragma once
// The element lists of several filters found in one walk of the space, for work that changes each element
// by itself.

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "drawingdata/ElemSelection.h"

// One walk of the space (the space GetElemList walks, no document or visibility filter) for work that changes
// each element by itself, in place of a GetElemList and its work for each of several filters in turn. At each
// entity, each filter in its order gives the entries its list (modes 0 to 3) would hold there, as the entity
// stands at that moment, and fn(filter, entry) runs on them before the next filter is asked; so each entry
// gets the work of the filters in their order. A label's element of mode 1 is given at its own place when it
// stands in the walked space (once), at the label's otherwise. What an entity's records say is read again
// whenever they have changed. Nothing may add entities to the space or erase any meanwhile. False when
// the space cannot be read (after the alert).
class CElemSpaceWalk {
 public:
  struct Filter {
    bool embedded;
    int mode;
    ElemFilterTexts texts;
  };
  // What the walks of a drawing read of its entities, kept from one walk to the next (whatever ran between
  // them): an entity is read again only where what it was read from has changed since. It holds a few
  // hundred bytes for each entity walked, until it is destroyed.
  class Memo {
   public:
    Memo();
    ~Memo();
    Memo(const Memo&) = delete;
    Memo& operator=(const Memo&) = delete;

   private:
    friend class CElemSpaceWalk;
    struct Impl;
    std::unique_ptr<Impl> m_impl;
  };
  CElemSpaceWalk(NcDbDatabase* db, std::vector<Filter> filters, Memo* memo = nullptr);
  bool Run(const std::function<void(std::size_t filter, const ads_name entry)>& fn);

 private:
  NcDbDatabase* m_db;
  std::vector<Filter> m_filters;
  Memo* m_memo;
};
