#pragma once
// The window framework offers here: POSITION, the opaque iterator of its lists and maps.
// Our stand-in: a POSITION is the address of a node in a plain doubly linked list shared by CList and CMap.

#include <stdexcept>
#include <utility>

#include "platform/win/WinDef.h"

struct KvPositionTag;
typedef KvPositionTag* POSITION;

#define BEFORE_START_POSITION (reinterpret_cast<POSITION>(static_cast<INT_PTR>(-1)))

namespace kv_detail {

// Nodes stay where they are until removed, so a POSITION stays valid while
// other elements come and go.
template <class T>
class NodeList {
 public:
  struct Node {
    template <class... Args>
    explicit Node(Args&&... args) : data(std::forward<Args>(args)...) {}
    Node* next = nullptr;
    Node* prev = nullptr;
    T data;
  };

  NodeList() = default;
  NodeList(const NodeList&) = delete;
  NodeList& operator=(const NodeList&) = delete;
  ~NodeList() { Clear(); }

  INT_PTR Count() const noexcept { return m_count; }
  Node* Head() const noexcept { return m_head; }
  Node* Tail() const noexcept { return m_tail; }

  template <class... Args>
  Node* InsertBefore(Node* where, Args&&... args) {  // where == nullptr: at the end
    Node* node = new Node(std::forward<Args>(args)...);
    node->next = where;
    node->prev = where ? where->prev : m_tail;
    (node->prev ? node->prev->next : m_head) = node;
    (where ? where->prev : m_tail) = node;
    ++m_count;
    return node;
  }

  void Remove(Node* node) noexcept {
    (node->prev ? node->prev->next : m_head) = node->next;
    (node->next ? node->next->prev : m_tail) = node->prev;
    delete node;
    --m_count;
  }

  void Clear() noexcept {
    while (m_head) Remove(m_head);
  }

  static POSITION ToPosition(Node* node) noexcept { return reinterpret_cast<POSITION>(node); }
  static Node* FromPosition(POSITION pos, const char* what) {
    if (!pos || pos == BEFORE_START_POSITION) throw std::out_of_range(what);
    return reinterpret_cast<Node*>(pos);
  }

 private:
  Node* m_head = nullptr;
  Node* m_tail = nullptr;
  INT_PTR m_count = 0;
};

}  // namespace kv_detail
