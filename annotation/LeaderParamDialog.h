#pragma once
// The leader dialog (263 "Установка и редактирование выноски"): the properties of a new leader, of one
// edited leader or of a group of them under their "Менять для группы" checks, read from a leader or the
// saved defaults and written back into a leader (its records, its object fields or its text) or the defaults.

#include "annotation/LeaderProperties.h"
#include "elements/insertion/CommonInsertDialog.h"
#include "platform/mfc/Controls.h"

enum : int {
  IDD_LEADER_PARAM = 263,
  IDC_LEADER_TEXT_HEIGHT = 1655,
  IDC_LEADER_COMPRESSION = 1656,
  IDC_LEADER_LINE_SPACING = 2018,
  IDC_LEADER_CAPTURE_SIZE = 1864,
  IDC_LEADER_ROW_ANGLE = 1660,
  IDC_LEADER_BLOCKS = 1659,
  IDC_LEADER_EMBEDDED = 495,
  IDC_LEADER_SHELF_CHARS = 1673,
  IDC_LEADER_COLUMNS = 1658,
  IDC_LEADER_TABLE = 496,
  IDC_LEADER_INVISIBLE = 1682,
  IDC_LEADER_CAPTURE_CROSS = 1692,
  IDC_LEADER_CAPTURE_FRAME = 1693,
  IDC_LEADER_TWIST = 1685,
  IDC_LEADER_OWN_LINE = 1671,
  IDC_LEADER_VERTICES = 1661,
  IDC_LEADER_ANNOTATIVE = 624,
  IDC_LEADER_SCALES = 1417,
  IDC_LEADER_SCALE_DELETE = 1418,
  IDC_LEADER_SCALE_ADD = 1419,
  IDC_LEADER_SAVE_CURRENT = 588,
  IDC_LEADER_DELETE = 2038,
  IDC_LEADER_CAPTURE_ELEMENT = 2039,
  IDC_LEADER_UNIT_OBJECT = 1689,   // hidden unit labels of the capture size
  IDC_LEADER_UNIT_MLEADER = 1690,
  // Change-for-group checks.
  IDC_LEADER_CH_TEXT_HEIGHT = 1879,
  IDC_LEADER_CH_COMPRESSION = 1880,
  IDC_LEADER_CH_LINE_SPACING = 1882,
  IDC_LEADER_CH_CAPTURE_SIZE = 1881,
  IDC_LEADER_CH_ROW_ANGLE = 1889,
  IDC_LEADER_CH_BLOCKS = 1886,
  IDC_LEADER_CH_EMBEDDED = 598,
  IDC_LEADER_CH_SHELF_CHARS = 1674,
  IDC_LEADER_CH_COLUMNS = 1679,
  IDC_LEADER_CH_TABLE = 1678,
  IDC_LEADER_CH_INVISIBLE = 1683,
  IDC_LEADER_CH_CAPTURE_MODE = 1694,
  IDC_LEADER_CH_TWIST = 1688,
  IDC_LEADER_CH_OWN_LINE = 1672,
  IDC_LEADER_CH_VERTICES = 1892,
  IDC_LEADER_CH_ANNOTATIVE = 1891,
  IDC_LEADER_CH_SCALES = 486,
  IDC_LEADER_CH_TYPE = 622,
  IDC_LEADER_CH_LAYER_GROUP = 527,
};

// The dialog's results beside OK and Cancel: strip the leader records, draw an additional capture element.
enum : int { kLeaderResultDelete = 3, kLeaderResultCaptureElement = 4 };

// The three leader types (KVE_DRAW 61 and the placement radios).
enum : int { kLeaderObjectType = 3, kMLeaderType = 5, kAssignedMLeaderType = 9 };

class CLeaderParamDialog : public CCommonInsertDialog {
 public:
  explicit CLeaderParamDialog(CWnd* pParent = nullptr);
  // Keeps the two insert modes in KV_LEADER_PREF, so that a change made in the modes dialog outlives a
  // cancelled leader dialog.
  ~CLeaderParamDialog() override;

  // The properties of a leader, a template leader or the defaults object (values it lacks stay as they are).
  void ReadElemData(NcDbObjectId id, bool keepDrawData);
  // The properties into a leader (records, then its fields or text, then a recapture and a new text) or,
  // for an object that is neither kind, into its records only. Without writeAll only the flagged ones.
  void WriteElemData(NcDbObjectId id, bool writeAll, bool keepDrawData);

  LeaderProperties m_props;
  int m_bSingleElem = 1;  // cleared by the editing command for several leaders
  int m_bSaveCurrent = 0;  // hidden check 588, read by nobody

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  void EnableObjectControls(bool enable);
  void OnObjectRadio();
  void OnMLeaderRadio();
  void OnAnnotative();
  void OnSaveAsDefault();
  void OnDelete();
  void OnCaptureElement();
  void OnScaleButton();
  DECLARE_MESSAGE_MAP()

  CEdit m_CaptureSizeEdit, m_CompressionEdit, m_LineSpacingEdit, m_VerticesEdit, m_BlocksEdit;
  CButton m_AnnotativeCheck;
  CComboBox m_ScaleCombo;

 private:
  void WriteRecords(NcDbObjectId id, bool writeAll);
};

// The leader dialog's template joins the module's resources.
void AddAnnotationResources(HINSTANCE module);
