#pragma once
// The demand coefficients of the catalogue ("Коэффициенты спроса"): one row per receiver group, building and
// supply level, with its Kc tabulated over the number of receivers or over power at 38 fixed abscissae.

#include <array>

#include "catalogue/KVRecordset.h"

inline constexpr const wchar_t* kDemandTable = L"Коэффициенты спроса";

// The abscissa of each Kc column, in column order (Kc1, Kc2, ... Kc1000).
inline constexpr int kKcCount = 38;
inline constexpr std::array<int, kKcCount> kKcAbscissae = {1,  2,  3,  4,  5,   6,   7,   8,   9,   10,
                                                           12, 14, 15, 16, 18,  20,  25,  30,  35,  40,
                                                           50, 60, 70, 80, 100, 125, 150, 175, 200, 250,
                                                           300, 400, 500, 600, 700, 800, 900, 1000};

// 52 columns bound by position. Without a database object it opens a connection of its own on the catalogue's
// connect string and closes it with itself.
class CReceiverKsSet : public CKVRecordset {
 public:
  explicit CReceiverKsSet(CDatabase* pDatabase = nullptr);

  CString GetDefaultConnect() override;
  CString GetDefaultSQL() override { return g_strSQL; }
  void DoFieldExchange(CFieldExchange* pFX) override;

  // Whether the current row leaves Kc column i (0-based, column order) empty.
  bool IsKcNull(int i) { return IsFieldNull(&Kc[static_cast<std::size_t>(i)]) != FALSE; }

  CString KindName, ClassName, CalcCategory, DistrLevel, BuildGroup, BuildSubgroup, BuildProfil, Construct, RGroup,
      RSubgroup, Condition, NormDoc;
  double Cos = 1.0;
  double Ki = 1.0;
  std::array<double, kKcCount> Kc{};  // Kc[0] is Kc1
};
