#pragma once
// Records and constants of the toolkit's own list control: the column, item
// and sub-item records it keeps, the context one paint pass or measurement
// carries, its extended style bits and the hit-test flags of its own.

#include <afxwin.h>
#include <afxcoll.h>
#include <afxtempl.h>

#include <commctrl.h>

// Extended styles of the list body; bits 0x1FF00000 can also be given in
// the extended window style at creation.
#define KRXLV_EX_HEADERDRAG 0x00000010  // header items are dragged to reorder columns
#define KRXLV_EX_LABELTIPS 0x00100000   // a tip shows the whole text of a clipped label
#define KRXLV_EX_HGRID 0x00400000       // a line under every row
#define KRXLV_EX_VGRID 0x00800000       // column lines
#define KRXLV_EX_FULLROW 0x02000000     // the whole row is selected, hit and highlighted
#define KRXLV_EX_FITCOLUMNS 0x04000000  // columns always fill the view width
#define KRXLV_EX_KEEPWIDTH 0x08000000   // a deleted column's width is not given to the item column
#define KRXLV_EX_CREATEMASK 0x1FF00000

// Window style bits that belong to the list (moved out of the window style
// at creation).
#define KRXLV_STYLE_CREATEMASK 0xF3FF

// Hit-test flags of the body beside the LVHT_* values.
#define KRXLVHT_ONDIVIDER 0x0800     // within 4 pixels of a header item's right edge
#define KRXLVHT_ONHEADERITEM 0x1000  // on a header button
#define KRXLVHT_ONROW 0x2000         // on a row
#define KRXLVHT_LEFTOFLABEL 0x4000   // on the row, left of the label
#define KRXLVHT_RIGHTOFLABEL 0x8000  // on the row, right of the label

// Appearance bit of a paint context: the label in the gray-text colour.
#define KRXLV_PAINT_GRAYTEXT 0x100

// The apply bit of an extended-state request.
#define KRXLV_EXSTATE_APPLY 0x1

// A request for an item's owner-defined extended state bits.
struct KRXListExState {
    UINT mask;        // KRXLV_EXSTATE_APPLY
    int iItem;
    DWORD state;      // the value
    DWORD stateMask;  // the bits it names
};

// One column of the list; the fields follow LVCOLUMN.
struct KRXListColumn {
    KRXListColumn();

    UINT mask;        // as the caller gave it
    int format;       // LVCFMT_LEFT, _RIGHT, _CENTER, plus LVCFMT_BITMAP_ON_RIGHT
    int width;        // pixels
    CString heading;
    int textMax;
    int subItem;      // 0 for the item column
    int image;        // into the header image list, -1 for none
};

// The text of a cell: a heap copy owned by the record, LPSTR_TEXTCALLBACK
// when the parent supplies it, or null.
LPSTR KRXListCopyText(LPCSTR text);
void KRXListFreeText(LPSTR text);
inline BOOL KRXListIsCallbackText(LPCSTR text)
{
    return text == LPSTR_TEXTCALLBACK;
}

class KRXListSubItem {
public:
    KRXListSubItem();
    virtual ~KRXListSubItem();
    KRXListSubItem(const KRXListSubItem&) = delete;
    KRXListSubItem& operator=(const KRXListSubItem&) = delete;

    LPSTR m_pszText;  // new sub-items ask the parent
    DWORD m_dwReserved;
    RECT m_rcLabel;   // relative to the cell
};

class KRXListItem {
public:
    KRXListItem();
    virtual ~KRXListItem();
    KRXListItem(const KRXListItem&) = delete;
    KRXListItem& operator=(const KRXListItem&) = delete;

    // Position k holds sub-item k + 1; owned.
    CTypedPtrArray<CPtrArray, KRXListSubItem*> m_subItems;
    LPSTR m_pszText;
    // LVIS_* bits other than focus, selection and drop-highlight, which the
    // body keeps itself.
    UINT m_nState;
    int m_nImage;
    LPARAM m_lParam;
    // Pixels; -1 until measured.
    int m_nRowHeight;
    // Owner-defined bits.
    DWORD m_dwExtendedState;
    // The item must be measured again.
    BOOL m_bDirty;
    // Relative to the cell; written by measuring, read by hit testing.
    RECT m_rcLabel;
    RECT m_rcIcon;
    RECT m_rcStateIcon;
};

// What one paint pass, or the measurement of one row, works with.
class KRXListPaintContext {
public:
    explicit KRXListPaintContext(CDC* pDC);
    virtual ~KRXListPaintContext();
    KRXListPaintContext(const KRXListPaintContext&) = delete;
    KRXListPaintContext& operator=(const KRXListPaintContext&) = delete;

    LVITEMA m_item;
    DWORD m_dwExtra1;
    // Filled by derived bodies: KRXLV_PAINT_GRAYTEXT.
    DWORD m_dwAppearance;
    DWORD m_dwExtra2;
    CDC* m_pDC;
    // The cell being measured or drawn; the row while a row is laid out.
    CRect m_rcCell;
    int m_nColumn;
    // The view bits of the list style (style & 3).
    int m_nView;
    // Cleared by painting; kept for derived bodies.
    DWORD m_dwPaintFlags;
    CFont* m_pFont;
    KRXListItem* m_pItem;
    KRXListSubItem* m_pSubItem;
    KRXListColumn* m_pColumn;
    COLORREF m_crText;
    COLORREF m_crTextBk;
    COLORREF m_crBk;
    COLORREF m_crRowBk;
};

// The header divider cursor of the program's resources; null when the
// program does not hold it.
HCURSOR KRXListDividerCursor();
