/*
 * Draws in memory instead of on a screen. Each CDC owns a Surface naming its target, a window or
 * the bitmap selected into a memory DC, and pixel operations find that target's pixel array
 * through Surface::Pixels. Text takes another path: it is measured with a fixed character cell and
 * recorded in the window's list of drawn texts, without changing a pixel. KvWindowSurface and
 * KvDrawnTexts let other code read both results.
 */
#include "platform/mfc/Gdi.h"

#include "platform/mfc/WndState.h"

#include <algorithm>
#include <cwchar>

namespace {

// Every text is measured with this cell, whatever font is selected, so extents do not depend on
// installed fonts.
constexpr int kCharWidth = 7;
constexpr int kCharHeight = 16;

// A window's surface, of its client size (white where nothing was drawn).
KvBitmapResource* SurfaceOf(KvWindow& w)
{
    int width = std::max(0, static_cast<int>(w.rect.right - w.rect.left));
    int height = std::max(0, static_cast<int>(w.rect.bottom - w.rect.top));
    // A change of size throws the old drawing away and starts again in white, so a pointer got
    // earlier must not be kept across a resize.
    if (!w.surface || w.surface->width != width || w.surface->height != height) {
        w.surface = std::make_unique<KvBitmapResource>();
        w.surface->width = width;
        w.surface->height = height;
        w.surface->pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0xFFFFFF);
    }
    return w.surface.get();
}

DWORD ToPixel(COLORREF c)
{
    // A COLORREF has red in its low byte, a pixel has it in the high one: RGB(255, 0, 0) is
    // 0x0000FF and becomes 0xFF0000.
    return (static_cast<DWORD>(GetRValue(c)) << 16) | (static_cast<DWORD>(GetGValue(c)) << 8) | GetBValue(c);
}

COLORREF ToColour(DWORD p)
{
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

} // namespace

struct CDC::Surface
{
    HWND window = nullptr;       // a window DC
    CBitmap* bitmap = nullptr;   // a memory DC: the bitmap selected into it
    CFont* font = nullptr;
    bool memory = false;

    // Looked up at each call and not stored, so a newly selected bitmap or a resized window takes
    // effect at once. Null means there is nothing to draw on, as in a memory DC with no bitmap
    // selected.
    KvBitmapResource* Pixels() const
    {
        if (memory)
            return bitmap && bitmap->m_hObject ? static_cast<KvBitmapResource*>(bitmap->m_hObject) : nullptr;
        KvWindow* w = CWnd::KvWindowOf(window);
        return w ? SurfaceOf(*w) : nullptr;
    }
};

BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, void*)
{
    m_font = LOGFONT{};
    // The size is in tenths of a point, at 96 dots per inch: 90 gives -9, then -864 / 72 = -12.
    // The negative sign asks for character height. Division drops fractions, so 85 counts as 8
    // points.
    m_font.lfHeight = -nPointSize / 10 * 96 / 72;
    // The structure was just zeroed, so stopping at 31 characters leaves the name terminated.
    if (lpszFaceName)
        std::wcsncpy(m_font.lfFaceName, lpszFaceName, 31);
    m_hObject = &m_font;
    return TRUE;
}

BOOL CFont::CreateFontIndirect(const LOGFONT* lpLogFont)
{
    if (!lpLogFont)
        return FALSE;
    m_font = *lpLogFont;
    m_hObject = &m_font;
    return TRUE;
}

BOOL CFont::GetLogFont(LOGFONT* pLogFont) const
{
    if (!m_hObject || !pLogFont)
        return FALSE;
    *pLogFont = m_font;
    return TRUE;
}

BOOL CFont::DeleteObject()
{
    BOOL had = m_hObject != nullptr;
    // The handle is only the address of m_font, so there is nothing to free; clearing it makes
    // GetLogFont fail.
    m_hObject = nullptr;
    return had;
}

CDC::CDC() : m_surface(std::make_unique<Surface>()) {}

CDC::~CDC() = default;

void CDC::AttachWindow(CWnd* pWnd)
{
    m_surface->window = pWnd ? pWnd->m_hWnd : nullptr;
    // The handle is the surface's address and serves as a non-null token; DeleteDC replaces the
    // surface, so an old handle must not be used after it.
    m_hDC = reinterpret_cast<HDC>(m_surface.get());
}

BOOL CDC::CreateCompatibleDC(CDC*)
{
    m_surface->memory = true;
    m_hDC = reinterpret_cast<HDC>(m_surface.get());
    return TRUE;
}

BOOL CDC::DeleteDC()
{
    // A fresh surface rather than none, because the other methods use m_surface without testing
    // it.
    m_surface = std::make_unique<Surface>();
    m_hDC = nullptr;
    return TRUE;
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
    // The DC does not own the bitmap, which must outlive its selection. The previous one is
    // returned so that the caller can put it back.
    CBitmap* old = m_surface->bitmap;
    m_surface->bitmap = pBitmap;
    return old;
}

CFont* CDC::SelectObject(CFont* pFont)
{
    CFont* old = m_surface->font;
    m_surface->font = pFont;
    return old;
}

// The raster operation is ignored: pixels are always copied as they are.
BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD)
{
    KvBitmapResource* target = m_surface->Pixels();
    KvBitmapResource* source = pSrcDC ? pSrcDC->m_surface->Pixels() : nullptr;
    if (!target || !source)
        return FALSE;
    for (int row = 0; row < nHeight; ++row)
        for (int col = 0; col < nWidth; ++col) {
            int sx = xSrc + col, sy = ySrc + row, tx = x + col, ty = y + row;
            // Clipping goes pixel by pixel on both sides, so partly outside rectangles work: with
            // x = -2 the first two columns are skipped and the rest lands correctly.
            if (sx < 0 || sy < 0 || sx >= source->width || sy >= source->height || tx < 0 || ty < 0
                || tx >= target->width || ty >= target->height)
                continue;
            target->pixels[static_cast<std::size_t>(ty) * static_cast<std::size_t>(target->width) + static_cast<std::size_t>(tx)] =
                source->pixels[static_cast<std::size_t>(sy) * static_cast<std::size_t>(source->width) + static_cast<std::size_t>(sx)];
        }
    return TRUE;
}

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr)
{
    FillSolidRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, clr);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr)
{
    // SetPixel drops the points outside, so the rectangle needs no clipping here; an empty or
    // negative size draws nothing.
    for (int row = y; row < y + cy; ++row)
        for (int col = x; col < x + cx; ++col)
            SetPixel(col, row, clr);
}

COLORREF CDC::SetPixel(int x, int y, COLORREF crColor)
{
    KvBitmapResource* p = m_surface->Pixels();
    if (!p || x < 0 || y < 0 || x >= p->width || y >= p->height)
        return CLR_INVALID;
    p->pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(p->width) + static_cast<std::size_t>(x)] = ToPixel(crColor);
    return crColor;
}

COLORREF CDC::GetPixel(int x, int y) const
{
    KvBitmapResource* p = m_surface->Pixels();
    if (!p || x < 0 || y < 0 || x >= p->width || y >= p->height)
        return CLR_INVALID;
    return ToColour(p->pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(p->width) + static_cast<std::size_t>(x)]);
}

CSize CDC::GetTextExtent(LPCTSTR lpszString, int nCount) const
{
    // A negative count measures up to the NUL: "Name" gives 4 * 7 = 28 by 16.
    int n = nCount < 0 ? static_cast<int>(lpszString ? std::wcslen(lpszString) : 0) : nCount;
    return CSize(n * kCharWidth, kCharHeight);
}

CSize CDC::GetTextExtent(const CString& str) const
{
    return GetTextExtent(str, str.GetLength());
}

BOOL CDC::GetTextMetrics(LPTEXTMETRICW lpMetrics) const
{
    if (!lpMetrics)
        return FALSE;
    *lpMetrics = TEXTMETRICW{kCharHeight, 13, 3, 0, 0, kCharWidth, 2 * kCharWidth};
    return TRUE;
}

BOOL CDC::TextOut(int, int, LPCTSTR lpszString, int nCount)
{
    // The position is not recorded. A positive count must not reach past the end of the string; a
    // negative one records an empty text.
    if (KvWindow* w = CWnd::KvWindowOf(m_surface->window))
        w->drawnTexts.emplace_back(lpszString ? lpszString : L"", static_cast<std::size_t>(std::max(0, nCount)));
    return TRUE;
}

BOOL CDC::TextOut(int x, int y, const CString& str)
{
    return TextOut(x, y, str, str.GetLength());
}

int CDC::DrawText(const CString& str, LPRECT lpRect, UINT nFormat)
{
    CSize extent = GetTextExtent(str);
    // With DT_CALCRECT the rectangle is fitted to the text from its top left corner and nothing is
    // recorded, so measuring first does not list the text twice.
    if (nFormat & DT_CALCRECT) {
        lpRect->right = lpRect->left + extent.cx;
        lpRect->bottom = lpRect->top + extent.cy;
        return extent.cy;
    }
    TextOut(lpRect->left, lpRect->top, str);
    return extent.cy;
}

CClientDC::CClientDC(CWnd* pWnd)
{
    AttachWindow(pWnd);
}

CWindowDC::CWindowDC(CWnd* pWnd)
{
    AttachWindow(pWnd);
}

CPaintDC::CPaintDC(CWnd* pWnd)
{
    AttachWindow(pWnd);
    // Only a paint DC clears the flag, as BeginPaint validates a window; client and window DCs
    // leave it alone.
    if (KvWindow* w = pWnd ? CWnd::KvWindowOf(pWnd->m_hWnd) : nullptr)
        w->paintPending = false;
}

const KvBitmapResource* KvWindowSurface(HWND hWnd)
{
    KvWindow* w = CWnd::KvWindowOf(hWnd);
    // Makes a white surface when the window has none yet, so asking about an unpainted window is
    // enough to give it one.
    return w ? SurfaceOf(*w) : nullptr;
}

std::vector<std::wstring> KvDrawnTexts(HWND hWnd)
{
    KvWindow* w = CWnd::KvWindowOf(hWnd);
    return w ? w->drawnTexts : std::vector<std::wstring>();
}
