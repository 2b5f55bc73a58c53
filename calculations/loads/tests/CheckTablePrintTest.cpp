/*
 * Points the template printing at a folder that does not exist and expects false plus the message
 * box scripted in the user object.
 */
#include <gtest/gtest.h>

#include "calculations/loads/CheckTablePrint.h"
#include "platform/user/GTestUser.h"
#include "platform/user/User.h"
#include "shell/Globals.h"

namespace {

TEST(CheckTablePrint, MissingTemplateIsReportedAndNothingPrinted) {
  GTestUser user;
  KvScopedUser scope{user};
  const CString before = g_strDocTemplPath;
  g_strDocTemplPath = L"/nonexistent/DocTempl";
  user.Expect(L"0,0\n:answer ok \"Не найден шаблон таблицы Расчёт трансформаторов тока.dwg\"");
  EXPECT_FALSE(PrintCheckTableFromTemplate(L"Расчёт трансформаторов тока.dwg", CString(), {{L"TA1"}}));
  EXPECT_TRUE(user.Verify());
  // The path is global; EXPECT, unlike ASSERT, still reaches this restore after a failure.
  g_strDocTemplPath = before;
}

}  // namespace
