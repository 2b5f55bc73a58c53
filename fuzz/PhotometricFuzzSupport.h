#pragma once
// What the photometric reader targets share: a user who answers every box with its last button (No, or OK),
// the command line silenced, and the check that a read leaves the record's counts inside its tables and its
// curves free of non-numbers.

#include <cmath>
#include <cstdlib>

#include "catalogue/LumDataStruct.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/nrx/NrxInternal.h"
#include "platform/user/User.h"

namespace kvfuzz {

class BoxAnsweringUser : public User {
 public:
  UserAnswer Ask(const UserRequest& request) override {
    UserAnswer answer;
    if (request.kind == UserRequestKind::Message) answer.button = UserButtonsOf(request.buttons).back();
    else answer.status = UserStatus::Cancel;
    return answer;
  }
};

inline void SetUpPhotometricTarget() {
  static BoxAnsweringUser user;
  KvSetCurrentUser(&user);
  ncedSetCommandLineSink([](const std::wstring&) {});
}

inline void CheckPhotometricRecord(int result, const LumDataStruct& d) {
  if (result < -1 || result > 1) std::abort();
  if (d.LampSetCount < 0 || d.LampSetCount > LumCurveData::kLampSets) std::abort();
  if (result != 1) return;
  for (int r = 1; r <= 4; ++r)
    for (float v : d.MainCurves[r])
      if (std::isnan(v)) std::abort();
}

}  // namespace kvfuzz
