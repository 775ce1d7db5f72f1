/*
 * Redirects drawing into an off-screen bitmap and blits it to the target in the destructor.
 * Initialize reads the mapping from the target's attribute context, makes the memory context and
 * the bitmap, then selects one into the other, which needs both. With initialise FALSE the
 * constructor leaves these steps to the caller, and the destructor copies nothing while no context
 * exists. The target is kept as a bare pointer, so it must outlive this object.
 */
#include "MemDC.h"

namespace skarven::foundation {

IMPLEMENT_DYNAMIC(KRXMemDC, CDC)

KRXMemDC::KRXMemDC(CDC* target, int left, int top, int right, int bottom, BOOL initialise, BOOL copyMapping)
    : m_pTarget(target), m_pOldBitmap(nullptr), m_left(left), m_top(top), m_right(right), m_bottom(bottom),
      m_savedViewportOrg{0, 0}, m_savedWindowOrg{0, 0}, m_savedViewportExt{0, 0}, m_savedWindowExt{0, 0},
      m_bCopyMapping(copyMapping)
{
    if (target == nullptr)
        AfxThrowResourceException();
    if (initialise)
        Initialize();
}

KRXMemDC::~KRXMemDC()
{
    // Nothing to copy when initialisation never made the picture.
    if (m_hDC == nullptr)
        return;
    // The blit passes the same left and top for source and target, so any mapping changed while
    // drawing must be put back first.
    if (m_bCopyMapping)
        RestoreSavedMapping();
    ::BitBlt(m_pTarget->m_hDC, m_left, m_top, m_right - m_left, m_bottom - m_top, m_hDC, m_left, m_top, SRCCOPY);
    // GDI does not delete a bitmap that is still selected into a context, so the old one goes back
    // in first.
    if (m_pOldBitmap != nullptr)
        ::SelectObject(m_hDC, m_pOldBitmap->m_hObject);
    m_bitmap.DeleteObject();
    DeleteDC();
}

void KRXMemDC::Initialize()
{
    const HDC attributes = m_pTarget->m_hAttribDC;
    if (m_bCopyMapping) {
        ::GetViewportOrgEx(attributes, &m_savedViewportOrg);
        ::GetWindowOrgEx(attributes, &m_savedWindowOrg);
        ::GetViewportExtEx(attributes, &m_savedViewportExt);
        ::GetWindowExtEx(attributes, &m_savedWindowExt);
    }
    if (!CreateMemoryDC())
        AfxThrowResourceException();
    // The bitmap is sized in pixels: at 2 pixels per unit, a rectangle 100 units wide needs 200.
    if (!m_bCopyMapping)
        ConvertRectangle(::LPtoDP);
    if (!CreateOffscreenBitmap())
        AfxThrowResourceException();
    SelectOffscreenBitmap();

    if (m_bCopyMapping) {
        RestoreSavedMapping();
    } else {
        SIZE extent;
        // Extents take effect only in the scalable modes, so the mode comes first; isotropic mode
        // also needs the window extent before the viewport extent.
        SetMapMode(::GetMapMode(attributes));
        ::GetWindowExtEx(attributes, &extent);
        SetWindowExt(extent);
        ::GetViewportExtEx(attributes, &extent);
        SetViewportExt(extent);
        ConvertRectangle(::DPtoLP);
        // The rectangle's top-left corner lands on the bitmap's first pixel.
        SetWindowOrg(m_left, m_top);
    }
}

BOOL KRXMemDC::CreateMemoryDC()
{
    return Attach(::CreateCompatibleDC(m_pTarget->m_hDC));
}

BOOL KRXMemDC::CreateOffscreenBitmap()
{
    // Made from the target, because a new memory context holds a monochrome bitmap and would yield
    // another.
    return m_bitmap.Attach(::CreateCompatibleBitmap(m_pTarget->m_hDC, m_right - m_left, m_bottom - m_top));
}

BOOL KRXMemDC::SelectOffscreenBitmap()
{
    m_pOldBitmap = SelectObject(&m_bitmap);
    return m_pOldBitmap != nullptr;
}

void KRXMemDC::ConvertRectangle(BOOL(WINAPI* convert)(HDC, POINT*, int))
{
    POINT corners[2] = {{m_left, m_top}, {m_right, m_bottom}};
    convert(m_pTarget->m_hAttribDC, corners, 2);
    m_left = corners[0].x;
    m_top = corners[0].y;
    m_right = corners[1].x;
    m_bottom = corners[1].y;
}

void KRXMemDC::RestoreSavedMapping()
{
    SetViewportOrg(m_savedViewportOrg);
    SetWindowOrg(m_savedWindowOrg);
    SetViewportExt(m_savedViewportExt);
    SetWindowExt(m_savedWindowExt);
}

} // namespace skarven::foundation
