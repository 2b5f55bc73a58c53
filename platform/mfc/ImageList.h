#pragma once
// The framework offers here: CBitmap (a GDI bitmap, loaded from the resources or made from bits) and
// CImageList (a row of equal-sized images that list and tree controls show).
// Our stand-in: a bitmap is its size and 32-bit pixels in memory; an image list counts and keeps
// its images; nothing is drawn on a screen.

#include "platform/mfc/Resources.h"

#include <memory>
#include <vector>

struct BITMAP
{
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    LPVOID bmBits;
};

class CBitmap
{
public:
    CBitmap() = default;
    ~CBitmap();
    CBitmap(const CBitmap&) = delete;
    CBitmap& operator=(const CBitmap&) = delete;

    void* m_hObject = nullptr;
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }   // NOLINT: implicit as in the framework

    // From the current resource module; FALSE when it has no such bitmap.
    BOOL LoadBitmap(UINT nIDResource);
    // 32-bit bits (or none: black) of a width and height; other depths are widened to 32 bits.
    BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits);
    BOOL CreateCompatibleBitmap(void* pDC, int nWidth, int nHeight);
    int GetBitmap(BITMAP* pBitMap) const;
    BOOL DeleteObject();
    BOOL Attach(HBITMAP hBitmap);   // takes ownership of a bitmap made by KvCreateBitmap
    HBITMAP Detach();

    // The stand-in's own: the pixels (nullptr when empty).
    const KvBitmapResource* KvPixels() const { return static_cast<const KvBitmapResource*>(m_hObject); }
};

// A bitmap handle owned by whoever holds it (CBitmap::Attach, KvDeleteBitmap).
HBITMAP KvCreateBitmap(KvBitmapResource pixels);
void KvDeleteBitmap(HBITMAP hBitmap);

struct HIMAGELIST__;
typedef HIMAGELIST__* HIMAGELIST;
#define ILC_COLOR 0x0000
#define ILC_MASK 0x0001
#define ILC_COLOR4 0x0004
#define ILC_COLOR8 0x0008
#define ILC_COLOR24 0x0018
#define ILC_COLOR32 0x0020

class CImageList
{
public:
    CImageList() = default;
    ~CImageList() = default;
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    HIMAGELIST m_hImageList = nullptr;
    operator HIMAGELIST() const { return m_hImageList; }   // NOLINT: implicit as in the framework
    HIMAGELIST GetSafeHandle() const { return m_hImageList; }

    BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
    BOOL Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask);
    BOOL DeleteImageList();
    // Adds the images of a bitmap, one per cx columns of pixels; returns the first index or -1.
    int Add(CBitmap* pbmImage, CBitmap* pbmMask);
    int Add(CBitmap* pbmImage, COLORREF crMask);
    int Add(HICON hIcon);
    BOOL Remove(int nImage);    // -1 removes all
    int GetImageCount() const;
    BOOL SetImageCount(UINT uNewCount);
    BOOL GetImageSize(int& cx, int& cy) const;   // the stand-in's own accessor

private:
    struct Images
    {
        int cx = 0;
        int cy = 0;
        int count = 0;
    };
    std::unique_ptr<Images> images_;
};
