#pragma once
// How a luminaire object draws its optical axis, its image and its texts (20015 "Свойства объекта-светильника"):
// the image size, the values shown along the axis, the arrow at its end, the colours of the axis and the
// texts, and the text height and style. The dialog edits its owner's values in place on acceptance.

#include "platform/mfc/Dialog.h"
#include "platform/mfc/String.h"

enum : int {
  IDD_LUM_PARAM = 20015,
  IDC_LUMP_LENGTH = 1655,
  IDC_LUMP_WIDTH = 1656,
  IDC_LUMP_HEIGHT = 1657,
  IDC_LUMP_SHOW_TILT = 1011,
  IDC_LUMP_SHOW_AZIMUTH = 675,
  IDC_LUMP_SHOW_DISTANCE = 1012,
  IDC_LUMP_SHOW_ILLUMINANCE = 1013,
  IDC_LUMP_ALONG_AXIS = 676,
  IDC_LUMP_ARROW = 1294,
  IDC_LUMP_ARROW_LENGTH = 1295,
  IDC_LUMP_ARROW_ANGLE = 1296,
  IDC_LUMP_AXIS_COLOR = 1283,
  IDC_LUMP_TEXT_COLOR = 1286,
  IDC_LUMP_TEXT_HEIGHT = 1285,
  IDC_LUMP_TEXT_STYLE = 677,
  IDC_LUMP_CHOOSE_STYLE = 678,
};

// The luminaire object's drawing values of a receiver ("KVE_LIGHT_CHAR" codes in brackets).
struct LumObjectDrawData {
  double imageLength = 0.0, imageWidth = 0.0, imageHeight = 0.0;  // 49, 50, 51; drawing units
  int showTilt = 0, showAzimuth = 0, showDistance = 0, showIlluminance = 0, alongAxis = 0;  // 65, 68, 66, 67, 69
  int showArrow = 0;         // 64
  double arrowLength = 0.0;  // 46
  double arrowAngle = 0.0;   // 47
  CString axisColor = L"По слою";  // 7
  CString textColor = L"По слою";  // 8
  double textHeight = 0.0;  // 45
  CString textStyle;        // 6
};

// The colour number of a colour name of the two combos: "По слою" 256, "Красный" 1 … "Чёрный" 7; 256 for
// any other name.
int LumColorNumber(const CString& name);

// The choice of a text style, installed by the layers and texts subsystem: true with the chosen name unless
// cancelled. Without it the style stays as it is.
extern bool (*g_pfnChooseTextStyle)(CWnd* parent, CString& style);

class CLumParamDialog : public CDialog {
 public:
  explicit CLumParamDialog(CWnd* pParent = nullptr);

  LumObjectDrawData* m_pOwner = nullptr;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnTextStyle();
  DECLARE_MESSAGE_MAP()

 private:
  CString m_strStyle;  // the working style
};
