/*
 * Checks drawing through device contexts: a child window's paint handler copies a bitmap and a
 * text, and the test reads the surface back. Painting happens while messages are pumped after
 * Invalidate, so the picture must be set before that.
 */
#include "platform/mfc/Gdi.h"

#include <gtest/gtest.h>

namespace {

// Paints a 2 x 2 bitmap into a control at (0, 0), as a preview is drawn from a paint handler.
class CPreview : public CWnd
{
public:
    CBitmap* picture = nullptr;

protected:
    void OnPaint()
    {
        CPaintDC dc(this);
        CDC memory;
        memory.CreateCompatibleDC(&dc);
        CBitmap* old = memory.SelectObject(picture);
        dc.BitBlt(0, 0, 100, 100, &memory, 0, 0, SRCCOPY);
        // Puts the former bitmap back before the memory context goes, since the picture belongs to
        // the caller.
        memory.SelectObject(old);
        dc.TextOut(0, 0, CString(L"УГО"));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPreview, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

} // namespace

TEST(Gdi, PaintHandlerCopiesABitmapOntoTheWindow)
{
    CWnd parent;
    ASSERT_TRUE(parent.Create(L"Test", L"", WS_POPUP, CRect(0, 0, 200, 200), nullptr, 0));
    CPreview preview;
    ASSERT_TRUE(preview.Create(L"Static", L"", WS_VISIBLE, CRect(10, 10, 110, 110), &parent, 35999));
    CBitmap bitmap;
    const DWORD bits[] = {0xFF0000, 0x00FF00, 0x0000FF, 0x000000};
    ASSERT_TRUE(bitmap.CreateBitmap(2, 2, 1, 32, bits));
    preview.picture = &bitmap;
    preview.Invalidate();
    KvPumpMessages();
    const KvBitmapResource* surface = KvWindowSurface(preview.m_hWnd);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->width, 100);
    EXPECT_EQ(surface->pixels[0], 0xFF0000u);
    // Row 1, column 1 of a surface 100 wide: 1 * 100 + 1, the bitmap's last pixel.
    EXPECT_EQ(surface->pixels[101], 0x000000u);
    EXPECT_EQ(surface->pixels[2], 0xFFFFFFu);   // outside the bitmap the window stays white
    EXPECT_EQ(KvDrawnTexts(preview.m_hWnd), std::vector<std::wstring>{L"УГО"});

    CClientDC dc(&preview);
    // Four characters of 7 give 28.
    EXPECT_EQ(dc.GetTextExtent(CString(L"abcd")), CSize(28, 16));
    dc.FillSolidRect(CRect(0, 0, 1, 1), RGB(1, 2, 3));
    EXPECT_EQ(dc.GetPixel(0, 0), RGB(1, 2, 3));
    // The window is 100 wide, so x = 500 lies outside.
    EXPECT_EQ(dc.GetPixel(500, 0), CLR_INVALID);
}
