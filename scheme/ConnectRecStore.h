#pragma once
// The link nodes of one calculation's walks, kept together in blocks the calculation owns and freed at once
// with it. A list given back is taken again by the lists made after it, so that the store holds at most what
// the walk holds at one time. Lists made here are never given to FreeConnectList. Below the store, the forms
// of the link readers that make their lists in it; each gives what its heap form gives.

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/mfc/String.h"
#include "scheme/ConnectList.h"

class CConnectRecStore {
 public:
  CConnectRecStore() = default;
  CConnectRecStore(const CConnectRecStore&) = delete;
  CConnectRecStore& operator=(const CConnectRecStore&) = delete;
  // A node as NewConnectRec gives one.
  ConnectRec* New();
  // The list's nodes back to the store; head null.
  void Release(ConnectRec*& head);

 private:
  static constexpr std::size_t kBlockRecs = 64;
  std::vector<std::unique_ptr<ConnectRec[]>> m_blocks;
  std::size_t m_usedInLast = kBlockRecs;
  ConnectRec* m_free = nullptr;
};

// The node as NewConnectRec gives it: no next, no partner, empty direction and name.
void ResetConnectRec(ConnectRec& rec);
ConnectRec* CopyConnectRec(const ConnectRec* source, CConnectRecStore& store);
ConnectRec* GetHardConnectList(const ads_name elem, const wchar_t* type, const wchar_t* poles, int number,
                               bool skipInactive, CConnectRecStore& store);
// GetConnectList of the element.
ConnectRec* GetConnectList(const ads_name elem, const wchar_t* direction, const wchar_t* poles, int side, int number,
                           bool skipInactive, CConnectRecStore& store);
// scheme/LinkState.h: next then holds the store's nodes; the tags written into the drawing's link records.
bool MarkLinkDirections(ConnectRec*& next, const ConnectRec* candidates, const ads_name elem, CConnectRecStore& store);
// The same, each tag given to setTag(entity, record name, tag) instead.
using LinkTagSetter = std::function<void(const ads_name, const wchar_t*, const wchar_t*)>;
bool MarkLinkDirections(ConnectRec*& next, const ConnectRec* candidates, const ads_name elem, CConnectRecStore& store,
                        const LinkTagSetter& setTag);
// scheme/SchemeNavigation.h.
int GetNextElem(const ads_name elem, const CString& pole, short arrivalSide, short arrivalNumber, ConnectRec*& links,
                CConnectRecStore& store);
// The same for a walk after the formings of its command, of one pole: the tagged links answered from what the
// formings read and set (CCircuitFormings::ConnectList), the directed ones asked of the drawing only where the
// element's dictionary names some.
class CCircuitFormings;
int GetNextElem(const ads_name elem, const CString& pole, short arrivalSide, short arrivalNumber, ConnectRec*& links,
                CConnectRecStore& store, CCircuitFormings& formings);
