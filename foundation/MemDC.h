#pragma once

#include <afxwin.h>

namespace skarven::foundation {

// An off-screen device context over a rectangle of a target: drawing goes
// into a compatible bitmap, which is copied to the target when the object
// is destroyed. Raises CResourceException for a null target and when the
// memory context or the bitmap cannot be made.
class KRXMemDC : public CDC {
    DECLARE_DYNAMIC(KRXMemDC)

public:
    // The rectangle is in the target's logical units. With copyMapping the
    // target's origins and extents are copied instead of re-derived.
    KRXMemDC(CDC* target, int left, int top, int right, int bottom, BOOL initialise = TRUE,
             BOOL copyMapping = TRUE);
    ~KRXMemDC() override;

    void Initialize();
    // The three GDI steps of Initialize, one by one.
    BOOL CreateMemoryDC();
    BOOL CreateOffscreenBitmap();
    BOOL SelectOffscreenBitmap();

private:
    // Converts the rectangle on the target's attribute context.
    void ConvertRectangle(BOOL(WINAPI* convert)(HDC, POINT*, int));
    void RestoreSavedMapping();

    CDC* m_pTarget;
    CBitmap m_bitmap;
    CGdiObject* m_pOldBitmap;
    int m_left;
    int m_top;
    int m_right;
    int m_bottom;
    POINT m_savedViewportOrg;
    POINT m_savedWindowOrg;
    SIZE m_savedViewportExt;
    SIZE m_savedWindowExt;
    BOOL m_bCopyMapping;
};

} // namespace skarven::foundation
