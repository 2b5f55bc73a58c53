#pragma once
// The protective-device calculation's plain records: one entry per device with the values of its place
// in the scheme, and the check state the calculation dialog holds for the row being checked.

#include "drawingdata/UnsetValue.h"
#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"

constexpr double kSchemeUnset = kUnsetValue;

struct CommutLoadNode;

// One entry of the calculation list; the entry owns its start-load list `list` (FreePtrListList frees both).
struct CommutCalcNode {
  CommutCalcNode* next = nullptr;
  CommutLoadNode* list = nullptr;  // the start loads
  ads_name Elem = {0, 0};
  double Ip = 0.0;         // design current, A
  double IpMax = 0.0;      // the design current raised to the largest receiver current behind the device, A
  double IkPeak = 0.0;     // largest peak short-circuit current behind the device, A
  double IkMax = 0.0;      // largest effective short-circuit current, A
  int IkMaxPhases = 0;
  double IkMin = kSchemeUnset;
  int IkMinPhases = 1;
  double IDop = kSchemeUnset;  // permissible current of the protected line, A
  double IStart = 0.0;
  int StartPhases = 1;
  double TStart = 0.0;  // s
  double ILeak = 0.0;   // leakage current of the protected circuit, A
  // Checks dropped for this entry. The residual-current check starts dropped: only a device with a
  // residual-current part clears it.
  int StartOff = 0, OverloadOff = 0, DifOff = 1;
  int NewDevice = 0;  // KVE_CONDITION 68: only a new device takes a candidate from the list
  // The "not calculated" states of the entry's short-circuit, permissible and start values, kept with the
  // entry so that a run over every row checks each device against its own values.
  CString ShortState, DopState, StartState;
};


// The one-time data-error messages of the device check, in the order of their shown flags.
enum CommutCheckMessage {
  kMsgNoBreakingCapacity,
  kMsgHalfBreakingCapacity,
  kMsgStdTolerance,
  kMsgInstTolerance,
  kMsgGroundTolerance,
  kMsgReserveTolerance,
  kCheckMessageCount
};

// The short-circuit, permissible-current and start-mode states that mean "not calculated".
extern const wchar_t* const kShortNotCalculated;  // "Не расчитаны токи КЗ"
extern const wchar_t* const kDopNotCalculated;    // "Не расчитаны допустимые токи"
extern const wchar_t* const kStartNotCalculated;  // "Не расчитан пусковой режим"

struct CommutCheckState {
  // "Отключение проверки": сеть, откл.способность, чувствительность, перегрузка, запуск.
  BOOL NetOff = FALSE, BreakOff = FALSE, SensOff = FALSE, OverloadOff = FALSE, StartOff = FALSE;
  CString ShortState, DopState, StartState;
  CString BreakResult, SensResult, OverloadResult, StartResult;
  BOOL OneTimeWarningFlags[10] = {};
  BOOL ShowTripMessages = TRUE;
};
