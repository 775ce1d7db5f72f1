/*
 * Wraps the platform's pens, brushes, fonts, bitmaps, palettes and regions in C++ objects that
 * hold one handle each. The Create and Load methods pass a fresh handle to Attach, which stores it
 * and enters the object in the permanent half of one handle map shared by all these classes.
 * FromHandle goes the other way, from a handle to its known wrapper or to a new temporary one that
 * lasts until DeleteTempMap. Ownership ends through Detach, which gives the handle back, or
 * DeleteObject, which destroys it and is also run by the destructor. The remaining methods pass
 * the stored handle to the platform call.
 */
#include "afx_gdi.h"

#include "afx_dc.h"
#include "handlemap.h"

#include <cstdlib>

IMPLEMENT_DYNCREATE(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CPalette, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)

namespace {

// The map calls this for each temporary wrapper it drops. Deleting the wrapper runs the CGdiObject
// destructor and so DeleteObject, which would destroy a handle that belongs to someone else; with
// m_hObject cleared first, DeleteObject returns early.
void ReleaseTemporary(CObject* object)
{
    auto* gdi = static_cast<CGdiObject*>(object);
    gdi->m_hObject = NULL; // a temporary wrapper never owns its handle
    delete gdi;
}

// The map is a function-local static, so it is built on first use, whichever file's code asks for
// it first.
afx_detail::HandleMap& GdiMap()
{
    static afx_detail::HandleMap map(&ReleaseTemporary);
    return map;
}

// Sets m_hObject directly instead of calling Attach, because Attach would record the wrapper as
// the permanent owner. The map stores the result among its temporaries.
template <class T>
CObject* MakeTemporary(HANDLE h)
{
    T* object = new T;
    object->m_hObject = (HGDIOBJ)h;
    return object;
}

// T only decides what gets created when the handle is not yet in either map. A wrapper found there
// is returned as it is, and the cast does not check its class.
template <class T>
T* FromHandleAs(HGDIOBJ h)
{
    return static_cast<T*>(GdiMap().FromHandle((HANDLE)h, &MakeTemporary<T>));
}

} // namespace

CGdiObject::~CGdiObject()
{
    DeleteObject();
}

// The result may be a temporary, so keep the handle and not the pointer beyond the next
// DeleteTempMap. A NULL handle gives NULL.
CGdiObject* PASCAL CGdiObject::FromHandle(HGDIOBJ hObject)
{
    return FromHandleAs<CGdiObject>(hObject);
}

void PASCAL CGdiObject::DeleteTempMap()
{
    GdiMap().DeleteTemporaries();
}

// Succeeds only for a real handle on an empty object. Every Create method ends here, so an object
// that already holds a handle must be emptied with DeleteObject or Detach before it is used to
// create another.
BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    if (hObject == NULL || m_hObject != NULL)
        return FALSE;
    m_hObject = hObject;
    GdiMap().SetPermanent((HANDLE)hObject, this);
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ h = m_hObject;
    // Two objects can hold the same handle, for example after both attach the same stock object;
    // the map then names the later one. The check keeps the earlier object from removing the
    // other's entry.
    if (h != NULL && GdiMap().LookupPermanent((HANDLE)h) == this)
        GdiMap().RemoveHandle((HANDLE)h);
    m_hObject = NULL;
    return h;
}

// Detach runs before the platform call, so the map has forgotten the handle by the time the system
// may reuse its value for a new object. An explicit call destroys the handle even through a
// temporary wrapper; only the map's own clean-up spares it.
BOOL CGdiObject::DeleteObject()
{
    if (m_hObject == NULL)
        return FALSE;
    return ::DeleteObject(Detach());
}

// Returns the number of bytes stored, or 0 on failure. With a NULL lpObject the platform returns
// the size needed instead, which helps for data of variable length.
int CGdiObject::GetObject(int nCount, LPVOID lpObject) const
{
    return ::GetObjectA(m_hObject, nCount, lpObject);
}

UINT CGdiObject::GetObjectType() const
{
    return (UINT)::GetObjectType(m_hObject);
}

BOOL CGdiObject::CreateStockObject(int nIndex)
{
    // Deleting a stock object later is harmless: the platform ignores it.
    return Attach(::GetStockObject(nIndex));
}

BOOL CGdiObject::UnrealizeObject()
{
    return ::UnrealizeObject(m_hObject);
}

CPen* PASCAL CPen::FromHandle(HPEN hPen)
{
    return FromHandleAs<CPen>(hPen);
}

// A constructor has no return value to report failure, so it throws where CreatePen would return
// FALSE. Code that prefers a result can default-construct and call CreatePen itself.
CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor)
{
    if (!CreatePen(nPenStyle, nWidth, crColor))
        AfxThrowResourceException();
}

CPen::CPen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount, const DWORD* lpStyle)
{
    if (!CreatePen(nPenStyle, nWidth, pLogBrush, nStyleCount, lpStyle))
        AfxThrowResourceException();
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor)
{
    return Attach(::CreatePen(nPenStyle, nWidth, crColor));
}

// This form goes through ExtCreatePen, which takes its colour from the LOGBRUSH and, for
// user-defined styles, nStyleCount dash and gap lengths from lpStyle.
BOOL CPen::CreatePen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount,
                     const DWORD* lpStyle)
{
    return Attach(::ExtCreatePen((DWORD)nPenStyle, (DWORD)nWidth, pLogBrush, (DWORD)nStyleCount, lpStyle));
}

BOOL CPen::CreatePenIndirect(LPLOGPEN lpLogPen)
{
    return Attach(::CreatePenIndirect(lpLogPen));
}

int CPen::GetLogPen(LOGPEN* pLogPen) const
{
    return ::GetObjectA(m_hObject, sizeof(LOGPEN), pLogPen);
}

CBrush* PASCAL CBrush::FromHandle(HBRUSH hBrush)
{
    return FromHandleAs<CBrush>(hBrush);
}

CBrush::CBrush(COLORREF crColor)
{
    if (!CreateSolidBrush(crColor))
        AfxThrowResourceException();
}

CBrush::CBrush(int nIndex, COLORREF crColor)
{
    if (!CreateHatchBrush(nIndex, crColor))
        AfxThrowResourceException();
}

CBrush::CBrush(CBitmap* pBitmap)
{
    if (!CreatePatternBrush(pBitmap))
        AfxThrowResourceException();
}

BOOL CBrush::CreateSolidBrush(COLORREF crColor)
{
    return Attach(::CreateSolidBrush(crColor));
}

BOOL CBrush::CreateHatchBrush(int nIndex, COLORREF crColor)
{
    return Attach(::CreateHatchBrush(nIndex, crColor));
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* lpLogBrush)
{
    return Attach(::CreateBrushIndirect(lpLogBrush));
}

// The NULL test comes first because the handle is read straight from the bitmap object; a NULL
// pointer gives FALSE.
BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap)
{
    return pBitmap != NULL && Attach(::CreatePatternBrush((HBITMAP)pBitmap->m_hObject));
}

// The system owns these brushes and keeps them in its own cache, so the DeleteObject that the
// destructor later makes on the handle does no damage.
BOOL CBrush::CreateSysColorBrush(int nIndex)
{
    return Attach(::GetSysColorBrush(nIndex)) ? TRUE : FALSE;
}

int CBrush::GetLogBrush(LOGBRUSH* pLogBrush) const
{
    return ::GetObjectA(m_hObject, sizeof(LOGBRUSH), pLogBrush);
}

CFont* PASCAL CFont::FromHandle(HFONT hFont)
{
    return FromHandleAs<CFont>(hFont);
}

BOOL CFont::CreateFontIndirect(const LOGFONTA* lpLogFont)
{
    return Attach(::CreateFontIndirectA(lpLogFont));
}

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight,
                       BYTE bItalic, BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet,
                       BYTE nOutPrecision, BYTE nClipPrecision, BYTE nQuality, BYTE nPitchAndFamily,
                       LPCSTR lpszFacename)
{
    return Attach(::CreateFontA(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic,
                                bUnderline, cStrikeOut, nCharSet, nOutPrecision, nClipPrecision,
                                nQuality, nPitchAndFamily, lpszFacename));
}

// nPointSize is in tenths of a point, so 120 asks for 12 points. It travels in lfHeight only as
// far as CreatePointFontIndirect, which replaces it with a logical height. A NULL face name leaves
// the choice of typeface to the font mapper.
BOOL CFont::CreatePointFont(int nPointSize, LPCSTR lpszFaceName, CDC* pDC)
{
    LOGFONTA logFont = {};
    logFont.lfCharSet = DEFAULT_CHARSET;
    logFont.lfHeight = nPointSize;
    // LF_FACESIZE includes the terminator, and lstrcpynA cuts longer names to fit and still
    // terminates them.
    if (lpszFaceName != NULL)
        lstrcpynA(logFont.lfFaceName, lpszFaceName, LF_FACESIZE);
    return CreatePointFontIndirect(&logFont, pDC);
}

// lpLogFont->lfHeight is read as tenths of a point, not as logical units; the caller's structure
// stays unchanged because the work is done on a copy. Without a DC the screen's resolution and
// default mapping are used.
BOOL CFont::CreatePointFontIndirect(const LOGFONTA* lpLogFont, CDC* pDC)
{
    HDC hDC = pDC != NULL ? pDC->m_hAttribDC : ::GetDC(NULL);
    // Tenths of a point to logical units: through device units at the
    // device's resolution, back to logical units with the DC's mapping.
    LOGFONTA logFont = *lpLogFont;
    // 720 is 72 points per inch times ten. At 96 dots per inch a height of 120 gives 96 * 120 /
    // 720 = 16 device units.
    POINT pt = {0, MulDiv(::GetDeviceCaps(hDC, LOGPIXELSY), logFont.lfHeight, 720)};
    // DPtoLP also applies the window and viewport origins. Converting (0, 0) as well and
    // subtracting it leaves a pure length.
    POINT origin = {0, 0};
    ::DPtoLP(hDC, &pt, 1);
    ::DPtoLP(hDC, &origin, 1);
    // A negative lfHeight asks for character height rather than cell height. The absolute value is
    // needed since mapping modes whose y axis points up give a negative difference; 16 units in
    // MM_TEXT become -16.
    logFont.lfHeight = -std::abs(pt.y - origin.y);
    if (pDC == NULL)
        ::ReleaseDC(NULL, hDC);
    return CreateFontIndirect(&logFont);
}

int CFont::GetLogFont(LOGFONTA* pLogFont) const
{
    return ::GetObjectA(m_hObject, sizeof(LOGFONTA), pLogFont);
}

CBitmap* PASCAL CBitmap::FromHandle(HBITMAP hBitmap)
{
    return FromHandleAs<CBitmap>(hBitmap);
}

// The module that holds the resource is looked up first, so a bitmap need not live in the
// executable itself.
BOOL CBitmap::LoadBitmap(LPCSTR lpszResourceName)
{
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, (LPCSTR)RT_BITMAP);
    return Attach(::LoadBitmapA(hInst, lpszResourceName));
}

BOOL CBitmap::LoadBitmap(UINT nIDResource)
{
    return LoadBitmap(MAKEINTRESOURCEA(nIDResource));
}

// A NULL instance selects the bitmaps predefined by the system instead of a module's resources.
BOOL CBitmap::LoadOEMBitmap(UINT nIDBitmap)
{
    return Attach(::LoadBitmapA(NULL, MAKEINTRESOURCEA(nIDBitmap)));
}

BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits)
{
    return Attach(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
}

BOOL CBitmap::CreateBitmapIndirect(LPBITMAP lpBitmap)
{
    return Attach(::CreateBitmapIndirect(lpBitmap));
}

// Pass a DC with the wanted colour format: a fresh memory DC has a monochrome bitmap selected, and
// the result would be monochrome too.
BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
{
    return pDC != NULL && Attach(::CreateCompatibleBitmap(pDC->m_hDC, nWidth, nHeight));
}

BOOL CBitmap::CreateDiscardableBitmap(CDC* pDC, int nWidth, int nHeight)
{
    return pDC != NULL && Attach(::CreateDiscardableBitmap(pDC->m_hDC, nWidth, nHeight));
}

int CBitmap::GetBitmap(BITMAP* pBitMap) const
{
    return ::GetObjectA(m_hObject, sizeof(BITMAP), pBitMap);
}

DWORD CBitmap::SetBitmapBits(DWORD dwCount, const void* lpBits)
{
    return (DWORD)::SetBitmapBits((HBITMAP)m_hObject, dwCount, lpBits);
}

DWORD CBitmap::GetBitmapBits(DWORD dwCount, LPVOID lpBits) const
{
    return (DWORD)::GetBitmapBits((HBITMAP)m_hObject, (LONG)dwCount, lpBits);
}

// Returns the previous dimensions, or 0 by 0 if the call fails. These are values stored for the
// application's use; the pixel size does not change.
CSize CBitmap::SetBitmapDimension(int nWidth, int nHeight)
{
    SIZE size = {0, 0};
    ::SetBitmapDimensionEx((HBITMAP)m_hObject, nWidth, nHeight, &size);
    return size;
}

CSize CBitmap::GetBitmapDimension() const
{
    SIZE size = {0, 0};
    ::GetBitmapDimensionEx((HBITMAP)m_hObject, &size);
    return size;
}

CPalette* PASCAL CPalette::FromHandle(HPALETTE hPalette)
{
    return FromHandleAs<CPalette>(hPalette);
}

BOOL CPalette::CreatePalette(LPLOGPALETTE lpLogPalette)
{
    return Attach(::CreatePalette(lpLogPalette));
}

BOOL CPalette::CreateHalftonePalette(CDC* pDC)
{
    return pDC != NULL && Attach(::CreateHalftonePalette(pDC->m_hDC));
}

// For a palette GetObjectA delivers just a WORD with the number of entries. n starts at 0, so a
// failed call reports an empty palette.
int CPalette::GetEntryCount() const
{
    WORD n = 0;
    ::GetObjectA(m_hObject, sizeof n, &n);
    return n;
}

UINT CPalette::GetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors) const
{
    return ::GetPaletteEntries((HPALETTE)m_hObject, nStartIndex, nNumEntries, lpPaletteColors);
}

UINT CPalette::SetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors)
{
    return ::SetPaletteEntries((HPALETTE)m_hObject, nStartIndex, nNumEntries, lpPaletteColors);
}

void CPalette::AnimatePalette(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors)
{
    ::AnimatePalette((HPALETTE)m_hObject, nStartIndex, nNumEntries, lpPaletteColors);
}

UINT CPalette::GetNearestPaletteIndex(COLORREF crColor) const
{
    return ::GetNearestPaletteIndex((HPALETTE)m_hObject, crColor);
}

BOOL CPalette::ResizePalette(UINT nNumEntries)
{
    return ::ResizePalette((HPALETTE)m_hObject, nNumEntries);
}

CRgn* PASCAL CRgn::FromHandle(HRGN hRgn)
{
    return FromHandleAs<CRgn>(hRgn);
}

BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2)
{
    return Attach(::CreateRectRgn(x1, y1, x2, y2));
}

BOOL CRgn::CreateRectRgnIndirect(LPCRECT lpRect)
{
    return Attach(::CreateRectRgnIndirect(lpRect));
}

BOOL CRgn::CreateEllipticRgn(int x1, int y1, int x2, int y2)
{
    return Attach(::CreateEllipticRgn(x1, y1, x2, y2));
}

BOOL CRgn::CreateEllipticRgnIndirect(LPCRECT lpRect)
{
    return Attach(::CreateEllipticRgnIndirect(lpRect));
}

BOOL CRgn::CreatePolygonRgn(const POINT* lpPoints, int nCount, int nMode)
{
    return Attach(::CreatePolygonRgn(lpPoints, nCount, nMode));
}

BOOL CRgn::CreatePolyPolygonRgn(const POINT* lpPoints, const INT* lpPolyCounts, int nCount,
                                int nPolyFillMode)
{
    return Attach(::CreatePolyPolygonRgn(lpPoints, lpPolyCounts, nCount, nPolyFillMode));
}

BOOL CRgn::CreateRoundRectRgn(int x1, int y1, int x2, int y2, int x3, int y3)
{
    return Attach(::CreateRoundRectRgn(x1, y1, x2, y2, x3, y3));
}

// Rewrites the region behind the existing handle, so the object must already hold one; the handle
// and its map entry stay the same.
void CRgn::SetRectRgn(int x1, int y1, int x2, int y2)
{
    ::SetRectRgn((HRGN)m_hObject, x1, y1, x2, y2);
}

void CRgn::SetRectRgn(LPCRECT lpRect)
{
    SetRectRgn(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

// The result goes into this object's region, which must already exist. Either source may be this
// object itself, and a NULL pointer is passed on as a NULL handle for modes that use one source.
int CRgn::CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode)
{
    return ::CombineRgn((HRGN)m_hObject, pRgn1 ? (HRGN)pRgn1->m_hObject : NULL,
                        pRgn2 ? (HRGN)pRgn2->m_hObject : NULL, nCombineMode);
}

// RGN_COPY reads only the first source, hence the NULL second one. The destination needs a region
// beforehand, for instance an empty one from CreateRectRgn(0, 0, 0, 0).
int CRgn::CopyRgn(const CRgn* pRgnSrc)
{
    return CombineRgn(pRgnSrc, NULL, RGN_COPY);
}

BOOL CRgn::EqualRgn(const CRgn* pRgn) const
{
    return pRgn != NULL && ::EqualRgn((HRGN)m_hObject, (HRGN)pRgn->m_hObject);
}

int CRgn::OffsetRgn(int x, int y)
{
    return ::OffsetRgn((HRGN)m_hObject, x, y);
}

int CRgn::OffsetRgn(POINT point)
{
    return OffsetRgn(point.x, point.y);
}

int CRgn::GetRgnBox(LPRECT lpRect) const
{
    return ::GetRgnBox((HRGN)m_hObject, lpRect);
}

BOOL CRgn::PtInRegion(int x, int y) const
{
    return ::PtInRegion((HRGN)m_hObject, x, y);
}

BOOL CRgn::PtInRegion(POINT point) const
{
    return PtInRegion(point.x, point.y);
}

// True as soon as part of the rectangle lies in the region; it does not test for full containment.
BOOL CRgn::RectInRegion(LPCRECT lpRect) const
{
    return ::RectInRegion((HRGN)m_hObject, lpRect);
}
