#pragma once
// The normative data of the lighting calculation, read-only: the norms of rooms and work places with their
// horizontal and vertical planes, the standard series of illuminances, and the room prototypes of a
// departmental document (a table named at run time) with the media allowed for each. Each is read with
// all its columns and bound by position, so a table begins with the bound columns in their order.

#include "catalogue/KVRecordset.h"
#include "drawingdata/UnsetValue.h"
#include "platform/mfc/String.h"

// The value of a requirement a norm does not set ("не нормируется").
inline bool IsUnsetValue(double value) { return IsUnset(value); }

// "Нормы освещённости", 29 columns; a null number reads as unset. Its owner gives it the catalogue
// connection.
class CLightmentNormSet : public CKVRecordset {
 public:
  explicit CLightmentNormSet(CDatabase* pDatabase = nullptr);
  void DoFieldExchange(CFieldExchange* pFX) override;

  CString m_NormDocName, m_BuildGroup, m_BuildSubgroup, m_Buildprofil, m_RoomName;
  CString m_HorPlaneZone;
  double m_HorPlainH = 0.0;
  CString m_HorEyeWorkHar, m_HorEyeObjectSize, m_HorEyeWorkMode, m_HorEyeWorkSubmode, m_HorEyeWorkLong;
  double m_HorCombinLight = 0.0, m_HorCommonInCombinLight = 0.0, m_HorCommonLight = 0.0;
  CString m_VertPlaneZone;
  double m_VertPlainH = 0.0;
  CString m_VertEyeWorkHar, m_VertEyeObjectSize, m_VertEyeWorkMode, m_VertEyeWorkSubmode, m_VertEyeWorkLong;
  double m_VertCombinLight = 0.0, m_VertCommonInCombinLight = 0.0, m_VertCommonLight = 0.0;
  double m_CylLight = 0.0, m_DiskomfRate = 0.0, m_PulsRate = 0.0, m_ColorInd = 0.0;
};

// "Стандартный ряд освещённостей": one value a row, in the table's order.
class CStdLightment : public CRecordset {
 public:
  explicit CStdLightment(CDatabase* pDatabase = nullptr);
  CString GetDefaultConnect() override;
  void DoFieldExchange(CFieldExchange* pFX) override;

  double m_Lightment = 0.0;
};

// The room prototypes of a departmental document, 22 columns; numbers are expected filled.
class CDepartDocSet : public CRecordset {
 public:
  explicit CDepartDocSet(CDatabase* pDatabase = nullptr);
  CString GetDefaultConnect() override;
  void DoFieldExchange(CFieldExchange* pFX) override;

  // Opens the row of the prototype in the document's table. The table must be one of the catalogue's (it is
  // quoted), the prototype goes as a parameter. False when there is no such table or the open fails; a
  // database exception passes to the caller.
  BOOL OpenPrototype(const CString& table, const CString& prototype);

  CString m_Prototype, m_Plains;
  double m_HorPlainH = 0.0, m_VertPlainH = 0.0;
  CString m_EyeWorkMode, m_EyeWorkSubmode;
  double m_CommonLight_LL = 0.0, m_CommonLight_LN = 0.0, m_CommonPulsRate = 0.0, m_CombinLight = 0.0;
  double m_CommonInCombinLight_LL = 0.0, m_CommonInCombinLight_LN = 0.0, m_CombinPulsRate = 0.0;
  double m_CylLight_LL = 0.0, m_CylLight_LN = 0.0, m_BlindRate = 0.0, m_DiskomfRate = 0.0;
  double m_NoEqual_LL = 0.0, m_NoEqual_LN = 0.0;
  CString m_Media, m_Lamps, m_LightUnits;
};
