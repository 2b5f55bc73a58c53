// The load calculation's wiring gives the receiver dialog its calculation-group choice, check and pairs
// editor, with their templates in the module's resources.
#include <gtest/gtest.h>

#include "calculations/loads/LoadsResources.h"
#include "elements/insertion/ReceiverDialogServices.h"
#include "module/LoadsWiring.h"
#include "platform/mfc/Resources.h"
#include "shell/ShellResources.h"

namespace {

TEST(LoadsWiring, TheReceiverDialogReachesBothDialogs) {
  WireLoadCalculations();
  EXPECT_NE(g_ReceiverDialogServices.SelectCalcGroup, nullptr);
  EXPECT_NE(g_ReceiverDialogServices.CheckCalcGroup, nullptr);
  EXPECT_NE(g_ReceiverDialogServices.ManageSharingGroups, nullptr);
  EXPECT_NE(KvFindDialogTemplate(ShellResourceModule(), IDD_RECEIVER_CALC_GROUP_SELECT), nullptr);
  EXPECT_NE(KvFindDialogTemplate(ShellResourceModule(), IDD_SHARING_GROUP_MANAGER), nullptr);
}

}  // namespace
