#pragma once
// The rows of an element filter table as the collectors test them (each row's compared columns made once),
// and what a list of each label mode takes of an element or a label.

#include <string>
#include <utility>
#include <vector>

#include "drawingdata/ElemSelection.h"

class CRecordRead;

// The KVE_WHAT codes a filter row compares, by column.
inline constexpr int kComparedCodes[] = {1, 2, 3, 4, 6, 7};

// One column of a filter row, its comma list split once.
struct ElemFilterColumn {
  bool all = true;
  bool negate = false;
  std::vector<std::wstring> items;

  explicit ElemFilterColumn(const wchar_t* column);
  bool Matches(const wchar_t* value) const;
};

// The values of an identity record that the filter rows compare.
void ReadComparedValues(const CRecordRead& record, CString (&values)[6]);

// The rows in use of a filter table with their compared columns.
class CElemFilterRows {
 public:
  explicit CElemFilterRows(const ElemFilterTable& table);
  // How many rows the identity record's values pass.
  int Matching(const CRecordRead& record) const;
  // The same over the compared values read already.
  template <class Text>
  int Matching(const Text (&values)[6]) const {
    int rows = 0;
    for (const auto& columns : m_rows) {
      bool all = true;
      for (std::size_t i = 0; i < columns.size() && all; ++i)
        all = columns[i].second.Matches(values[columns[i].first]);
      rows += all ? 1 : 0;
    }
    return rows;
  }

 private:
  std::vector<std::vector<std::pair<int, ElemFilterColumn>>> m_rows;
};

// What a list of the label mode does with an element or an intact label: leaves it out, takes the element
// the label stands for in its place, or tests the entity itself.
enum class LabelModeTake { None, LabelledElement, Entity };
LabelModeTake TakeInMode(int mode, bool label);
