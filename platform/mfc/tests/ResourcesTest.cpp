#include "platform/mfc/ImageList.h"
#include "platform/mfc/MessageBox.h"
#include "platform/mfc/Resources.h"
#include "platform/mfc/String.h"
#include "platform/user/GTestUser.h"

#include <gtest/gtest.h>

TEST(Resources, StringsAndBitmapsComeFromTheCurrentModuleThenTheInstance)
{
    HINSTANCE instance = AfxGetInstanceHandle();
    if (!instance)
        instance = KvCreateResourceModule(L"instance");
    HINSTANCE other = KvCreateResourceModule(L"other");
    KvAddStrings(instance, {{9001, L"из основного"}, {9002, L"только основной"}});
    KvAddStrings(other, {{9001, L"из другого"}});
    KvAddBitmap(other, 9100, {2, 1, {0xFF0000, 0x00FF00}});

    CString s;
    AfxSetResourceHandle(other);
    EXPECT_TRUE(s.LoadString(9001));
    EXPECT_EQ(s, L"из другого");
    EXPECT_TRUE(s.LoadString(9002));   // not in the current module: the instance's
    EXPECT_EQ(s, L"только основной");
    EXPECT_FALSE(s.LoadString(9999));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadBitmap(9100));
    BITMAP info{};
    EXPECT_EQ(bitmap.GetBitmap(&info), static_cast<int>(sizeof(BITMAP)));
    EXPECT_EQ(info.bmWidth, 2);
    CImageList images;
    ASSERT_TRUE(images.Create(1, 1, ILC_COLOR32, 0, 4));
    EXPECT_EQ(images.Add(&bitmap, static_cast<CBitmap*>(nullptr)), 0);
    EXPECT_EQ(images.GetImageCount(), 2);

    AfxSetResourceHandle(instance);
    EXPECT_TRUE(s.LoadString(9001));
    EXPECT_EQ(s, L"из основного");
    CBitmap missing;
    EXPECT_FALSE(missing.LoadBitmap(9100));

    GTestUser user;
    KvScopedUser scope(user);
    user.Expect(L":answer yes \"только основной\"");
    EXPECT_EQ(AfxMessageBox(9002u, MB_YESNO), IDYES);
    AfxSetResourceHandle(nullptr);
}
