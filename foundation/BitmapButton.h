#pragma once

#include "OwnerDrawButton.h"

namespace skarven::foundation {

// An owner-drawn button that shows a bitmap resource beside, above or below
// its caption, or alone. The bitmap's greys follow the system's button
// colours and are mapped again after a colour change.
class KRXBitmapButton : public KRXOwnerDrawButton {
    DECLARE_DYNAMIC(KRXBitmapButton)

public:
    // Where the bitmap sits relative to the caption.
    enum Placement { BitmapLeft = 0, BitmapRight = 1, BitmapAbove = 2, BitmapBelow = 3, BitmapOnly = 4 };

    KRXBitmapButton();

    void DrawFocusRect(CDC* pDC, RECT* pContent) override;
    void DrawContents(CDC* pDC, DRAWITEMSTRUCT* pItem, RECT* pContent) override;

    // Each fails before the window is touched when the bitmap cannot be loaded.
    virtual BOOL SubclassWithBitmap(UINT nID, int nPlacement, LPCTSTR lpszBitmapName, CWnd* pParent,
                                    DWORD dwExtra = 0);
    virtual BOOL SubclassWithBitmapID(UINT nID, int nPlacement, UINT nBitmapID, CWnd* pParent, DWORD dwExtra = 0);
    virtual BOOL CreateWithBitmapID(LPCTSTR lpszCaption, DWORD dwStyle, int nPlacement, UINT nBitmapID,
                                    const RECT& rect, CWnd* pParentWnd, UINT nID, DWORD dwExtra = 0);
    virtual BOOL CreateWithBitmap(LPCTSTR lpszCaption, DWORD dwStyle, int nPlacement, LPCTSTR lpszBitmapName,
                                  const RECT& rect, CWnd* pParentWnd, UINT nID, DWORD dwExtra = 0);
    // Places the bitmap and the caption in the content area.
    virtual void CalcLayout();

    // Replaces the bitmap; on failure the previous one stays and the answer
    // is FALSE. The layout is not recomputed.
    BOOL SetBitmap(LPCTSTR lpszBitmapName);
    BOOL SetBitmap(UINT nBitmapID);
    void SetMargins(int cx, int cy);
    CSize GetMargins() const;
    // Sizes the window (without moving it) to fit bitmap, caption and margins.
    void SizeToContent();

    int GetPlacement() const { return m_nPlacement; }
    const RECT& GetBitmapRect() const { return m_rcBitmap; }
    const RECT& GetTextRect() const { return m_rcText; }

protected:
    static constexpr int kDefaultMargin = 5;

    // The resource name as given, kept for reloading: a copy of a string
    // name, or an integer identifier.
    CString m_strBitmapName;
    UINT m_nBitmapID = 0;
    CBitmap m_bitmap;
    int m_cxMargin = kDefaultMargin;
    int m_cyMargin = kDefaultMargin;
    RECT m_rcBitmap = {};
    RECT m_rcText = {};
    int m_nPlacement = BitmapLeft;

    afx_msg void OnSysColorChange();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void StoreName(LPCTSTR lpszBitmapName);
    LPCTSTR StoredName() const;
    // Loads the bitmap of the name into bitmap.
    static BOOL Load(CBitmap& bitmap, LPCTSTR lpszBitmapName);
    CSize BitmapSize() const;
    // The font the caption is drawn in; null when there is none.
    CFont* CaptionFont() const;
    // The caption's extent in the caption font.
    CSize CaptionExtent(CDC* pDC, const RECT& bounds) const;
    // One pixel up and left when the frame took the focus outline.
    CPoint FocusShift(const DRAWITEMSTRUCT* pItem) const;
};

} // namespace skarven::foundation
