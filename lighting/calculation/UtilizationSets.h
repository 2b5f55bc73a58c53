#pragma once
// The three catalogue tables of the utilisation-factor method, each read with all its columns and bound by
// position: the zonal multipliers of Jones and Neidhart (three blocks of spacing-to-height ratio, ten room
// indices each), the seventeen room indices of the coefficient columns, and the tabulated utilisation
// coefficients by reflectances. Each opens its own connection from the catalogue's connect string and
// reads its query from the shared SQL string.

#include "platform/mfc/Recordset.h"
#include "platform/mfc/String.h"

inline constexpr int kZoneCount = 9;
inline constexpr int kIndexColumns = 17;

class CTab3_5Set : public CRecordset {
 public:
  explicit CTab3_5Set(CDatabase* pDatabase = nullptr);
  CString GetDefaultConnect() override;
  void DoFieldExchange(CFieldExchange* pFX) override;

  double m_L_H = 0.0;
  double m_ROOM_IND = 0.0;
  double m_Z[kZoneCount] = {};  // Z5 … Z85: the 10° zones 0-10° … 80-90°
};

class CDop3_7Set : public CRecordset {
 public:
  explicit CDop3_7Set(CDatabase* pDatabase = nullptr);
  CString GetDefaultConnect() override;
  void DoFieldExchange(CFieldExchange* pFX) override;

  double m_IR[kIndexColumns] = {};
};

class CTab3_7Set : public CRecordset {
 public:
  explicit CTab3_7Set(CDatabase* pDatabase = nullptr);
  CString GetDefaultConnect() override;
  void DoFieldExchange(CFieldExchange* pFX) override;

  CString m_Direct;  // "CeilToSurf", "WallToSurf" or "SurfToSurf"
  double m_CeilRefl = 0.0, m_WallRefl = 0.0, m_SurfRefl = 0.0;
  double m_IR[kIndexColumns] = {};
};
