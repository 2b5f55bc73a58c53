#pragma once
// The rows of the load table "Таблица нагрузок" for one calculated node: the heading that names the node and
// its distribution device, the receiver groups with their subgroups, totals and per-phase rows, the totals of
// the group loads, the structures with their participation, the node's totals by the sum of the phases and by
// its most loaded phase with its per-phase rows, and two empty rows. Values are what the load calculation
// stored in the node's records; only the ratios of the totals are worked out here.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "calculations/loads/LoadNodes.h"
#include "platform/mfc/String.h"
#include "platform/nrx/Resbuf.h"
#include "shell/NumberTextsInPlace.h"
#include "reports/journals/ExtentsGrid.h"

// The three settings of the load table, kept while the module is loaded.
struct LoadTableSettings {
  double dGroupImbalancePercent = 10.0;  // phase inequality above which groups and subgroups get phase rows
  double dNodeImbalancePercent = 10.0;   // the same for the node totals
  int bShowStructureApplicability = 1;   // a group applying to a structure group names it in its title
};
LoadTableSettings& GetLoadTableSettings();

class LoadTableRows;

// One row: the text of document column 2 and the texts of columns 3 to 18 (an empty text is not written), all
// kept among the rows' texts and valid while the rows are not added to or cleared. Each column of a row is
// written once: the row is added with a place of its own for each column's value, so that no value waits for
// the one written before it to know where it goes.
struct LoadTableRow {
  static constexpr int kColumns = 18;
  bool bWrapped = false;  // spread over rows by the name column's width in a workbook, values on the last
  bool bHeading = false;  // the node heading: centred in a drawing table
  bool bBlank = false;    // an empty row closing a node
  bool bKeepWithNext = false;  // a heading: a workbook page never ends with it
  // The text of document column 2.
  std::wstring_view Text() const {
    return m_constantText ? std::wstring_view(m_constantText, m_textLength) : Column(2);
  }
  // The text of document column N (3 to 18).
  std::wstring_view Value(int n) const { return Column(n); }
  // Column 2 as the parts in turn (texts, or what a text view is made of).
  template <class... Parts>
    requires(std::is_convertible_v<const Parts&, std::wstring_view> && ...)
  void SetText(const Parts&... parts);
  // Column 2 as a text that outlives the rows (a literal), not copied.
  void SetConstantText(std::wstring_view text) {
    m_constantText = text.data();
    m_textLength = static_cast<std::uint32_t>(text.size());
  }
  // Column N as FormatDouble writes the value with the decimals.
  void SetNumber(int n, double value, int decimals);
  // The same with 0 to 3 decimals known where it is called.
  template <int kDecimals>
  void SetFixed(int n, double value);
  // The same with the decimals GetDecimalCount gives the value.
  void SetAdaptive(int n, double value);
  void SetText(int n, std::wstring_view value);

 private:
  friend class LoadTableRows;
  std::wstring_view Column(int n) const;
  // A value that needs more room or more than the quick digits.
  void SetNumberApart(int n, double value, int decimals);
  LoadTableRows* m_owner = nullptr;
  const wchar_t* m_constantText = nullptr;
  // Where the places of the row's values begin among the rows' texts, kValueChars for each of columns 3 to 18,
  // and the length of column 2's text: set together when the row is added.
  std::uint32_t m_values = 0;
  std::uint32_t m_textLength = 0;
  // The length of the text of each of columns 3 to 18 (a number's is below 400), which lies in the column's
  // place when it fits there and else at m_start among the rows' texts, as column 2's text does.
  alignas(16) std::uint16_t m_length[kColumns - 2] = {};
  std::uint32_t m_start[kColumns + 1] = {};
};

// The rows of a node, in order, with their texts kept together. clear() keeps the rows and the room of their
// texts, so that the next node's rows are written into it: a table built node by node allocates for its
// longest node only. The shared text room and each value's place in it are kept for speed: measured with the
// load table benchmark (68,000 rows), a CString per column took 1.6 times as long (7.9 against 4.8 ms), even with
// the rows and their strings' room kept from node to node, and three to four times made afresh for each node.
class LoadTableRows {
 public:
  LoadTableRows() = default;
  LoadTableRows(const LoadTableRows&) = delete;
  LoadTableRows& operator=(const LoadTableRows&) = delete;
  // A new last row, its texts empty and its flags unset.
  LoadTableRow& Add() {
    if (m_size == m_capacity) AddRoom();
    LoadTableRow& row = m_rows[m_size++];
    row.bWrapped = row.bHeading = row.bBlank = row.bKeepWithNext = false;
    row.m_constantText = nullptr;
    for (std::uint16_t& length : row.m_length) length = 0;
    Room(0);
    row.m_values = static_cast<std::uint32_t>(m_used);
    row.m_textLength = 0;
    m_used += kRowValueRoom;
    return row;
  }
  void clear() { m_size = 0, m_used = 0; }
  std::size_t size() const { return m_size; }
  bool empty() const { return m_size == 0; }
  const LoadTableRow& operator[](std::size_t i) const { return m_rows[i]; }
  const LoadTableRow& front() const { return m_rows.front(); }
  const LoadTableRow& back() const { return m_rows[m_size - 1]; }
  const LoadTableRow* begin() const { return m_rows.data(); }
  const LoadTableRow* end() const { return m_rows.data() + m_size; }

 private:
  friend struct LoadTableRow;
  // The place of a value in a row: what QuickFixedIn writes (longer texts go after the texts).
  static constexpr std::size_t kValueChars = std::max(kQuickWholeChars, kQuickFixedChars);
  // The places of every value a row can hold, kept when it is added.
  static constexpr std::size_t kRowValueRoom = (LoadTableRow::kColumns - 2) * kValueChars;
  // Room for chars characters after the texts written so far, with the room of a row's values after them.
  wchar_t* Room(std::size_t chars) {
    if (m_texts.size() < m_used + chars + kRowValueRoom) Grow(chars);
    return m_texts.data() + m_used;
  }
  void Grow(std::size_t chars);
  void AddRoom();

  std::vector<LoadTableRow> m_rows;
  std::size_t m_size = 0;
  std::size_t m_capacity = 0;  // m_rows.size()
  std::vector<wchar_t> m_texts;
  std::size_t m_used = 0;
};

template <class... Parts>
  requires(std::is_convertible_v<const Parts&, std::wstring_view> && ...)
inline void LoadTableRow::SetText(const Parts&... parts) {
  // Inline where it is called, so that the parts of a known length are copied without a call.
  const std::wstring_view views[] = {std::wstring_view(parts)...};
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    // Each part by itself, so that a literal's length stays known.
    const std::size_t size = (views[I].size() + ...);
    wchar_t* at = m_owner->Room(size);
    ((at = std::copy(views[I].begin(), views[I].end(), at)), ...);
    m_start[2] = static_cast<std::uint32_t>(m_owner->m_used);
    m_textLength = static_cast<std::uint32_t>(size);
    m_owner->m_used += size;
  }(std::index_sequence_for<Parts...>());
  m_constantText = nullptr;
}

// The distribution devices of a chain with their extents, read once for all the nodes of a table and indexed
// by a grid.
class CDistribDevicePlaces {
 public:
  explicit CDistribDevicePlaces(const resbuf* devices);
  // The designation (KVE_DRAW 2) of the first device whose extents enclose the node element's in plan; empty
  // when none does. Each device's designation is read once, and kept here: the text lives as long as this.
  const CString& Enclosing(const ads_name node) const;

 private:
  struct Device {
    ads_name name;
  };
  std::vector<Device> m_devices;
  std::vector<CExtentsGrid::Box> m_boxes;
  std::optional<CExtentsGrid> m_grid;
  mutable std::vector<std::optional<CString>> m_names;
  mutable std::vector<std::size_t> m_near;
};

// Appends the node's block of rows. The workbook and the drawing table differ in the node total heading (the
// workbook adds the node's name) and in the decimals of that total's tg φ.
void BuildLoadNodeRows(const LoadNode& node, const CString& device, const LoadTableSettings& settings,
                       bool workbook, LoadTableRows& rows);
