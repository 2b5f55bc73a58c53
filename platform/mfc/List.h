/*
 * Wraps a node list so that each POSITION stands for one node. At turns a POSITION back into its
 * node and Step does the same while moving the caller's POSITION on; the element access, removal
 * and walking methods go through these two. Additions at the head, the tail or beside a position
 * all become one insert-before call, where a null node means the end of the list.
 */
#pragma once
// The window framework offers here: CList and its named forms (CStringList, CPtrList), walked by POSITION.
// Our stand-in: a doubly linked list of our own; the block size is accepted and ignored; misuse throws std::out_of_range.

#include "platform/mfc/NodeList.h"
#include "platform/mfc/String.h"

// ARG_TYPE is how elements are passed in; they are stored and returned as TYPE. CPtrList passes
// its pointers by value, and the list does not delete what they point to.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CList {
  using Nodes = kv_detail::NodeList<TYPE>;
  using Node = typename Nodes::Node;

 public:
  CList() = default;
  explicit CList(INT_PTR nBlockSize) { (void)nBlockSize; }
  CList(const CList& other) { AddTail(&other); }
  CList& operator=(const CList& other) {
    // Without this test, assigning a list to itself would empty it before the copy.
    if (this != &other) {
      RemoveAll();
      AddTail(&other);
    }
    return *this;
  }
  virtual ~CList() = default;

  INT_PTR GetCount() const noexcept { return m_nodes.Count(); }
  INT_PTR GetSize() const noexcept { return m_nodes.Count(); }
  BOOL IsEmpty() const noexcept { return m_nodes.Count() == 0; }

  TYPE& GetHead() { return NonEmpty(m_nodes.Head())->data; }
  const TYPE& GetHead() const { return NonEmpty(m_nodes.Head())->data; }
  TYPE& GetTail() { return NonEmpty(m_nodes.Tail())->data; }
  const TYPE& GetTail() const { return NonEmpty(m_nodes.Tail())->data; }
  // Head and tail removal throw on an empty list, so callers check IsEmpty first.
  TYPE RemoveHead() { return Take(NonEmpty(m_nodes.Head())); }
  TYPE RemoveTail() { return Take(NonEmpty(m_nodes.Tail())); }

  // In an empty list Head() is null, which inserts at the end and so gives the same result.
  POSITION AddHead(ARG_TYPE newElement) { return Nodes::ToPosition(m_nodes.InsertBefore(m_nodes.Head(), newElement)); }
  POSITION AddTail(ARG_TYPE newElement) { return Nodes::ToPosition(m_nodes.InsertBefore(nullptr, newElement)); }
  void AddHead(const CList* pNewList) {
    // The old head stays the fixed insertion point, which keeps the order of the added elements:
    // [1,2] added to [3,4] gives [1,2,3,4]. Inserting before the current head each time would give
    // [2,1,3,4].
    Node* first = m_nodes.Head();
    for (Node* n = pNewList->m_nodes.Head(); n; n = n->next) m_nodes.InsertBefore(first, n->data);
  }
  void AddTail(const CList* pNewList) {
    // The count is taken before anything is added. Appending [1,2] to itself stops after two steps
    // with [1,2,1,2]; a walk to the null end would chase its own new nodes forever.
    const INT_PTR count = pNewList->GetCount();  // the list may be this one
    Node* n = pNewList->m_nodes.Head();
    for (INT_PTR i = 0; i < count; ++i, n = n->next) m_nodes.InsertBefore(nullptr, n->data);
  }
  void RemoveAll() noexcept { m_nodes.Clear(); }

  POSITION GetHeadPosition() const noexcept { return Nodes::ToPosition(m_nodes.Head()); }
  POSITION GetTailPosition() const noexcept { return Nodes::ToPosition(m_nodes.Tail()); }
  // Returns the element at rPosition and moves rPosition on (to NULL after the last).
  TYPE& GetNext(POSITION& rPosition) { return Step(rPosition, true)->data; }
  const TYPE& GetNext(POSITION& rPosition) const { return Step(rPosition, true)->data; }
  // Walks towards the head; rPosition becomes NULL after the first element is returned.
  TYPE& GetPrev(POSITION& rPosition) { return Step(rPosition, false)->data; }
  const TYPE& GetPrev(POSITION& rPosition) const { return Step(rPosition, false)->data; }

  TYPE& GetAt(POSITION position) { return At(position)->data; }
  const TYPE& GetAt(POSITION position) const { return At(position)->data; }
  void SetAt(POSITION pos, ARG_TYPE newElement) { At(pos)->data = newElement; }
  // The position is dead afterwards. To remove during a walk, keep a copy of the position, call
  // GetNext, then remove the copy.
  void RemoveAt(POSITION position) { m_nodes.Remove(At(position)); }

  // A NULL position inserts at the head (InsertBefore) or the tail (InsertAfter).
  POSITION InsertBefore(POSITION position, ARG_TYPE newElement) {
    if (!position) return AddHead(newElement);
    return Nodes::ToPosition(m_nodes.InsertBefore(At(position), newElement));
  }
  POSITION InsertAfter(POSITION position, ARG_TYPE newElement) {
    if (!position) return AddTail(newElement);
    // After the tail, next is null, which appends.
    return Nodes::ToPosition(m_nodes.InsertBefore(At(position)->next, newElement));
  }

  // Searches after startAfter (from the head when NULL), comparing with ==.
  POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const {
    // Passing the last match back as startAfter finds the next one, since the search begins one
    // node later.
    Node* n = startAfter ? At(startAfter)->next : m_nodes.Head();
    for (; n; n = n->next)
      if (n->data == searchValue) return Nodes::ToPosition(n);
    return nullptr;
  }
  POSITION FindIndex(INT_PTR nIndex) const {
    // An index outside 0 to count - 1 gives NULL rather than an exception. The walk from the head
    // takes nIndex steps, so indexing in a loop is quadratic.
    if (nIndex < 0 || nIndex >= GetCount()) return nullptr;
    Node* n = m_nodes.Head();
    while (nIndex-- > 0) n = n->next;
    return Nodes::ToPosition(n);
  }

 private:
  static Node* NonEmpty(Node* n) {
    if (!n) throw std::out_of_range("CList: the list is empty");
    return n;
  }
  static Node* At(POSITION pos) { return Nodes::FromPosition(pos, "CList: no element at this position"); }
  static Node* Step(POSITION& pos, bool forward) {
    Node* n = At(pos);
    // The position moves before the element is handed out, so the caller may remove that element
    // and still go on.
    pos = Nodes::ToPosition(forward ? n->next : n->prev);
    return n;
  }
  TYPE Take(Node* n) {
    // The value is moved out before its node is removed; afterwards there would be nothing to
    // read.
    TYPE value = std::move(n->data);
    m_nodes.Remove(n);
    return value;
  }

  Nodes m_nodes;
};

class CStringList : public CList<CString, const CString&> {
 public:
  using CList::CList;
};

class CPtrList : public CList<void*, void*> {
 public:
  using CList::CList;
};
