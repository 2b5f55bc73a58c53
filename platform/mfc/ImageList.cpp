/*
 * Keeps bitmaps as heap blocks of size and 32-bit pixels behind an HBITMAP, and image lists as no
 * more than a cell size and a count. CBitmap holds one handle at a time: its load, create and
 * attach calls refuse while it has one, so DeleteObject or Detach must come first. An image list
 * takes only the width of a bitmap added to it, so that bitmap may go away afterwards. Its other
 * calls fail, or report zero images, until Create has succeeded.
 */
#include "platform/mfc/ImageList.h"

#include <algorithm>

HBITMAP KvCreateBitmap(KvBitmapResource pixels)
{
    // The handle is the address of this heap block, so it must end in exactly one KvDeleteBitmap,
    // called directly or by the CBitmap that holds it.
    return reinterpret_cast<HBITMAP>(new KvBitmapResource(std::move(pixels)));
}

void KvDeleteBitmap(HBITMAP hBitmap)
{
    delete reinterpret_cast<KvBitmapResource*>(hBitmap);
}

CBitmap::~CBitmap()
{
    DeleteObject();
}

BOOL CBitmap::LoadBitmap(UINT nIDResource)
{
    // The pixels are copied from the resource, so deleting this bitmap leaves the resource intact
    // for the next load.
    const KvBitmapResource* found = KvFindBitmap(AfxGetResourceHandle(), nIDResource);
    if (!found || m_hObject)
        return FALSE;
    m_hObject = KvCreateBitmap(*found);
    return TRUE;
}

BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT, UINT nBitcount, const void* lpBits)
{
    if (m_hObject || nWidth < 0 || nHeight < 0)
        return FALSE;
    KvBitmapResource b;
    b.width = nWidth;
    b.height = nHeight;
    // Both factors are widened before the product, so large sizes do not overflow int. With 32-bit
    // input, lpBits must hold width times height DWORDs.
    b.pixels.assign(static_cast<std::size_t>(nWidth) * static_cast<std::size_t>(nHeight), 0);
    if (lpBits && nBitcount == 32)
        std::copy_n(static_cast<const DWORD*>(lpBits), b.pixels.size(), b.pixels.begin());
    m_hObject = KvCreateBitmap(std::move(b));
    return TRUE;
}

BOOL CBitmap::CreateCompatibleBitmap(void*, int nWidth, int nHeight)
{
    return CreateBitmap(nWidth, nHeight, 1, 32, nullptr);
}

int CBitmap::GetBitmap(BITMAP* pBitMap) const
{
    // bmBits points into the live pixels, not at a copy, and dies with the bitmap.
    const KvBitmapResource* b = KvPixels();
    if (!b || !pBitMap)
        return 0;
    *pBitMap = BITMAP{0, b->width, b->height, b->width * 4, 1, 32, const_cast<DWORD*>(b->pixels.data())};
    return static_cast<int>(sizeof(BITMAP));
}

BOOL CBitmap::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    KvDeleteBitmap(static_cast<HBITMAP>(m_hObject));
    m_hObject = nullptr;
    return TRUE;
}

BOOL CBitmap::Attach(HBITMAP hBitmap)
{
    if (m_hObject || !hBitmap)
        return FALSE;
    m_hObject = hBitmap;
    return TRUE;
}

HBITMAP CBitmap::Detach()
{
    // Ownership passes to the caller; the destructor then finds nothing to delete.
    auto h = static_cast<HBITMAP>(m_hObject);
    m_hObject = nullptr;
    return h;
}

BOOL CImageList::Create(int cx, int cy, UINT, int, int)
{
    if (images_ || cx <= 0 || cy <= 0)
        return FALSE;
    images_ = std::make_unique<Images>();
    images_->cx = cx;
    images_->cy = cy;
    m_hImageList = reinterpret_cast<HIMAGELIST>(images_.get());
    return TRUE;
}

BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask)
{
    CBitmap bitmap;
    // The load must come first, since the image height is read from the loaded bitmap.
    if (!bitmap.LoadBitmap(nBitmapID) || !Create(cx, bitmap.KvPixels()->height, ILC_COLOR32, 0, nGrow))
        return FALSE;
    return Add(&bitmap, crMask) >= 0;
}

BOOL CImageList::DeleteImageList()
{
    if (!images_)
        return FALSE;
    images_.reset();
    m_hImageList = nullptr;
    return TRUE;
}

int CImageList::Add(CBitmap* pbmImage, CBitmap*)
{
    if (!images_ || !pbmImage || !pbmImage->KvPixels())
        return -1;
    int first = images_->count;
    // With cx 16, a bitmap 48 wide adds 3 images and one 10 wide still adds 1. A list of 2 then
    // returns 2 as the first new index.
    images_->count += std::max(1, pbmImage->KvPixels()->width / images_->cx);
    return first;
}

int CImageList::Add(CBitmap* pbmImage, COLORREF)
{
    return Add(pbmImage, static_cast<CBitmap*>(nullptr));
}

int CImageList::Add(HICON hIcon)
{
    if (!images_ || !hIcon)
        return -1;
    return images_->count++;
}

BOOL CImageList::Remove(int nImage)
{
    if (!images_ || nImage < -1 || nImage >= images_->count)
        return FALSE;
    // Images have no content here, so removing one only lowers the count, whichever index was
    // given.
    images_->count = nImage == -1 ? 0 : images_->count - 1;
    return TRUE;
}

int CImageList::GetImageCount() const
{
    return images_ ? images_->count : 0;
}

BOOL CImageList::SetImageCount(UINT uNewCount)
{
    if (!images_)
        return FALSE;
    images_->count = static_cast<int>(uNewCount);
    return TRUE;
}

BOOL CImageList::GetImageSize(int& cx, int& cy) const
{
    if (!images_)
        return FALSE;
    cx = images_->cx;
    cy = images_->cy;
    return TRUE;
}
