/*
 * Wraps a device context as two handles: m_hDC receives the drawing, and m_hAttribDC answers
 * questions about text, colours and mapping. Attach sets both to one handle and registers the
 * object in a handle map, which also decides whether the destructor deletes the DC. The handles
 * can then be set apart, for instance to measure for a printer while drawing on the screen. Many
 * state changes go to both handles and return the attribute handle's old value, so that measuring
 * and drawing stay in step.
 */
#include "afx_dc.h"

#include "handlemap.h"

#include <cstdlib>

IMPLEMENT_DYNCREATE(CDC, CObject)

namespace {

void ReleaseTemporary(CObject* object)
{
    auto* dc = static_cast<CDC*>(object);
    // With both handles cleared, the destructor finds nothing to delete.
    dc->m_hDC = dc->m_hAttribDC = NULL; // a temporary wrapper never owns its DC
    delete dc;
}

afx_detail::HandleMap& DcMap()
{
    // The map is built on first use and given the function that disposes of temporary wrappers.
    static afx_detail::HandleMap map(&ReleaseTemporary);
    return map;
}

CObject* MakeTemporary(HANDLE h)
{
    CDC* dc = new CDC;
    // The handles are set directly, since Attach would register the wrapper as permanent and so
    // make it delete the DC.
    dc->m_hDC = dc->m_hAttribDC = (HDC)h;
    return dc;
}

HDC HandleOf(const CDC* pDC)
{
    // Lets callers pass a null CDC through as a NULL handle.
    return pDC != NULL ? pDC->m_hDC : NULL;
}

} // namespace

CDC::CDC() : m_hDC(NULL), m_hAttribDC(NULL), m_bPrinting(FALSE) {}

CDC::~CDC()
{
    // Only the object registered for the handle deletes it. Detach runs first, so the map holds no
    // entry for a handle value that Windows may use again.
    if (m_hDC != NULL && DcMap().LookupPermanent(m_hDC) == this)
        ::DeleteDC(Detach());
}

CDC* PASCAL CDC::FromHandle(HDC hDC)
{
    // MakeTemporary supplies the wrapper for a handle that no CDC is attached to. Such a pointer
    // must not be kept beyond DeleteTempMap.
    return static_cast<CDC*>(DcMap().FromHandle(hDC, &MakeTemporary));
}

void PASCAL CDC::DeleteTempMap()
{
    DcMap().DeleteTemporaries();
}

BOOL CDC::Attach(HDC hDC)
{
    // Refusing NULL turns a failed creation into FALSE for the Create functions. An object that
    // already has an output DC is refused as well.
    if (hDC == NULL || m_hDC != NULL)
        return FALSE;
    m_hDC = m_hAttribDC = hDC;
    DcMap().SetPermanent(hDC, this);
    return TRUE;
}

HDC CDC::Detach()
{
    HDC hDC = m_hDC;
    // The entry is removed only when it is this object's own; one that belongs to another CDC
    // stays.
    if (hDC != NULL && DcMap().LookupPermanent(hDC) == this)
        DcMap().RemoveHandle(hDC);
    // Both handles are dropped, even when they differ, and the caller becomes responsible for the
    // returned one.
    m_hDC = m_hAttribDC = NULL;
    return hDC;
}

void CDC::SetAttribDC(HDC hDC)
{
    // Only the field changes: the handle is not registered, and whoever supplied it must still
    // dispose of it.
    m_hAttribDC = hDC;
}

void CDC::SetOutputDC(HDC hDC)
{
    // The map is not updated, so a handle set this way is not deleted by the destructor unless
    // this object was attached to it.
    m_hDC = hDC;
}

void CDC::ReleaseAttribDC()
{
    // Queries that use the attribute DC fail from here on, until another one is set.
    m_hAttribDC = NULL;
}

void CDC::ReleaseOutputDC()
{
    m_hDC = NULL;
}

BOOL CDC::CreateDC(LPCSTR lpszDriverName, LPCSTR lpszDeviceName, LPCSTR lpszOutput, const void* lpInitData)
{
    // Attach needs this object to be without an output DC, so call the Create functions only on an
    // empty or detached CDC.
    return Attach(::CreateDCA(lpszDriverName, lpszDeviceName, lpszOutput, (const DEVMODEA*)lpInitData));
}

BOOL CDC::CreateIC(LPCSTR lpszDriverName, LPCSTR lpszDeviceName, LPCSTR lpszOutput, const void* lpInitData)
{
    return Attach(::CreateICA(lpszDriverName, lpszDeviceName, lpszOutput, (const DEVMODEA*)lpInitData));
}

BOOL CDC::CreateCompatibleDC(CDC* pDC)
{
    // A null pDC asks for a memory DC compatible with the screen.
    return Attach(::CreateCompatibleDC(HandleOf(pDC)));
}

BOOL CDC::DeleteDC()
{
    if (m_hDC == NULL)
        return FALSE;
    // Unlike the destructor, this deletes the handle without asking whether the object is
    // registered for it.
    return ::DeleteDC(Detach());
}

// Applies a state change to the output DC (when it is a different handle)
// and to the attribute DC, answering the attribute DC's result.
#define KRX_BOTH_DCS(T, call_out, call_attrib, failed) \
    T result = failed;                                 \
    if (m_hDC != m_hAttribDC && m_hDC != NULL)         \
        result = call_out;                             \
    if (m_hAttribDC != NULL)                           \
        result = call_attrib;                          \
    return result

int CDC::SaveDC()
{
    int nRetVal = 0;
    if (m_hAttribDC != NULL)
        nRetVal = ::SaveDC(m_hAttribDC);
    // The two handles may stand at different save levels, so no single positive number would suit
    // both. With one handle the result is its own level, such as 1 for the first save.
    if (m_hDC != m_hAttribDC && m_hDC != NULL && ::SaveDC(m_hDC) != 0)
        nRetVal = -1; // two DCs: only -1 (the latest state) can restore both
    return nRetVal;
}

BOOL CDC::RestoreDC(int nSavedDC)
{
    BOOL ok = TRUE;
    if (m_hDC != m_hAttribDC && m_hDC != NULL)
        ok = ::RestoreDC(m_hDC, nSavedDC);
    // The call stands before "&& ok" so that the attribute DC is restored even when the output DC
    // failed.
    if (m_hAttribDC != NULL)
        ok = ::RestoreDC(m_hAttribDC, nSavedDC) && ok;
    return ok;
}

int CDC::GetDeviceCaps(int nIndex) const
{
    // The capabilities are those of the attribute device, which may be a printer while the output
    // goes to the screen.
    return ::GetDeviceCaps(m_hAttribDC, nIndex);
}

CPoint CDC::GetBrushOrg() const
{
    // Starting from zero gives a defined 0, 0 should the call fail.
    POINT point = {0, 0};
    ::GetBrushOrgEx(m_hDC, &point);
    return point;
}

CPoint CDC::SetBrushOrg(int x, int y)
{
    // The brush origin matters only to painting, so the output DC alone is changed.
    POINT point = {0, 0};
    ::SetBrushOrgEx(m_hDC, x, y, &point);
    return point;
}

CPoint CDC::SetBrushOrg(POINT point)
{
    return SetBrushOrg(point.x, point.y);
}

CPen* CDC::GetCurrentPen() const
{
    // The current objects are read from the output DC. The wrapper returned may be a temporary
    // one.
    return CPen::FromHandle((HPEN)::GetCurrentObject(m_hDC, OBJ_PEN));
}

CBrush* CDC::GetCurrentBrush() const
{
    return CBrush::FromHandle((HBRUSH)::GetCurrentObject(m_hDC, OBJ_BRUSH));
}

CPalette* CDC::GetCurrentPalette() const
{
    return CPalette::FromHandle((HPALETTE)::GetCurrentObject(m_hDC, OBJ_PAL));
}

CFont* CDC::GetCurrentFont() const
{
    return CFont::FromHandle((HFONT)::GetCurrentObject(m_hDC, OBJ_FONT));
}

CBitmap* CDC::GetCurrentBitmap() const
{
    return CBitmap::FromHandle((HBITMAP)::GetCurrentObject(m_hDC, OBJ_BITMAP));
}

HGDIOBJ CDC::SelectObject(HGDIOBJ hObject)
{
    // A NULL object is refused before either DC is touched, so a wrapper without a GDI object
    // changes nothing.
    if (hObject == NULL)
        return NULL;
    // When the handles differ, the object goes into both, and the one replaced in the attribute DC
    // is returned.
    KRX_BOTH_DCS(HGDIOBJ, ::SelectObject(m_hDC, hObject), ::SelectObject(m_hAttribDC, hObject), NULL);
}

CGdiObject* CDC::SelectStockObject(int nIndex)
{
    return CGdiObject::FromHandle(SelectObject(::GetStockObject(nIndex)));
}

CPen* CDC::SelectObject(CPen* pPen)
{
    // The result wraps the pen that was selected before. Select it again before the new pen is
    // destroyed, because GDI does not delete an object that is still selected.
    return pPen == NULL ? NULL : CPen::FromHandle((HPEN)SelectObject(pPen->m_hObject));
}

CBrush* CDC::SelectObject(CBrush* pBrush)
{
    return pBrush == NULL ? NULL : CBrush::FromHandle((HBRUSH)SelectObject(pBrush->m_hObject));
}

CFont* CDC::SelectObject(CFont* pFont)
{
    return pFont == NULL ? NULL : CFont::FromHandle((HFONT)SelectObject(pFont->m_hObject));
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
    return pBitmap == NULL ? NULL : CBitmap::FromHandle((HBITMAP)SelectObject(pBitmap->m_hObject));
}

int CDC::SelectObject(CRgn* pRgn)
{
    if (pRgn == NULL)
        return GDI_ERROR;
    // For a region, GDI returns a code for its complexity instead of a previous object, so the
    // value is cast back to a number.
    return (int)(INT_PTR)SelectObject(pRgn->m_hObject);
}

CGdiObject* CDC::SelectObject(CGdiObject* pObject)
{
    return pObject == NULL ? NULL : CGdiObject::FromHandle(SelectObject(pObject->m_hObject));
}

COLORREF CDC::GetNearestColor(COLORREF crColor) const
{
    return ::GetNearestColor(m_hAttribDC, crColor);
}

CPalette* CDC::SelectPalette(CPalette* pPalette, BOOL bForceBackground)
{
    // Palettes go to the output DC only. A null pPalette is passed on as NULL, whereas the
    // SelectObject overloads stop at null.
    HPALETTE hPal = pPalette != NULL ? (HPALETTE)pPalette->m_hObject : NULL;
    return CPalette::FromHandle(::SelectPalette(m_hDC, hPal, bForceBackground));
}

UINT CDC::RealizePalette()
{
    // Works on the output DC, where SelectPalette put the palette.
    return ::RealizePalette(m_hDC);
}

COLORREF CDC::GetBkColor() const
{
    return ::GetBkColor(m_hAttribDC);
}

int CDC::GetBkMode() const
{
    return ::GetBkMode(m_hAttribDC);
}

int CDC::GetPolyFillMode() const
{
    return ::GetPolyFillMode(m_hAttribDC);
}

int CDC::GetROP2() const
{
    return ::GetROP2(m_hAttribDC);
}

int CDC::GetStretchBltMode() const
{
    return ::GetStretchBltMode(m_hAttribDC);
}

COLORREF CDC::GetTextColor() const
{
    return ::GetTextColor(m_hAttribDC);
}

COLORREF CDC::SetBkColor(COLORREF crColor)
{
    // CLR_INVALID is the answer when neither handle is set.
    KRX_BOTH_DCS(COLORREF, ::SetBkColor(m_hDC, crColor), ::SetBkColor(m_hAttribDC, crColor), CLR_INVALID);
}

int CDC::SetBkMode(int nBkMode)
{
    KRX_BOTH_DCS(int, ::SetBkMode(m_hDC, nBkMode), ::SetBkMode(m_hAttribDC, nBkMode), 0);
}

int CDC::SetPolyFillMode(int nPolyFillMode)
{
    KRX_BOTH_DCS(int, ::SetPolyFillMode(m_hDC, nPolyFillMode), ::SetPolyFillMode(m_hAttribDC, nPolyFillMode), 0);
}

int CDC::SetROP2(int nDrawMode)
{
    KRX_BOTH_DCS(int, ::SetROP2(m_hDC, nDrawMode), ::SetROP2(m_hAttribDC, nDrawMode), 0);
}

int CDC::SetStretchBltMode(int nStretchMode)
{
    KRX_BOTH_DCS(int, ::SetStretchBltMode(m_hDC, nStretchMode), ::SetStretchBltMode(m_hAttribDC, nStretchMode), 0);
}

COLORREF CDC::SetTextColor(COLORREF crColor)
{
    KRX_BOTH_DCS(COLORREF, ::SetTextColor(m_hDC, crColor), ::SetTextColor(m_hAttribDC, crColor), CLR_INVALID);
}

int CDC::GetMapMode() const
{
    return ::GetMapMode(m_hAttribDC);
}

int CDC::SetMapMode(int nMapMode)
{
    // The mode must reach both handles, or text measured on one would not fit the coordinates
    // drawn on the other.
    KRX_BOTH_DCS(int, ::SetMapMode(m_hDC, nMapMode), ::SetMapMode(m_hAttribDC, nMapMode), 0);
}

namespace {

// Calls a platform function of the form f(hdc, a, b, POINT* or SIZE* old)
// on both DCs, answering the attribute DC's old value.
template <class T, class F>
T OnBothDCs(HDC out, HDC attrib, F f)
{
    // Zero-initialised, so the result is defined even when both handles are NULL.
    T old = {};
    // Equal handles must be served once only: an offset of 10 applied twice would move the origin
    // by 20.
    if (out != attrib && out != NULL)
        f(out, &old);
    // The attribute DC comes last so that its old value overwrites the one from the output DC.
    if (attrib != NULL)
        f(attrib, &old);
    return old;
}

} // namespace

CPoint CDC::GetViewportOrg() const
{
    POINT point = {0, 0};
    ::GetViewportOrgEx(m_hAttribDC, &point);
    return point;
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    // The lambda copies its arguments, as it may run once for each handle.
    return OnBothDCs<POINT>(m_hDC, m_hAttribDC, [=](HDC h, POINT* old) { ::SetViewportOrgEx(h, x, y, old); });
}

CPoint CDC::SetViewportOrg(POINT point)
{
    return SetViewportOrg(point.x, point.y);
}

CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight)
{
    // A relative change: each handle moves from its own current origin.
    return OnBothDCs<POINT>(m_hDC, m_hAttribDC,
                            [=](HDC h, POINT* old) { ::OffsetViewportOrgEx(h, nWidth, nHeight, old); });
}

CSize CDC::GetViewportExt() const
{
    SIZE size = {0, 0};
    ::GetViewportExtEx(m_hAttribDC, &size);
    return size;
}

CSize CDC::SetViewportExt(int cx, int cy)
{
    return OnBothDCs<SIZE>(m_hDC, m_hAttribDC, [=](HDC h, SIZE* old) { ::SetViewportExtEx(h, cx, cy, old); });
}

CSize CDC::SetViewportExt(SIZE size)
{
    return SetViewportExt(size.cx, size.cy);
}

CSize CDC::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom)
{
    // Each extent is multiplied by the first number and divided by the second: 100 scaled by 3 and
    // 2 becomes 150.
    return OnBothDCs<SIZE>(m_hDC, m_hAttribDC, [=](HDC h, SIZE* old) {
        ::ScaleViewportExtEx(h, xNum, xDenom, yNum, yDenom, old);
    });
}

CPoint CDC::GetWindowOrg() const
{
    POINT point = {0, 0};
    ::GetWindowOrgEx(m_hAttribDC, &point);
    return point;
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    return OnBothDCs<POINT>(m_hDC, m_hAttribDC, [=](HDC h, POINT* old) { ::SetWindowOrgEx(h, x, y, old); });
}

CPoint CDC::SetWindowOrg(POINT point)
{
    return SetWindowOrg(point.x, point.y);
}

CPoint CDC::OffsetWindowOrg(int nWidth, int nHeight)
{
    return OnBothDCs<POINT>(m_hDC, m_hAttribDC,
                            [=](HDC h, POINT* old) { ::OffsetWindowOrgEx(h, nWidth, nHeight, old); });
}

CSize CDC::GetWindowExt() const
{
    SIZE size = {0, 0};
    ::GetWindowExtEx(m_hAttribDC, &size);
    return size;
}

CSize CDC::SetWindowExt(int cx, int cy)
{
    return OnBothDCs<SIZE>(m_hDC, m_hAttribDC, [=](HDC h, SIZE* old) { ::SetWindowExtEx(h, cx, cy, old); });
}

CSize CDC::SetWindowExt(SIZE size)
{
    return SetWindowExt(size.cx, size.cy);
}

CSize CDC::ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom)
{
    return OnBothDCs<SIZE>(m_hDC, m_hAttribDC, [=](HDC h, SIZE* old) {
        ::ScaleWindowExtEx(h, xNum, xDenom, yNum, yDenom, old);
    });
}

void CDC::DPtoLP(LPPOINT lpPoints, int nCount) const
{
    ::DPtoLP(m_hAttribDC, lpPoints, nCount);
}

// A RECT is laid out like two POINTs, top left and bottom right, so both corners are converted in
// one call.
void CDC::DPtoLP(LPRECT lpRect) const
{
    ::DPtoLP(m_hAttribDC, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CDC::DPtoLP(LPSIZE lpSize) const
{
    // A size has no position, so the origins are left out and only the extents count. Their
    // absolute values keep sizes positive when an axis is flipped.
    CSize winExt = GetWindowExt();
    CSize vpExt = GetViewportExt();
    // With a window extent of 100 and a viewport extent of 200, 50 device units become 25 logical
    // ones. MulDiv rounds and uses a 64-bit product; a zero divisor makes it return -1.
    lpSize->cx = MulDiv(lpSize->cx, std::abs((int)winExt.cx), std::abs((int)vpExt.cx));
    lpSize->cy = MulDiv(lpSize->cy, std::abs((int)winExt.cy), std::abs((int)vpExt.cy));
}

void CDC::LPtoDP(LPPOINT lpPoints, int nCount) const
{
    ::LPtoDP(m_hAttribDC, lpPoints, nCount);
}

void CDC::LPtoDP(LPRECT lpRect) const
{
    ::LPtoDP(m_hAttribDC, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CDC::LPtoDP(LPSIZE lpSize) const
{
    CSize winExt = GetWindowExt();
    CSize vpExt = GetViewportExt();
    // The inverse of DPtoLP: with the same extents, 25 logical units become 50 device units.
    lpSize->cx = MulDiv(lpSize->cx, std::abs((int)vpExt.cx), std::abs((int)winExt.cx));
    lpSize->cy = MulDiv(lpSize->cy, std::abs((int)vpExt.cy), std::abs((int)winExt.cy));
}

BOOL CDC::FillRgn(CRgn* pRgn, CBrush* pBrush)
{
    // Both pointers are read without a test, so neither the region nor the brush may be null.
    return ::FillRgn(m_hDC, (HRGN)pRgn->m_hObject, (HBRUSH)pBrush->m_hObject);
}

BOOL CDC::FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight)
{
    return ::FrameRgn(m_hDC, (HRGN)pRgn->m_hObject, (HBRUSH)pBrush->m_hObject, nWidth, nHeight);
}

BOOL CDC::InvertRgn(CRgn* pRgn)
{
    return ::InvertRgn(m_hDC, (HRGN)pRgn->m_hObject);
}

BOOL CDC::PaintRgn(CRgn* pRgn)
{
    return ::PaintRgn(m_hDC, (HRGN)pRgn->m_hObject);
}

int CDC::GetClipBox(LPRECT lpRect) const
{
    // Clipping is read from the output DC, although the functions that change it serve both
    // handles.
    return ::GetClipBox(m_hDC, lpRect);
}

BOOL CDC::PtVisible(int x, int y) const
{
    return ::PtVisible(m_hDC, x, y);
}

BOOL CDC::PtVisible(POINT point) const
{
    return PtVisible(point.x, point.y);
}

BOOL CDC::RectVisible(LPCRECT lpRect) const
{
    return ::RectVisible(m_hDC, lpRect);
}

int CDC::SelectClipRgn(CRgn* pRgn)
{
    // A null region removes the clipping, so drawing is no longer limited by a selected region.
    HRGN hRgn = pRgn != NULL ? (HRGN)pRgn->m_hObject : NULL;
    KRX_BOTH_DCS(int, ::SelectClipRgn(m_hDC, hRgn), ::SelectClipRgn(m_hAttribDC, hRgn), ERROR);
}

int CDC::SelectClipRgn(CRgn* pRgn, int nMode)
{
    // Windows accepts a NULL region here only with RGN_COPY, which resets the clipping.
    HRGN hRgn = pRgn != NULL ? (HRGN)pRgn->m_hObject : NULL;
    KRX_BOTH_DCS(int, ::ExtSelectClipRgn(m_hDC, hRgn, nMode), ::ExtSelectClipRgn(m_hAttribDC, hRgn, nMode), ERROR);
}

int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2)
{
    // ERROR is returned if neither handle is set; otherwise the code describes the attribute DC's
    // new clip region.
    KRX_BOTH_DCS(int, ::ExcludeClipRect(m_hDC, x1, y1, x2, y2), ::ExcludeClipRect(m_hAttribDC, x1, y1, x2, y2), ERROR);
}

int CDC::ExcludeClipRect(LPCRECT lpRect)
{
    return ExcludeClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

int CDC::IntersectClipRect(int x1, int y1, int x2, int y2)
{
    KRX_BOTH_DCS(int, ::IntersectClipRect(m_hDC, x1, y1, x2, y2), ::IntersectClipRect(m_hAttribDC, x1, y1, x2, y2), ERROR);
}

int CDC::IntersectClipRect(LPCRECT lpRect)
{
    return IntersectClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

int CDC::OffsetClipRgn(int x, int y)
{
    // The helper's test for equal handles matters here too, since the shift is relative.
    KRX_BOTH_DCS(int, ::OffsetClipRgn(m_hDC, x, y), ::OffsetClipRgn(m_hAttribDC, x, y), ERROR);
}

CPoint CDC::GetCurrentPosition() const
{
    // The position comes from the attribute DC, which is why MoveTo and LineTo must keep it up to
    // date.
    POINT point = {0, 0};
    ::GetCurrentPositionEx(m_hAttribDC, &point);
    return point;
}

CPoint CDC::MoveTo(int x, int y)
{
    return OnBothDCs<POINT>(m_hDC, m_hAttribDC, [=](HDC h, POINT* old) { ::MoveToEx(h, x, y, old); });
}

CPoint CDC::MoveTo(POINT point)
{
    return MoveTo(point.x, point.y);
}

BOOL CDC::LineTo(int x, int y)
{
    // Only the output DC draws, so the attribute DC's position is moved by hand: after LineTo(10,
    // 5) both stand at 10, 5. Equal handles are left out, because moving first would make the line
    // start at its own end.
    if (m_hAttribDC != NULL && m_hAttribDC != m_hDC)
        ::MoveToEx(m_hAttribDC, x, y, NULL);
    return ::LineTo(m_hDC, x, y);
}

BOOL CDC::LineTo(POINT point)
{
    return LineTo(point.x, point.y);
}

BOOL CDC::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    return ::Arc(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
}

BOOL CDC::Polyline(const POINT* lpPoints, int nCount)
{
    return ::Polyline(m_hDC, lpPoints, nCount);
}

BOOL CDC::PolyBezier(const POINT* lpPoints, int nCount)
{
    // The count must be one start point plus three for each curve, for example 7 for two curves.
    return ::PolyBezier(m_hDC, lpPoints, (DWORD)nCount);
}

// The brush must not be null. The right and bottom edges of the rectangle are not filled.
void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush)
{
    ::FillRect(m_hDC, lpRect, (HBRUSH)pBrush->m_hObject);
}

void CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush)
{
    ::FrameRect(m_hDC, lpRect, (HBRUSH)pBrush->m_hObject);
}

// Inverting the same rectangle a second time restores the pixels.
void CDC::InvertRect(LPCRECT lpRect)
{
    ::InvertRect(m_hDC, lpRect);
}

BOOL CDC::DrawIcon(int x, int y, HICON hIcon)
{
    return ::DrawIcon(m_hDC, x, y, hIcon);
}

BOOL CDC::DrawIcon(POINT point, HICON hIcon)
{
    return DrawIcon(point.x, point.y, hIcon);
}

// The frame is drawn by XOR, so a second call with the same rectangle removes it.
void CDC::DrawFocusRect(LPCRECT lpRect)
{
    ::DrawFocusRect(m_hDC, lpRect);
}

BOOL CDC::Ellipse(int x1, int y1, int x2, int y2)
{
    return ::Ellipse(m_hDC, x1, y1, x2, y2);
}

BOOL CDC::Ellipse(LPCRECT lpRect)
{
    return Ellipse(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

BOOL CDC::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    return ::Pie(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
}

BOOL CDC::Polygon(const POINT* lpPoints, int nCount)
{
    return ::Polygon(m_hDC, lpPoints, nCount);
}

BOOL CDC::PolyPolygon(const POINT* lpPoints, const INT* lpPolyCounts, int nCount)
{
    // nCount is the number of polygons, not of points: counts of 3 and 4 need nCount 2 and seven
    // points.
    return ::PolyPolygon(m_hDC, lpPoints, lpPolyCounts, nCount);
}

BOOL CDC::Rectangle(int x1, int y1, int x2, int y2)
{
    return ::Rectangle(m_hDC, x1, y1, x2, y2);
}

BOOL CDC::Rectangle(LPCRECT lpRect)
{
    return Rectangle(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

BOOL CDC::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3)
{
    return ::RoundRect(m_hDC, x1, y1, x2, y2, x3, y3);
}

BOOL CDC::RoundRect(LPCRECT lpRect, POINT point)
{
    return RoundRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, point.x, point.y);
}

BOOL CDC::PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop)
{
    return ::PatBlt(m_hDC, x, y, nWidth, nHeight, dwRop);
}

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
{
    // The pixels come from the source's output DC. A null source suits raster operations that need
    // none, such as BLACKNESS.
    return ::BitBlt(m_hDC, x, y, nWidth, nHeight, HandleOf(pSrcDC), xSrc, ySrc, dwRop);
}

BOOL CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                     int nSrcWidth, int nSrcHeight, DWORD dwRop)
{
    // Source and destination sizes are separate; opposite signs give a mirrored picture.
    return ::StretchBlt(m_hDC, x, y, nWidth, nHeight, HandleOf(pSrcDC), xSrc, ySrc, nSrcWidth,
                        nSrcHeight, dwRop);
}

BOOL CDC::MaskBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                  CBitmap& maskBitmap, int xMask, int yMask, DWORD dwRop)
{
    return ::MaskBlt(m_hDC, x, y, nWidth, nHeight, HandleOf(pSrcDC), xSrc, ySrc,
                     (HBITMAP)maskBitmap.m_hObject, xMask, yMask, dwRop);
}

COLORREF CDC::GetPixel(int x, int y) const
{
    // Reads the surface that is drawn on, not the attribute DC.
    return ::GetPixel(m_hDC, x, y);
}

COLORREF CDC::GetPixel(POINT point) const
{
    return GetPixel(point.x, point.y);
}

COLORREF CDC::SetPixel(int x, int y, COLORREF crColor)
{
    return ::SetPixel(m_hDC, x, y, crColor);
}

COLORREF CDC::SetPixel(POINT point, COLORREF crColor)
{
    return SetPixel(point.x, point.y, crColor);
}

BOOL CDC::SetPixelV(int x, int y, COLORREF crColor)
{
    // Reports only success, not the colour actually set, which SetPixel returns.
    return ::SetPixelV(m_hDC, x, y, crColor);
}

BOOL CDC::SetPixelV(POINT point, COLORREF crColor)
{
    return SetPixelV(point.x, point.y, crColor);
}

BOOL CDC::FloodFill(int x, int y, COLORREF crColor)
{
    return ::FloodFill(m_hDC, x, y, crColor);
}

BOOL CDC::ExtFloodFill(int x, int y, COLORREF crColor, UINT nFillType)
{
    return ::ExtFloodFill(m_hDC, x, y, crColor, nFillType);
}

BOOL CDC::TextOut(int x, int y, LPCSTR lpszString, int nCount)
{
    return ::TextOutA(m_hDC, x, y, lpszString, nCount);
}

BOOL CDC::TextOut(int x, int y, const CString& str)
{
    // The stored length is passed, so the text need not be scanned for its end.
    return TextOut(x, y, str, str.GetLength());
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCSTR lpszString, UINT nCount,
                     LPINT lpDxWidths)
{
    return ::ExtTextOutA(m_hDC, x, y, nOptions, lpRect, lpszString, nCount, lpDxWidths);
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str, LPINT lpDxWidths)
{
    return ExtTextOut(x, y, nOptions, lpRect, str, (UINT)str.GetLength(), lpDxWidths);
}

CSize CDC::TabbedTextOut(int x, int y, LPCSTR lpszString, int nCount, int nTabPositions,
                         LPINT lpnTabStopPositions, int nTabOrigin)
{
    LONG extent = ::TabbedTextOutA(m_hDC, x, y, lpszString, nCount, nTabPositions,
                                   lpnTabStopPositions, nTabOrigin);
    // Width and height come packed in one value: 0x00100064 means 100 wide and 16 high.
    return CSize(LOWORD(extent), HIWORD(extent));
}

int CDC::DrawText(LPCSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat)
{
    // With DT_CALCRECT nothing is drawn; lpRect is instead changed to fit the text, measured on
    // the output DC.
    return ::DrawTextA(m_hDC, lpszString, nCount, lpRect, nFormat);
}

int CDC::DrawText(const CString& str, LPRECT lpRect, UINT nFormat)
{
    return DrawText(str, str.GetLength(), lpRect, nFormat);
}

CSize CDC::GetTextExtent(LPCSTR lpszString, int nCount) const
{
    // Measured on the attribute DC, so layout follows that device's fonts. The size stays 0, 0 if
    // the call fails.
    SIZE size = {0, 0};
    ::GetTextExtentPoint32A(m_hAttribDC, lpszString, nCount, &size);
    return size;
}

CSize CDC::GetTextExtent(const CString& str) const
{
    return GetTextExtent(str, str.GetLength());
}

CSize CDC::GetOutputTextExtent(LPCSTR lpszString, int nCount) const
{
    // The counterpart for the device drawn on; it can differ from GetTextExtent while the handles
    // differ.
    SIZE size = {0, 0};
    ::GetTextExtentPoint32A(m_hDC, lpszString, nCount, &size);
    return size;
}

CSize CDC::GetOutputTextExtent(const CString& str) const
{
    return GetOutputTextExtent(str, str.GetLength());
}

CSize CDC::GetTabbedTextExtent(LPCSTR lpszString, int nCount, int nTabPositions,
                               LPINT lpnTabStopPositions) const
{
    // Tabs are expanded with the attribute DC's font, while TabbedTextOut returns the extent of
    // what it drew on the output DC.
    DWORD extent = ::GetTabbedTextExtentA(m_hAttribDC, lpszString, nCount, nTabPositions,
                                          lpnTabStopPositions);
    return CSize(LOWORD(extent), HIWORD(extent));
}

UINT CDC::GetTextAlign() const
{
    return ::GetTextAlign(m_hAttribDC);
}

UINT CDC::SetTextAlign(UINT nFlags)
{
    // Both handles need the same alignment, since it decides how text is placed about its
    // reference point.
    KRX_BOTH_DCS(UINT, ::SetTextAlign(m_hDC, nFlags), ::SetTextAlign(m_hAttribDC, nFlags), GDI_ERROR);
}

int CDC::GetTextFace(int nCount, LPSTR lpszFacename) const
{
    return ::GetTextFaceA(m_hAttribDC, nCount, lpszFacename);
}

int CDC::GetTextFace(CString& rString) const
{
    // A call without a buffer returns the space needed, including the terminator.
    int n = ::GetTextFaceA(m_hAttribDC, 0, NULL);
    if (n <= 0) {
        rString.Empty();
        return 0;
    }
    n = ::GetTextFaceA(m_hAttribDC, n, rString.GetBuffer(n));
    // Without an argument, the string finds its length from the terminator that GDI wrote.
    rString.ReleaseBuffer();
    return n;
}

BOOL CDC::GetTextMetrics(LPTEXTMETRICA lpMetrics) const
{
    return ::GetTextMetricsA(m_hAttribDC, lpMetrics);
}

BOOL CDC::GetOutputTextMetrics(LPTEXTMETRICA lpMetrics) const
{
    // Gives the metrics of the font in the output DC, where GetTextMetrics asks the attribute DC.
    return ::GetTextMetricsA(m_hDC, lpMetrics);
}

int CDC::GetTextCharacterExtra() const
{
    return ::GetTextCharacterExtra(m_hAttribDC);
}

int CDC::SetTextCharacterExtra(int nCharExtra)
{
    KRX_BOTH_DCS(int, ::SetTextCharacterExtra(m_hDC, nCharExtra), ::SetTextCharacterExtra(m_hAttribDC, nCharExtra), 0x8000000);
}

BOOL CDC::GetCharWidth(UINT nFirstChar, UINT nLastChar, LPINT lpBuffer) const
{
    return ::GetCharWidthA(m_hAttribDC, nFirstChar, nLastChar, lpBuffer);
}

BOOL CDC::GetOutputCharWidth(UINT nFirstChar, UINT nLastChar, LPINT lpBuffer) const
{
    return ::GetCharWidthA(m_hDC, nFirstChar, nLastChar, lpBuffer);
}

// Paints by writing an empty opaque text, which needs no brush. The output DC is left with clr as
// its background colour.
void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr)
{
    ::SetBkColor(m_hDC, clr);
    CRect rect(lpRect);
    // Negative widths and heights are turned round here; Draw3dRect depends on it. The copy leaves
    // the caller's rectangle alone.
    rect.NormalizeRect();
    ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, &rect, NULL, 0, NULL);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr)
{
    CRect rect(x, y, x + cx, y + cy);
    FillSolidRect(&rect, clr);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    // Turns the edges into the width and height that the other overload takes.
    Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top,
               clrTopLeft, clrBottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    // The top and left lines stop one pixel short, leaving the shared corners to the other colour.
    FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
    FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
    // The width of -1 makes the line end at the right edge: with x 10 and cx 20 it covers column
    // 29, just inside the rectangle.
    FillSolidRect(x + cx, y, -1, cy, clrBottomRight);
    FillSolidRect(x, y + cy, cx, -1, clrBottomRight);
}

BOOL CDC::DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags)
{
    // BF_ADJUST in nFlags makes Windows shrink the caller's rectangle to the space inside the
    // edges.
    return ::DrawEdge(m_hDC, lpRect, nEdge, nFlags);
}

BOOL CDC::DrawFrameControl(LPRECT lpRect, UINT nType, UINT nState)
{
    return ::DrawFrameControl(m_hDC, lpRect, nType, nState);
}

BOOL CDC::ScrollDC(int dx, int dy, LPCRECT lpRectScroll, LPCRECT lpRectClip, CRgn* pRgnUpdate,
                   LPRECT lpRectUpdate)
{
    // The update region and rectangle are both optional; pass null for a result that is not
    // wanted.
    return ::ScrollDC(m_hDC, dx, dy, lpRectScroll, lpRectClip,
                      pRgnUpdate != NULL ? (HRGN)pRgnUpdate->m_hObject : NULL, lpRectUpdate);
}

int CDC::StartDoc(LPDOCINFOA lpDocInfo)
{
    return ::StartDocA(m_hDC, lpDocInfo);
}

int CDC::StartDoc(LPCSTR lpszDocName)
{
    DOCINFOA info = {};
    // Windows needs the structure's size. The other fields stay zero, so the output goes to the
    // device of this DC, not to a file.
    info.cbSize = sizeof info;
    info.lpszDocName = lpszDocName;
    return StartDoc(&info);
}

int CDC::StartPage()
{
    // Pages must lie between StartDoc and EndDoc, with an EndPage for every StartPage.
    return ::StartPage(m_hDC);
}

int CDC::EndPage()
{
    return ::EndPage(m_hDC);
}

int CDC::EndDoc()
{
    return ::EndDoc(m_hDC);
}

int CDC::AbortDoc()
{
    // Ends the job in place of EndDoc, discarding it where the device still can.
    return ::AbortDoc(m_hDC);
}

int CDC::SetAbortProc(BOOL(CALLBACK* lpfn)(HDC, int))
{
    // Set this before StartDoc. Windows calls the function while printing, and a return of FALSE
    // cancels the job.
    return ::SetAbortProc(m_hDC, (ABORTPROC)lpfn);
}

int CDC::Escape(int nEscape, int nCount, LPCSTR lpszInData, LPVOID lpOutData)
{
    return ::Escape(m_hDC, nEscape, nCount, lpszInData, lpOutData);
}
