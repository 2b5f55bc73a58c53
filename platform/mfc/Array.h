/*
 * Gives MFC-style signed-index access to one vector of elements. Indexed reads and writes go
 * through Index(), which turns away negatives, and then at(), which turns away positions from the
 * size up; SetAtGrow and InsertAt instead extend the array to reach a later position. Calls that
 * add or remove elements can move the storage, so references, iterators and GetData pointers taken
 * earlier must not be used after them. The named classes at the end fix the element and argument
 * types and inherit everything else.
 */
#pragma once
// The window framework offers here: CArray and its named forms (CStringArray, CDWordArray, CPtrArray, ...).
// Our stand-in: a std::vector; the growth step is accepted and ignored; a bad index throws std::out_of_range.

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/mfc/String.h"

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray {
 public:
  CArray() = default;
  CArray(const CArray&) = default;
  CArray(CArray&&) noexcept = default;
  CArray& operator=(const CArray&) = default;
  CArray& operator=(CArray&&) noexcept = default;
  virtual ~CArray() = default;

  INT_PTR GetSize() const noexcept { return static_cast<INT_PTR>(m_data.size()); }
  INT_PTR GetCount() const noexcept { return GetSize(); }
  BOOL IsEmpty() const noexcept { return m_data.empty(); }
  // Gives -1 for an empty array; the type is signed, so a loop running while i <= GetUpperBound()
  // then makes no pass.
  INT_PTR GetUpperBound() const noexcept { return GetSize() - 1; }
  // New elements are value-initialised (zero for numbers and pointers).
  void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1) {
    (void)nGrowBy;
    if (nNewSize < 0) throw std::out_of_range("CArray::SetSize: negative size");
    // Shrinking destroys the elements past the new size.
    m_data.resize(static_cast<std::size_t>(nNewSize));
  }
  void FreeExtra() { m_data.shrink_to_fit(); }
  void RemoveAll() noexcept { m_data.clear(); }

  const TYPE& GetAt(INT_PTR nIndex) const { return m_data.at(Index(nIndex)); }
  TYPE& GetAt(INT_PTR nIndex) { return m_data.at(Index(nIndex)); }
  void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { m_data.at(Index(nIndex)) = newElement; }
  TYPE& ElementAt(INT_PTR nIndex) { return m_data.at(Index(nIndex)); }
  const TYPE& ElementAt(INT_PTR nIndex) const { return m_data.at(Index(nIndex)); }
  // Checked, unlike the vector's own operator[], because it goes through GetAt.
  const TYPE& operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
  TYPE& operator[](INT_PTR nIndex) { return GetAt(nIndex); }
  const TYPE* GetData() const noexcept { return m_data.data(); }
  TYPE* GetData() noexcept { return m_data.data(); }

  // Grows the array (value-initialising the gap) so that nIndex exists.
  void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement) {
    TYPE value(newElement);  // newElement may live in this array
    if (nIndex < 0) throw std::out_of_range("CArray::SetAtGrow: negative index");
    // With 2 elements and nIndex 5 the size becomes 6: slots 2 to 4 are the gap and slot 5 takes
    // the value.
    if (nIndex >= GetSize()) m_data.resize(static_cast<std::size_t>(nIndex) + 1);
    m_data[static_cast<std::size_t>(nIndex)] = std::move(value);
  }
  INT_PTR Add(ARG_TYPE newElement) {
    m_data.push_back(newElement);
    return GetUpperBound();
  }
  // Returns where the first appended element landed: [1, 2] appended to itself gives [1, 2, 1, 2]
  // and returns 2.
  INT_PTR Append(const CArray& src) {
    const INT_PTR oldSize = GetSize();
    m_data.reserve(m_data.size() + src.m_data.size());
    const std::size_t count = src.m_data.size();  // src may be this array
    for (std::size_t i = 0; i < count; ++i) m_data.push_back(src.m_data[i]);
    return oldSize;
  }
  void Copy(const CArray& src) {
    if (this != &src) m_data = src.m_data;
  }

  // Inserting past the end first grows the array to nIndex.
  void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1) {
    // Copied before the resize below, which could move the storage that newElement refers to.
    TYPE value(newElement);
    if (nIndex < 0 || nCount < 0) throw std::out_of_range("CArray::InsertAt: negative index or count");
    if (nIndex > GetSize()) m_data.resize(static_cast<std::size_t>(nIndex));
    m_data.insert(m_data.begin() + nIndex, static_cast<std::size_t>(nCount), value);
  }
  void InsertAt(INT_PTR nStartIndex, const CArray* pNewArray) {
    // The copy lets an array be inserted into itself, since a vector's range insert must not read
    // from its own elements. pNewArray must not be null.
    const std::vector<TYPE> items = pNewArray->m_data;
    if (nStartIndex < 0) throw std::out_of_range("CArray::InsertAt: negative index");
    if (nStartIndex > GetSize()) m_data.resize(static_cast<std::size_t>(nStartIndex));
    m_data.insert(m_data.begin() + nStartIndex, items.begin(), items.end());
  }
  void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1) {
    // The whole range must exist, though a count of 0 at nIndex == GetSize() is accepted and
    // removes nothing.
    if (nIndex < 0 || nCount < 0 || nIndex + nCount > GetSize())
      throw std::out_of_range("CArray::RemoveAt: range outside the array");
    m_data.erase(m_data.begin() + nIndex, m_data.begin() + nIndex + nCount);
  }

  // For range-for and the standard algorithms.
  auto begin() noexcept { return m_data.begin(); }
  auto end() noexcept { return m_data.end(); }
  auto begin() const noexcept { return m_data.begin(); }
  auto end() const noexcept { return m_data.end(); }

 private:
  // Tests the sign before the cast, which would turn -1 into the largest size_t.
  static std::size_t Index(INT_PTR nIndex) {
    if (nIndex < 0) throw std::out_of_range("CArray: negative index");
    return static_cast<std::size_t>(nIndex);
  }

  std::vector<TYPE> m_data;
};

class CStringArray : public CArray<CString, const CString&> {
 public:
  using CArray::CArray;
};

class CByteArray : public CArray<BYTE, BYTE> {
 public:
  using CArray::CArray;
};

class CWordArray : public CArray<WORD, WORD> {
 public:
  using CArray::CArray;
};

class CDWordArray : public CArray<DWORD, DWORD> {
 public:
  using CArray::CArray;
};

class CUIntArray : public CArray<UINT, UINT> {
 public:
  using CArray::CArray;
};

// Holds bare pointers: removing elements or destroying the array does not delete what they point
// to.
class CPtrArray : public CArray<void*, void*> {
 public:
  using CArray::CArray;
};
