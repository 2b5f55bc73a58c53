#pragma once
// The dialog of a calculation zone (2076 "Установка расчётной зоны"): its name, level and size, the norm row
// with its requirements, the normalisation planes and control points, the reflection and maintenance
// factors, the candidate luminaires and their layout. New zones and edited ones, alone or as a group, go
// through it; its members are the zone's values (CalcZoneData) until they are written.

#include "elements/insertion/CommonInsertDialog.h"
#include "lighting/calculation/CalcZoneRecords.h"
#include "lighting/calculation/LightmentNormSets.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/NumberDomain.h"
#include "platform/mfc/ListCtrl.h"
#include "shell/KVListCtrl.h"

enum : int {
  IDD_CALC_ZONE = 2076,
  IDC_ZONE_PERIMETER = 1236,
  IDC_ZONE_AREA = 1237,
  IDC_ZONE_LEVEL = 1239,
  IDC_ZONE_NAME = 1240,
  IDC_ZONE_SYSTEM_COMMON = 1177,
  IDC_ZONE_SYSTEM_COMBINED = 1178,
  IDC_ZONE_NORM_LIST = 2022,
  IDC_ZONE_SUBGROUPS = 1833,
  IDC_ZONE_ROOMS = 1832,
  IDC_ZONE_NORM_LIGHTMENT = 1021,
  IDC_ZONE_E_HOR_COMMON = 1114,
  IDC_ZONE_E_VERT_COMMON = 1115,
  IDC_ZONE_E_HOR_COMBIN = 1095,
  IDC_ZONE_E_VERT_COMBIN = 1098,
  IDC_ZONE_E_HOR_COMMON_IN_COMBIN = 1070,
  IDC_ZONE_E_VERT_COMMON_IN_COMBIN = 1071,
  IDC_ZONE_E_CYL = 1096,
  IDC_ZONE_HOR_PLANE = 1121,
  IDC_ZONE_HOR_HEIGHT = 1001,
  IDC_ZONE_VERT_PLANE = 1122,
  IDC_ZONE_VERT_HEIGHT = 1068,
  IDC_ZONE_STEP_X = 2018,
  IDC_ZONE_STEP_Y = 2019,
  IDC_ZONE_NORM_PLANES = 1118,
  IDC_ZONE_REF_CEIL = 1082,
  IDC_ZONE_REF_CEIL_PICK = 1085,
  IDC_ZONE_REF_WALL = 1081,
  IDC_ZONE_REF_WALL_PICK = 1084,
  IDC_ZONE_REF_SURF = 1083,
  IDC_ZONE_REF_SURF_PICK = 1086,
  IDC_ZONE_REF_COMBIN = 1210,
  IDC_ZONE_MAINTENANCE = 1221,
  IDC_ZONE_COUNT_CALC = 647,
  IDC_ZONE_COUNT_GIVEN = 648,
  IDC_ZONE_MOUNT_HEIGHT = 649,
  IDC_ZONE_OVERHANG = 1025,
  IDC_ZONE_DIRECTION = 1445,
  IDC_ZONE_PLACEMENT = 1145,
  IDC_ZONE_CALC_VARIANTS = 1179,
  IDC_ZONE_VARIANTS = 1040,
  IDC_ZONE_VARIANT_ADD = 1123,
  IDC_ZONE_VARIANT_REMOVE = 1124,
  IDC_ZONE_RECTANGLE = 1294,
  IDC_ZONE_OUTLINE = 1296,
  IDC_ZONE_ASSIGN = 1295,
  IDC_ZONE_MEDIA = 1019,
  IDC_ZONE_MEDIA_PICK = 1056,
  IDC_ZONE_NORM_MEDIA = 1119,
  IDC_ZONE_FIRE = 1065,
  IDC_ZONE_FIRE_PICK = 1058,
  IDC_ZONE_BREAK = 1064,
  IDC_ZONE_BREAK_PICK = 1057,
  IDC_ZONE_PULS = 1075,
  IDC_ZONE_BLIND = 1047,
  IDC_ZONE_DISKOMF = 1097,
  IDC_ZONE_MEDIA_CONTROL = 1204,
  IDC_ZONE_ZONES_CONTROL = 1205,
  IDC_ZONE_PREV_HEIGHT = 1288,
};

// The text of a requirement the norm does not set.
inline constexpr wchar_t kNotNormalised[] = L"не нормируется";

class CChangeCalcZonesDialog;

// The values the luminaire count takes from the zone dialog: the normalised illuminance, the mounting height,
// the three reflectances, the maintenance factor, the plane height, the overhang, the calculation height
// (metres), the direction of the rows (degrees) and the chosen variant.
struct ZoneCountInput {
  double en = 0.0, h = 0.0, wall = 0.0, ceil = 0.0, surf = 0.0, kz = 0.0, hp = 0.0, hc = 0.0, H = 0.0;
  double direction = 0.0;
  LumVariant variant;
};

class CCalcZoneDialog : public CCommonInsertDialog {
 public:
  explicit CCalcZoneDialog(CWnd* pParent = nullptr);
  ~CCalcZoneDialog() override;

  // The zone's values from its records, the variants and the contour's size (m_idContour set first).
  void ReadElemData(NcDbObjectId elem, NcDbObjectId primitive, bool keepDrawData);
  // Group editing: the zone's own values of what the change dialog leaves unchanged (the normative data
  // always), so that the following write puts them back.
  void ReadUnchangedElemData(NcDbObjectId zone, const CChangeCalcZonesDialog& change);
  // The common part, then every value and, when the dialog has any, the variants.
  void WriteElemData(NcDbObjectId& elem, NcDbObjectId& primitive, bool groupChange, bool skipDrawCodes);

  CalcZoneData m_zone;
  LumVariantList m_variants;
  CString m_sLumFile;        // photometric file of the chosen luminaire (not stored)
  int m_nPrimitiveKind = 0;  // 0 rectangle, 1 outline, 2 assign; -1 when zones are edited
  NcDbObjectId m_idZone, m_idContour;
  double m_dArea = 0.0, m_dPerimeter = 0.0;
  CString m_sMediaCode;      // of the chosen medium (not stored)
  CLightmentNormSet m_NormSet;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  // The checks and readings of OK; true when the values were taken and the dialog may end with OK.
  bool AcceptZone();

  // The norm half: the norm list with the zone's row, the room and subgroup lists, the standard series and
  // the three "по норм. док." functions.
  void FillNormList();
  void FillRoomList();
  void FillSubgroupList();
  void FillStdLightmentCombos();
  void ApplyNormLightment();
  void ApplyNormPlanes();
  void ApplyNormMedia();
  // The norm row of the list row: the recordset moved to its record number, then the lists and the
  // requirements and planes follow it.
  void ChooseNormRow(int row);

  void OnSystemCommon();
  void OnSystemCombined();
  void OnCountCalc();
  void OnCountGiven();
  void OnAddVariant();
  void OnRemoveVariant();
  void OnClickVariants(NMHDR* pNMHDR, LRESULT* pResult);
  void OnPickWallRef();
  void OnPickCeilRef();
  void OnPickSurfRef();
  void OnPickRefCombin();
  void OnPlacement();
  // "Расчёт вариантов": the luminaire count of the chosen variant, its results, and on acceptance the zone
  // accepted and its luminaires placed.
  void OnCalcVariants();
  void OnPickMedia();
  void OnPickFireZone();
  void OnPickBreakZone();
  void OnNormLightment();
  void OnNormPlanes();
  void OnNormMedia();
  void OnClickNormList(NMHDR* pNMHDR, LRESULT* pResult);
  void OnKeydownNormList(NMHDR* pNMHDR, LRESULT* pResult);
  void OnSelchangeRooms();
  void OnSelchangeSubgroups();
  DECLARE_MESSAGE_MAP()

  CKVListCtrl m_NormList;
  CListCtrl m_VariantList;
  CListBox m_SubgroupList, m_RoomList;
  CComboBox m_MediaCombo;

 private:
  // The seven requirement combos with their members, in the order the norm row fills them.
  struct Requirement {
    int id;
    double CalcZoneData::*value;
    double CLightmentNormSet::*norm;
  };
  static const Requirement kRequirements[7];
  bool NormSetReady() const { return m_NormSet.IsOpen() && !m_NormSet.IsEOF(); }
  // A requirement in its combo: the series item equal to it, or its text in the edit field (empty unset).
  void ShowRequirement(int id, double value);
  // A requirement field: "не нормируется" or empty is unset; otherwise its number (false: refused).
  bool ReadRequirement(int id, double& value);
  // The domain of each number field, one table for acceptance and for the count of variants.
  static const KvNumberDomain& FieldDomain(int id);
  // A text field's number within its domain; an empty field gives 0 (false: refused with the framework's
  // message).
  bool ReadNumber(int id, double& value);
  bool ReadField(int id, double& value) { return KvReadDlgNumber(this, id, FieldDomain(id), value); }
  void SetRowVariant(int row, const LumVariant& v);
  LumVariant RowVariant(int row) const;
  void ShowFactor(int id, double value);
  void CalcVariants();
  // The count's values with their messages; false when one is missing or refused.
  bool ReadCountInput(ZoneCountInput& in);
};
