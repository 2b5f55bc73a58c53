#pragma once
// The framework offers here: CDC with its window forms (CPaintDC, CClientDC) and CFont: drawing on
// windows and memory bitmaps, and measuring text.
// Our stand-in: a window's surface is a 32-bit bitmap of its client size kept with the window;
// BitBlt, FillSolidRect and SetPixel write pixels into it or into the bitmap selected into a memory
// DC. Text uses one fixed font, 7 by 16 pixels a character; TextOut and DrawText put no pixels but
// keep the texts drawn on the window (KvDrawnTexts) for checks.

#include "platform/mfc/ImageList.h"
#include "platform/mfc/Wnd.h"

#include <memory>
#include <string>
#include <vector>

#define SRCCOPY 0x00CC0020
#define TRANSPARENT 1
#define OPAQUE 2
#define DT_LEFT 0x0000
#define DT_CENTER 0x0001
#define DT_SINGLELINE 0x0020
#define DT_CALCRECT 0x0400

struct TEXTMETRICW
{
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
};
typedef TEXTMETRICW TEXTMETRIC;
typedef TEXTMETRICW* LPTEXTMETRICW;

struct LOGFONTW
{
    LONG lfHeight;
    LONG lfWidth;
    LONG lfWeight;
    BYTE lfItalic;
    WCHAR lfFaceName[32];
};
typedef LOGFONTW LOGFONT;

class CFont
{
public:
    CFont() = default;
    CFont(const CFont&) = delete;
    CFont& operator=(const CFont&) = delete;
    void* m_hObject = nullptr;
    BOOL CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, void* pDC = nullptr);
    BOOL CreateFontIndirect(const LOGFONT* lpLogFont);
    BOOL GetLogFont(LOGFONT* pLogFont) const;
    BOOL DeleteObject();
    ~CFont() { DeleteObject(); }

private:
    LOGFONT m_font{};
};

class CDC
{
public:
    CDC();
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC m_hDC = nullptr;
    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; }   // NOLINT: implicit as in the framework

    BOOL CreateCompatibleDC(CDC* pDC);   // a memory DC; draws into the bitmap selected into it
    BOOL DeleteDC();
    CBitmap* SelectObject(CBitmap* pBitmap);
    CFont* SelectObject(CFont* pFont);
    int SaveDC() { return 1; }
    BOOL RestoreDC(int nSavedDC) { (void)nSavedDC; return TRUE; }

    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop);
    void FillSolidRect(LPCRECT lpRect, COLORREF clr);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF clr);
    COLORREF SetPixel(int x, int y, COLORREF crColor);
    COLORREF GetPixel(int x, int y) const;   // CLR_INVALID outside the surface

    CSize GetTextExtent(LPCTSTR lpszString, int nCount) const;
    CSize GetTextExtent(const CString& str) const;
    BOOL GetTextMetrics(LPTEXTMETRICW lpMetrics) const;
    BOOL TextOut(int x, int y, LPCTSTR lpszString, int nCount);
    BOOL TextOut(int x, int y, const CString& str);
    int DrawText(const CString& str, LPRECT lpRect, UINT nFormat);
    int SetBkMode(int nBkMode) { (void)nBkMode; return OPAQUE; }
    COLORREF SetTextColor(COLORREF crColor) { (void)crColor; return 0; }
    COLORREF SetBkColor(COLORREF crColor) { (void)crColor; return 0xFFFFFF; }

protected:
    struct Surface;
    std::unique_ptr<Surface> m_surface;
    void AttachWindow(CWnd* pWnd);
};

// The DC of a window's client area; CPaintDC also ends the window's pending paint.
class CClientDC : public CDC
{
public:
    explicit CClientDC(CWnd* pWnd);
};

class CPaintDC : public CDC
{
public:
    explicit CPaintDC(CWnd* pWnd);
};

class CWindowDC : public CDC
{
public:
    explicit CWindowDC(CWnd* pWnd);
};

#define CLR_INVALID 0xFFFFFFFF

// The stand-in's own: what has been drawn on a window (its pixels, 0x00RRGGBB, and its texts).
const KvBitmapResource* KvWindowSurface(HWND hWnd);
std::vector<std::wstring> KvDrawnTexts(HWND hWnd);
